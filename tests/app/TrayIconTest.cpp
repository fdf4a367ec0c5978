// The notification-area option: off by default and then nothing changes; on, under a
// real tray host (trayer on this test's X server), the close box and minimising put the
// window into the tray, whose tooltip tells the last verdict and whose menu offers
// "Zobrazit", the six options and "Konec"; without a tray the option is disabled and
// says why.

#include "TrayIcon.h"
#include "InfoLabel.h"
#include "Main.h"
#include "TestFormSetup.h"
#include "clipboard/ClipboardSource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSql = QStringLiteral("SELECT Name, Price\r\n  FROM Products\r\n WHERE Price > 10");

} // namespace

class TrayIconTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void withoutATrayTheOptionSaysWhy();
    void closedAndMinimisedWindowGoesToTheTray();

private:
    std::unique_ptr<TMainForm> MakeForm();
    QAction *Option(TMainForm &aForm) const
    {
        return aForm.findChild<QAction *>(QStringLiteral("actNastaveniOznamovaciOblast"));
    }
    QTemporaryDir *FDir = nullptr;
    TestClipboard FClipboard;
    QProcess FTrayHost;
};

void TrayIconTest::init()
{
    FDir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
}

void TrayIconTest::cleanup()
{
    if (FTrayHost.state() != QProcess::NotRunning) {
        FTrayHost.kill();
        FTrayHost.waitForFinished();
    }
    QApplication::setQuitOnLastWindowClosed(true);
    delete FDir;
}

std::unique_ptr<TMainForm> TrayIconTest::MakeForm()
{
    return std::make_unique<TMainForm>(
        TestFormSetup(FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
                      [](const QString &, QObject *) { return std::make_unique<NoAppUpdate>(); }));
}

void TrayIconTest::withoutATrayTheOptionSaysWhy()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this display has a notification area");
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(!Option(*form)->isEnabled());
    QVERIFY(!Option(*form)->isChecked());
    QVERIFY(Option(*form)->toolTip().contains(QStringLiteral("nemá oznamovací oblast")));
    QVERIFY(!form->TrayIcon()->IsShown());
    // The close box closes, as it always did.
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
}

void TrayIconTest::closedAndMinimisedWindowGoesToTheTray()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (trayer.isEmpty())
        QSKIP("trayer, the tray host, is not installed");
    FTrayHost.start(trayer, {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--height"),
                             QStringLiteral("24"), QStringLiteral("--widthtype"), QStringLiteral("request")});
    QVERIFY(FTrayHost.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 20000);

    {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Off by default: nothing changes.
        QVERIFY(Option(*form)->isEnabled());
        QVERIFY(!Option(*form)->isChecked());
        QVERIFY(!form->TrayIcon()->IsShown());
        Option(*form)->trigger();
        QVERIFY(form->TrayIcon()->IsShown());

        // The tooltip follows the verdict.
        FClipboard.FText = kSql;
        form->ClipboardChanged();
        QVERIFY2(form->TrayIcon()->ToolTip().endsWith(QStringLiteral("Ve schránce je SQL")),
                 qPrintable(form->TrayIcon()->ToolTip()));

        // The menu: "Zobrazit", the six options, "Konec".
        QStringList entries;
        for (QAction *action : form->TrayIcon()->Menu()->actions())
            if (!action->isSeparator())
                entries << action->objectName();
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("actTrayZobrazit"),
                              QStringLiteral("actNastaveniAutomatickaTransformace"),
                              QStringLiteral("actNastaveniRozpoznavatSQL"),
                              QStringLiteral("actNastaveniOdstranovatKomentare"),
                              QStringLiteral("actNastaveniPlusNaZacatek"),
                              QStringLiteral("actNastaveniZalamovatRadky"),
                              QStringLiteral("actNastaveniVzdyNahore"), QStringLiteral("actTrayKonec")}));

        // The close box and minimising put the window away; "Zobrazit" brings it back.
        QVERIFY(!form->close());
        QVERIFY(!form->isVisible());
        form->TrayIcon()->Menu()->actions().first()->trigger();
        QTRY_VERIFY(form->isVisible());
        form->showMinimized();
        QTRY_VERIFY(!form->isVisible());
        form->TrayIcon()->Menu()->actions().first()->trigger();
        QTRY_VERIFY(form->isVisible() && !form->isMinimized());

        // "Konec" ends for real.
        form->TrayIcon()->Menu()->actions().last()->trigger();
        QVERIFY(!form->isVisible());
    }
    // Kept in "MainForm" with the other options.
    auto again = MakeForm();
    QVERIFY(Option(*again)->isChecked());
    QVERIFY(again->StartsInTray());
    again->StartInTray();
    QVERIFY(again->TrayIcon()->IsShown());
    QVERIFY(!again->isVisible());
}

QTEST_MAIN(TrayIconTest)
#include "TrayIconTest.moc"
