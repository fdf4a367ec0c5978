#pragma once

// Starting the program at login, the platform's way: on Windows a value of the user's
// Run key (HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run), elsewhere
// the freedesktop autostart entry (XdgAutostart.h). Each platform has its own file
// (AutostartXdg.cpp, AutostartWindows.cpp); CMake builds one of them.

#include <QString>

namespace Autostart {

/// The argument the login start passes to the program.
inline const QString kLoginArgument = QStringLiteral("--login");

/// Writes the entry that starts aExecutable at login (aOn) or removes it; true when it
/// then is as asked. aConfigHome replaces the user's configuration folder of the
/// freedesktop entry (tests); Windows has no use for it.
bool Set(bool aOn, const QString &aExecutable, const QString &aConfigHome = {});

/// True when the entry exists.
bool IsSet(const QString &aConfigHome = {});

/// Where the entry is kept, as a message names it.
QString Location(const QString &aConfigHome = {});

} // namespace Autostart
