#include "TamoSystem.h"

#include "TamoException.h"
#include "TamoExecutable.h"
#include "TamoSystemPlatform.h"
#include "TamoUtf8Path.h"
#include "TamoVersionText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <filesystem>
#include <string>

namespace Tamo {

namespace {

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
    const qsizetype last = Platform::LastFolderSeparator(aTarget);
    return last < 0 ? QString() : aTarget.left(last + 1);
}

} // namespace

void SetShellOpenHook(ShellOpenHook aHook)
{
    Hook() = std::move(aHook);
}

void ShellOpen(const QString &aTarget, const QString &aParams, int aShowMode)
{
    const bool webAddress = IsWebAddress(aTarget);
    // A relative path is taken from where the caller stood, before the folder change below.
    const QString target = webAddress || aTarget.isEmpty() ? aTarget : Platform::ShellTarget(aTarget);
    // The program's folder becomes the current one, so that a started program finds
    // its files beside it; failures (a web address has no folder) are ignored.
    if (!webAddress) {
        const QString folder = FolderPart(target);
        if (!folder.isEmpty())
            QDir::setCurrent(folder);
    }
    const QString params = TrimmedText(aParams).isEmpty() ? QString() : aParams;
    const int result = Hook() ? Hook()(target, params, aShowMode)
                              : Platform::ShellOpenNative(target, params, aShowMode, webAddress);
    if (result <= 32)
        throw Exception("ShellExecute result = " + std::to_string(result));
}

QString LinuxSystemText(const QString &aKernelVersion, bool aX64, const QString &aOsRelease)
{
    static const QRegularExpression numbers(QStringLiteral("^\\d+(\\.\\d+)*"));
    QString text = QStringLiteral("Linux");
    const QString version = numbers.match(aKernelVersion).captured();
    if (!version.isEmpty())
        text += QLatin1Char(' ') + version;
    if (aX64)
        text += QStringLiteral(" x64");
    // os-release is shell-like: KEY=value, the value possibly quoted.
    static const QRegularExpression pretty(QStringLiteral("^PRETTY_NAME=(.*)$"),
                                           QRegularExpression::MultilineOption);
    QString name = pretty.match(aOsRelease).captured(1).trimmed();
    if (name.size() >= 2 && (name.front() == QLatin1Char('"') || name.front() == QLatin1Char('\'')) &&
        name.back() == name.front())
        name = name.mid(1, name.size() - 2);
    name.remove(QLatin1Char('\\'));
    if (!name.isEmpty())
        text += QStringLiteral(", ") + name;
    return text;
}

QString OperatingSystemText()
{
    const bool x64 = QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
    if (QSysInfo::kernelType() == QLatin1String("linux")) {
        QString release;
        for (const QString &path :
             {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                release = QString::fromUtf8(file.readAll());
                break;
            }
        }
        return LinuxSystemText(QSysInfo::kernelVersion(), x64, release);
    }
    return QStringLiteral("%1%2 (build %3)")
        .arg(Platform::OperatingSystemName(), x64 ? QStringLiteral(" x64") : QString())
        .arg(Platform::KernelBuildNumber());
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
    if (!QFileInfo::exists(path))
        return QString();
    return VersionWithBeta(Platform::FileVersion(path, own), aWithBeta);
}

QString TempFolder(bool aCreate)
{
    // Any length is supported; the folder is the one the system reports.
    QString path = QDir::tempPath();
    if (path.isEmpty())
        path = Platform::TempPathFallback();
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
    Platform::DeleteContents(folder, aRecursive);
}

bool RenameReplacing(const QString &aFrom, const QString &aTo)
{
    // The names go to the library as UTF-8 and from there to the wide file calls;
    // the local 8-bit encoding would lose every character outside the ANSI code page.
    std::error_code ec;
    std::filesystem::rename(Utf8Path(aFrom.toStdString()), Utf8Path(aTo.toStdString()), ec);
    return !ec;
}

} // namespace Tamo
