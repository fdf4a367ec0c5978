// TZipFile over libzip: validity, directory order, extraction, unsafe paths.

#include "TamoException.h"
#include "TamoZip.h"
#include "TestFiles.h"
#include "TestZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestZip : public QObject
{
    Q_OBJECT

private:
    // One temporary folder is shared by every test function, so names such as bad.zip are
    // overwritten from row to row.
    QTemporaryDir FDir;

    QString Path(const QString &aName) const { return FDir.filePath(aName); }
    static QByteArray ReadAll(const QString &aFileName)
    {
        QFile file(aFileName);
        // A missing file reads as a visible marker rather than empty bytes, so a comparison
        // against empty content cannot pass by accident.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Removes and recreates the folder, then returns it with a trailing slash so callers can
    // append entry names directly.
    QString FreshFolder(const QString &aName) const
    {
        QDir(Path(aName)).removeRecursively();
        QDir().mkpath(Path(aName));
        return Path(aName) + QLatin1Char('/');
    }

private slots:
    void isValid()
    {
        QVERIFY(WriteTestZip(Path(QStringLiteral("good.zip")), {{QStringLiteral("a.txt"), "a"}}));
        QVERIFY(Tamo::TZipFile::IsValid(Path(QStringLiteral("good.zip"))));
        // An archive with no entries still counts as valid.
        QVERIFY(WriteTestZip(Path(QStringLiteral("empty.zip")), {}));
        QVERIFY(Tamo::TZipFile::IsValid(Path(QStringLiteral("empty.zip"))));

        QFile page(Path(QStringLiteral("page.zip")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>not found</body></html>");
        page.close();
        QVERIFY(!Tamo::TZipFile::IsValid(Path(QStringLiteral("page.zip"))));
        // A zero-byte file, a missing file and a web page all fail, so only the ZIP structure
        // decides validity.
        QFile zeroBytes(Path(QStringLiteral("zero.zip")));
        QVERIFY(zeroBytes.open(QIODevice::WriteOnly));
        zeroBytes.close();
        QVERIFY(!Tamo::TZipFile::IsValid(Path(QStringLiteral("zero.zip"))));
        QVERIFY(!Tamo::TZipFile::IsValid(Path(QStringLiteral("missing.zip"))));

        // A truncated archive is not valid either.
        QByteArray whole = ReadAll(Path(QStringLiteral("good.zip")));
        QFile cut(Path(QStringLiteral("cut.zip")));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Dropping the last 10 bytes cuts into the end-of-central-directory record, which a ZIP
        // file keeps at its very end and which is at least 22 bytes long.
        cut.write(whole.left(whole.size() - 10));
        cut.close();
        QVERIFY(!Tamo::TZipFile::IsValid(Path(QStringLiteral("cut.zip"))));
    }

    void openMissingRaises()
    {
        Tamo::TZipFile zip;
        // Opening a missing file raises EFileError rather than leaving an empty archive.
        QVERIFY_THROWS_EXCEPTION(Tamo::EFileError, zip.Open(Path(QStringLiteral("missing.zip"))));
    }

    void extractsAllInDirectoryOrder()
    {
        const QString archive = Path(QStringLiteral("several.zip"));
        // The entries are deliberately not sorted; FileNames must return them in the central
        // directory's order, with a.txt last.
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), "first"},
                                       {QStringLiteral("docs/readme.txt"), "readme"},
                                       {QStringLiteral("docs/deep/more.txt"), "deeper"},
                                       {QStringLiteral("a.txt"), "last"}}));
        const QString folder = FreshFolder(QStringLiteral("out"));
        {
            QFile old(folder + QStringLiteral("a.txt"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The stale file is longer than the entry. Reading back exactly "last" proves the file
            // is replaced or truncated, not written over in place.
            old.write("to be overwritten, longer than the entry");
        }
        Tamo::TZipFile zip;
        zip.Open(archive);
        QCOMPARE(zip.FileNames(),
                 QStringList({QStringLiteral("setup.sh"), QStringLiteral("docs/readme.txt"),
                              QStringLiteral("docs/deep/more.txt"), QStringLiteral("a.txt")}));
        // The folders docs and docs/deep do not exist yet, so extraction must create them.
        zip.ExtractAll(folder);
        QCOMPARE(ReadAll(folder + QStringLiteral("setup.sh")), QByteArray("first"));
        QCOMPARE(ReadAll(folder + QStringLiteral("docs/readme.txt")), QByteArray("readme"));
        QCOMPARE(ReadAll(folder + QStringLiteral("docs/deep/more.txt")), QByteArray("deeper"));
        QCOMPARE(ReadAll(folder + QStringLiteral("a.txt")), QByteArray("last"));
    }

    // The expected verdicts: a "." or ".." component, an absolute path or a drive prefix, an empty
    // name or component, a component over 255 bytes, a device name (in any case, with an
    // extension, or as a folder), a trailing dot or space, any colon, and control characters are
    // all refused. Backslash counts as a separator.
    void safeEntryName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "setup.exe" << true;
        QTest::newRow("sub-folder") << "bin/setup.exe" << true;
        QTest::newRow("folder entry") << "bin/" << true;
        QTest::newRow("dots in a name") << "a..b/c..txt" << true;
        QTest::newRow("current folder") << "./a.txt" << false;
        QTest::newRow("parent") << "../evil.txt" << false;
        QTest::newRow("parent inside") << "a/../../evil.txt" << false;
        QTest::newRow("parent at end") << "a/.." << false;
        QTest::newRow("backslash parent") << "a\\..\\..\\evil.txt" << false;
        QTest::newRow("absolute") << "/etc/evil" << false;
        QTest::newRow("absolute backslash") << "\\evil.txt" << false;
        QTest::newRow("drive") << "C:evil.txt" << false;
        QTest::newRow("drive root") << "C:/evil.txt" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty component") << "a//b.txt" << false;
        QTest::newRow("lone dot") << "." << false;
        // The length limit is per component: 255 bytes pass and 256 do not.
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('n')) << true;
        QTest::newRow("256 bytes") << QString(256, QLatin1Char('n')) << false;
        QTest::newRow("300 bytes inside") << "a/" + QString(300, QLatin1Char('n')) + "/b" << false;
        // U+010D takes two bytes in UTF-8, so 128 of them make 256 bytes and fail, although the
        // name is only 128 characters.
        QTest::newRow("128 two-byte letters") << QString(128, QChar(0x010D)) << false;
        QTest::newRow("CON") << "CON" << false;
        QTest::newRow("nul lower case") << "bin/nul" << false;
        QTest::newRow("device with extension") << "Aux.txt" << false;
        QTest::newRow("COM1") << "com1.log" << false;
        QTest::newRow("LPT9") << "LPT9" << false;
        QTest::newRow("PRN folder") << "prn/setup.exe" << false;
        // Only the exact device names are refused. COM0 and CONSOLE, which merely resemble them,
        // pass.
        QTest::newRow("COM0 is a name") << "COM0" << true;
        QTest::newRow("CONSOLE is a name") << "console.txt" << true;
        QTest::newRow("ends in a dot") << "setup." << false;
        QTest::newRow("folder ends in a space") << "bin /setup.exe" << false;
        QTest::newRow("stream") << "a:b" << false;
        QTest::newRow("colon in a folder") << "x/a:b/c" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line feed") << "a\nb" << false;
    }
    void safeEntryName()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(Tamo::TZipFile::IsSafeEntryName(name), safe);
    }

    // One bad entry refuses the archive before anything is written.
    void unsafeArchiveWritesNothing_data()
    {
        QTest::addColumn<QString>("badName");
        QTest::newRow("climbs out") << "../escaped.txt";
        QTest::newRow("absolute") << "/tmp/quodra-absolute-entry.txt";
        QTest::newRow("lone dot") << ".";
        QTest::newRow("long name") << QString(300, QLatin1Char('n'));
        QTest::newRow("device") << "NUL.txt";
        QTest::newRow("trailing space") << "setup.exe ";
        QTest::newRow("colon") << "a:b";
    }
    // The safe entry is listed before the bad one. An empty folder afterwards therefore shows that
    // every name is checked before the first write.
    void unsafeArchiveWritesNothing()
    {
        QFETCH(QString, badName);
        const QString archive = Path(QStringLiteral("bad.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), "first"}, {badName, "evil"}}));
        const QString folder = FreshFolder(QStringLiteral("bad/inner"));
        Tamo::TZipFile zip;
        zip.Open(archive);
        QVERIFY(!zip.HasSafePaths());
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, zip.ExtractAll(folder));
        // Hidden entries are included, so not even a dot-file may have been written.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(!QFile::exists(Path(QStringLiteral("bad/escaped.txt"))));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/quodra-absolute-entry.txt")));
    }

    void damagedEntryRaises()
    {
        const QString archive = Path(QStringLiteral("damaged.zip"));
        // 4000 repeated bytes compress, so the flipped byte lands inside deflate data.
        const QByteArray content(4000, 'z');
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("data.bin"), content}}));
        // Flip a byte of the compressed data (after the 30-byte local header and the name).
        QByteArray bytes = ReadAll(archive);
        // With the 30-byte local header, the 8-byte name "data.bin" and no extra field, byte 40 is
        // the third byte of the compressed data. XOR with 0x55 flips four of its bits.
        bytes[30 + 8 + 2] = static_cast<char>(bytes[30 + 8 + 2] ^ 0x55);
        QFile out(archive);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        Tamo::TZipFile zip;
        zip.Open(archive);
        // Open still succeeds because the directory is intact; the damage only shows when the data
        // is decompressed.
        QVERIFY_THROWS_EXCEPTION(Tamo::EFileError, zip.ExtractAll(FreshFolder(QStringLiteral("damaged"))));
    }

    // Declared sizes beyond the bound: refused before a byte is written.
    void declaredSizeBound()
    {
        const QString archive = Path(QStringLiteral("bomb.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), "x"},
                                       {QStringLiteral("zeros.bin"), QByteArray(1 << 20, '\0')}}));
        QVERIFY(QFileInfo(archive).size() < 8192);
        const QString folder = FreshFolder(QStringLiteral("bomb"));
        Tamo::TZipFile zip;
        zip.Open(archive);
        // DeclaredSize sums the uncompressed sizes: 1048576 for the zeros plus 1 for "x" gives
        // 1048577.
        QCOMPARE(zip.DeclaredSize(), qint64(1 << 20) + 1);
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, zip.ExtractAll(folder, 1 << 19));
        QVERIFY(QDir(folder).isEmpty());
        // A bound of 2097152 covers 1048577, so the same archive then unpacks in full.
        zip.ExtractAll(folder, 2 << 20);
        QCOMPARE(QFileInfo(folder + QStringLiteral("zeros.bin")).size(), qint64(1 << 20));
    }

    // A header that declares 10 bytes for an entry of 1 MiB: writing stops at the
    // declared size instead of filling the disk.
    void lyingEntryHeader()
    {
        const QString archive = Path(QStringLiteral("liar.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("liar.bin"), QByteArray(1 << 20, 'a')}}));
        QByteArray bytes = ReadAll(archive);
        // A QVERIFY inside this lambda returns only from the lambda.
        const auto patchSize = [&bytes](const QByteArray &aSignature, int aOffset) {
            // The entry holds only 'a' bytes, so the first match is the real signature.
            const qsizetype at = bytes.indexOf(aSignature);
            QVERIFY(at >= 0);
            const char ten[4] = {10, 0, 0, 0};
            bytes.replace(at + aOffset, 4, QByteArray(ten, 4));
        };
        // In the local header, the uncompressed size field starts at offset 22. The value 10 is
        // written little-endian.
        patchSize(QByteArray("PK\3\4"), 22); // local header: uncompressed size
        // In the central directory, the same field starts at offset 24; both copies are patched so
        // they agree.
        patchSize(QByteArray("PK\1\2"), 24); // central directory: uncompressed size
        QFile out(archive);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const QString folder = FreshFolder(QStringLiteral("liar"));
        Tamo::TZipFile zip;
        zip.Open(archive);
        QCOMPARE(zip.DeclaredSize(), qint64(10));
        // The 1 GiB bound passes the declared 10 bytes. The exception must therefore come from the
        // entry's data running past its own declared size.
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, zip.ExtractAll(folder, 1 << 30));
        QVERIFY(QFileInfo(folder + QStringLiteral("liar.bin")).size() <= 10);
    }

    // A link planted where an entry goes is replaced; its target stays as it was.
    void linkInPlaceOfAnEntry()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("links are POSIX's");
        const QString archive = Path(QStringLiteral("plain.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), "entry"}}));
        const QString folder = FreshFolder(QStringLiteral("linked"));
        const QString victim = Path(QStringLiteral("victim.txt"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("mine");
        }
        // A symbolic link to a file outside the target sits exactly where setup.sh will be
        // written.
        QVERIFY(QFile::link(victim, folder + QStringLiteral("setup.sh")));
        Tamo::TZipFile zip;
        zip.Open(archive);
        zip.ExtractAll(folder);
        // The link's target keeps its content, while the entry ends up as a regular file holding
        // its own bytes.
        QCOMPARE(ReadAll(victim), QByteArray("mine"));
        QVERIFY(!QFileInfo(folder + QStringLiteral("setup.sh")).isSymLink());
        QCOMPARE(ReadAll(folder + QStringLiteral("setup.sh")), QByteArray("entry"));
    }

    // A folder already where an entry's folder goes (another user's, or a link to one)
    // is never entered: unpacking stops there and writes nothing into it. A folder the
    // archive names twice, as an entry and on an entry's path, is made once and used.
    void foundFolderIsNeverEntered_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::newRow("folder left there") << "folder";
        QTest::newRow("link to a folder") << "link";
    }
    void foundFolderIsNeverEntered()
    {
        QFETCH(QString, plant);
        if (plant == QLatin1String("link") && !Quodra::Test::HasPosixFiles())
            QSKIP("links are POSIX's");
        const QString archive = Path(QStringLiteral("nested.zip"));
        // "bin/" appears both as a folder entry and on the paths of the next two entries, and
        // "bin/more" exists only on a path.
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("bin/"), QByteArray()},
                                       {QStringLiteral("bin/setup.sh"), "entry"},
                                       {QStringLiteral("bin/more/x.txt"), "x"}}));
        const QString folder = FreshFolder(QStringLiteral("nested"));
        Tamo::TZipFile zip;
        zip.Open(archive);
        // The first extraction into an empty folder must succeed, creating bin once and bin/more
        // as well.
        zip.ExtractAll(folder);
        QCOMPARE(ReadAll(folder + QStringLiteral("bin/setup.sh")), QByteArray("entry"));

        const QString fresh = FreshFolder(QStringLiteral("planted"));
        const QString elsewhere = FreshFolder(QStringLiteral("elsewhere"));
        // The same archive object is extracted again, now into a folder that already holds a bin
        // folder or a link named bin.
        if (plant == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(fresh + QStringLiteral("bin")));
        else
            QVERIFY(QFile::link(elsewhere, fresh + QStringLiteral("bin")));
        QVERIFY_THROWS_EXCEPTION(Tamo::EFileError, zip.ExtractAll(fresh));
        QVERIFY(QDir(fresh + QStringLiteral("bin")).isEmpty());
        // For the link case, the folder it points to must stay empty too.
        QVERIFY(QDir(elsewhere).isEmpty());
    }

    void executableBit()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("execute bits are POSIX's");
        const QString archive = Path(QStringLiteral("modes.zip"));
        // The third value of each entry is the mode passed to WriteTestZip; 0 stands for an entry
        // that stores no Unix mode.
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("run.sh"), "#!/bin/sh\n", 0755},
                                       {QStringLiteral("plain.txt"), "text", 0644},
                                       {QStringLiteral("dos.txt"), "text", 0}}));
        const QString folder = FreshFolder(QStringLiteral("modes"));
        Tamo::TZipFile zip;
        zip.Open(archive);
        zip.ExtractAll(folder);
        QVERIFY(QFileInfo(folder + QStringLiteral("run.sh")).isExecutable());
        QVERIFY(!QFileInfo(folder + QStringLiteral("plain.txt")).isExecutable());
        // An entry without a stored mode does not become executable.
        QVERIFY(!QFileInfo(folder + QStringLiteral("dos.txt")).isExecutable());
    }
};

// No QApplication is built, since nothing here draws.
QTEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"
