#include "TamoSystem.h"
#include "TamoSystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

namespace Tamo {

namespace {

std::filesystem::path ToPath(const QString &aPath)
{
    return std::filesystem::path(aPath.toStdWString());
}

// Lets the owner delete inside a folder, or delete a read-only file.
void AllowWrite(const std::filesystem::path &aPath)
{
    std::error_code ec;
    std::filesystem::permissions(aPath, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                 ec);
}

void RemoveEntry(const std::filesystem::path &aPath, const std::filesystem::path &aParent)
{
    std::error_code ec;
    if (std::filesystem::remove(aPath, ec) ||
        std::filesystem::symlink_status(aPath, ec).type() == std::filesystem::file_type::not_found)
        return;
    // A read-only entry or a read-only folder around it: allow writing and try once
    // more; whatever still fails stays.
    AllowWrite(aParent);
    if (std::filesystem::symlink_status(aPath, ec).type() != std::filesystem::file_type::symlink)
        AllowWrite(aPath);
    std::filesystem::remove(aPath, ec);
}

void DeleteContentsOf(const std::filesystem::path &aFolder, bool aRecursive, int aDepth)
{
    if (aDepth > 512)
        return; // deeper than any real tree; stops a runaway recursion
    std::error_code ec;
    std::vector<std::filesystem::directory_entry> entries;
    // Collect first: deleting while the enumeration runs leaves its order unspecified.
    for (std::filesystem::directory_iterator it(aFolder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    for (const auto &entry : entries) {
        const std::filesystem::file_status status = entry.symlink_status(ec);
        if (ec)
            continue;
        if (status.type() == std::filesystem::file_type::directory) {
            if (!aRecursive)
                continue;
            AllowWrite(entry.path());
            DeleteContentsOf(entry.path(), true, aDepth + 1);
            RemoveEntry(entry.path(), aFolder);
            continue;
        }
        if (status.type() == std::filesystem::file_type::symlink) {
            // The link itself goes, never what it points to. A link to a folder
            // counts as a sub-folder: it goes only in recursive mode.
            if (std::filesystem::is_directory(entry.path(), ec) && !aRecursive)
                continue;
        }
        RemoveEntry(entry.path(), aFolder);
    }
}

QString VersionResource(const QString &aPath)
{
    const std::wstring path = aPath.toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return QString();
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()))
        return QString();
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void **>(&info), &length) || !info)
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS))
        .arg(LOWORD(info->dwFileVersionLS));
}

QString FolderOf(const QString &aBase, const QStringList &aComponents)
{
    QString folder = aBase;
    for (const QString &component : aComponents)
        folder += component + QDir::separator();
    return folder;
}

} // namespace

namespace Platform {

qsizetype LastFolderSeparator(const QString &aTarget)
{
    return std::max(aTarget.lastIndexOf(QLatin1Char('\\')), aTarget.lastIndexOf(QLatin1Char(':')));
}

QString ShellTarget(const QString &aTarget)
{
    // A relative path with a folder part is taken from the current folder before
    // ShellOpen enters that folder; a bare name is left to the shell's own search.
    const QString native = QDir::toNativeSeparators(aTarget);
    if (QDir::isAbsolutePath(native) || LastFolderSeparator(native) < 0)
        return aTarget;
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(native));
}

int ShellOpenNative(const QString &aTarget, const QString &aParams, int aShowMode, bool aWebAddress)
{
    (void)aWebAddress; // the shell tells web addresses from files itself
    const std::wstring target = aTarget.toStdWString();
    const std::wstring params = aParams.toStdWString();
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(),
                                           aParams.isEmpty() ? nullptr : params.c_str(), nullptr, aShowMode);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

QString OperatingSystemName()
{
    // "Windows 10 Version 22H2" -> "Windows 10"
    QString name = QSysInfo::prettyProductName();
    const qsizetype version = name.indexOf(QStringLiteral(" Version"));
    return version < 0 ? name : name.left(version);
}

int KernelBuildNumber()
{
    // Windows reports major.minor.build; the build is the third number.
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")));
    return parts.size() >= 3 ? parts[2].toInt() : 0;
}

QString FileVersion(const QString &aPath, const QString &aOwnPath)
{
    (void)aOwnPath; // every executable carries its version resource
    return VersionResource(aPath);
}

QString TempPathFallback()
{
    return QString(); // Windows always reports a temporary folder
}

void DeleteContents(const QString &aFolder, bool aRecursive)
{
    DeleteContentsOf(ToPath(aFolder), aRecursive, 0);
}

QStringList SystemTranslationFolders()
{
    return {}; // the translations travel beside the program
}

} // namespace Platform

bool RunningUnderDebugger()
{
    return IsDebuggerPresent() != 0;
}

QString UserCacheFolder()
{
    return TempFolder(false); // %TEMP% is per user already
}

QString MakePrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
    const QString folder = FolderOf(aBase, aComponents);
    if (!QDir().mkpath(folder)) {
        if (aError)
            *aError = QStringLiteral("%1: cannot create the folder").arg(folder);
        return QString();
    }
    return QDir::toNativeSeparators(folder);
}

bool CheckPrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
    const QString folder = FolderOf(aBase, aComponents);
    const QFileInfo info(folder);
    if (info.isDir() && !info.isSymLink())
        return true;
    if (aError)
        *aError = QStringLiteral("%1 is not a folder").arg(folder);
    return false;
}

int CreateFreshFile(const QString &aPath, int aMode, QString *aError)
{
    (void)aMode; // Windows files carry no such permission bits
    QFile::remove(aPath);
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(aPath.utf16()),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0 && aError)
        *aError = QString::fromLocal8Bit(std::strerror(errno));
    return fd;
}

void CloseFile(int aFd)
{
    _close(aFd);
}

bool MakeNewFolder(const QString &aPath, QString *aError)
{
    // CreateDirectoryW fails on anything already there.
    if (CreateDirectoryW(reinterpret_cast<const wchar_t *>(aPath.utf16()), nullptr))
        return true;
    if (aError)
        *aError = GetLastError() == ERROR_ALREADY_EXISTS
                      ? QStringLiteral("already there, not made by this program")
                      : QStringLiteral("cannot create the folder");
    return false;
}

QStringList ForeignEntries(const QString &aFolder)
{
    (void)aFolder; // the temporary folder is the user's own on Windows
    return {};
}

} // namespace Tamo
