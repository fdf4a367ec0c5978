#pragma once

// The Qt-based part of the Tamo.Utils unit: shell opening, operating-system text,
// version of the running program, debugger test, temporary folder and its cleaning,
// private folders and fresh files. The shared code is in TamoSystem.cpp, the
// platform's own in TamoSystemPosix.cpp or TamoSystemWindows.cpp.

#include <QString>
#include <QStringList>

#include <functional>

namespace Tamo {

/// Opens a document, web address or program ("open" verb) with the parameter text;
/// raises Tamo::Exception "ShellExecute result = %d" when it cannot.
void ShellOpen(const QString &aTarget, const QString &aParams, int aShowMode);

/// Replaces the platform call behind ShellOpen (tests); an empty function restores it.
/// The hook returns the shell's result number (> 32 is success).
using ShellOpenHook = std::function<int(const QString &aTarget, const QString &aParams, int aShowMode)>;
void SetShellOpenHook(ShellOpenHook aHook);

/// "%s%s (build %d)": the system's name, " x64" on x86-64, and its build number. On
/// Linux, whose kernel has a version and no build, LinuxSystemText of the running system.
QString OperatingSystemText();
/// "Linux 6.1.0 x64, Debian GNU/Linux 12 (bookworm)": the kernel's version (its leading
/// numbers), " x64" when aX64, and the PRETTY_NAME of aOsRelease (the text of
/// /etc/os-release) when it has one.
QString LinuxSystemText(const QString &aKernelVersion, bool aX64, const QString &aOsRelease);

/// The file's four-part version ("" for a missing file or one without version
/// information); an empty path means the running executable. With aWithBeta a beta
/// version gets " - BETA".
QString FileVersionText(const QString &aPath, bool aWithBeta);
/// The version text, followed by " - BETA" when aWithBeta is set and it is a beta.
QString VersionWithBeta(const QString &aVersion, bool aWithBeta);

/// True when a debugger is attached to the process.
bool RunningUnderDebugger();

/// The user's temporary folder, ending with the path separator; created when asked.
QString TempFolder(bool aCreate);

/// Deletes the files in aFolder (ending with a separator); with aRecursive also empties
/// and removes its sub-folders. Links are removed, never followed, at any level: when
/// aFolder itself is a link nothing happens. Failures are ignored.
void DeleteFolderContents(const QString &aFolder, bool aRecursive);

/// The user's own cache folder, ending with the separator: $XDG_CACHE_HOME, else
/// ~/.cache (on Windows the temporary folder, which is per user there).
QString UserCacheFolder();

/// Creates aComponents one below the other inside aBase, each with mode 0700, and
/// checks the chain: aBase must lead to a folder of this user that no one else may
/// write to (it may be a link); every component must be a real folder of this user,
/// never a link. Gives the folder ending with the separator, or "" with aError set.
QString MakePrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError);
/// The same checks without creating anything; true when the chain is still sound.
bool CheckPrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError);

/// Removes whatever is at aPath (a link as a link) and creates a new empty file there
/// with O_CREAT|O_EXCL|O_NOFOLLOW and aMode; the open descriptor for writing, or -1
/// with aError set.
int CreateFreshFile(const QString &aPath, int aMode, QString *aError);
/// Closes a descriptor from CreateFreshFile that nothing else took over.
void CloseFile(int aFd);

/// Creates the new folder aPath (its parent exists) with mode 0700. False with aError
/// set when it cannot, or when anything (a folder too) is there already: a caller
/// never enters a folder it did not create itself.
bool MakeNewFolder(const QString &aPath, QString *aError);

/// Moves the file aFrom to aTo in one step, replacing whatever is at aTo (a link as a
/// link). Both names may hold any character the file system allows, beyond the ANSI
/// code page on Windows too. False when it cannot.
bool RenameReplacing(const QString &aFrom, const QString &aTo);

/// The entries below aFolder, at any depth, that belong to another user (a link by its
/// own owner, never followed); empty where files carry no owner to compare.
QStringList ForeignEntries(const QString &aFolder);

} // namespace Tamo
