#include "TamoSystem.h"

#include "QuodraConfig.h"
#include "TamoException.h"
#include "TamoExecutable.h"
#include "TamoVersionText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#endif

#include <cerrno>
#include <cstring>

namespace Tamo {

namespace {

// Result numbers in the shell's own numbering, also used where we open things
// ourselves: above 32 is success.
constexpr int kShellSuccess = 42;
constexpr int kShellFileNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr int kShellBadFormat = 11;     // ERROR_BAD_FORMAT: the program could not be started
constexpr int kShellNoAssociation = 31; // SE_ERR_NOASSOC: nothing opens this kind of target

ShellOpenHook &Hook()
{
    static ShellOpenHook hook;
    return hook;
}

QString TrimmedText(const QString &aText)
{
    qsizetype begin = 0;
    qsizetype end = aText.size();
    while (begin < end && aText[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && aText[end - 1].unicode() <= 0x20)
        --end;
    return aText.mid(begin, end - begin);
}

// "scheme:..." with a scheme of two or more letters, so that "C:\x" stays a path.
bool IsWebAddress(const QString &aTarget)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(aTarget).hasMatch();
}

// Everything up to and including the last separator; empty when there is none.
QString FolderPart(const QString &aTarget)
{
#ifdef _WIN32
    const qsizetype last =
        std::max(aTarget.lastIndexOf(QLatin1Char('\\')), aTarget.lastIndexOf(QLatin1Char(':')));
#else
    const qsizetype last = aTarget.lastIndexOf(QLatin1Char('/'));
#endif
    return last < 0 ? QString() : aTarget.left(last + 1);
}

int PlatformShellOpen(const QString &aTarget, const QString &aParams, int aShowMode)
{
#ifdef _WIN32
    const std::wstring target = aTarget.toStdWString();
    const std::wstring params = aParams.toStdWString();
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(),
                                           aParams.isEmpty() ? nullptr : params.c_str(), nullptr, aShowMode);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
#else
    (void)aShowMode; // no show modes here: the opened program decides
    if (IsWebAddress(aTarget))
        return QDesktopServices::openUrl(QUrl(aTarget)) ? kShellSuccess : kShellNoAssociation;
    const QFileInfo info(aTarget);
    if (!info.exists())
        return kShellFileNotFound;
    if (info.isFile() && info.isExecutable()) {
        // A program (the update installer) runs detached with its parameters.
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(aParams),
                                       info.absolutePath())
                   ? kShellSuccess
                   : kShellBadFormat;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kShellSuccess
                                                                                   : kShellNoAssociation;
#endif
}

#ifdef _WIN32
std::filesystem::path ToPath(const QString &aPath)
{
    return std::filesystem::path(aPath.toStdWString());
}

// Lets the owner delete inside a folder, or delete a read-only file on Windows.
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
    // A read-only entry (Windows) or a read-only folder around it (POSIX): allow
    // writing and try once more; whatever still fails stays.
    AllowWrite(aParent);
    if (std::filesystem::symlink_status(aPath, ec).type() != std::filesystem::file_type::symlink)
        AllowWrite(aPath);
    std::filesystem::remove(aPath, ec);
}

void DeleteContents(const std::filesystem::path &aFolder, bool aRecursive, int aDepth)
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
            DeleteContents(entry.path(), true, aDepth + 1);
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
#else
// Every step works on an open folder handle and names inside it, so that no link
// is ever followed, at any level: a link is removed as a link.
void DeleteContentsAt(int aFolderFd, bool aRecursive, int aDepth)
{
    if (aDepth > 512)
        return; // deeper than any real tree; stops a runaway recursion
    const int listFd = fcntl(aFolderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return;
    DIR *dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    // Collect first: deleting while the enumeration runs leaves its order unspecified.
    std::vector<std::string> names;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    for (const std::string &name : names) {
        struct stat st;
        if (fstatat(aFolderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (!aRecursive)
                continue;
            const int sub = openat(aFolderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                fchmod(sub, (st.st_mode & 07777) | S_IRWXU); // a read-only folder can be emptied
                DeleteContentsAt(sub, true, aDepth + 1);
                close(sub);
            }
            unlinkat(aFolderFd, name.c_str(), AT_REMOVEDIR);
            continue;
        }
        if (S_ISLNK(st.st_mode) && !aRecursive) {
            // A link to a folder counts as a sub-folder; the test looks, it never enters.
            struct stat target;
            if (fstatat(aFolderFd, name.c_str(), &target, 0) == 0 && S_ISDIR(target.st_mode))
                continue;
        }
        if (unlinkat(aFolderFd, name.c_str(), 0) != 0 && errno == EACCES) {
            struct stat self;
            if (fstat(aFolderFd, &self) == 0 && fchmod(aFolderFd, (self.st_mode & 07777) | S_IWUSR) == 0)
                unlinkat(aFolderFd, name.c_str(), 0);
        }
    }
}

QByteArray WithoutTrailingSeparators(const QString &aPath)
{
    QByteArray path = QFile::encodeName(aPath);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QString ErrnoText(int aError)
{
    return QString::fromLocal8Bit(std::strerror(aError));
}
#endif

// "major.minor.patch..." of the kernel folded into one number: 6.1.0 gives 6001000.
int KernelBuildNumber()
{
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")));
#ifdef _WIN32
    // Windows reports major.minor.build; the build is the third number.
    return parts.size() >= 3 ? parts[2].toInt() : 0;
#else
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[i] = std::min(parts[i].toInt(), 999);
    return numbers[0] * 1000000 + numbers[1] * 1000 + numbers[2];
#endif
}

QString OperatingSystemName()
{
#ifdef _WIN32
    // "Windows 10 Version 22H2" -> "Windows 10"
    QString name = QSysInfo::prettyProductName();
    const qsizetype version = name.indexOf(QStringLiteral(" Version"));
    return version < 0 ? name : name.left(version);
#else
    return QSysInfo::prettyProductName();
#endif
}

#ifdef _WIN32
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
#endif

} // namespace

void SetShellOpenHook(ShellOpenHook aHook)
{
    Hook() = std::move(aHook);
}

void ShellOpen(const QString &aTarget, const QString &aParams, int aShowMode)
{
    QString target = aTarget;
#ifndef _WIN32
    // A relative path is taken from where the caller stood, before the folder change below.
    if (!IsWebAddress(target) && !target.isEmpty())
        target = QFileInfo(target).absoluteFilePath();
#endif
    // The program's folder becomes the current one, so that a started program finds
    // its files beside it; failures (a web address has no folder) are ignored.
    if (!IsWebAddress(target)) {
        const QString folder = FolderPart(target);
        if (!folder.isEmpty())
            QDir::setCurrent(folder);
    }
    const QString params = TrimmedText(aParams).isEmpty() ? QString() : aParams;
    const int result =
        Hook() ? Hook()(target, params, aShowMode) : PlatformShellOpen(target, params, aShowMode);
    if (result <= 32)
        throw Exception("ShellExecute result = " + std::to_string(result));
}

QString OperatingSystemText()
{
    const bool x64 = QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
    return QStringLiteral("%1%2 (build %3)")
        .arg(OperatingSystemName(), x64 ? QStringLiteral(" x64") : QString())
        .arg(KernelBuildNumber());
}

QString VersionWithBeta(const QString &aVersion, bool aWithBeta)
{
    if (aWithBeta && !aVersion.isEmpty() && IsBetaVersion(aVersion.toStdU16String()))
        return aVersion + QStringLiteral(" - BETA");
    return aVersion;
}

QString FileVersionText(const QString &aPath, bool aWithBeta)
{
    const QString own = QString::fromStdString(ExecutablePath());
    const QString path = aPath.isEmpty() ? own : aPath;
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
#ifdef _WIN32
    return VersionWithBeta(VersionResource(path), aWithBeta);
#else
    // Only the running program carries a version here, compiled in from the build.
    if (info.canonicalFilePath() != QFileInfo(own).canonicalFilePath())
        return QString();
    return VersionWithBeta(QStringLiteral(QUODRA_VERSION_TEXT), aWithBeta);
#endif
}

bool RunningUnderDebugger()
{
#ifdef _WIN32
    return IsDebuggerPresent() != 0;
#elif defined(__linux__)
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
#else
    return false;
#endif
}

QString TempFolder(bool aCreate)
{
    // Any length is supported; the folder is the one the system reports.
    QString path = QDir::tempPath();
#ifndef _WIN32
    // Qt reports nothing for a TMPDIR that does not exist yet; take the variable
    // itself then (it is what asking to create the folder is for), and never "/".
    if (path.isEmpty()) {
        const QString variable = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
        path = QDir::isAbsolutePath(variable) && variable != QLatin1String("/") ? variable
                                                                                : QStringLiteral("/tmp");
    }
#endif
    const QString folder = QDir::toNativeSeparators(path);
    if (aCreate)
        QDir().mkpath(folder);
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

void DeleteFolderContents(const QString &aFolder, bool aRecursive)
{
    const QString folder = TrimmedText(aFolder);
    // Never the root: an empty text or a bare separator means no folder at all.
    if (folder.isEmpty() || folder == QLatin1String("\\") || folder == QLatin1String("/"))
        return;
#ifdef _WIN32
    DeleteContents(ToPath(folder), aRecursive, 0);
#else
    // The folder itself is opened without following a link either.
    const int fd =
        open(WithoutTrailingSeparators(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DeleteContentsAt(fd, aRecursive, 0);
    close(fd);
#endif
}

QString UserCacheFolder()
{
#ifdef _WIN32
    return TempFolder(false); // %TEMP% is per user already
#else
    // A relative XDG_CACHE_HOME is invalid and ignored, as the XDG rules say.
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.cache");
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
#endif
}

#ifndef _WIN32
namespace {

// aBase may be a link (users move ~/.cache), but must lead to a folder of this user
// that nobody else can write to.
bool CheckBase(const QByteArray &aBase, QString *aError)
{
    struct stat st;
    if (stat(aBase.constData(), &st) != 0) {
        *aError = QStringLiteral("%1: %2").arg(QFile::decodeName(aBase), ErrnoText(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
        *aError = QStringLiteral("%1 is not a folder of this user that only this user can change")
                      .arg(QFile::decodeName(aBase));
        return false;
    }
    return true;
}

// One component below the base: a real folder (not a link) of this user.
bool CheckComponent(const QByteArray &aPath, bool aCreate, QString *aError)
{
    if (aCreate && mkdir(aPath.constData(), 0700) != 0 && errno != EEXIST) {
        *aError = QStringLiteral("%1: %2").arg(QFile::decodeName(aPath), ErrnoText(errno));
        return false;
    }
    struct stat st;
    if (lstat(aPath.constData(), &st) != 0) {
        *aError = QStringLiteral("%1: %2").arg(QFile::decodeName(aPath), ErrnoText(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        *aError = QStringLiteral("%1 is not a folder of this user").arg(QFile::decodeName(aPath));
        return false;
    }
    if ((st.st_mode & 07777) != 0700) {
        // Ours, but readable by others: close it before anything is put inside.
        const int fd = open(aPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool closed = fd >= 0 && fchmod(fd, 0700) == 0;
        if (fd >= 0)
            close(fd);
        if (!closed) {
            *aError = QStringLiteral("%1: cannot make it private").arg(QFile::decodeName(aPath));
            return false;
        }
    }
    return true;
}

QString WalkPrivateFolder(const QString &aBase, const QStringList &aComponents, bool aCreate, QString *aError)
{
    QString ignored;
    QString *error = aError ? aError : &ignored;
    QByteArray path = WithoutTrailingSeparators(aBase);
    if (aCreate && path.size() > 1) {
        // The base itself may be missing on a fresh account: create it privately.
        QByteArray partial;
        for (const QByteArray &part : path.split('/')) {
            if (part.isEmpty())
                continue;
            partial += '/' + part;
            mkdir(partial.constData(), 0700);
        }
    }
    if (!CheckBase(path, error))
        return QString();
    for (const QString &component : aComponents) {
        const QByteArray name = QFile::encodeName(component);
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
            *error = QStringLiteral("invalid folder name \"%1\"").arg(component);
            return QString();
        }
        path += '/' + name;
        if (!CheckComponent(path, aCreate, error))
            return QString();
    }
    return QFile::decodeName(path) + QLatin1Char('/');
}

} // namespace
#endif

QString MakePrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
#ifdef _WIN32
    QString folder = aBase;
    for (const QString &component : aComponents)
        folder += component + QDir::separator();
    if (!QDir().mkpath(folder)) {
        if (aError)
            *aError = QStringLiteral("%1: cannot create the folder").arg(folder);
        return QString();
    }
    return QDir::toNativeSeparators(folder);
#else
    return WalkPrivateFolder(aBase, aComponents, true, aError);
#endif
}

bool CheckPrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
#ifdef _WIN32
    QString folder = aBase;
    for (const QString &component : aComponents)
        folder += component + QDir::separator();
    const QFileInfo info(folder);
    if (info.isDir() && !info.isSymLink())
        return true;
    if (aError)
        *aError = QStringLiteral("%1 is not a folder").arg(folder);
    return false;
#else
    return !WalkPrivateFolder(aBase, aComponents, false, aError).isEmpty();
#endif
}

int CreateFreshFile(const QString &aPath, int aMode, QString *aError)
{
#ifdef _WIN32
    QFile::remove(aPath);
    const int fd = _wopen(reinterpret_cast<const wchar_t *>(aPath.utf16()),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    (void)aMode;
#else
    const QByteArray path = QFile::encodeName(aPath);
    // unlink removes a link itself; O_EXCL|O_NOFOLLOW then refuses anything planted since.
    if (unlink(path.constData()) != 0 && errno != ENOENT) {
        if (aError)
            *aError = ErrnoText(errno);
        return -1;
    }
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(aMode));
#endif
    if (fd < 0 && aError)
        *aError = QString::fromLocal8Bit(std::strerror(errno));
    return fd;
}

} // namespace Tamo
