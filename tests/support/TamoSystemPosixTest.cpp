/*
 * Checks the POSIX side of the Tamo system helpers against a real file system: opening a missing
 * file and an executable script, deleting folder contents through a planted link, choosing the
 * user cache folder from XDG_CACHE_HOME, building and checking owner-only folder chains, and
 * creating a file where a link stands. Each slot works inside its own QTemporaryDir, so nothing it
 * makes outlives the slot. The cleanup slot runs after every slot and restores the starting
 * working folder, so a slot that moves it cannot affect the next one.
 */
#include "TamoException.h"
#include "TamoSystem.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Tamo;
using Quodra::Test::Tree;
using Quodra::Test::WriteFile;

// What only POSIX systems have: programs started by their execute bit, links planted
// in place of folders and files, folder modes and owners. CMake builds this test off
// Windows only.
class TamoSystemPosixTest : public QObject
{
    Q_OBJECT
private:
    // Holds the working folder the test started in; cleanup puts it back through Restore.
    Quodra::Test::StartFolder FStartFolder;

private slots:
    void cleanup() { FStartFolder.Restore(); }

    void shellOpenMissingFileFails()
    {
        QTemporaryDir dir;
        // The missing file must surface as a Tamo::Exception rather than a return value; the try
        // block below repeats the call only to read the message.
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception,
                                 ShellOpen(dir.filePath(QStringLiteral("none.rtf")), QString(), 5));
        try {
            ShellOpen(dir.filePath(QStringLiteral("none.rtf")), QString(), 5);
        } catch (const Tamo::Exception &e) {
            // The message carries the numeric result, here 2, in the same form the hook-driven
            // tests in the portable test check.
            QCOMPARE(QByteArray(e.what()), QByteArray("ShellExecute result = 2"));
        }
    }

    void shellOpenStartsAProgramDetached()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("setup.sh"));
        const QString marker = dir.filePath(QStringLiteral("marker"));
        // The script writes all of its arguments into the marker file, so the test can see what
        // parameters actually reached the started program.
        WriteFile(script, QByteArray("#!/bin/sh\necho \"$@\" > \"") + QFile::encodeName(marker) + "\"\n");
        // The owner execute bit is what makes the script startable as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ShellOpen(script, QStringLiteral("/silent \"two words\""), 5);
        // ShellOpen returns without waiting for the program, so this polls for up to 10 seconds
        // until the detached script has written a non-empty marker; checking existence alone could
        // read a file that is still empty.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 10000);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("/silent two words\n"));
    }

    // The folder given may itself be a planted link: what it points to stays untouched.
    void deleteFolderContentsNeverEntersALinkedFolder()
    {
        QTemporaryDir root;
        const QString victim = root.filePath(QStringLiteral("home"));
        QDir().mkpath(victim + QStringLiteral("/.ssh"));
        WriteFile(victim + QStringLiteral("/.ssh/id_ed25519"));
        QVERIFY(QFile::link(victim, root.filePath(QStringLiteral("planted"))));
        // Deletion is asked for through the link, with a trailing slash and recursively, the case
        // most likely to follow the link into its target.
        DeleteFolderContents(root.filePath(QStringLiteral("planted")) + QLatin1Char('/'), true);
        // The target's tree must be exactly as built, with both the hidden folder and the key file
        // still in place.
        QCOMPARE(Tree(victim), (QStringList{".ssh", ".ssh/id_ed25519"}));
    }

    void userCacheFolder_data()
    {
        // An empty variable makes the row unset XDG_CACHE_HOME; a relative value counts as unset
        // and falls back to HOME/.cache, and every result ends in a slash.
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected"); // "~" stands for HOME
        QTest::newRow("set") << "/somewhere/cache"
                             << "/somewhere/cache/";
        QTest::newRow("unset") << ""
                               << "~/.cache/";
        QTest::newRow("relative is ignored") << "cache"
                                             << "~/.cache/";
    }
    void userCacheFolder()
    {
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        // Saved so the row's change to the environment is undone before QCOMPARE, which returns
        // early on failure.
        const QByteArray saved = qgetenv("XDG_CACHE_HOME");
        if (variable.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", variable.toUtf8());
        const QString folder = UserCacheFolder();
        qputenv("XDG_CACHE_HOME", saved);
        // The tilde is replaced by the real home path only here, after the value under test has
        // been read.
        QCOMPARE(folder, expected.replace(QLatin1Char('~'), QDir::homePath()));
    }

    void makePrivateFolderCreatesPrivateComponents()
    {
        QTemporaryDir root;
        const QString base = root.filePath(QStringLiteral("fresh/cache/"));
        QString error;
        // Three components under a base that does not exist yet; the result is the base followed
        // by each component, each ending in a slash.
        const QString folder = MakePrivateFolder(base, {"VORBIX software", "AppUpdate", "Quodra"}, &error);
        QCOMPARE(folder, base + QStringLiteral("VORBIX software/AppUpdate/Quodra/"));
        QVERIFY(error.isEmpty());
        // The base, the first component and the last must each have mode 0700 exactly, masked to
        // permission and special bits; lstat keeps a link from reporting its target's mode.
        for (const QString &path : QStringList{base, base + QStringLiteral("VORBIX software"), folder}) {
            struct stat st;
            QVERIFY(lstat(QFile::encodeName(path).constData(), &st) == 0);
            QCOMPARE(st.st_mode & 07777, 0700u);
        }
        // A chain that was just made must also pass the separate check.
        QVERIFY(CheckPrivateFolder(base, {"VORBIX software", "AppUpdate", "Quodra"}, &error));
    }

    // Each way another user could have prepared the chain; the folder is refused.
    void makePrivateFolderRefuses_data()
    {
        // accepted tells whether MakePrivateFolder returns a path with no error and
        // CheckPrivateFolder agrees; a base reached through a link is allowed, while a component
        // that is a link is not.
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("link as a component") << "link" << false;
        QTest::newRow("file as a component") << "file" << false;
        QTest::newRow("base writable by others") << "openBase" << false;
        QTest::newRow("base missing its folder") << "baseIsFile" << false;
        QTest::newRow("base reached through a link") << "linkedBase" << true;
        QTest::newRow("component too open is closed") << "openComponent" << true;
        QTest::newRow("component of another user") << "foreign" << false;
    }
    void makePrivateFolderRefuses()
    {
        QFETCH(QString, plant);
        QFETCH(bool, accepted);
        QTemporaryDir root;
        QString base = root.filePath(QStringLiteral("cache/"));
        QDir().mkpath(base);
        // The base starts owner-only, so only the planted condition decides each row.
        chmod(QFile::encodeName(base).constData(), 0700);
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(elsewhere);
        const QString first = base + QStringLiteral("VORBIX software");
        if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, first));
        } else if (plant == QLatin1String("file")) {
            WriteFile(first);
        } else if (plant == QLatin1String("openBase")) {
            chmod(QFile::encodeName(base).constData(), 0777);
        } else if (plant == QLatin1String("baseIsFile")) {
            // The base now names a path whose last part is a plain file.
            base = root.filePath(QStringLiteral("plain/"));
            WriteFile(root.filePath(QStringLiteral("plain")));
        } else if (plant == QLatin1String("linkedBase")) {
            // The link's target is made owner-only so that its mode passes and only the linked
            // base itself is in question.
            chmod(QFile::encodeName(elsewhere).constData(), 0700);
            QVERIFY(QFile::link(elsewhere, root.filePath(QStringLiteral("moved"))));
            base = root.filePath(QStringLiteral("moved/"));
        } else if (plant == QLatin1String("openComponent")) {
            QVERIFY(QDir().mkdir(first));
            // A folder of the user's own that is too open is tightened to 0700 rather than
            // refused, as the check at the end shows.
            chmod(QFile::encodeName(first).constData(), 0755);
        } else if (plant == QLatin1String("foreign")) {
            // Handing a folder to another uid with chown needs root, so the row is skipped
            // otherwise.
            if (geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QVERIFY(QDir().mkdir(first));
            QVERIFY(chown(QFile::encodeName(first).constData(), 65534, 65534) == 0);
        }
        QString error;
        // A refusal must give both an empty result and a filled error; the check below runs with a
        // null error pointer, which it must accept.
        const QString folder = MakePrivateFolder(base, {"VORBIX software", "AppUpdate"}, &error);
        QCOMPARE(!folder.isEmpty(), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        QCOMPARE(CheckPrivateFolder(base, {"VORBIX software", "AppUpdate"}, nullptr), accepted);
        // No row may create anything inside elsewhere, except the linked base, where elsewhere is
        // the base itself and receives the components.
        QVERIFY(Tree(elsewhere).isEmpty() || plant == QLatin1String("linkedBase"));
        if (plant == QLatin1String("openComponent")) {
            struct stat st;
            QVERIFY(lstat(QFile::encodeName(first).constData(), &st) == 0);
            QCOMPARE(st.st_mode & 07777, 0700u);
        }
    }

    // A link planted where a file is written is replaced, never written through.
    void createFreshFileReplacesALink()
    {
        QTemporaryDir root;
        const QString victim = root.filePath(QStringLiteral("bashrc"));
        WriteFile(victim, "mine");
        const QString path = root.filePath(QStringLiteral("WebAppUdate.ini"));
        // The path to be created is a link to an existing file that has content of its own.
        QVERIFY(QFile::link(victim, path));
        QString error;
        // The caller owns the returned descriptor and must close it; on a negative result the
        // error text is printed.
        const int fd = CreateFreshFile(path, 0600, &error);
        QVERIFY2(fd >= 0, qPrintable(error));
        QCOMPARE(write(fd, "new", 3), ssize_t(3));
        close(fd);
        // The path must now be a regular file of its own, the linked file keeps its old content,
        // and the new file carries the requested mode 0600.
        QVERIFY(!QFileInfo(path).isSymLink());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
        struct stat st;
        QVERIFY(lstat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, 0600u);
    }
};

QTEST_GUILESS_MAIN(TamoSystemPosixTest)
#include "TamoSystemPosixTest.moc"
