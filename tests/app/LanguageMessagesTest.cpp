// The texts shown through message dialogs, the update's wait window and the ribbon's menu
// follow the language: Czech as written without a translation, English once the program's
// translation is installed the way the program installs it at start.

#include "Ribbon.h"
#include "TamoAppUpdateDialogs.h"
#include "TamoMessages.h"
#include "TamoWaitWindow.h"
#include "UiLanguage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// One checked dialog: Show calls a single update dialog with fixed arguments, and Czech and
// English are the exact texts expected, line breaks included; Name labels a failure.
struct DialogCase
{
    const char *Name;
    std::function<void()> Show;
    QString Czech;
    QString English;
};

// Built anew on each call. v is captured by value, so every text that quotes the current version
// expects "2.0.1".
QList<DialogCase> DialogCases()
{
    const QString v = QStringLiteral("2.0.1");
    return {
        {"UnsafeFolder", [] { TAppUpdateDialogs().UnsafeFolder(QStringLiteral("/tmp/x")); },
         QStringLiteral("Aktualizaci nyní nelze provést, protože složka pro její stažení není "
                        "bezpečná:\r\n\r\n/tmp/x"),
         QStringLiteral("The update cannot be made now because the folder for downloading it is not "
                        "safe:\r\n\r\n/tmp/x")},
        {"CheckFailed", [] { TAppUpdateDialogs().CheckFailed(); },
         QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."),
         QStringLiteral("Could not find out whether there is a new version on the web.")},
        {"AskReinstall", [v] { TAppUpdateDialogs().AskReinstall(v); },
         QStringLiteral("Gratulujeme, používáte aktuální verzi (2.0.1)!\r\rChcete přesto stáhnout "
                        "aktuální verzi a znovu nainstalovat?"),
         QStringLiteral("Congratulations, you are using the current version (2.0.1)!\r\rDo you want to "
                        "download the current version and install it again anyway?")},
        {"WebIsOlder", [v] { TAppUpdateDialogs().WebIsOlder(QStringLiteral("1.9"), v); },
         QStringLiteral("Na webu je starší verze (1.9), než používáte (2.0.1)!"),
         QStringLiteral("The version on the web (1.9) is older than the one you are using (2.0.1)!")},
        {"CompareFailed", [] { TAppUpdateDialogs().CompareFailed(); },
         QStringLiteral("Při porovnávání verzí došlo k chybě!"),
         QStringLiteral("An error occurred while comparing the versions!")},
        {"AskBeta", [v] { TAppUpdateDialogs().AskBeta(v); },
         QStringLiteral("Na webu je novější BETA verze 2.0.1, která může obsahovat chyby nebo být "
                        "nestabilní.\r\n\r\nOpravdu ji chcete nyní stáhnout a nainstalovat?"),
         QStringLiteral("There is a newer BETA version 2.0.1 on the web, which may contain errors or be "
                        "unstable.\r\n\r\nDo you really want to download and install it now?")},
        {"WillInstall", [v] { TAppUpdateDialogs().WillInstall(v); },
         QStringLiteral("Na webu je novější verze 2.0.1, která bude nyní nainstalována."),
         QStringLiteral("There is a newer version 2.0.1 on the web, which will be installed now.")},
        {"AskInstall", [v] { TAppUpdateDialogs().AskInstall(v); },
         QStringLiteral("Na webu je novější verze 2.0.1. Chcete ji nyní stáhnout a nainstalovat?"),
         QStringLiteral("There is a newer version 2.0.1 on the web. Do you want to download and install "
                        "it now?")},
        {"Unverified", [] { TAppUpdateDialogs().Unverified(); },
         QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."),
         QStringLiteral("The downloaded update could not be verified, so it was not installed.")},
        {"NotDownloaded", [] { TAppUpdateDialogs().NotDownloaded(); },
         QStringLiteral("Aktualizaci se nepodařilo stáhnout, a proto nebyla nainstalována."),
         QStringLiteral("The update could not be downloaded, so it was not installed.")},
        {"NotAnArchive", [] { TAppUpdateDialogs().NotAnArchive(); },
         QStringLiteral("Stažený soubor není platný archiv aktualizace, a proto nebyl nainstalován."),
         QStringLiteral("The downloaded file is not a valid update archive, so it was not installed.")},
        {"NothingToStart", [] { TAppUpdateDialogs().NothingToStart(); },
         QStringLiteral("Archiv aktualizace neobsahuje instalační program, a proto nebyla nainstalována."),
         QStringLiteral("The update archive holds no installer, so it was not installed.")},
        {"NotWritten", [] { TAppUpdateDialogs().NotWritten(QStringLiteral("disk full")); },
         QStringLiteral("Aktualizaci se nepodařilo uložit na disk:\r\n\r\ndisk full"),
         QStringLiteral("The update could not be saved to the disk:\r\n\r\ndisk full")},
        {"NotStarted", [] { TAppUpdateDialogs().NotStarted(QStringLiteral("/tmp/setup.exe")); },
         QStringLiteral("Instalační program aktualizace se nepodařilo spustit:\r\n\r\n/tmp/setup.exe"),
         QStringLiteral("The installer of the update could not be started:\r\n\r\n/tmp/setup.exe")},
    };
}

// The message a dialog would show, caught instead of showing it.
QString ShownText(const std::function<void()> &aShow)
{
    // Left empty if Show opens no dialog, and the comparison then fails.
    QString text;
    // The dialog is caught instead of shown: its text is kept and the answer is mrNo, so asking
    // dialogs get a negative answer.
    Tamo::SetDialogAnswerer([&text](const Tamo::MessageDialogRequest &aRequest) {
        text = aRequest.Text;
        return Tamo::mrNo;
    });
    aShow();
    // Cleared before returning, because the answerer refers to the local text, which ends with
    // this call.
    Tamo::SetDialogAnswerer({});
    return text;
}

// The entries of the ribbon's right-click menu.
QStringList RibbonMenuEntries()
{
    // Shown first so that mapToGlobal gives a real screen position for the event.
    TRibbon ribbon;
    ribbon.show();
    QStringList entries;
    // Queued before the event is sent. sendEvent handles the event synchronously, so this
    // zero-delay callback runs from an event loop spun while the menu is open. There it reads the
    // active popup's entries and closes it so the call can return. If no menu is open, the list
    // stays empty.
    QTimer::singleShot(0, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries << action->text();
        menu->close();
    });
    // The same point, (5, 5) inside the ribbon, given locally and in global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), ribbon.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&ribbon, &event);
    return entries;
}

struct WaitTexts
{
    QString Caption, Cancel, Progress;
};

WaitTexts WaitWindowTexts()
{
    Tamo::TWaitWindow wait;
    // 512 of 2048 bytes: 2048 B shows as 2.0 kB, and 512 / 2048 gives 25 %.
    return {wait.Caption()->text(), wait.CancelButton()->text(), Tamo::TWaitWindow::ProgressText(512, 2048)};
}

} // namespace

// The slots run in declaration order, and the English checks rely on the translation installed by
// the slot before them.
class LanguageMessagesTest : public QObject
{
    Q_OBJECT
private slots:
    // Czech first: the English translation, once installed, stays for the process.
    void czechTextsAsWritten()
    {
        for (const DialogCase &c : DialogCases())
            QVERIFY2(ShownText(c.Show) == c.Czech, c.Name);
        const WaitTexts wait = WaitWindowTexts();
        // The decimal mark differs by language: 2,0 kB in Czech, 2.0 kB in English.
        QCOMPARE(wait.Caption, QStringLiteral("Čekejte prosím..."));
        QCOMPARE(wait.Cancel, QStringLiteral("Zrušit"));
        QCOMPARE(wait.Progress, QStringLiteral("512 B z 2,0 kB (25 %)"));
        QCOMPARE(RibbonMenuEntries(), QStringList{QStringLiteral("Minimalizovat pás karet")});
    }
    void englishTextsWithTheTranslation()
    {
        // Installed once for the whole process, the way the program does it at start; failing to
        // install stops the test here.
        QVERIFY(UiLanguage::Install(QStringLiteral("en")));
        for (const DialogCase &c : DialogCases()) {
            const QString shown = ShownText(c.Show);
            // The failure message adds the shown text, so a wrong translation can be read straight
            // from the log.
            QVERIFY2(shown == c.English, qPrintable(QStringLiteral("%1: %2").arg(c.Name, shown)));
        }
        const WaitTexts wait = WaitWindowTexts();
        QCOMPARE(wait.Caption, QStringLiteral("Please wait..."));
        QCOMPARE(wait.Cancel, QStringLiteral("Cancel"));
        QCOMPARE(wait.Progress, QStringLiteral("512 B of 2.0 kB (25 %)"));
        QCOMPARE(RibbonMenuEntries(), QStringList{QStringLiteral("Minimise the ribbon")});
    }
    void missingHistoryWarningFollowsTheLanguage()
    {
        // The translation is in force from the test before.
        QCOMPARE(UiLanguage::Tr(QStringLiteral("Soubor s historií změn (%s) nebyl nalezen!")),
                 QStringLiteral("The file with the history of changes (%s) was not found!"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the slots in order.
QTEST_MAIN(LanguageMessagesTest)
#include "LanguageMessagesTest.moc"
