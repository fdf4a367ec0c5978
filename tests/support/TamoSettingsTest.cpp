/*
 * Tests SettingsStore and the repair routine beside it. It covers the native store under a
 * backslash-separated key path, where values are written as decimal text and sections are found
 * case-insensitively. It also covers recovery from a damaged native file, the defaults used when
 * integers and bools cannot be parsed, and lenient reading of standalone INI files opened with
 * OpenIniFile. initTestCase points HOME and XDG_CONFIG_HOME into a temporary folder before any
 * store exists, so every native store in later cases uses one file there. WriteIni hands out a
 * fresh file name per call unless the caller names one.
 */
#include "TamoSettings.h"
#include "TamoSettingsRepair.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using Tamo::SettingsStore;

class TamoSettingsTest : public QObject
{
    Q_OBJECT
private:
    // Holds the redirected config folder and the INI files. The folder is removed when the test
    // object is destroyed.
    QTemporaryDir FHome;
    // Off Windows the last two parts of this path become the folder and the file name below
    // config, as the expected file path in later cases shows.
    const QString FKeyPath = QStringLiteral("Software\\VORBIX software\\VORBIX Quodra 2020");

    // A file of its own per case: the toolkit caches a file's contents while its
    // size and modification second stay the same.
    QString WriteIni(const QByteArray &aBytes, const QString &aName = QString())
    {
        // Shared by all calls, so the generated names test1.ini, test2.ini and so on never repeat
        // within one run.
        static int counter = 0;
        const QString path =
            FHome.filePath(aName.isEmpty() ? QStringLiteral("test%1.ini").arg(++counter) : aName);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(aBytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Never the user's real settings: the native store lives below this folder.
        QVERIFY(FHome.isValid());
        // Set before the first SettingsStore is created, so the native file is created below
        // FHome/config rather than in the real home folder.
        qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("HOME", FHome.path().toLocal8Bit());
    }

    void nativeStoreWritesDecimalTextBelowKeyPath()
    {
        {
            // The inner scope ends the store's life before the file is read raw, so everything it
            // wrote is expected on disk by then.
            SettingsStore store(FKeyPath);
            // Nested sections are joined with backslashes. The raw file shows them as the
            // '/'-joined key Settings/SplitterBottom/Position.
            store.WriteInteger(QStringLiteral("Settings\\SplitterBottom"), QStringLiteral("Position"), -42);
            store.WriteBool(QStringLiteral("Settings"), QStringLiteral("MainForm_FirstTime"), true);
        }
        // Off Windows (where it is the registry) the native store is a file of decimal text.
        if (QSysInfo::productType() != QLatin1String("windows")) {
            const QString file =
                FHome.filePath(QStringLiteral("config/VORBIX software/VORBIX Quodra 2020.conf"));
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QSettings raw(file, QSettings::IniFormat);
            // The value is stored as the text "-42", not as a typed integer. The bool true is
            // likewise stored as "1".
            QCOMPARE(raw.value(QStringLiteral("Settings/SplitterBottom/Position")).metaType().id(),
                     QMetaType::QString);
            QCOMPARE(raw.value(QStringLiteral("Settings/SplitterBottom/Position")).toString(),
                     QStringLiteral("-42"));
            QCOMPARE(raw.value(QStringLiteral("Settings/MainForm_FirstTime")).toString(),
                     QStringLiteral("1"));
        }
        SettingsStore again(FKeyPath);
        QCOMPARE(again.ReadInteger(QStringLiteral("Settings\\SplitterBottom"), QStringLiteral("Position"), 0),
                 -42);
        QVERIFY(again.ReadBool(QStringLiteral("Settings"), QStringLiteral("MainForm_FirstTime"), false));
        QVERIFY(again.SectionExists(QStringLiteral("Settings\\SplitterBottom")));
        // The section is found in lower case too, so section lookup ignores case.
        QVERIFY(again.SectionExists(QStringLiteral("settings\\splitterbottom")));
        QVERIFY(!again.SectionExists(QStringLiteral("Settings\\Other")));
        // Erasing a subsection removes only that subsection: its parent "Settings" still exists
        // afterwards.
        again.EraseSection(QStringLiteral("Settings\\SplitterBottom"));
        QVERIFY(!again.SectionExists(QStringLiteral("Settings\\SplitterBottom")));
        QVERIFY(again.SectionExists(QStringLiteral("Settings")));
    }

    // A native settings file the toolkit cannot read whole: what can be read is kept,
    // the damaged file is copied beside it, and writing keeps the user's other values.
    void damagedNativeFileKeepsWhatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("damage"); // placed in [MainForm], before [Settings]
        QTest::addColumn<bool>("mended");       // a damaged line dropped, a copy kept
        QTest::addColumn<bool>("withMainForm"); // the group [MainForm] is there at all
        QTest::newRow("stray double quote") << QByteArray("Note=he said \"hi") << true << true;
        QTest::newRow("trailing backslash") << QByteArray("Folder=C:\\Temp\\") << true << true;
        static const char garbage[] = "\x00\x01\xff\xfe\x80 garbage=\x1b";
        QTest::newRow("binary garbage") << QByteArray(garbage, sizeof garbage - 1) << true << true;
        // A single value of 200 KiB.
        QTest::newRow("huge value") << "Huge=" + QByteArray(200 * 1024, 'x') << true << true;
        QTest::newRow("section header cut") << QByteArray("[Other") << true << true;
        // Negative numbers are not damage. No backup is made, and Width still reads -800 at the
        // end.
        QTest::newRow("negative sizes") << QByteArray("Width=-800\nSize=-1") << false << true;
        // With empty damage and no [MainForm] group at all, both MainForm bools fall back to their
        // default, false.
        QTest::newRow("missing groups") << QByteArray() << false << false;
    }
    void damagedNativeFileKeepsWhatCanBeRead()
    {
        // Skipped on Windows, where no settings file exists to damage.
        if (QSysInfo::productType() == QLatin1String("windows"))
            QSKIP("the native store is the registry there");
        QFETCH(QByteArray, damage);
        QFETCH(bool, mended);
        QFETCH(bool, withMainForm);
        const QString file = FHome.filePath(QStringLiteral("config/VORBIX software/VORBIX Quodra 2020.conf"));
        QDir().mkpath(QFileInfo(file).path());
        // Removes a backup left by an earlier row, so the existence check below reflects only this
        // row.
        QFile::remove(file + QStringLiteral(".bak"));
        QByteArray original;
        if (withMainForm)
            original = "[MainForm]\nactNastaveniVzdyNahore=1\n" + damage + "\nactNastaveniPlusNaZacatek=1\n";
        original += "\n[Settings]\nMainForm_Left=123\nSplitterBottom\\Position=77\n";
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(original);
        }
        // Only the quote and trailing-backslash rows are checked against plain QSettings. The copy
        // is read through a separate file name, so the native file itself is not read here.
        if (damage.contains('"') || damage.endsWith('\\')) {
            // The fixture does spoil the toolkit's own reading of what follows it.
            const QString copy = WriteIni(original);
            QSettings raw(copy, QSettings::IniFormat);
            QVERIFY(!raw.contains(QStringLiteral("MainForm/actNastaveniPlusNaZacatek")));
        }
        // Reads keys on both sides of the damage. Both MainForm bools are true only when that
        // group was written.
        const auto readBack = [](SettingsStore &aStore, bool aWithMainForm) {
            QCOMPARE(aStore.ReadInteger(QStringLiteral("Settings"), QStringLiteral("MainForm_Left"), 0), 123);
            QCOMPARE(
                aStore.ReadInteger(QStringLiteral("Settings\\SplitterBottom"), QStringLiteral("Position"), 0),
                77);
            QCOMPARE(
                aStore.ReadBool(QStringLiteral("MainForm"), QStringLiteral("actNastaveniVzdyNahore"), false),
                aWithMainForm);
            QCOMPARE(aStore.ReadBool(QStringLiteral("MainForm"), QStringLiteral("actNastaveniPlusNaZacatek"),
                                     false),
                     aWithMainForm);
        };
        {
            SettingsStore store(FKeyPath);
            readBack(store, withMainForm);
            // A write made after the damaged file was read. The second store must see it together
            // with every value that was already there.
            store.WriteInteger(QStringLiteral("Settings"), QStringLiteral("MainForm_Top"),
                               55); // the user's change
        }
        // A backup exists exactly when a line had to be dropped, and its bytes equal the file as
        // it was written.
        QCOMPARE(QFile::exists(file + QStringLiteral(".bak")), mended);
        if (mended) {
            QFile backup(file + QStringLiteral(".bak"));
            QVERIFY(backup.open(QIODevice::ReadOnly));
            QCOMPARE(backup.readAll(), original);
        }
        SettingsStore again(FKeyPath);
        readBack(again, withMainForm);
        QCOMPARE(again.ReadInteger(QStringLiteral("Settings"), QStringLiteral("MainForm_Top"), 0), 55);
        if (damage.startsWith("Width"))
            QCOMPARE(again.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Width"), 0), -800);
    }

    // The repair keeps every sound line as it was, line ends included.
    void repairKeepsSoundLines()
    {
        // Sound lines in CRLF form. The comments hold stray quotes, one value has an escaped quote
        // inside quotes, and one has an escaped backslash.
        const QByteArray sound =
            "; comment \"\r\n[General]\r\nName=\"quoted \\\" text\"\r\nPath=C:\\\\x\r\n"
            "List=a, b ; trailing comment \"\r\n\r\n[Settings]\r\nSplitterBottom\\State=1\r\n";
        bool damaged = true;
        // damaged starts true, so the call must clear it when nothing is dropped.
        QCOMPARE(Tamo::RepairedSettingsText(sound, &damaged), sound);
        QVERIFY(!damaged);
        // The line Bad=" is dropped together with its CRLF. The last line, which has no line end,
        // is kept as it was.
        QCOMPARE(Tamo::RepairedSettingsText(sound + "Bad=\"\r\n[Tail]\r\nA=1", &damaged),
                 sound + "[Tail]\r\nA=1");
        QVERIFY(damaged);
        // Lines that end in a lone CR, and a byte order mark, are no damage.
        const QByteArray oldMac = "\xEF\xBB\xBF[General]\rA=1\rBad=\\\rB=2\r";
        QCOMPARE(Tamo::RepairedSettingsText(oldMac, &damaged),
                 QByteArray("\xEF\xBB\xBF[General]\rA=1\rB=2\r"));
        QVERIFY(damaged);
    }

    void readIntegerFallsBackToDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "17" << 17;
        QTest::newRow("negative") << "-8" << -8;
        // Blanks around the number are trimmed. Text that is not a whole integer in range gives
        // the default, 99.
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("letters") << "abc" << 99;
        QTest::newRow("empty") << "" << 99;
        // 4294967296 is 2 to the power 32, too large for 32 bits, so the default is returned.
        QTest::newRow("beyond 32 bits") << "4294967296" << 99;
        QTest::newRow("fraction") << "1.5" << 99;
    }
    void readIntegerFallsBackToDefault()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        SettingsStore store(FKeyPath);
        store.WriteString(QStringLiteral("Test"), QStringLiteral("Value"), stored);
        QCOMPARE(store.ReadInteger(QStringLiteral("Test"), QStringLiteral("Value"), 99), expected);
        // A missing name and a missing section also give the default.
        QCOMPARE(store.ReadInteger(QStringLiteral("Test"), QStringLiteral("Missing"), 99), 99);
        QCOMPARE(store.ReadInteger(QStringLiteral("NoSection"), QStringLiteral("Value"), 99), 99);
    }

    void readBoolIsNonZero_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("0") << "0" << true << false;
        // Any integer other than 0 reads as true. Text that is not a number gives the default.
        QTest::newRow("5") << "5" << false << true;
        QTest::newRow("garbage, default true") << "x" << true << true;
        QTest::newRow("garbage, default false") << "x" << false << false;
    }
    void readBoolIsNonZero()
    {
        QFETCH(QString, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        SettingsStore store(FKeyPath);
        store.WriteString(QStringLiteral("Test"), QStringLiteral("Flag"), stored);
        QCOMPARE(store.ReadBool(QStringLiteral("Test"), QStringLiteral("Flag"), defaultValue), expected);
    }

    void iniFileReadsLeniently_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The INI file is read with CRLF or LF line ends, and section and name lookups ignore
        // case.
        QTest::newRow("plain") << QByteArray("[Settings]\r\nUserName=Jan\r\n") << "Settings"
                               << "UserName"
                               << "Jan";
        QTest::newRow("case of section and name") << QByteArray("[SETTINGS]\nusername=Jan\n") << "Settings"
                                                  << "UserName"
                                                  << "Jan";
        // Commas and semicolons inside a value stay part of the one value: it is not split into a
        // list and not cut off at ';'.
        QTest::newRow("comma stays") << QByteArray("[Settings]\nCompany=Firma, s.r.o.\n") << "Settings"
                                     << "Company"
                                     << "Firma, s.r.o.";
        QTest::newRow("semicolon stays") << QByteArray("[Settings]\nCompany=A;B\n") << "Settings"
                                         << "Company"
                                         << "A;B";
        // Blanks around the name and the value are trimmed, and the enclosing quotes are removed.
        // The blanks inside the quotes remain.
        QTest::newRow("blanks and quotes")
            << QByteArray("[Settings]\n  UserName =  \" Jan \" \n") << "Settings"
            << "UserName"
            << " Jan ";
        // A line starting with ';' is a comment and is skipped, so only Y is read.
        QTest::newRow("comment line") << QByteArray("[Settings]\n;UserName=X\nUserName=Y\n") << "Settings"
                                      << "UserName"
                                      << "Y";
        // UTF-8 is read with or without a byte order mark.
        QTest::newRow("utf-8 with bom")
            << QByteArray("\xEF\xBB\xBF[Settings]\nUserName=Novák\n") << "Settings"
            << "UserName" << QStringLiteral("Novák");
        QTest::newRow("utf-8 without bom") << QByteArray("[Settings]\nUserName=Nov\xC3\xA1k\n") << "Settings"
                                           << "UserName" << QStringLiteral("Novák");
        // A name under a different section is not found, so the empty default comes back.
        QTest::newRow("other section") << QByteArray("[Other]\nUserName=X\n") << "Settings"
                                       << "UserName"
                                       << "";
        // Backslashes and '%' are kept literally, with no escape processing.
        QTest::newRow("backslash and percent") << QByteArray("[Settings]\nPath=C:\\Temp\\%1\n") << "Settings"
                                               << "Path"
                                               << "C:\\Temp\\%1";
        QTest::newRow("url") << QByteArray("[Settings]\nHttpExternalFile=http://x.example/a.zip?b=1&c=2\n")
                             << "Settings"
                             << "HttpExternalFile"
                             << "http://x.example/a.zip?b=1&c=2";
    }
    void iniFileReadsLeniently()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Each row gets its own file, so a cached read from an earlier row cannot answer this one.
        auto ini = SettingsStore::OpenIniFile(WriteIni(bytes));
        QCOMPARE(ini->ReadString(section, name, QString()), expected);
    }

    void missingIniFileReadsEmpty()
    {
        // A missing file reads as empty, and neither opening nor reading it creates the file.
        auto ini = SettingsStore::OpenIniFile(FHome.filePath(QStringLiteral("none.ini")));
        QCOMPARE(ini->ReadString(QStringLiteral("Settings"), QStringLiteral("UserName"), QString()),
                 QString());
        QVERIFY(!ini->SectionExists(QStringLiteral("Settings")));
        QVERIFY(!QFile::exists(FHome.filePath(QStringLiteral("none.ini"))));
    }

    void iniFileChangeShowsOnNextRead()
    {
        const QString path = WriteIni("[Settings]\nUserName=First\n", QStringLiteral("changing.ini"));
        auto ini = SettingsStore::OpenIniFile(path);
        QCOMPARE(ini->ReadString(QStringLiteral("Settings"), QStringLiteral("UserName"), QString()),
                 QStringLiteral("First"));
        // Waits past one second, so the rewrite carries a later modification time than the one the
        // first read saw.
        QTest::qWait(1100); // a later modification time than the first read saw
        WriteIni("[Settings]\nUserName=Second\n", QStringLiteral("changing.ini"));
        // The same object returns the new value, so the file's contents are checked again on read.
        QCOMPARE(ini->ReadString(QStringLiteral("Settings"), QStringLiteral("UserName"), QString()),
                 QStringLiteral("Second"));
    }
};

// No GUI application is needed for settings tests.
QTEST_GUILESS_MAIN(TamoSettingsTest)
#include "TamoSettingsTest.moc"
