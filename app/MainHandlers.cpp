// The main window's handlers: the clipboard change and the display of its result, the
// commands and the options. The window's creation, first showing and destruction are
// in Main.cpp.

#include "Main.h"

#include "Autostart.h"
#include "CodeStyleChoice.h"
#include "ConversionController.h"
#include "ConversionHistory.h"
#include "HelpCommands.h"
#include "MainFormUi.h"
#include "MainOptions.h"
#include "ResultView.h"
#include "StayOnTop.h"
#include "TamoException.h"
#include "TamoMessages.h"
#include "TrayIcon.h"
#include "UiLanguage.h"
#include "VerdictTexts.h"
#include "clipboard/ClipboardSource.h"

#include <QApplication>

// The controller is parented to the window, so Qt deletes it with the window. Its signals are
// routed so that text presence toggles the commands, the verdict and busy state go to the
// information strip, and results go to ShowConversion.
void TMainForm::ConnectConversion()
{
    FConversion = new TConversionController(kEditorLineBreak, this);
    // The signal's flag is masked by engine presence inside SetTransformCommandsEnabled, not here.
    connect(FConversion, &TConversionController::TextAvailable, this,
            &TMainForm::SetTransformCommandsEnabled);
    connect(FConversion, &TConversionController::NoText, this,
            [this] { FUi->LabInfo->SetCaption(NoTextCaption()); });
    connect(FConversion, &TConversionController::Classified, this,
            [this](TSmerKonverze aKind, const QuodraEngine::SmartReadingSuggestion &aSuggestion) {
                FUi->LabInfo->SetCaption(VerdictCaption(aKind));
                // Runs after the verdict caption is set, so a suggestion, when one is given,
                // replaces the verdict in the strip.
                SuggestSmartReading(aKind, aSuggestion);
            });
    connect(FConversion, &TConversionController::Converted, this, &TMainForm::ShowConversion);
    // A large text converts in the background: the strip says so until its result arrives.
    static const QString converting = QStringLiteral("Převádím…");
    connect(FConversion, &TConversionController::Busy, this,
            [this, before = QString()](bool aRunning) mutable {
                if (aRunning) {
                    before = FUi->LabInfo->Caption();
                    FUi->LabInfo->SetCaption(converting);
                } else if (FUi->LabInfo->Caption() == converting) {
                    FUi->LabInfo->SetCaption(before);
                }
            });
}

void TMainForm::DisableEngineCommands()
{
    // Every command and option that feeds the engine is switched off; the submenu button is not an
    // action, so it is handled separately.
    for (QAction *action :
         {FUi->actChytraKonverze, FUi->actTransformaceSQL2DelphiCSharp, FUi->actTransformaceDelphi2SQL,
          FUi->actTransformaceCSharp2SQL, FUi->actNastaveniAutomatickaTransformace,
          FUi->actNastaveniRozpoznavatSQL, FUi->actNastaveniOdstranovatKomentare,
          FUi->actNastaveniPlusNaZacatek, FUi->actNastaveniChytreCteni})
        action->setEnabled(false);
    FUi->BarSubItemTransformace->setEnabled(false);
}

void TMainForm::SetTransformCommandsEnabled(bool aEnabled)
{
    // Without the engine the commands stay off whatever the clipboard holds.
    const bool enabled = aEnabled && FSqlEngine;
    FUi->actChytraKonverze->setEnabled(enabled);
    FUi->BarSubItemTransformace->setEnabled(enabled);
}

void TMainForm::ClipboardChanged()
{
    if (QApplication::activeWindow() == this && !FClipboardChangedWhileAway)
        return; // a copy from one of our own editors is not examined
    // The automatic option is read on every change, so toggling it takes effect with the next copy
    // without any other wiring.
    FConversion->SetAutoConvert(FUi->actNastaveniAutomatickaTransformace->isChecked());
    // The snapshot may be empty; it is passed on as it is, and the controller decides what to do,
    // for example signalling NoText.
    FConversion->ClipboardChanged(TakeClipboardSnapshot(*FClipboard, FSetup.Sleep));
}

QString TMainForm::CommandSnapshot()
{
    const std::optional<QString> text = TakeClipboardSnapshot(*FClipboard, FSetup.Sleep);
    // Separates an empty clipboard from an unreadable one: no snapshot while HasText is true
    // throws; no snapshot without text gives an empty string.
    if (!text && FClipboard->HasText())
        throw Tamo::Exception("Schránku nelze přečíst.");
    return text.value_or(QString());
}

void TMainForm::ShowConversion(const TConversionResult &aResult)
{
    FResultView->Show(aResult);
    // Every result is displayed, but only fresh conversions are recorded, so Restyle, Refresh and
    // replaying an entry do not add duplicates.
    if (!aResult.Restyled && !aResult.Refreshed && !aResult.Replayed)
        FHistory->Add(aResult);
}

void TMainForm::actHistorieExecute()
{
    // Also called by ApplyOptionStates at start, so the dock matches the stored option.
    FUi->DockHistorie->setVisible(FUi->actHistorie->isChecked());
}

void TMainForm::actVymazatHistoriiExecute()
{
    FHistory->Clear();
}

void TMainForm::CodeStyleChanged()
{
    // The last SQL is rendered again; the clipboard is not read.
    if (FSqlEngine)
        CopyCodeStyles(*this, FSqlEngine->Options());
    // Runs even without an engine; the controller decides what re-rendering means then.
    FConversion->Restyle();
}

void TMainForm::SuggestSmartReading(TSmerKonverze aKind,
                                    const QuodraEngine::SmartReadingSuggestion &aSuggestion)
{
    // Shown at most once per run, whatever the kind. The flag is set before the caption, so later
    // suggestions are ignored. A spoiled code takes precedence over a smart verdict.
    if (FSmartReadingSuggested || !aSuggestion.Any())
        return;
    FSmartReadingSuggested = true;
    FUi->LabInfo->SetCaption(aSuggestion.SpoiledCode ? SmartReadingCaption(aKind, *aSuggestion.SpoiledCode)
                                                     : SmartVerdictCaption(aKind, *aSuggestion.SmartVerdict));
}

bool TMainForm::IsStayOnTop() const
{
    // The global-scope qualifier reaches the free function; otherwise this member, which has the
    // same name, would be found.
    return ::IsStayOnTop(this);
}

void TMainForm::actChytraKonverzeExecute()
{
    // CommandSnapshot may throw before Convert is called, so no conversion starts on an unreadable
    // clipboard.
    FConversion->Convert(skAuto, CommandSnapshot());
}

void TMainForm::actTransformaceSQL2DelphiCSharpExecute()
{
    FConversion->Convert(skSQL2Language, CommandSnapshot());
}

void TMainForm::actTransformaceDelphi2SQLExecute()
{
    FConversion->Convert(skDelphi2SQL, CommandSnapshot());
}

void TMainForm::actTransformaceCSharp2SQLExecute()
{
    FConversion->Convert(skCSharp2SQL, CommandSnapshot());
}

void TMainForm::actNastaveniAutomatickaTransformaceExecute()
{
    // The manual submenu is enabled only when automatic transformation is unchecked and an engine
    // exists.
    FUi->BarSubItemTransformace->setEnabled(!FUi->actNastaveniAutomatickaTransformace->isChecked() &&
                                            FSqlEngine);
}

void TMainForm::EngineOptionExecute()
{
    if (FSqlEngine)
        CopyEngineOptions(*this, FSqlEngine->Options());
    // Options are copied first, so Refresh reconverts the last text with them; results flagged
    // Refreshed do not enter the history.
    FConversion->Refresh();
}

void TMainForm::actNastaveniZalamovatRadkyExecute()
{
    FUi->EditorSQL->setWrapMode(FUi->actNastaveniZalamovatRadky->isChecked() ? QsciScintilla::WrapWord
                                                                             : QsciScintilla::WrapNone);
    // The SQL editor's mode is set first and copied, so all three editors always wrap alike.
    FUi->EditorDelphi->setWrapMode(FUi->EditorSQL->wrapMode());
    FUi->EditorCSharp->setWrapMode(FUi->EditorSQL->wrapMode());
}

void TMainForm::actNastaveniVzdyNahoreExecute()
{
    SetStayOnTop(this, FUi->actNastaveniVzdyNahore->isChecked());
}

void TMainForm::actNastaveniSpoustetPoPrihlaseniExecute()
{
    const bool on = FUi->actNastaveniSpoustetPoPrihlaseni->isChecked();
    if (!Autostart::Set(on, FSetup.ExePath, FSetup.ConfigHome)) {
        // The option shows what is stored.
        FUi->actNastaveniSpoustetPoPrihlaseni->setChecked(Autostart::IsSet(FSetup.ConfigHome));
        Tamo::ShowWarningFmt(UiLanguage::Tr(QStringLiteral(
                                 "Položku automatického spuštění (%s) se nepodařilo zapsat ani odstranit.")),
                             {Autostart::Location(FSetup.ConfigHome)});
    }
}

void TMainForm::actNastaveniAnglickyExecute()
{
    // Told in the language just chosen, which the user reads best from now on.
    const bool english = FUi->actNastaveniAnglicky->isChecked();
    // Choosing English switches both the dialog's own texts and the message to English; otherwise
    // the dialog uses Tamo::DialogLanguage and the message uses the Czech text.
    Tamo::ShowInfoIn(Tamo::DialogTextsFor(english ? QStringLiteral("en") : Tamo::DialogLanguage),
                     UiLanguage::TrIn(english ? QStringLiteral("en") : QStringLiteral("cs"),
                                      QStringLiteral("Jazyk se změní při příštím spuštění aplikace.")));
}

void TMainForm::actPodporaNaWebuExecute()
{
    OpenSupportPage(FSetup.OpenTarget);
}

void TMainForm::actFacebookExecute()
{
    OpenFacebookPage(FSetup.OpenTarget);
}

void TMainForm::actPodporaVyvojeExecute()
{
    OpenDonationPage(FSetup.OpenTarget);
}

void TMainForm::actAktualizaceAplikaceExecute()
{
    // Without an update object the command does nothing.
    if (FAppUpdate)
        FAppUpdate->Aktualizace();
}

void TMainForm::StatusBarPanels0DblClick()
{
    actAktualizaceAplikaceExecute();
}

void TMainForm::actHistorieZmenExecute()
{
    ShowChangeHistory(FSetup.AppFolder, FSetup.OpenTarget);
}

void TMainForm::actOAplikaciExecute()
{
    // AboutForm() supplies the dialog the program block set, or one made on demand.
    ShowAboutDialog(*AboutForm(), this, FIniSettings.get());
}

void TMainForm::actUkoncitAplikaciExecute()
{
    // Set before close() so that closeEvent treats this as the end command rather than hiding the
    // window.
    FQuitting = true;
    // Read before close(), which may hide the window and change isVisible.
    const bool hidden = !isVisible();
    close();
    if (hidden && KeepsInTray())
        QApplication::quit(); // a hidden window's closing ends nothing by itself
}

void TMainForm::actNastaveniOznamovaciOblastExecute()
{
    const bool keep = KeepsInTray();
    // While the program is kept in the notification area, the icon is shown and closing the last
    // window does not quit the application.
    FTray->SetShown(keep);
    // Dialogs closing while the window is away must not end the program.
    QApplication::setQuitOnLastWindowClosed(!keep);
}
