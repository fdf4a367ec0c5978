/*
 * Checks the portable system helpers: ShellOpen driven through a hook that replaces the real
 * launcher, the operating system and file version texts, the beta suffix on versions, the
 * temporary folder, deleting folder contents, and renames that replace their target. The
 * shell-open hook is process-wide state, so cleanup clears it after every slot and also restores
 * the starting working folder, because ShellOpen makes the target's folder current. Slots that
 * change environment variables save them first and put them back before comparing, so a failing
 * check cannot leave them changed.
 */
#include "TamoSystem.h"
#include "QuodraConfig.h"
#include "TamoException.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Tamo;
using Quodra::Test::Tree;
using Quodra::Test::WriteFile;

class TamoSystemTest : public QObject
{
    Q_OBJECT
private:
    Quodra::Test::StartFolder FStartFolder;

private slots:
    void cleanup()
    {
        // An empty hook returns ShellOpen to the real launcher; a lambda left in place would still
        // refer to locals of a finished slot.
        SetShellOpenHook({});
        FStartFolder.Restore();
    }

    void shellOpenPassesParameters_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("passed");
        QTest::newRow("none") << ""
                              << "";
        // Parameters made only of blanks and tabs are passed on as empty, while blanks around real
        // text are kept exactly.
        QTest::newRow("only blanks") << "  \t "
                                     << "";
        QTest::newRow("blanks kept around text") << " /silent "
                                                 << " /silent ";
        QTest::newRow("plain") << "/silent"
                               << "/silent";
    }
    void shellOpenPassesParameters()
    {
        QFETCH(QString, params);
        QFETCH(QString, passed);
        QString seenTarget, seenParams;
        int seenShow = -1;
        // The hook records what ShellOpen passed on; returning 42, above the failure bound, keeps
        // the call from raising.
        SetShellOpenHook([&](const QString &aTarget, const QString &aParams, int aShow) {
            seenTarget = aTarget;
            seenParams = aParams;
            seenShow = aShow;
            return 42;
        });
        ShellOpen(QStringLiteral("https://www.vorbix.example/quodra"), params, 5);
        QCOMPARE(seenTarget, QStringLiteral("https://www.vorbix.example/quodra"));
        QCOMPARE(seenParams, passed);
        QCOMPARE(seenShow, 5);
        // For a web address ShellOpen must leave the working folder where the test started.
        QCOMPARE(QDir::currentPath(), FStartFolder.Path()); // a web address has no folder
    }

    void shellOpenRaisesOnSmallResults_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("raises");
        // The bound lies between 32 and 33: any result of 32 or less, zero and negatives included,
        // raises with the result in the message, while 33 and above return normally.
        QTest::newRow("33 succeeds") << 33 << false;
        QTest::newRow("42 succeeds") << 42 << false;
        QTest::newRow("32 fails") << 32 << true;
        QTest::newRow("2 fails") << 2 << true;
        QTest::newRow("0 fails") << 0 << true;
        QTest::newRow("negative fails") << -5 << true;
    }
    void shellOpenRaisesOnSmallResults()
    {
        QFETCH(int, result);
        QFETCH(bool, raises);
        // result is captured by reference and stays alive until the slot ends, and cleanup clears
        // the hook right after.
        SetShellOpenHook([&](const QString &, const QString &, int) { return result; });
        try {
            ShellOpen(QStringLiteral("mailto:a@b.example"), QString(), 5);
            // Reached only when no exception was thrown, which the row must allow.
            QVERIFY(!raises);
        } catch (const Tamo::Exception &e) {
            QVERIFY(raises);
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("ShellExecute result = %1").arg(result));
        }
    }

    void shellOpenMakesTheTargetsFolderCurrent()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("app"));
        QString seenTarget;
        SetShellOpenHook([&](const QString &aTarget, const QString &, int) {
            seenTarget = aTarget;
            return 42;
        });
        // The relative target is resolved against this folder before ShellOpen moves the working
        // folder.
        QDir::setCurrent(dir.path());
        // A relative target is resolved from where the caller stood.
        ShellOpen(QStringLiteral("app/Historie.rtf"), QString(), 5);
        // canonicalPath resolves any links in the temporary path, so it compares equal with the
        // folder the process actually stands in.
        QCOMPARE(QDir::currentPath(), QDir(dir.filePath(QStringLiteral("app"))).canonicalPath());
        // The hook receives the target made absolute and written with native separators, so on
        // Windows its slashes become backslashes.
        QCOMPARE(seenTarget, QDir::toNativeSeparators(
                                 QDir(dir.path()).absoluteFilePath(QStringLiteral("app/Historie.rtf"))));
    }

    void operatingSystemText()
    {
        const QString text = OperatingSystemText();
        // The x64 marker must appear exactly when the CPU is x86_64.
        const bool x64 = QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64");
        // On Linux the kernel version is cut at its first hyphen, so 6.1.0-18-amd64 shows as
        // 6.1.0, and the text has no build number.
        if (QSysInfo::kernelType() == QLatin1String("linux")) {
            // The kernel's version as it reads, and the distribution's own name.
            QVERIFY2(text.startsWith(QStringLiteral("Linux ") +
                                     QSysInfo::kernelVersion().section(QLatin1Char('-'), 0, 0)),
                     qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral(" x64")), x64);
            QVERIFY2(!text.contains(QStringLiteral("build")), qPrintable(text));
            if (QFile::exists(QStringLiteral("/etc/os-release")))
                QVERIFY2(text.endsWith(QStringLiteral(", ") + QSysInfo::prettyProductName()),
                         qPrintable(text));
            return;
        }
        // Elsewhere the text must end in a build number in parentheses, with x64 right before it
        // on 64-bit x86, and start with the first three characters of the product name.
        QVERIFY2(QRegularExpression(QStringLiteral("^.+ \\(build \\d+\\)$")).match(text).hasMatch(),
                 qPrintable(text));
        QVERIFY(text.startsWith(QSysInfo::prettyProductName().left(3)));
        QCOMPARE(text.contains(QStringLiteral(" x64 (build ")), x64);
    }

    void linuxSystemText_data()
    {
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<bool>("x64");
        QTest::addColumn<QString>("osRelease");
        QTest::addColumn<QString>("text");
        // The first row traces the format: kernel 6.1.0-18-amd64, x64 set and a double-quoted
        // PRETTY_NAME give "Linux 6.1.0 x64, Debian GNU/Linux 12 (bookworm)"; single quotes are
        // stripped too, no PRETTY_NAME drops the comma part, and an unreadable kernel leaves
        // "Linux x64".
        const QString debian =
            QStringLiteral("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                           "VERSION_ID=\"12\"\nID=debian\n");
        QTest::newRow("Debian kernel, quoted name")
            << "6.1.0-18-amd64" << true << debian << "Linux 6.1.0 x64, Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("plain kernel, name in single quotes")
            << "6.18.44" << true << "ID=arch\nPRETTY_NAME='Arch Linux'\n"
            << "Linux 6.18.44 x64, Arch Linux";
        QTest::newRow("unquoted name, 32-bit") << "5.10.0-rc1" << false << "PRETTY_NAME=Alpine\n"
                                               << "Linux 5.10.0, Alpine";
        QTest::newRow("no os-release") << "6.6.7-arch1-1" << true << ""
                                       << "Linux 6.6.7 x64";
        QTest::newRow("no name in os-release") << "6.6.7" << true << "NAME=Foo\n"
                                               << "Linux 6.6.7 x64";
        QTest::newRow("kernel version unreadable")
            << "unknown" << true << debian << "Linux x64, Debian GNU/Linux 12 (bookworm)";
    }

    void linuxSystemText()
    {
        QFETCH(QString, kernel);
        QFETCH(bool, x64);
        QFETCH(QString, osRelease);
        QFETCH(QString, text);
        // LinuxSystemText takes every input as a parameter, so these rows run on any platform.
        QCOMPARE(LinuxSystemText(kernel, x64, osRelease), text);
    }

    void fileVersionText()
    {
        const QString own = QStringLiteral(QUODRA_VERSION_TEXT);
        // An empty path and the program's own path both give the build's version text, while a
        // missing file or one without version data gives an empty string.
        QCOMPARE(FileVersionText(QString(), false), own);
        QCOMPARE(FileVersionText(QCoreApplication::applicationFilePath(), false), own);
        QTemporaryDir dir;
        QCOMPARE(FileVersionText(dir.filePath(QStringLiteral("missing.exe")), true), QString());
        // A file without version information, on every platform.
        const QString other = dir.filePath(QStringLiteral("other"));
        WriteFile(other);
        QCOMPARE(FileVersionText(other, true), QString());
    }

    void versionWithBeta_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("withBeta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("release") << "3.0.0.0" << true << "3.0.0.0";
        QTest::newRow("beta") << "3.0.0.7" << true << "3.0.0.7 - BETA";
        QTest::newRow("beta without flag") << "3.0.0.7" << false << "3.0.0.7";
        QTest::newRow("empty") << "" << true << "";
    }
    void versionWithBeta()
    {
        QFETCH(QString, version);
        QFETCH(bool, withBeta);
        QFETCH(QString, expected);
        QCOMPARE(VersionWithBeta(version, withBeta), expected);
    }

    // The test run itself must not be reported as debugged, so running it inside a debugger makes
    // this slot fail.
    void notUnderDebugger() { QVERIFY(!RunningUnderDebugger()); }

    void tempFolder()
    {
        QTemporaryDir dir;
        const QString wanted = dir.filePath(QStringLiteral("a/b"));
        // The variable the system's temporary folder comes from first.
        const char *variable = Quodra::Test::HasPosixFiles() ? "TMPDIR" : "TMP";
        const QByteArray saved = qgetenv(variable);
        // Points at a path two levels deep that does not exist yet, written with native
        // separators.
        qputenv(variable, QFile::encodeName(QDir::toNativeSeparators(wanted)));
        // Without creation the path comes back as the variable gives it plus a trailing separator
        // and is not made; with creation the same path comes back and the folder exists.
        const QString notCreated = TempFolder(false);
        const bool existedBefore = QFileInfo::exists(wanted);
        const QString created = TempFolder(true);
        // Restored before any comparison, so a failing check cannot leave the variable changed.
        qputenv(variable, saved);
        QCOMPARE(notCreated, QDir::toNativeSeparators(wanted) + QDir::separator());
        QVERIFY(!existedBefore);
        QCOMPARE(created, notCreated);
        QVERIFY(QFileInfo(wanted).isDir());
    }

    void deleteFolderContents_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("left");
        // Without recursion only entries directly in the folder that are not folders go, hidden,
        // read-only, file links and dangling links included, while subfolders and the folder link
        // stay with their contents; with recursion everything below goes but the folder itself
        // stays.
        QTest::newRow("not recursive")
            << false << QStringList{"linkToOutside", "readOnlyFolder", "readOnlyFolder/inner", "sub",
                                    "sub/.hidden",   "sub/deeper",     "sub/deeper/file"};
        QTest::newRow("recursive") << true << QStringList{};
    }
    void deleteFolderContents()
    {
        QFETCH(bool, recursive);
        QFETCH(QStringList, left);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("clean"));
        const QString outside = root.filePath(QStringLiteral("outside"));
        QDir(root.path()).mkpath(QStringLiteral("clean/sub/deeper"));
        QDir(root.path()).mkpath(QStringLiteral("clean/readOnlyFolder"));
        QDir(root.path()).mkpath(QStringLiteral("outside"));
        WriteFile(folder + QStringLiteral("/plain.txt"));
        WriteFile(folder + QStringLiteral("/.hidden"));
        WriteFile(folder + QStringLiteral("/readOnly.txt"));
        QFile::setPermissions(folder + QStringLiteral("/readOnly.txt"), QFile::ReadOwner);
        WriteFile(folder + QStringLiteral("/sub/.hidden"));
        WriteFile(folder + QStringLiteral("/sub/deeper/file"));
        WriteFile(folder + QStringLiteral("/readOnlyFolder/inner"));
        // The folder is left readable and enterable only, so recursive deletion must still remove
        // it together with its inner file.
        QFile::setPermissions(folder + QStringLiteral("/readOnlyFolder"), QFile::ReadOwner | QFile::ExeOwner);
        WriteFile(outside + QStringLiteral("/keep.txt"));
        // Links are the file system's own on POSIX only (Windows' QFile::link makes shortcuts).
        if (Quodra::Test::HasPosixFiles()) {
            QVERIFY(QFile::link(outside, folder + QStringLiteral("/linkToOutside")));
            QVERIFY(
                QFile::link(outside + QStringLiteral("/keep.txt"), folder + QStringLiteral("/linkToFile")));
            QVERIFY(QFile::link(outside + QStringLiteral("/gone"), folder + QStringLiteral("/dangling")));
        } else {
            // Without POSIX links no linkToOutside exists, so it is dropped from the expected
            // list.
            left.removeOne(QStringLiteral("linkToOutside"));
        }

        DeleteFolderContents(folder + QDir::separator(), recursive);

        // Taken before write permission is given back, so the listing shows exactly what the
        // deletion left.
        const QStringList remaining = Tree(folder);
        QFile::setPermissions(folder + QStringLiteral("/readOnlyFolder"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); // for the clean-up
        QCOMPARE(remaining, left);
        QVERIFY(QFileInfo(folder).isDir());
        // What the links pointed to is never touched.
        QCOMPARE(Tree(outside), QStringList{QStringLiteral("keep.txt")});
    }

    void deleteFolderContentsIgnoresNoFolder_data()
    {
        QTest::addColumn<QString>("folder");
        // Empty, blank, a lone backslash and a missing path must each do nothing; the working
        // folder holds a file, so treating any of them as the current folder would show by
        // deleting it.
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("backslash") << "\\";
        QTest::newRow("missing") << "/nonexistent/quodra/folder/";
    }
    void deleteFolderContentsIgnoresNoFolder()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("stays")));
        QDir::setCurrent(dir.path());
        DeleteFolderContents(folder, true);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("stays"))));
    }

    // Names beyond the ANSI code page (a user's folder on Windows) move as well as plain ones.
    void renameReplacing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("plain, new target") << "plain" << false;
        QTest::newRow("plain, target replaced") << "plain" << true;
        QTest::newRow("beyond the code page, new target") << "Jiří Пётр 李" << false;
        QTest::newRow("beyond the code page, target replaced") << "Jiří Пётр 李" << true;
    }
    void renameReplacing()
    {
        QFETCH(QString, folder);
        QFETCH(bool, targetExists);
        QTemporaryDir root;
        const QString dir = root.filePath(folder);
        // The folder is created first under its possibly non-ASCII name; both file names inside it
        // carry non-ASCII characters too.
        QVERIFY(QDir().mkpath(dir));
        const QString from = dir + QStringLiteral("/new ž.part");
        const QString to = dir + QStringLiteral("/cíl ž.txt");
        WriteFile(from, "new");
        if (targetExists)
            WriteFile(to, "an older, longer content");
        // Afterwards only the target name remains, holding the source's content, whether or not an
        // older, longer target existed.
        QVERIFY(RenameReplacing(from, to));
        QCOMPARE(Tree(dir), QStringList{QStringLiteral("cíl ž.txt")});
        QFile file(to);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));
    }

    void renameReplacingWithoutSourceLeavesTheTarget()
    {
        QTemporaryDir root;
        const QString to = root.filePath(QStringLiteral("Пётр.txt"));
        WriteFile(to, "kept");
        // A missing source gives false and leaves the existing target as the only entry.
        QVERIFY(!RenameReplacing(root.filePath(QStringLiteral("missing ž.part")), to));
        QCOMPARE(Tree(root.path()), QStringList{QStringLiteral("Пётр.txt")});
    }
};

QTEST_GUILESS_MAIN(TamoSystemTest)
#include "TamoSystemTest.moc"
