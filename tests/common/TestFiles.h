#pragma once

// Files and folder trees for the tests, and whether the files there are POSIX's.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTest>

namespace Quodra::Test {

/// True where files have POSIX links, execute bits and modes: everywhere but Windows.
inline bool HasPosixFiles()
{
    return QSysInfo::productType() != QLatin1String("windows");
}

/// The current folder when the test object was made; ShellOpen changes it, so each
/// test puts it back.
class StartFolder
{
public:
    QString Path() const { return FPath; }
    void Restore() const { QDir::setCurrent(FPath); }

private:
    QString FPath = QDir::currentPath();
};

/// True when the tests run as root, judged by the owner of a file they create.
inline bool RunningAsRoot()
{
    QTemporaryFile file;
    return file.open() && QFileInfo(file.fileName()).ownerId() == 0;
}

/// Hands aPath to the user and group "nobody" (65534) with the system's chown
/// program, as another user's planted folder; needs root.
inline bool GiveToNobody(const QString &aPath)
{
    return QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), aPath}) == 0;
}

inline void WriteFile(const QString &aPath, const QByteArray &aBytes = "x")
{
    QFile file(aPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

inline QStringList Tree(const QString &aFolder)
{
    QStringList names;
    QDir dir(aFolder);
    const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &info : dir.entryInfoList(filters, QDir::Name)) {
        names << info.fileName();
        if (info.isDir() && !info.isSymLink())
            for (const QString &inner : Tree(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
    }
    return names;
}

} // namespace Quodra::Test
