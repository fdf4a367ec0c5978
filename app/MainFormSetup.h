#pragma once

// What the main window takes from outside, so that tests can put stand-ins in place of
// the settings store, the clipboard, the pauses, the update object and the folders.

#include "AppUpdateLink.h"

#include <QString>

#include <functional>
#include <memory>

class IClipboardSource;
class TClipboardNotifier;

namespace Tamo {
class SettingsStore;
} // namespace Tamo

/// What the window takes from outside; CompleteSetup fills every empty member with the
/// real thing.
struct TMainFormSetup
{
    /// Opens RegistrySettings on the key path; default: the native store.
    std::function<std::unique_ptr<Tamo::SettingsStore>(const QString &aKeyPath)> OpenRegistry;
    /// The clipboard; not owned. Default: the system clipboard, owned by the window.
    IClipboardSource *Clipboard = nullptr;
    /// The clipboard's change notifications; not owned. Default: Qt's clipboard signal.
    TClipboardNotifier *ClipboardChanges = nullptr;
    /// Shown once in the information strip at start (clipboard watched only in the foreground).
    QString ClipboardNote;
    /// Pauses between clipboard read attempts; default: sleeps the GUI thread.
    std::function<void(int aMilliseconds)> Sleep;
    /// Creates AppUpdate; default: the real update object on the descriptor URL.
    AppUpdateFactory CreateAppUpdate;
    /// The folder of SQLkeywords.txt, the ini file and Historie.rtf, ending with a
    /// separator; default: the executable's folder.
    QString AppFolder;
    /// The executable's path the names derive from; default: the running executable.
    QString ExePath;
    /// The language of the toolkit's own texts ("cs" or "en").
    QString Language = QStringLiteral("cs");
    /// The configuration folder holding autostart/; default: the user's ($XDG_CONFIG_HOME).
    QString ConfigHome;
    /// Opens a web address or a document in the desktop's program for it and throws when
    /// it cannot; default: Tamo::ShellOpen with the plain show mode.
    std::function<void(const QString &aTarget)> OpenTarget;
    /// Where the history of conversions is kept between runs; default: historie.json in
    /// the user's data folder of the program.
    QString HistoryFile;
};

/// Fills the empty members of aSetup, except the clipboard and its notifications, which
/// the window creates itself so that it owns them.
void CompleteSetup(TMainFormSetup &aSetup);
