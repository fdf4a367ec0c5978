// The main window's creation, first showing and destruction; its handlers are in
// MainHandlers.cpp, its widgets and actions in MainForm.ui.

#include "Main.h"

#include "About.h"
#include "ConversionController.h"
#include "ConversionHistory.h"
#include "InfoLabel.h"
#include "MainFormBuilder.h"
#include "MainFormUi.h"
#include "MainOptions.h"
#include "ResultView.h"
#include "SingleInstance.h"
#include "TamoDataFiles.h"
#include "TamoFileName.h"
#include "TamoLocalization.h"
#include "TamoMessages.h"
#include "TamoPlacement.h"
#include "TamoSettings.h"
#include "TamoSystem.h"
#include "TamoVersionText.h"
#include "TrayIcon.h"
#include "UiLanguage.h"
#include "UpdateHookup.h"
#include "UpdateScheduler.h"
#include "clipboard/ClipboardSource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QScopedValueRollback>
#include <QTimer>

// The icons live in this static library; its resources must be registered by hand.
static void InitAppResources()
{
    Q_INIT_RESOURCE(Quodra);
}

// The key under which the options, the window placement and the splitter state are read and
// written.
const QString RegistryKeyPath = QStringLiteral("Software\\VORBIX software\\VORBIX Quodra 2020");
const QString kMainFormCaption = QStringLiteral("VORBIX Quodra 2020");

namespace {

// A data file beside the executable, else in the installed data folder relative to it.
QString DataFile(const QString &aFolder, const QString &aName)
{
    return QString::fromStdString(Tamo::FindDataFile(aFolder.toStdString(), aName.toStdString()));
}

} // namespace

// Order matters: the form's widgets must exist before the result view, conversion, tray and
// history attach to them, and FormCreate runs last because it starts the update scheduler and
// hands the engine to FConversion.
TMainForm::TMainForm(TMainFormSetup aSetup, QWidget *aParent)
    : QMainWindow(aParent), FUi(std::make_unique<TMainFormUi>()), FSetup(std::move(aSetup))
{
    CompleteSetup(FSetup);
    // A clipboard source of the window's own is made only when the setup supplies none; FClipboard
    // points to whichever is used, and a source from the setup is not owned here.
    if (!FSetup.Clipboard)
        FOwnClipboard = std::make_unique<TQtClipboardSource>();
    FClipboard = FSetup.Clipboard ? FSetup.Clipboard : FOwnClipboard.get();

    // Registered before setupUi so the form's resource icons can load.
    InitAppResources();
    FUi->setupUi(this);
    FinishMainFormUi(this, *FUi);
    SetDesignedOptions(*this);
    FResultView = std::make_unique<TResultView>(*FUi);
    ConnectConversion();
    for (QComboBox *box : {FUi->cbStylDelphi, FUi->cbStylCSharp})
        connect(box, &QComboBox::currentIndexChanged, this, &TMainForm::CodeStyleChanged);
    FUi->StatusBarPanel0->installEventFilter(this);
    CreateTrayIcon();
    ConnectHistory();
    // The lambda reads FAppUpdate only when called, since FAppUpdate is created later, in
    // FormCreate.
    FUpdates = new TUpdateHookup(this, [this] { return FAppUpdate.get(); });
    connect(FUpdates->Scheduler()->Timer(), &QTimer::timeout, this, &TMainForm::Timer1Timer);
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::CreateTrayIcon()
{
    // The tray's menu offers these six option actions.
    FTray = new TTrayIcon(QIcon(QStringLiteral(":/icons/app.svg")),
                          {FUi->actNastaveniAutomatickaTransformace, FUi->actNastaveniRozpoznavatSQL,
                           FUi->actNastaveniOdstranovatKomentare, FUi->actNastaveniPlusNaZacatek,
                           FUi->actNastaveniZalamovatRadky, FUi->actNastaveniVzdyNahore},
                          this);
    connect(FTray, &TTrayIcon::ShowRequested, this, [this] { BringForward(this); });
    connect(FTray, &TTrayIcon::QuitRequested, this, &TMainForm::actUkoncitAplikaciExecute);
    // The tray's verdict follows every caption change, as plain translated text without the bold
    // mark-up.
    connect(FUi->LabInfo, &TInfoLabel::CaptionChanged, this, [this](const QString &aMarkup) {
        FTray->SetVerdict(InfoMarkupToPlain(UiLanguage::Tr(aMarkup)));
    });
    if (!TTrayIcon::IsAvailable()) {
        // The option cannot work here; it says why instead of doing nothing.
        FUi->actNastaveniOznamovaciOblast->setEnabled(false);
        FUi->actNastaveniOznamovaciOblast->setToolTip(UiLanguage::Tr(QStringLiteral(
            "Tato plocha nemá oznamovací oblast (panel s ikonami aplikací), proto volba není k dispozici")));
    }
}

void TMainForm::ConnectHistory()
{
    FHistory = new TConversionHistory(FSetup.HistoryFile, this);
    // Rebuilds the whole list on every Changed, in the history's newest-first order, so a row
    // number is the index of its entry.
    const auto fill = [this] {
        FUi->ListHistorie->clear();
        for (const THistoryEntry &entry : FHistory->Entries()) {
            auto *item = new QListWidgetItem(entry.Caption(), FUi->ListHistorie);
            // Tooltips show at most the first 2000 characters of the source.
            item->setToolTip(entry.Source.left(2000));
        }
        FUi->actVymazatHistorii->setEnabled(!FHistory->Entries().isEmpty());
    };
    connect(FHistory, &TConversionHistory::Changed, this, fill);
    fill();
    // A click or Enter shows the entry again, as the conversion showed it.
    const auto showAgain = [this](QListWidgetItem *aItem) {
        const int row = FUi->ListHistorie->row(aItem);
        // Rows outside the entries are ignored, so an item no longer backed by an entry does
        // nothing.
        if (row >= 0 && row < FHistory->Entries().size())
            FConversion->ShowAgain(FHistory->Entries()[row].Kind, FHistory->Entries()[row].Source);
    };
    // itemActivated covers Enter and the platform's activation gesture, itemClicked a single
    // click.
    connect(FUi->ListHistorie, &QListWidget::itemClicked, this, showAgain);
    connect(FUi->ListHistorie, &QListWidget::itemActivated, this, showAgain);
}

bool TMainForm::KeepsInTray() const
{
    // The tray behaviour needs both the option and a tray on this desktop; a checked option on a
    // desktop without a tray has no effect.
    return FUi->actNastaveniOznamovaciOblast->isChecked() && TTrayIcon::IsAvailable();
}

bool TMainForm::StartsInTray() const
{
    return KeepsInTray();
}

void TMainForm::StartInTray()
{
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TMainForm::closeEvent(QCloseEvent *aEvent)
{
    // FQuitting lets the quit command really close the window even with the tray option on.
    if (KeepsInTray() && !FQuitting) {
        // The close box puts the window away; the icon brings it back, "Konec" ends.
        aEvent->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(aEvent);
}

void TMainForm::changeEvent(QEvent *aEvent)
{
    QMainWindow::changeEvent(aEvent);
    if (aEvent->type() == QEvent::WindowStateChange && isMinimized() && KeepsInTray())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
}

TRibbon *TMainForm::MainRibbon() const
{
    return FUi->MainRibbon;
}

void TMainForm::FormCreate()
{
    FRegistrySettings = FSetup.OpenRegistry(RegistryKeyPath);
    setWindowTitle(kMainFormCaption);
    const QString baseName =
        QString::fromStdU16String(Tamo::FileNameWithoutExt(FSetup.ExePath.toStdU16String()));
    // The ini file takes the executable's base name, so app.exe gives app.ini, found beside the
    // executable or in the installed data folder.
    FIniSettings =
        Tamo::SettingsStore::OpenIniFile(DataFile(FSetup.AppFolder, baseName + QStringLiteral(".ini")));
    ShowVersionInfo();
    FAppUpdate = FSetup.CreateAppUpdate(baseName, this);
    LoadOptions(*this, *FRegistrySettings);
    // Set only after the options were loaded, so FormDestroy writes them back only when they came
    // from the registry.
    FPropertiesStoreActive = true;

    // The clipboard notification (Qt's counterpart of joining the viewer chain).
    FClipboardChanges = FSetup.ClipboardChanges ? FSetup.ClipboardChanges : new TClipboardWatcher(this);
    connect(FClipboardChanges, &TClipboardNotifier::ClipboardChanged, this, &TMainForm::ClipboardChanged);
    connect(FClipboardChanges, &TClipboardNotifier::ChangedWhileAway, this, [this] {
        // FClipboardChangedWhileAway is true only while this ClipboardChanged runs, and returns to
        // its previous value afterwards.
        const QScopedValueRollback whileAway(FClipboardChangedWhileAway, true);
        ClipboardChanged();
    });
    // A clipboard note from the setup replaces the info caption at start.
    if (!FSetup.ClipboardNote.isEmpty())
        FUi->LabInfo->SetCaption(FSetup.ClipboardNote);

    try {
        const QString keywordFile = DataFile(FSetup.AppFolder, QStringLiteral("SQLkeywords.txt"));
        FSqlEngine = std::make_unique<TSqlManager>(keywordFile.toStdString());
        CopyCodeStyles(*this, FSqlEngine->Options());
        FConversion->SetEngine(FSqlEngine.get());
    } catch (const std::exception &e) {
        // Without its keyword list the engine cannot exist; the window runs on without it,
        // and says which file it missed and where it looked.
        FSqlEngine.reset();
        // The commands that need the engine are disabled, so none can reach the missing engine.
        DisableEngineCommands();
        const QString name = QStringLiteral("SQLkeywords.txt");
        const QString beside = FSetup.AppFolder + name;
        // cleanPath folds the installed data folder's relative steps into one readable path for
        // the messages.
        const QString installed =
            QDir::cleanPath(FSetup.AppFolder + QString::fromLatin1(Tamo::kInstalledDataFolder) + name);
        FUi->LabInfo->SetCaption(
            UiLanguage::Tr(QStringLiteral("Chybí soubor %1 (hledán v %2 a v %3), převody jsou vypnuté"))
                .arg(name, beside, installed));
        const QString paragraph = QStringLiteral("\r\n\r\n");
        Tamo::ShowError(
            UiLanguage::Tr(
                QStringLiteral("Soubor %1 se nepodařilo načíst, převody proto nebudou k dispozici."))
                .arg(name) +
            paragraph + UiLanguage::Tr(QStringLiteral("Hledán byl v %1 a v %2.")).arg(beside, installed) +
            paragraph + QString::fromUtf8(e.what()));
    }
    // Started whether or not the engine loaded, so update checks run either way.
    FUpdates->Scheduler()->Start();
}

void TMainForm::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    // FShown makes FormShow run once, whether the first show or StartInTray comes first.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // A failure is held back until the cursors are restored and the update check is requested,
    // then rethrown.
    std::exception_ptr failure;
    try {
        Tamo::ActivateLocalizer(FSetup.Language);
        Tamo::RestoreFormPlacement(*FRegistrySettings, this, true, QString());
        Tamo::RestoreSplitterState(*FRegistrySettings, FUi->SplitterBottom);
        ApplyOptions();
    } catch (...) {
        failure = std::current_exception();
    }
    // Override cursors stack, so every one still pushed is popped.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    FUpdates->RequestCheck();
    if (failure)
        std::rethrow_exception(failure);
}

void TMainForm::FormDestroy()
{
    // The scheduler stops first, so no tick runs into a window being torn down.
    FUpdates->Scheduler()->Stop();
    if (FRegistrySettings) {
        Tamo::SaveFormPlacement(*FRegistrySettings, this, true, QString());
        Tamo::SaveSplitterState(*FRegistrySettings, FUi->SplitterBottom);
    }
    // Leaving the chain: no clipboard notification may reach the engine from here on.
    if (FClipboardChanges)
        FClipboardChanges->disconnect(this);
    // The conversion drops its engine pointer before the engine is destroyed.
    FConversion->SetEngine(nullptr);
    FSqlEngine.reset();
    FAppUpdate.reset();
    FIniSettings.reset();
    // The property store writes the option states after the window's own clean-up.
    if (FPropertiesStoreActive && FRegistrySettings)
        SaveOptions(*this, *FRegistrySettings);
    // The registry store goes last, after SaveOptions has used it.
    FRegistrySettings.reset();
}

void TMainForm::ShowVersionInfo()
{
    FUi->StatusBarPanel0->setText(QStringLiteral("Verze: ") + Tamo::FileVersionText(FSetup.ExePath, true));
    const QString plain = Tamo::FileVersionText(FSetup.ExePath, false);
    // A beta version gets a 180-pixel panel, any other 100.
    FUi->StatusBarPanel0->setFixedWidth(Tamo::IsBetaVersion(plain.toStdU16String()) ? 180 : 100);
}

void TMainForm::ApplyOptions()
{
    ApplyOptionStates(*this);
}

TAboutForm *TMainForm::AboutForm()
{
    // Created on first request with the ini settings and owned by the window; later calls return
    // the same form.
    if (!FAboutForm) {
        FOwnAboutForm = std::make_unique<TAboutForm>(FIniSettings.get());
        FAboutForm = FOwnAboutForm.get();
    }
    return FAboutForm;
}

void TMainForm::Timer1Timer()
{
    FUpdates->Scheduler()->Tick();
}

bool TMainForm::event(QEvent *aEvent)
{
    if (aEvent->type() == QEvent::StatusTip)
        return true; // the status bar's one panel is the version; no hint covers it
    return QMainWindow::event(aEvent);
}

bool TMainForm::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // A double-click on the version panel is handled here and not passed on.
    if (aWatched == FUi->StatusBarPanel0 && aEvent->type() == QEvent::MouseButtonDblClick) {
        StatusBarPanels0DblClick();
        return true;
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}
