#include "Main.h"

#include "About.h"
#include "ClipboardSource.h"
#include "ConversionController.h"
#include "MainFormBuilder.h"
#include "MainFormUi.h"
#include "MainOptions.h"
#include "QuodraConfig.h"
#include "ResultView.h"
#include "SmartReadingHint.h"
#include "StayOnTop.h"
#include "TamoAppUpdate.h"
#include "TamoDataFiles.h"
#include "TamoFileName.h"
#include "TamoLocalization.h"
#include "TamoMessages.h"
#include "TamoPlacement.h"
#include "TamoSettings.h"
#include "TamoSystem.h"
#include "TamoVersionText.h"
#include "UiLanguage.h"
#include "UpdateScheduler.h"
#include "VerdictTexts.h"
#include "XdgAutostart.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

// The icons live in this static library; its resources must be registered by hand.
static void InitAppResources()
{
    Q_INIT_RESOURCE(Quodra);
}

const QString RegistryKeyPath = QStringLiteral("Software\\VORBIX software\\VORBIX Quodra 2020");
const QString MainFormCaption = QStringLiteral("VORBIX Quodra 2020");

namespace {

constexpr int ShowNormal = 5;

// A data file beside the executable, else in the installed data folder relative to it.
QString DataFile(const QString &aFolder, const QString &aName)
{
    return QString::fromStdString(Tamo::FindDataFile(aFolder.toStdString(), aName.toStdString()));
}

} // namespace

TMainForm::TMainForm(TMainFormSetup aSetup, QWidget *aParent)
    : QMainWindow(aParent), ui(std::make_unique<TMainFormUi>()), FSetup(std::move(aSetup))
{
    CompleteSetup(FSetup);
    if (!FSetup.Clipboard)
        FOwnClipboard = std::make_unique<QtClipboardSource>();
    FClipboard = FSetup.Clipboard ? FSetup.Clipboard : FOwnClipboard.get();
    FEngineReader = std::make_unique<EngineClipboardReader>(*FClipboard);

    InitAppResources();
    ui->setupUi(this);
    FinishMainFormUi(this, *ui);
    SetDesignedOptions(*this);
    FResultView = std::make_unique<TResultView>(*ui);
    ConnectConversion();
    for (QComboBox *box : {ui->cbStylDelphi, ui->cbStylCSharp})
        connect(box, &QComboBox::currentIndexChanged, this, &TMainForm::CodeStyleChanged);
    ui->StatusBarPanel0->installEventFilter(this);
    FUpdateScheduler = new TUpdateScheduler(this);
    connect(FUpdateScheduler->Timer(), &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(FUpdateScheduler, &TUpdateScheduler::InstallDue, this, [this] {
        if (FAppUpdate)
            FAppUpdate->InstallWhenOlderThan(7); // counted off the GUI thread
    });
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::ConnectConversion()
{
    FConversion = new TConversionController(*FClipboard, *FEngineReader, FSetup.Sleep, EditorLineBreak, this);
    connect(FConversion, &TConversionController::TextAvailable, this,
            &TMainForm::SetTransformCommandsEnabled);
    connect(FConversion, &TConversionController::NoText, this,
            [this] { ui->LabInfo->SetCaption(NoTextCaption()); });
    connect(FConversion, &TConversionController::Classified, this,
            [this](TSmerKonverze aKind, const std::u16string &aText) {
                ui->LabInfo->SetCaption(VerdictCaption(aKind));
                SuggestSmartReading(aText, aKind);
            });
    connect(FConversion, &TConversionController::Converted, this, &TMainForm::ShowConversion);
}

TRibbon *TMainForm::MainRibbon() const
{
    return ui->MainRibbon;
}

void TMainForm::FormCreate()
{
    FRegistrySettings = FSetup.OpenRegistry(RegistryKeyPath);
    setWindowTitle(MainFormCaption);
    const QString baseName =
        QString::fromStdU16String(Tamo::FileNameWithoutExt(FSetup.ExePath.toStdU16String()));
    FIniSettings =
        Tamo::SettingsStore::OpenIniFile(DataFile(FSetup.AppFolder, baseName + QStringLiteral(".ini")));
    ShowVersionInfo();
    FAppUpdate = FSetup.CreateAppUpdate(baseName, this);
    LoadOptions(*this, *FRegistrySettings);
    FPropertiesStoreActive = true;

    // The clipboard notification (Qt's counterpart of joining the viewer chain).
    FClipboardChanges = FSetup.ClipboardChanges ? FSetup.ClipboardChanges : new ClipboardWatcher(this);
    connect(FClipboardChanges, &ClipboardNotifier::changed, this, &TMainForm::ClipboardChanged);
    connect(FClipboardChanges, &ClipboardNotifier::changedWhileAway, this, [this] {
        const QScopedValueRollback whileAway(FClipboardChangedWhileAway, true);
        ClipboardChanged();
    });
    if (!FSetup.ClipboardNote.isEmpty())
        ui->LabInfo->SetCaption(FSetup.ClipboardNote);

    try {
        const QString keywordFile = DataFile(FSetup.AppFolder, QStringLiteral("SQLkeywords.txt"));
        FSqlEngine = std::make_unique<TSqlManager>(keywordFile.toStdString());
        FSqlEngine->SetClipboardReader(FEngineReader.get());
        FConversion->SetEngine(FSqlEngine.get());
    } catch (const std::exception &e) {
        // Without its keyword list the engine cannot exist; the window runs on without it.
        FSqlEngine.reset();
        Tamo::ShowError(QString::fromUtf8(e.what()));
        DisableEngineCommands();
    }
    FUpdateScheduler->Start();
}

void TMainForm::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    std::exception_ptr failure;
    try {
        Tamo::ActivateLocalizer(FSetup.Language);
        Tamo::RestoreFormPlacement(*FRegistrySettings, this, true, QString());
        Tamo::RestoreSplitterState(*FRegistrySettings, ui->SplitterBottom);
        ApplyOptions();
    } catch (...) {
        failure = std::current_exception();
    }
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    QCoreApplication::postEvent(this, new QEvent(WM_UPDATECHECK));
    if (failure)
        std::rethrow_exception(failure);
}

void TMainForm::FormDestroy()
{
    FUpdateScheduler->Stop();
    if (FRegistrySettings) {
        Tamo::SaveFormPlacement(*FRegistrySettings, this, true, QString());
        Tamo::SaveSplitterState(*FRegistrySettings, ui->SplitterBottom);
    }
    // Leaving the chain: no clipboard notification may reach the engine from here on.
    if (FClipboardChanges)
        FClipboardChanges->disconnect(this);
    FConversion->SetEngine(nullptr);
    FSqlEngine.reset();
    FAppUpdate.reset();
    FIniSettings.reset();
    // The property store writes the option states after the window's own clean-up.
    if (FPropertiesStoreActive && FRegistrySettings)
        SaveOptions(*this, *FRegistrySettings);
    FRegistrySettings.reset();
}

void TMainForm::ShowVersionInfo()
{
    ui->StatusBarPanel0->setText(QStringLiteral("Verze: ") + Tamo::FileVersionText(FSetup.ExePath, true));
    const QString plain = Tamo::FileVersionText(FSetup.ExePath, false);
    ui->StatusBarPanel0->setFixedWidth(Tamo::IsBetaVersion(plain.toStdU16String()) ? 180 : 100);
}

void TMainForm::ApplyOptions()
{
    ApplyOptionStates(*this);
}

void TMainForm::DisableEngineCommands()
{
    for (QAction *action :
         {ui->actChytraKonverze, ui->actTransformaceSQL2DelphiCSharp, ui->actTransformaceDelphi2SQL,
          ui->actTransformaceCSharp2SQL, ui->actNastaveniAutomatickaTransformace,
          ui->actNastaveniRozpoznavatSQL, ui->actNastaveniOdstranovatKomentare, ui->actNastaveniPlusNaZacatek,
          ui->actNastaveniChytreCteni})
        action->setEnabled(false);
    ui->BarSubItemTransformace->setEnabled(false);
}

void TMainForm::SetTransformCommandsEnabled(bool aEnabled)
{
    // Without the engine the commands stay off whatever the clipboard holds.
    const bool enabled = aEnabled && FSqlEngine;
    ui->actChytraKonverze->setEnabled(enabled);
    ui->BarSubItemTransformace->setEnabled(enabled);
}

void TMainForm::ClipboardChanged()
{
    if (QApplication::activeWindow() == this && !FClipboardChangedWhileAway)
        return; // a copy from one of our own editors is not examined
    FConversion->SetAutoConvert(ui->actNastaveniAutomatickaTransformace->isChecked());
    FConversion->ClipboardChanged();
}

void TMainForm::ShowResult(TSmerKonverze aKind)
{
    FConversion->Publish(aKind);
}

void TMainForm::ShowConversion(const TConversionResult &aResult)
{
    FResultView->Show(aResult, *FSqlEngine);
}

void TMainForm::CodeStyleChanged()
{
    if (FSqlEngine)
        FResultView->Restyle(*FSqlEngine);
}

void TMainForm::SuggestSmartReading(const std::u16string &aText, TSmerKonverze aKind)
{
    if (FSmartReadingSuggested || ui->actNastaveniChytreCteni->isChecked())
        return;
    if (const auto language = CodeTheClassicReadingSpoils(aText, aKind)) {
        FSmartReadingSuggested = true;
        ui->LabInfo->SetCaption(SmartReadingCaption(aKind, *language));
    }
}

void TMainForm::actChytraKonverzeExecute()
{
    FConversion->Convert(skAuto);
}

void TMainForm::actTransformaceSQL2DelphiCSharpExecute()
{
    FConversion->Convert(skSQL2Language);
}

void TMainForm::actTransformaceDelphi2SQLExecute()
{
    FConversion->Convert(skDelphi2SQL);
}

void TMainForm::actTransformaceCSharp2SQLExecute()
{
    FConversion->Convert(skCSharp2SQL);
}

void TMainForm::actNastaveniAutomatickaTransformaceExecute()
{
    ui->BarSubItemTransformace->setEnabled(!ui->actNastaveniAutomatickaTransformace->isChecked() &&
                                           FSqlEngine);
}

void TMainForm::actNastaveniRozpoznavatSQLExecute()
{
    if (FSqlEngine)
        FSqlEngine->SetRozpoznavatSQL(ui->actNastaveniRozpoznavatSQL->isChecked());
}

void TMainForm::actNastaveniOdstranovatKomentareExecute()
{
    if (FSqlEngine)
        FSqlEngine->SetOdstranitKomentare(ui->actNastaveniOdstranovatKomentare->isChecked());
}

void TMainForm::actNastaveniPlusNaZacatekExecute()
{
    if (FSqlEngine)
        FSqlEngine->SetPridavatPlusNaZacatek(ui->actNastaveniPlusNaZacatek->isChecked());
}

void TMainForm::actNastaveniChytreCteniExecute()
{
    if (FSqlEngine)
        FSqlEngine->SetChytreCteni(ui->actNastaveniChytreCteni->isChecked());
}

void TMainForm::actNastaveniZalamovatRadkyExecute()
{
    ui->EditorSQL->setWrapMode(ui->actNastaveniZalamovatRadky->isChecked() ? QsciScintilla::WrapWord
                                                                           : QsciScintilla::WrapNone);
    ui->EditorDelphi->setWrapMode(ui->EditorSQL->wrapMode());
    ui->EditorCSharp->setWrapMode(ui->EditorSQL->wrapMode());
}

void TMainForm::actNastaveniVzdyNahoreExecute()
{
    SetStayOnTop(this, ui->actNastaveniVzdyNahore->isChecked());
}

bool TMainForm::IsStayOnTop() const
{
    return ::IsStayOnTop(this);
}

void TMainForm::actNastaveniSpoustetPoPrihlaseniExecute()
{
    const bool on = ui->actNastaveniSpoustetPoPrihlaseni->isChecked();
    if (!XdgAutostart::Set(on, FSetup.ExePath, FSetup.ConfigHome)) {
        // The option shows what is on disk.
        ui->actNastaveniSpoustetPoPrihlaseni->setChecked(XdgAutostart::IsSet(FSetup.ConfigHome));
        Tamo::ShowWarningFmt(UiLanguage::Tr(QStringLiteral(
                                 "Položku automatického spuštění (%s) se nepodařilo zapsat ani odstranit.")),
                             {XdgAutostart::EntryPath(FSetup.ConfigHome)});
    }
}

void TMainForm::actNastaveniAnglickyExecute()
{
    Tamo::ShowInfo(UiLanguage::Tr(QStringLiteral("Jazyk se změní při příštím spuštění aplikace.")));
}

void TMainForm::actPodporaNaWebuExecute()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_SUPPORT_URL), QString(), ShowNormal);
}

void TMainForm::actFacebookExecute()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_FACEBOOK_URL), QString(), ShowNormal);
}

void TMainForm::actPodporaVyvojeExecute()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_DONATE_URL), QString(), ShowNormal);
}

void TMainForm::actAktualizaceAplikaceExecute()
{
    if (FAppUpdate)
        FAppUpdate->Aktualizace();
}

void TMainForm::StatusBarPanels0DblClick()
{
    actAktualizaceAplikaceExecute();
}

void TMainForm::actHistorieZmenExecute()
{
    const QString path = DataFile(FSetup.AppFolder, QStringLiteral("Historie.rtf"));
    // QFileInfo::exists follows links, so a link counts only when its target exists.
    if (QFileInfo::exists(path))
        Tamo::ShellOpen(path, QString(), ShowNormal);
    else
        Tamo::ShowWarningFmt(UiLanguage::Tr(QStringLiteral("Soubor s historií změn (%s) nebyl nalezen!")),
                             {path});
}

TAboutForm *TMainForm::AboutForm()
{
    if (!FAboutForm) {
        FOwnAboutForm = std::make_unique<TAboutForm>(FIniSettings.get());
        FAboutForm = FOwnAboutForm.get();
    }
    return FAboutForm;
}

void TMainForm::actOAplikaciExecute()
{
    TAboutForm *about = AboutForm();
    about->SetIniSettings(FIniSettings.get());
    // The main window as the popup parent keeps the dialog above it and centred on it.
    about->setParent(this, about->windowFlags() | Qt::Dialog);
    about->setWindowModality(Qt::ApplicationModal);
    about->exec();
}

void TMainForm::actUkoncitAplikaciExecute()
{
    close();
}

void TMainForm::Timer1Timer()
{
    FUpdateScheduler->Tick();
}

bool TMainForm::event(QEvent *aEvent)
{
    if (aEvent->type() == WM_UPDATECHECK) {
        if (FAppUpdate)
            FAppUpdate->AktualizaceParalel(true);
        return true;
    }
    if (aEvent->type() == WM_UPDATEOFFER) {
        if (FAppUpdate)
            FAppUpdate->StahnoutASpustitAktualizaci(true, false);
        return true;
    }
    if (aEvent->type() == QEvent::StatusTip)
        return true; // the status bar's one panel is the version; no hint covers it
    return QMainWindow::event(aEvent);
}

bool TMainForm::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == ui->StatusBarPanel0 && aEvent->type() == QEvent::MouseButtonDblClick) {
        StatusBarPanels0DblClick();
        return true;
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}
