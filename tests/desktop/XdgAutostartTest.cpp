// The autostart entry: written and removed in a configuration folder, and valid for
// desktop-file-validate whatever characters the program's path holds.

#include "XdgAutostart.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// A QtTest class: each private slot runs as one test, and EntryIsValidForAnyPath_data supplies the
// rows that EntryIsValidForAnyPath runs once per row.
class XdgAutostartTest : public QObject
{
    Q_OBJECT
private slots:
    void EntryIsValidForAnyPath_data();
    void EntryIsValidForAnyPath();
    void SetWritesAndRemoves();
};

// Each row pairs a program path with the exact Exec line the entry must contain: the path is put
// in double quotes, a percent sign is doubled, and a quote or a dollar sign is preceded by two
// backslashes in the file, while one backslash becomes four.
void XdgAutostartTest::EntryIsValidForAnyPath_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("execLine");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/Quodra")
                           << QStringLiteral("Exec=\"/usr/bin/Quodra\" --login");
    QTest::newRow("space") << QStringLiteral("/opt/My Tools/Quodra")
                           << QStringLiteral("Exec=\"/opt/My Tools/Quodra\" --login");
    QTest::newRow("quote and dollar") << QStringLiteral("/opt/a\"b$c/Quodra")
                                      << QStringLiteral("Exec=\"/opt/a\\\\\"b\\\\$c/Quodra\" --login");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/Quodra")
                             << QStringLiteral("Exec=\"/opt/100%%/Quodra\" --login");
    QTest::newRow("backslash") << QStringLiteral("/opt/a\\b/Quodra")
                               << QStringLiteral("Exec=\"/opt/a\\\\\\\\b/Quodra\" --login");
    QTest::newRow("Czech letters") << QStringLiteral("/home/jiří/Nástroje/Quodra")
                                   << QStringLiteral("Exec=\"/home/jiří/Nástroje/Quodra\" --login");
}

// The entry must hold the expected Exec line as one whole LF-separated line, and
// desktop-file-validate must then accept the written file.
void XdgAutostartTest::EntryIsValidForAnyPath()
{
    QFETCH(const QString, executable);
    QFETCH(const QString, execLine);
    const QString text = XdgAutostart::EntryText(executable);
    // On failure the whole entry text is printed.
    QVERIFY2(text.split(QLatin1Char('\n')).contains(execLine), qPrintable(text));
    QTemporaryDir dir;
    const QString path = dir.filePath(XdgAutostart::kEntryFileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QProcess validate;
    // desktop-file-validate is looked up by name, so it must be on the PATH; exit code 0 means the
    // file passes.
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // A run that takes longer than 30 seconds fails the test.
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
}

// An empty temporary folder stands in as the configuration folder, so the test starts with no
// entry and leaves nothing behind.
void XdgAutostartTest::SetWritesAndRemoves()
{
    QTemporaryDir config;
    const QString exe = QStringLiteral("/usr/bin/Quodra");
    QVERIFY(!XdgAutostart::IsSet(config.path()));
    QVERIFY(XdgAutostart::Set(false, exe, config.path())); // nothing to remove is fine
    QVERIFY(XdgAutostart::Set(true, exe, config.path()));  // creates autostart/
    QVERIFY(XdgAutostart::IsSet(config.path()));
    // The entry goes to an autostart subfolder of the given folder, under a fixed file name.
    QCOMPARE(XdgAutostart::EntryPath(config.path()),
             config.path() + QStringLiteral("/autostart/example.vorbix.Quodra.desktop"));
    // Calling Set(true) when the entry already exists still succeeds.
    QVERIFY(XdgAutostart::Set(true, exe, config.path())); // again: replaced
    QVERIFY(XdgAutostart::Set(false, exe, config.path()));
    QVERIFY(!XdgAutostart::IsSet(config.path()));
}

QTEST_GUILESS_MAIN(XdgAutostartTest)
#include "XdgAutostartTest.moc"
