#include "TamoSystem.h"
#include "TamoSystemPlatform.h"

#include "QuodraConfig.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tamo {

namespace {

// Result numbers in the shell's own numbering, used where we open things ourselves:
// above 32 is success.
constexpr int kShellSuccess = 42;
constexpr int kShellFileNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr int kShellBadFormat = 11;     // ERROR_BAD_FORMAT: the program could not be started
constexpr int kShellNoAssociation = 31; // SE_ERR_NOASSOC: nothing opens this kind of target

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

namespace Platform {

qsizetype LastFolderSeparator(const QString &aTarget)
{
    return aTarget.lastIndexOf(QLatin1Char('/'));
}

QString ShellTarget(const QString &aTarget)
{
    return QFileInfo(aTarget).absoluteFilePath();
}

int ShellOpenNative(const QString &aTarget, const QString &aParams, int aShowMode, bool aWebAddress)
{
    (void)aShowMode; // no show modes here: the opened program decides
    if (aWebAddress)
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
}

QString OperatingSystemName()
{
    return QSysInfo::prettyProductName();
}

int KernelBuildNumber()
{
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")));
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        numbers[i] = std::min(parts[i].toInt(), 999);
    return numbers[0] * 1000000 + numbers[1] * 1000 + numbers[2];
}

QString FileVersion(const QString &aPath, const QString &aOwnPath)
{
    // Only the running program carries a version here, compiled in from the build.
    if (QFileInfo(aPath).canonicalFilePath() != QFileInfo(aOwnPath).canonicalFilePath())
        return QString();
    return QStringLiteral(QUODRA_VERSION_TEXT);
}

QString TempPathFallback()
{
    // Qt reports nothing for a TMPDIR that does not exist yet; take the variable
    // itself then (it is what asking to create the folder is for), and never "/".
    const QString variable = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    return QDir::isAbsolutePath(variable) && variable != QLatin1String("/") ? variable
                                                                            : QStringLiteral("/tmp");
}

void DeleteContents(const QString &aFolder, bool aRecursive)
{
    // The folder itself is opened without following a link either.
    const int fd =
        open(WithoutTrailingSeparators(aFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DeleteContentsAt(fd, aRecursive, 0);
    close(fd);
}

QStringList SystemTranslationFolders()
{
    return {QStringLiteral("/usr/share/qt6/translations"),
            QStringLiteral("/usr/local/share/qt6/translations")};
}

} // namespace Platform

bool RunningUnderDebugger()
{
    // Linux shows the tracer in /proc; where there is no such file, no debugger is seen.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

QString UserCacheFolder()
{
    // A relative XDG_CACHE_HOME is invalid and ignored, as the XDG rules say.
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.cache");
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString MakePrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
    return WalkPrivateFolder(aBase, aComponents, true, aError);
}

bool CheckPrivateFolder(const QString &aBase, const QStringList &aComponents, QString *aError)
{
    return !WalkPrivateFolder(aBase, aComponents, false, aError).isEmpty();
}

int CreateFreshFile(const QString &aPath, int aMode, QString *aError)
{
    const QByteArray path = QFile::encodeName(aPath);
    // unlink removes a link itself; O_EXCL|O_NOFOLLOW then refuses anything planted since.
    if (unlink(path.constData()) != 0 && errno != ENOENT) {
        if (aError)
            *aError = ErrnoText(errno);
        return -1;
    }
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(aMode));
    if (fd < 0 && aError)
        *aError = ErrnoText(errno);
    return fd;
}

void CloseFile(int aFd)
{
    ::close(aFd);
}

bool MakeNewFolder(const QString &aPath, QString *aError)
{
    // mkdir fails on anything already there, a link or another user's folder too.
    if (mkdir(QFile::encodeName(aPath).constData(), 0700) != 0) {
        if (aError)
            *aError = errno == EEXIST ? QStringLiteral("already there, not made by this program")
                                      : ErrnoText(errno);
        return false;
    }
    return true;
}

QStringList ForeignEntries(const QString &aFolder)
{
    QStringList foreign;
    QDirIterator it(aFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        if (lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != geteuid())
            foreign << path;
    }
    return foreign;
}

} // namespace Tamo
