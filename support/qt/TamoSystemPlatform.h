#pragma once

// The operating-system pieces of the Qt support library that differ per platform,
// behind the shared code of TamoSystem.cpp and TamoLocalization.cpp. Each platform has
// its own file (TamoSystemPosix.cpp, TamoSystemWindows.cpp); CMake builds one of them.
// The whole-platform operations of TamoSystem.h (RunningUnderDebugger,
// UserCacheFolder, the private folders, CreateFreshFile, CloseFile, MakeNewFolder,
// ForeignEntries)
// live in the same files.

#include <QString>
#include <QStringList>

namespace Tamo::Platform {

/// Index of the last character of aTarget that ends its folder part, -1 for none.
qsizetype LastFolderSeparator(const QString &aTarget);
/// aTarget (a path, not a web address) as the shell is to see it: off Windows a
/// relative path is made absolute from the current folder; Windows leaves it as given.
QString ShellTarget(const QString &aTarget);
/// Opens aTarget with the system's shell; the shell's result number (> 32 is success).
int ShellOpenNative(const QString &aTarget, const QString &aParams, int aShowMode, bool aWebAddress);

/// The system's name without its version ("Windows 10", "Debian GNU/Linux 12 (bookworm)").
QString OperatingSystemName();
/// The build number of the system: Windows' build, or the kernel's version folded
/// into one number off Windows (6.1.0 gives 6001000).
int KernelBuildNumber();
/// The four-part version of the file at aPath, which exists; aOwnPath is the running
/// executable. "" when the file carries no version.
QString FileVersion(const QString &aPath, const QString &aOwnPath);

/// The temporary folder to use when Qt reports none; "" for none at all.
QString TempPathFallback();
/// Deletes the contents of aFolder (trimmed, never the root) as DeleteFolderContents says.
void DeleteContents(const QString &aFolder, bool aRecursive);

/// The system's folders of Qt translations after Qt's own one (may be empty).
QStringList SystemTranslationFolders();

} // namespace Tamo::Platform
