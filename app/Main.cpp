#include "Main.h"

#include "ConversionController.h"
#include "MainFormUi.h"
#include "UpdateScheduler.h"

#include "About.h"
#include "ClipboardSource.h"
#include "CodeStyleChoice.h"
#include "Editors.h"
#include "InfoLabel.h"
#include "QuodraConfig.h"
#include "Ribbon.h"
#include "SmartReadingHint.h"
#include "TStringList.h"
#include "TamoAppUpdate.h"
#include "TamoCxUtils.h"
#include "TamoDataFiles.h"
#include "TamoException.h"
#include "TamoExecutable.h"
#include "TamoFileName.h"
#include "TamoLocalization.h"
#include "TamoMessages.h"
#include "TamoPlacement.h"
#include "TamoSettings.h"
#include "TamoSystem.h"
#include "TamoTrim.h"
#include "TamoVersionText.h"
#include "UiLanguage.h"
#include "XdgAutostart.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

// The icons live in this static library; its resources must be registered by hand.
static void InitAppResources()
{
    Q_INIT_RESOURCE(Quodra);
}

const QString RegistryKeyPath = QStringLiteral("Software\\VORBIX software\\VORBIX Quodra 2020");
const QString MainFormCaption = QStringLiteral("VORBIX Quodra 2020");

namespace {

const QString OptionsSection = QStringLiteral("MainForm");

// The options, in the order applying them at start runs: the action, its name in
// the settings, its designed default, and what applying it does (none: the option
// only acts when the user changes it). Loading, saving and applying walk this table.
struct TOptionRow
{
    QAction *TMainFormUi::*Action;
    const char *SettingsName;
    bool Default;
    void (TMainForm::*Apply)();
};
const TOptionRow kOptions[] = {
    {&TMainFormUi::actNastaveniPlusNaZacatek, "actNastaveniPlusNaZacatek", false,
     &TMainForm::actNastaveniPlusNaZacatekExecute},
    {&TMainFormUi::actNastaveniOdstranovatKomentare, "actNastaveniOdstranovatKomentare", false,
     &TMainForm::actNastaveniOdstranovatKomentareExecute},
    {&TMainFormUi::actNastaveniAutomatickaTransformace, "actNastaveniAutomatickaTransformace", true,
     &TMainForm::actNastaveniAutomatickaTransformaceExecute},
    {&TMainFormUi::actNastaveniRozpoznavatSQL, "actNastaveniRozpoznavatSQL", true,
     &TMainForm::actNastaveniRozpoznavatSQLExecute},
    {&TMainFormUi::actNastaveniChytreCteni, "actNastaveniChytreCteni", false,
     &TMainForm::actNastaveniChytreCteniExecute},
    {&TMainFormUi::actNastaveniZalamovatRadky, "actNastaveniZalamovatRadky", false,
     &TMainForm::actNastaveniZalamovatRadkyExecute},
    {&TMainFormUi::actNastaveniVzdyNahore, "actNastaveniVzdyNahore", false,
     &TMainForm::actNastaveniVzdyNahoreExecute},
    {&TMainFormUi::actNastaveniSpoustetPoPrihlaseni, "actNastaveniSpoustetPoPrihlaseni", false, nullptr},
    {&TMainFormUi::actNastaveniAnglicky, "actNastaveniAnglicky", false, nullptr},
};
constexpr int ShowNormal = 5;

#ifdef _WIN32
const QString EditorLineBreak = QStringLiteral("\r\n");
#else
const QString EditorLineBreak = QStringLiteral("\n");
#endif

const QString TextNone =
    QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠");
const QString TextSql = QStringLiteral("Ve schránce je [b]SQL[/b]");
const QString TextDelphi = QStringLiteral("Ve schránce je [b]Delphi[/b]");
const QString TextCSharp = QStringLiteral("Ve schránce je [b]C#[/b]");
const QString TextNoText = QStringLiteral("(Schránka neobsahuje žádný text)");
const QString TextConverting = QStringLiteral("Převádím…");
// Appended to the verdict once a run, when the classic reading would spoil the code.
const QString TextSmartReadingDelphi =
    QStringLiteral("– vypadá to na kód Delphi, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]");
const QString TextSmartReadingCSharp =
    QStringLiteral("– vypadá to na kód C#, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]");

QString KindCaption(TSmerKonverze aKind)
{
    switch (aKind) {
    case skSQL2Language:
        return TextSql;
    case skDelphi2SQL:
        return TextDelphi;
    case skCSharp2SQL:
        return TextCSharp;
    default:
        return TextNone;
    }
}

QIcon Icon(const QString &aName)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(aName));
}

// The skin: light surfaces, a purple accent on the ribbon and the tabs.
const char *const StyleSheet = R"(
#MainRibbon { background: #f7f5fa; border-bottom: 1px solid #d9d2e3; }
#RibbonHeader { background: #6b2fa0; }
#RibbonApplicationButton { background: #4f1f7a; color: white; border: none; padding: 5px 16px; font-weight: bold; }
#RibbonApplicationButton:hover { background: #8a4cc2; }
#RibbonApplicationButton::menu-indicator { image: none; width: 0; }
#RibbonTabs::tab { background: transparent; color: #efe6f8; padding: 5px 16px; border: none; }
#RibbonTabs::tab:selected { background: #f7f5fa; color: #4f1f7a; }
#RibbonTabs::tab:hover:!selected { background: #8a4cc2; }
#RibbonGroup { border-right: 1px solid #ddd5e8; }
#RibbonDropDown { background: #f7f5fa; border: 1px solid #a67dcc; }
#RibbonGroupCaption { color: #6f6580; padding: 1px 0 3px 0; }
#RibbonSeparator { color: #ddd5e8; }
QToolButton[ribbonLarge="true"] { border: 1px solid transparent; border-radius: 3px; padding: 2px 2px; color: #262130; }
QToolButton[ribbonLarge="true"]:hover { background: #ebe0f5; border-color: #c9b1e0; }
QToolButton[ribbonLarge="true"]:pressed, QToolButton[ribbonLarge="true"]:checked { background: #dcc6ef; border-color: #a67dcc; }
QToolButton[ribbonLarge="true"]:disabled { color: #a9a3b2; }
QToolButton[ribbonLarge="true"]::menu-indicator { subcontrol-position: bottom center; bottom: -2px; }
#GBInfo { background: rgb(0, 132, 224); }
#LabInfo { color: white; background: transparent; }
#LanguagePageControl::pane { border: none; border-top: 2px solid #6b2fa0; }
#LanguagePageControl QTabBar::tab { padding: 4px 14px; background: #ece7f2; color: #3b3346; border: none; margin-right: 1px; }
#LanguagePageControl QTabBar::tab:selected { background: #6b2fa0; color: white; }
#StatusBar { background: #6b2fa0; color: white; }
#StatusBar QLabel { color: white; padding-left: 6px; }
#SplitterBottom::handle { background: #ece7f2; }
)";

// A data file beside the executable, else in the installed data folder relative to it.
QString DataFile(const QString &aFolder, const QString &aName)
{
    return QString::fromStdString(Tamo::FindDataFile(aFolder.toStdString(), aName.toStdString()));
}

} // namespace

TMainForm::TMainForm(TMainFormSetup aSetup, QWidget *aParent)
    : QMainWindow(aParent), FSetup(std::move(aSetup))
{
    if (!FSetup.OpenRegistry)
        FSetup.OpenRegistry = [](const QString &aKeyPath) {
            return std::make_unique<Tamo::SettingsStore>(aKeyPath);
        };
    if (!FSetup.Sleep)
        FSetup.Sleep = [](int aMilliseconds) {
            QThread::msleep(static_cast<unsigned long>(aMilliseconds));
        };
    if (!FSetup.CreateAppUpdate)
        FSetup.CreateAppUpdate = DefaultAppUpdateFactory();
    if (FSetup.ExePath.isEmpty())
        FSetup.ExePath = QString::fromUtf8(Tamo::ExecutablePath());
    if (FSetup.AppFolder.isEmpty())
        FSetup.AppFolder = QString::fromUtf8(Tamo::ExecutableFolder());
    if (FSetup.Clipboard) {
        FClipboard = FSetup.Clipboard;
    } else {
        FOwnClipboard = std::make_unique<QtClipboardSource>();
        FClipboard = FOwnClipboard.get();
    }
    FEngineReader = std::make_unique<EngineClipboardReader>(*FClipboard);
    FConversion = new TConversionController(*FClipboard, *FEngineReader, FSetup.Sleep, EditorLineBreak, this);
    connect(FConversion, &TConversionController::TextAvailable, this,
            &TMainForm::SetTransformCommandsEnabled);
    connect(FConversion, &TConversionController::NoText, this,
            [this] { ui->LabInfo->SetCaption(TextNoText); });
    connect(FConversion, &TConversionController::Classified, this,
            [this](TSmerKonverze aKind, const std::u16string &aText) {
                ui->LabInfo->SetCaption(KindCaption(aKind));
                SuggestSmartReading(aText, aKind);
            });
    connect(FConversion, &TConversionController::Converted, this, &TMainForm::ShowConversion);
    // A large text converts in the background: the strip says so until its result arrives.
    connect(FConversion, &TConversionController::Busy, this,
            [this, before = QString()](bool aRunning) mutable {
                if (aRunning) {
                    before = ui->LabInfo->Caption();
                    ui->LabInfo->SetCaption(TextConverting);
                } else if (ui->LabInfo->Caption() == TextConverting) {
                    ui->LabInfo->SetCaption(before);
                }
            });
    FConversion->SetCodeStyleSource([this] {
        return TCodeStyles{SelectedCodeStyle(ui->cbStylDelphi), SelectedCodeStyle(ui->cbStylCSharp)};
    });

    InitAppResources();
    ui = std::make_unique<TMainFormUi>();
    setObjectName(QStringLiteral("MainForm"));
    BuildActions();
    BuildDesktopOptions();
    BuildSmartReadingOption();
    PrepareOptions();
    BuildLayout();
    BuildCodeStyleChoices();
    BuildRibbon();
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

QAction *TMainForm::MakeAction(const char *aName, const QString &aCaption, const QString &aHint,
                               const QString &aIcon)
{
    auto *action = new QAction(Icon(aIcon), aCaption, this);
    action->setObjectName(QString::fromLatin1(aName));
    // The hint is the tooltip only: the status bar keeps showing the version.
    if (!aHint.isEmpty())
        action->setToolTip(aHint);
    addAction(action); // shortcuts work wherever the focus is in the window
    return action;
}

void TMainForm::BuildActions()
{
    ui->actChytraKonverze =
        MakeAction("actChytraKonverze", QStringLiteral("Chytrá transformace"),
                   QStringLiteral("Vezme text ze schránky a automaticky provede vhodnou transformaci"),
                   QStringLiteral("smart"));
    ui->actChytraKonverze->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ui->actTransformaceSQL2DelphiCSharp =
        MakeAction("actTransformaceSQL2DelphiCSharp", QStringLiteral("SQL >> Delphi/C#"), {},
                   QStringLiteral("sql2code"));
    ui->actTransformaceDelphi2SQL = MakeAction("actTransformaceDelphi2SQL", QStringLiteral("Delphi >> SQL"),
                                               {}, QStringLiteral("delphi2sql"));
    ui->actTransformaceCSharp2SQL = MakeAction("actTransformaceCSharp2SQL", QStringLiteral("C# >> SQL"), {},
                                               QStringLiteral("csharp2sql"));

    ui->actNastaveniAutomatickaTransformace = MakeAction(
        "actNastaveniAutomatickaTransformace", QStringLiteral("Provádět automaticky"),
        QStringLiteral("Kdykoli je ve schránce text, tak ho aplikace pokusí korektně transformovat"),
        QStringLiteral("auto"));
    ui->actNastaveniRozpoznavatSQL =
        MakeAction("actNastaveniRozpoznavatSQL", QStringLiteral("Rozpoznávat SQL"),
                   QStringLiteral("Pokud nebude rozpoznáno SQL, transformace nebude provedena"),
                   QStringLiteral("recognize"));
    ui->actNastaveniOdstranovatKomentare =
        MakeAction("actNastaveniOdstranovatKomentare", QStringLiteral("Odstraňovat komentáře"),
                   QStringLiteral("Při práci s SQL odstraní komentáře"), QStringLiteral("nocomments"));
    ui->actNastaveniPlusNaZacatek =
        MakeAction("actNastaveniPlusNaZacatek", QStringLiteral("Plus na začátek"),
                   QStringLiteral("Při generování kódu dává \"plus\" na začátek místo na konec řádky"),
                   QStringLiteral("plus"));
    ui->actNastaveniZalamovatRadky =
        MakeAction("actNastaveniZalamovatRadky", QStringLiteral("Zalamovat řádky"),
                   QStringLiteral("Zda se ve všech editorech zalamují řádky"), QStringLiteral("wrap"));
    ui->actNastaveniVzdyNahore =
        MakeAction("actNastaveniVzdyNahore", QStringLiteral("Vždy nahoře"),
                   QStringLiteral("Okno aplikace je vždy nad ostatními"), QStringLiteral("ontop"));

    ui->actPodporaNaWebu =
        MakeAction("actPodporaNaWebu", QStringLiteral("Podpora na webu"),
                   QStringLiteral("Odkazuje na stránky autora s dalšími informacemi o této aplikaci"),
                   QStringLiteral("web"));
    ui->actFacebook = MakeAction("actFacebook", QStringLiteral("Facebook"),
                                 QStringLiteral("Odkazuje na Facebook autora"), QStringLiteral("social"));
    ui->actPodporaVyvoje = MakeAction("actPodporaVyvoje", QStringLiteral("Podpořit další vývoj"),
                                      QStringLiteral("Umožní podpořit další vývoj příspěvkem přes PayPal"),
                                      QStringLiteral("donate"));
    ui->actAktualizaceAplikace =
        MakeAction("actAktualizaceAplikace", QStringLiteral("Aktualizace aplikace"),
                   QStringLiteral("Ověří, zda je na internetu nová verze a nabídne její stažení/instalaci"),
                   QStringLiteral("update"));
    ui->actHistorieZmen =
        MakeAction("actHistorieZmen", QStringLiteral("Historie změn"),
                   QStringLiteral("Zobrazí soubor s historií změn"), QStringLiteral("history"));
    ui->actOAplikaci = MakeAction("actOAplikaci", QStringLiteral("O aplikaci"),
                                  QStringLiteral("Zobrazí dialog o aplikaci"), QStringLiteral("about"));
    ui->actOAplikaci->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F1));
    ui->actUkoncitAplikaci =
        MakeAction("actUkoncitAplikaci", QStringLiteral("Ukončit aplikaci"), {}, QStringLiteral("exit"));

    const auto bind = [this](QAction *aAction, void (TMainForm::*aHandler)()) {
        connect(aAction, &QAction::triggered, this, [this, aHandler] { (this->*aHandler)(); });
    };
    bind(ui->actChytraKonverze, &TMainForm::actChytraKonverzeExecute);
    bind(ui->actTransformaceSQL2DelphiCSharp, &TMainForm::actTransformaceSQL2DelphiCSharpExecute);
    bind(ui->actTransformaceDelphi2SQL, &TMainForm::actTransformaceDelphi2SQLExecute);
    bind(ui->actTransformaceCSharp2SQL, &TMainForm::actTransformaceCSharp2SQLExecute);
    bind(ui->actNastaveniAutomatickaTransformace, &TMainForm::actNastaveniAutomatickaTransformaceExecute);
    bind(ui->actNastaveniRozpoznavatSQL, &TMainForm::actNastaveniRozpoznavatSQLExecute);
    bind(ui->actNastaveniOdstranovatKomentare, &TMainForm::actNastaveniOdstranovatKomentareExecute);
    bind(ui->actNastaveniPlusNaZacatek, &TMainForm::actNastaveniPlusNaZacatekExecute);
    bind(ui->actNastaveniZalamovatRadky, &TMainForm::actNastaveniZalamovatRadkyExecute);
    bind(ui->actNastaveniVzdyNahore, &TMainForm::actNastaveniVzdyNahoreExecute);
    bind(ui->actPodporaNaWebu, &TMainForm::actPodporaNaWebuExecute);
    bind(ui->actFacebook, &TMainForm::actFacebookExecute);
    bind(ui->actPodporaVyvoje, &TMainForm::actPodporaVyvojeExecute);
    bind(ui->actAktualizaceAplikace, &TMainForm::actAktualizaceAplikaceExecute);
    bind(ui->actHistorieZmen, &TMainForm::actHistorieZmenExecute);
    bind(ui->actOAplikaci, &TMainForm::actOAplikaciExecute);
    bind(ui->actUkoncitAplikaci, &TMainForm::actUkoncitAplikaciExecute);
}

void TMainForm::BuildDesktopOptions()
{
    ui->actNastaveniSpoustetPoPrihlaseni = MakeAction(
        "actNastaveniSpoustetPoPrihlaseni", QStringLiteral("Spouštět po přihlášení"),
        QStringLiteral("Spustí aplikaci automaticky po přihlášení uživatele"), QStringLiteral("autostart"));
    ui->actNastaveniAnglicky =
        MakeAction("actNastaveniAnglicky", QStringLiteral("English"),
                   QStringLiteral("Po příštím spuštění bude aplikace anglicky (English from the next start)"),
                   QStringLiteral("language"));
    connect(ui->actNastaveniSpoustetPoPrihlaseni, &QAction::triggered, this,
            &TMainForm::actNastaveniSpoustetPoPrihlaseniExecute);
    connect(ui->actNastaveniAnglicky, &QAction::triggered, this, &TMainForm::actNastaveniAnglickyExecute);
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

void TMainForm::BuildSmartReadingOption()
{
    ui->actNastaveniChytreCteni = MakeAction(
        "actNastaveniChytreCteni", QStringLiteral("Chytré čtení kódu"),
        QStringLiteral("Čte skutečný kód Delphi a C# (SQL.Add, QuotedStr, @\"…\", $\"…\", StringBuilder…) "
                       "a vrací SQL, které sestavuje; vložené hodnoty se stanou parametry"),
        QStringLiteral("smartread"));
    connect(ui->actNastaveniChytreCteni, &QAction::triggered, this,
            &TMainForm::actNastaveniChytreCteniExecute);
}

void TMainForm::actNastaveniChytreCteniExecute()
{
    if (FSqlEngine)
        FSqlEngine->SetChytreCteni(ui->actNastaveniChytreCteni->isChecked());
}

void TMainForm::SuggestSmartReading(const std::u16string &aText, TSmerKonverze aKind)
{
    if (FSmartReadingSuggested || ui->actNastaveniChytreCteni->isChecked())
        return;
    const std::optional<QuodraEngine::CodeLanguage> language = CodeTheClassicReadingSpoils(aText, aKind);
    if (!language)
        return;
    FSmartReadingSuggested = true;
    const QString hint =
        *language == QuodraEngine::CodeLanguage::Delphi ? TextSmartReadingDelphi : TextSmartReadingCSharp;
    ui->LabInfo->SetCaption(UiLanguage::Tr(KindCaption(aKind)) + QLatin1Char(' ') + UiLanguage::Tr(hint));
}

void TMainForm::BuildCodeStyleChoices()
{
    // A row above each code editor: a caption and the style of that language's code.
    const auto addChoice = [this](QsciScintilla *aEditor, TProgramovaciJazyk aLanguage, const char *aName) {
        QWidget *sheet = aEditor->parentWidget();
        auto *row = new QWidget(sheet);
        row->setObjectName(QString::fromLatin1(aName) + QStringLiteral("Panel"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(6, 3, 6, 3);
        auto *caption = new QLabel(QStringLiteral("Styl kódu:"), row);
        QComboBox *box = CreateCodeStyleBox(aLanguage, row);
        box->setObjectName(QString::fromLatin1(aName));
        caption->setBuddy(box);
        line->addWidget(caption);
        line->addWidget(box);
        line->addStretch(1);
        static_cast<QVBoxLayout *>(sheet->layout())->insertWidget(0, row);
        connect(box, &QComboBox::currentIndexChanged, this, &TMainForm::CodeStyleChanged);
        return box;
    };
    ui->cbStylDelphi = addChoice(ui->EditorDelphi, plPascal, "cbStylDelphi");
    ui->cbStylCSharp = addChoice(ui->EditorCSharp, plCSharp, "cbStylCSharp");
}

void TMainForm::CodeStyleChanged()
{
    // The last SQL is rendered again; the clipboard is not read.
    FConversion->Restyle();
}

void TMainForm::BuildLayout()
{
    setFont(UiFontOr(QStringLiteral("Segoe UI"), 9));
    setWindowIcon(Icon(QStringLiteral("app")));
    setStyleSheet(QString::fromUtf8(StyleSheet));

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *info = new QWidget(body);
    info->setObjectName(QStringLiteral("GBInfo"));
    info->setAttribute(Qt::WA_StyledBackground);
    info->setFixedHeight(40);
    auto *image = new QLabel(info);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(Icon(QStringLiteral("infostrip")).pixmap(24, 24));
    image->setGeometry(11, 9, 24, 24);
    ui->LabInfo = new TInfoLabel(info);
    ui->LabInfo->setObjectName(QStringLiteral("LabInfo"));
    ui->LabInfo->setFont(UiFontOr(QStringLiteral("Segoe UI"), 11));
    ui->LabInfo->move(46, 9);
    ui->LabInfo->SetCaption(QStringLiteral("---"));
    ui->LabInfo->setMinimumWidth(880);
    ui->LabInfo->setFixedHeight(24);
    column->addWidget(info);

    ui->SplitterBottom = new Tamo::CxSplitter(Tamo::salBottom, body);
    ui->SplitterBottom->setObjectName(QStringLiteral("SplitterBottom"));
    ui->SplitterBottom->setOrientation(Qt::Vertical);
    ui->SplitterBottom->setHandleWidth(10);
    ui->SplitterBottom->setChildrenCollapsible(true);
    ui->EditorSQL = CreateSqlEditor(ui->SplitterBottom);
    ui->LanguagePageControl = new QTabWidget(ui->SplitterBottom);
    ui->LanguagePageControl->setObjectName(QStringLiteral("LanguagePageControl"));
    ui->LanguagePageControl->setDocumentMode(true);
    auto *sheet1 = new QWidget;
    sheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *sheet2 = new QWidget;
    sheet2->setObjectName(QStringLiteral("cxTabSheet2"));
    for (QWidget *sheet : {sheet1, sheet2}) {
        auto *fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    ui->EditorDelphi = CreateDelphiEditor(sheet1);
    sheet1->layout()->addWidget(ui->EditorDelphi);
    ui->EditorCSharp = CreateCSharpEditor(sheet2);
    sheet2->layout()->addWidget(ui->EditorCSharp);
    ui->LanguagePageControl->addTab(sheet1, Icon(QStringLiteral("delphi")), QStringLiteral("Delphi/Pascal"));
    ui->LanguagePageControl->addTab(sheet2, Icon(QStringLiteral("csharp")),
                                    QStringLiteral("Visual Studio/C#"));
    ui->LanguagePageControl->setCurrentIndex(0);
    ui->SplitterBottom->addWidget(ui->EditorSQL);
    ui->SplitterBottom->addWidget(ui->LanguagePageControl);
    ui->SplitterBottom->setStretchFactor(0, 1);
    ui->SplitterBottom->setStretchFactor(1, 0);
    ui->SplitterBottom->setSizes({629 - 124 - 40 - 23 - 10 - 206, 206});
    column->addWidget(ui->SplitterBottom, 1);
    setCentralWidget(body);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(23);
    ui->StatusBarPanel0 = new QLabel(bar);
    ui->StatusBarPanel0->setObjectName(QStringLiteral("StatusBarPanel0"));
    ui->StatusBarPanel0->setFixedWidth(100);
    ui->StatusBarPanel0->installEventFilter(this);
    bar->addWidget(ui->StatusBarPanel0);

    FUpdateScheduler = new TUpdateScheduler(this);
    connect(FUpdateScheduler->Timer(), &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(FUpdateScheduler, &TUpdateScheduler::InstallDue, this, [this] {
        if (FAppUpdate)
            FAppUpdate->InstallWhenOlderThan(7); // counted off the GUI thread
    });

    // The design size of the client area.
    resize(952, 629);
}

void TMainForm::BuildRibbon()
{
    FRibbon = new TRibbon(this);
    setMenuWidget(FRibbon);
    FRibbon->ApplicationMenu()->addAction(ui->actOAplikaci);
    FRibbon->ApplicationMenu()->addSeparator();
    FRibbon->ApplicationMenu()->addAction(ui->actUkoncitAplikaci);

    const int home = FRibbon->AddTab(QStringLiteral("Domů"));
    const int help = FRibbon->AddTab(QStringLiteral("Nápověda"));

    TRibbonGroup *main = FRibbon->AddGroup(home, QStringLiteral("Hlavní"));
    main->AddLargeButton(ui->actChytraKonverze);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("BarSubItemTransformaceMenu"));
    menu->addAction(ui->actTransformaceSQL2DelphiCSharp);
    menu->addSeparator();
    menu->addAction(ui->actTransformaceDelphi2SQL);
    menu->addAction(ui->actTransformaceCSharp2SQL);
    ui->BarSubItemTransformace =
        main->AddLargeSubItem(QStringLiteral("Transformace"), Icon(QStringLiteral("transform")), menu);
    ui->BarSubItemTransformace->setObjectName(QStringLiteral("BarSubItemTransformace"));
    ui->BarSubItemTransformace->setEnabled(false); // as designed; the watcher and the option enable it
    main->AddSeparator();
    main->AddLargeButton(ui->actNastaveniAutomatickaTransformace);
    main->AddLargeButton(ui->actNastaveniRozpoznavatSQL);

    TRibbonGroup *parameters = FRibbon->AddGroup(home, QStringLiteral("Parametry"));
    parameters->AddLargeButton(ui->actNastaveniOdstranovatKomentare);
    parameters->AddLargeButton(ui->actNastaveniPlusNaZacatek);
    parameters->AddLargeButton(ui->actNastaveniChytreCteni);

    TRibbonGroup *settings = FRibbon->AddGroup(home, QStringLiteral("Nastavení"));
    settings->AddLargeButton(ui->actNastaveniZalamovatRadky);
    settings->AddLargeButton(ui->actNastaveniVzdyNahore);
    settings->AddLargeButton(ui->actNastaveniSpoustetPoPrihlaseni);
    settings->AddLargeButton(ui->actNastaveniAnglicky);

    TRibbonGroup *helpGroup = FRibbon->AddGroup(help, QStringLiteral("Nápověda"));
    helpGroup->AddLargeButton(ui->actPodporaNaWebu);
    helpGroup->AddLargeButton(ui->actFacebook);

    TRibbonGroup *application = FRibbon->AddGroup(help, QStringLiteral("Aplikace"));
    application->AddLargeButton(ui->actAktualizaceAplikace);
    application->AddLargeButton(ui->actHistorieZmen);
    application->AddLargeButton(ui->actPodporaVyvoje);
    application->AddSeparator();
    application->AddLargeButton(ui->actOAplikaci);

    FRibbon->SetActiveTab(home);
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
    LoadOptionStates();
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
        FConversion->SetEngine(FSqlEngine.get(), keywordFile.toStdString());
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
        SaveOptionStates();
    FRegistrySettings.reset();
}

void TMainForm::ShowVersionInfo()
{
    ui->StatusBarPanel0->setText(QStringLiteral("Verze: ") + Tamo::FileVersionText(FSetup.ExePath, true));
    const QString plain = Tamo::FileVersionText(FSetup.ExePath, false);
    ui->StatusBarPanel0->setFixedWidth(Tamo::IsBetaVersion(plain.toStdU16String()) ? 180 : 100);
}

void TMainForm::PrepareOptions()
{
    for (const TOptionRow &option : kOptions) {
        QAction *action = ui.get()->*option.Action;
        action->setCheckable(true);
        action->setChecked(option.Default); // the saved states replace it in FormCreate
    }
}

void TMainForm::LoadOptionStates()
{
    for (const TOptionRow &option : kOptions) {
        QAction *action = ui.get()->*option.Action;
        action->setChecked(FRegistrySettings->ReadBool(
            OptionsSection, QString::fromLatin1(option.SettingsName), action->isChecked()));
    }
    for (QComboBox *style : {ui->cbStylDelphi, ui->cbStylCSharp})
        SelectCodeStyle(style, FRegistrySettings->ReadString(OptionsSection, style->objectName(),
                                                             style->currentData().toString()));
}

void TMainForm::SaveOptionStates()
{
    FRegistrySettings->EraseSection(OptionsSection);
    for (const TOptionRow &option : kOptions)
        FRegistrySettings->WriteBool(OptionsSection, QString::fromLatin1(option.SettingsName),
                                     (ui.get()->*option.Action)->isChecked());
    for (QComboBox *style : {ui->cbStylDelphi, ui->cbStylCSharp})
        FRegistrySettings->WriteString(OptionsSection, style->objectName(), style->currentData().toString());
    FRegistrySettings->Flush();
}

void TMainForm::DisableEngineCommands()
{
    for (QAction *action : {ui->actChytraKonverze, ui->actTransformaceSQL2DelphiCSharp,
                            ui->actTransformaceDelphi2SQL, ui->actTransformaceCSharp2SQL,
                            ui->actNastaveniAutomatickaTransformace, ui->actNastaveniRozpoznavatSQL,
                            ui->actNastaveniOdstranovatKomentare, ui->actNastaveniPlusNaZacatek})
        action->setEnabled(false);
    ui->actNastaveniChytreCteni->setEnabled(false);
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
    switch (aResult.Kind) {
    case skSQL2Language:
        if (!aResult.Restyled)
            ui->EditorSQL->setText(aResult.Source);
        ui->EditorDelphi->setText(aResult.Delphi);
        ui->EditorCSharp->setText(aResult.CSharp);
        ui->EditorDelphi->selectAll(true);
        ui->EditorCSharp->selectAll(true);
        if (!aResult.Restyled)
            (ui->LanguagePageControl->currentIndex() == 0 ? ui->EditorDelphi : ui->EditorCSharp)->setFocus();
        break;
    case skDelphi2SQL:
        ui->LanguagePageControl->setCurrentIndex(0);
        ui->EditorDelphi->setText(aResult.Source);
        ui->EditorSQL->setText(aResult.Sql);
        ui->EditorSQL->selectAll(true);
        ui->EditorSQL->setFocus();
        break;
    case skCSharp2SQL:
        ui->LanguagePageControl->setCurrentIndex(1);
        ui->EditorCSharp->setText(aResult.Source);
        ui->EditorSQL->setText(aResult.Sql);
        ui->EditorSQL->selectAll(true);
        ui->EditorSQL->setFocus();
        break;
    default:
        ui->EditorSQL->clear();
        ui->EditorDelphi->clear();
        ui->EditorCSharp->clear();
        break;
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

void TMainForm::actNastaveniZalamovatRadkyExecute()
{
    ui->EditorSQL->setWrapMode(ui->actNastaveniZalamovatRadky->isChecked() ? QsciScintilla::WrapWord
                                                                           : QsciScintilla::WrapNone);
    ui->EditorDelphi->setWrapMode(ui->EditorSQL->wrapMode());
    ui->EditorCSharp->setWrapMode(ui->EditorSQL->wrapMode());
}

void TMainForm::actNastaveniVzdyNahoreExecute()
{
    SetStayOnTop(ui->actNastaveniVzdyNahore->isChecked());
}

bool TMainForm::IsStayOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TMainForm::SetStayOnTop(bool aOnTop)
{
    if (IsStayOnTop() == aOnTop)
        return;
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, aOnTop);
    if (QWindow *window = windowHandle()) {
        // A native window takes the new flag in place; setWindowFlags would hide it.
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void TMainForm::ApplyOptions()
{
    for (const TOptionRow &option : kOptions)
        if (option.Apply)
            (this->*option.Apply)();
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
