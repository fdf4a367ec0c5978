// The program block: the platform for this desktop, the application object with the
// crash reporter, the language (Czech dialog texts unless English was chosen), the
// clipboard back end, the main window and the hidden About dialog, then the message loop.

#include "Main.h"
#include "About.h"
#include "Autostart.h"
#include "CrashReporter.h"
#include "PlatformChoice.h"
#include "SingleInstance.h"
#include "StateProbe.h"
#include "TamoMessages.h"
#include "UiLanguage.h"
#include "clipboard/ClipboardBackend.h"

int main(int argc, char *argv[])
{
    ApplyPlatformChoice(argc, argv);
    TQuodraApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quodra"));
    QApplication::setOrganizationName(QStringLiteral("VORBIX software"));
    // No application display name: the platform would append it to every window
    // title, and the dialogs' captions are to read exactly as given. The main
    // window's own title is the application's title.
    // The desktop entry's name: the Wayland app id, and the icon the desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.vorbix.Quodra"));
    CrashReporter::InstallSignalHandlers();

    // A second start brings the running window forward and ends.
    TSingleInstance instance;
    if (!instance.Claim())
        return 0;

    // The option takes effect at start: the window is built in Czech and translated.
    QString language = UiLanguage::Saved();
    if (!UiLanguage::Install(language))
        language = QStringLiteral("cs");
    if (language == QStringLiteral("cs"))
        Tamo::LocalizeDialogTexts(); // else the toolkit's English captions and buttons

    TClipboardBackend clipboard = CreateClipboardBackend();
    TMainFormSetup setup;
    setup.Clipboard = clipboard.Source.get();
    setup.ClipboardChanges = clipboard.Notifier.get();
    setup.ClipboardNote = clipboard.Note;
    setup.Language = language;

    int result = 0;
    {
        TMainForm mainForm(std::move(setup));
        TStateProbe::CreateFromEnvironment(&mainForm, clipboard.Name);
        TAboutForm aboutForm(mainForm.IniSettings());
        if (language != QStringLiteral("cs")) {
            UiLanguage::TranslateWidgets(&mainForm);
            UiLanguage::TranslateWidgets(&aboutForm);
        }
        mainForm.SetAboutForm(&aboutForm);
        QObject::connect(
            &instance, &TSingleInstance::ShowRequested, &mainForm,
            [&mainForm](const QString &aActivationToken) { BringForward(&mainForm, aActivationToken); });
        // Started at login with the notification-area option: the icon, not the window.
        if (QCoreApplication::arguments().contains(Autostart::kLoginArgument) && mainForm.StartsInTray())
            mainForm.StartInTray();
        else
            mainForm.show();
        result = QApplication::exec();
        mainForm.SetAboutForm(nullptr);
    }
    return result;
}
