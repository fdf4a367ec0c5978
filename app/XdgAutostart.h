#pragma once

// Starting the program at login the freedesktop way: a desktop entry in the user's
// autostart folder ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart), read
// by GNOME, KDE, Xfce and others (sway runs it through a helper such as dex).

#include <QString>

namespace XdgAutostart {

/// The entry's file name, after the desktop application id.
extern const QString kEntryFileName;

/// The autostart folder below aConfigHome; empty aConfigHome means the user's
/// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
QString EntryPath(const QString &aConfigHome = {});

/// The argument the entry starts the program with: started at login.
extern const QString kLoginArgument;

/// The entry that starts aExecutable, its path quoted as desktop entries require.
QString EntryText(const QString &aExecutable);

/// Writes the entry (aOn) or removes it; true when the folder then is as asked.
bool Set(bool aOn, const QString &aExecutable, const QString &aConfigHome = {});

/// True when the entry exists.
bool IsSet(const QString &aConfigHome = {});

} // namespace XdgAutostart
