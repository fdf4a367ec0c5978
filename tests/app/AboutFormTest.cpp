/*
 * Tests the About dialog TAboutForm with QtTest. They check that its texts come from the settings
 * store and the Tamo system functions each time it is shown, that Enter and Esc both accept it,
 * and that the operating-system label wraps any text inside the dialog without pushing other
 * widgets out. They also check that it centres on the main window's screen. Each test builds its
 * own form, and only the first one uses an ini file, kept in a QTemporaryDir.
 */
#include "About.h"
#include "QuodraConfig.h"
#include "TamoSettings.h"
#include "TamoSystem.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class AboutFormTest : public QObject
{
    Q_OBJECT
private slots:
    void textsAreFilledAndIniIsReadAtEveryShowing();
    void enterAndEscClose_data();
    void enterAndEscClose();
    void operatingSystemLineShowsWhole_data();
    void operatingSystemLineShowsWhole();
    void centredOnTheMainWindowsScreen();

private:
    // Writes a [Settings] section with UserName set to aName and Company set to ACME. A failed
    // QVERIFY here returns from this helper only, so the calling test keeps running.
    static void WriteIni(const QString &aPath, const QByteArray &aName)
    {
        QFile file(aPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nUserName=" + aName + "\nCompany=ACME\n");
    }
};

void AboutFormTest::textsAreFilledAndIniIsReadAtEveryShowing()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quodra.ini"));
    WriteIni(ini, "Jan");
    std::unique_ptr<Tamo::SettingsStore> store = Tamo::SettingsStore::OpenIniFile(ini);
    TAboutForm form(store.get());
    QCOMPARE(form.windowTitle(), QStringLiteral("O aplikaci..."));
    QCOMPARE(form.size(), QSize(572, 350));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabMainTitle"))->text(),
             QStringLiteral("VORBIX Quodra 2020"));

    // Name and company are checked only after show, which is when the form reads the store.
    form.show();
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabJmeno"))->text(), QStringLiteral("Jan"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabSpolecnost"))->text(), QStringLiteral("ACME"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabVerzeAplikace"))->text(),
             Tamo::FileVersionText(QString(), true));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabOperacniSystem"))->text(),
             Tamo::OperatingSystemText());
    const int year = QDate::currentDate().year();
    const QString years = year == 2015 ? QStringLiteral("2015") : QStringLiteral("2015-%1").arg(year);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabCopyright"))->text(),
             QStringLiteral("Copyright © %1 %2").arg(years, QStringLiteral(QUODRA_COPYRIGHT_HOLDER)));
    // The group box stays hidden even while the dialog is shown.
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("cxGroupBox1"))->isVisible()); // filled in, yet hidden
    form.hide();

    // Rewriting the ini, opening a new store and handing it over with SetIniSettings must show
    // "Petr" at the next show, so the values are not kept from an earlier showing.
    WriteIni(ini, "Petr");
    store = Tamo::SettingsStore::OpenIniFile(ini);
    form.SetIniSettings(store.get());
    form.show();
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LabJmeno"))->text(), QStringLiteral("Petr"));
}

void AboutFormTest::enterAndEscClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutFormTest::enterAndEscClose()
{
    QFETCH(int, key);
    TAboutForm form(nullptr);
    // The key is sent 100 ms after exec has started its event loop. If that key does not close the
    // dialog, the 5000 ms timer ends it with -1, and the comparison with Accepted fails.
    QTimer::singleShot(100, &form, [&] { QTest::keyClick(&form, Qt::Key(key)); });
    QTimer::singleShot(5000, &form, [&] { form.done(-1); }); // never hang the run
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QVERIFY(form.findChild<QLabel *>(QStringLiteral("LabJmeno"))
                ->text()
                .isEmpty()); // no ini: empty values, nothing reported
}

// The rows cover the real system text, a short text, one wider than the line, one unbreakable
// word, and the same phrase repeated six times.
void AboutFormTest::operatingSystemLineShowsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("this system") << Tamo::OperatingSystemText();
    QTest::newRow("short") << "Linux x64 (build 6)";
    QTest::newRow("longer than the line")
        << "Debian GNU/Linux 12 (bookworm) Workstation Edition x64 (build 60100028)";
    QTest::newRow("one long word")
        << "Linux-6.1.0-28-amd64-preempt-rt-with-a-long-kernel-release-name x64 (build 1)";
    QTest::newRow("many words") << QStringLiteral("Some Vendor Enterprise Linux Desktop ").repeated(6) +
                                       QStringLiteral("x64 (build 4294967)");
}

void AboutFormTest::operatingSystemLineShowsWhole()
{
    QFETCH(QString, text);
    TAboutForm form(nullptr);
    form.SetOperatingSystemSource([text] { return text; });
    form.show();
    QLabel *label = form.findChild<QLabel *>(QStringLiteral("LabOperacniSystem"));
    QCOMPARE(label->text(), text);
    // Inside the dialog, above the copyright line, tall enough for all its lines.
    QVERIFY(label->geometry().right() < form.width());
    QVERIFY(label->geometry().bottom() < form.findChild<QLabel *>(QStringLiteral("LabCopyright"))->y());
    // A heightForWidth at the current width that is no greater than the height means every wrapped
    // line fits. The message gives the width.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QString::number(label->width())));
    const QFontMetrics metrics(label->font());
    // Every word must fit the label's width, so no single word is cut at the edge.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY2(metrics.horizontalAdvance(word) <= label->width(), qPrintable(word));
    // What keeps to the right edge is still inside the dialog.
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("cxButton1"))->geometry().right() < form.width());
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("Image2"))->geometry().right() < form.width());
    QCOMPARE(form.height(), 350);
    // Texts under 30 characters must leave the designed width of 572. Longer ones may widen the
    // dialog, but its height stays 350.
    if (text.size() < 30)
        QCOMPARE(form.width(), 572); // the designed size where the line fits
}

void AboutFormTest::centredOnTheMainWindowsScreen()
{
    QWidget mainWindow;
    mainWindow.setGeometry(20, 30, 300, 200);
    mainWindow.show();
    TAboutForm form(nullptr);
    // The Qt::Dialog flag keeps the form a separate window while it has the main window as parent.
    form.setParent(&mainWindow, form.windowFlags() | Qt::Dialog);
    form.show();
    const QRect screen = mainWindow.screen()->geometry();
    const QRect frame = form.frameGeometry();
    // One pixel of tolerance allows for rounding when the sizes are odd.
    QVERIFY2(qAbs(frame.center().x() - screen.center().x()) <= 1, qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.center().y() - screen.center().y()) <= 1, qPrintable(QString::number(frame.y())));
    form.hide();
    mainWindow.move(200, 250); // shown again: centred again, wherever the main window went
    form.show();
    // The frame is identical after the main window moves, because the form centres on the screen,
    // not on the main window.
    QCOMPARE(form.frameGeometry(), frame);
}

QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
