/*
 * Finishes the designed main window in code. FinishMainFormUi sets the fonts, lays out the
 * information strip, prepares the three editors and the two code style lists, sizes the bottom
 * splitter and adds the status bar's panel, then builds the ribbon and the history dock. The
 * helpers in the anonymous namespace store every widget they create back into the TMainFormUi
 * struct, so the handlers and the option code can reach it later by member or by object name.
 */
#include "MainFormBuilder.h"

#include "CodeStyleChoice.h"
#include "Editors.h"
#include "MainFormUi.h"
#include "Ribbon.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

QIcon Icon(const QString &aName)
{
    // Builds a resource path from a bare name, so "transform" becomes ":/icons/transform.svg".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(aName));
}

// The last conversions beside the editors, hidden until the option shows it.
void BuildHistoryPanel(QMainWindow *aForm, TMainFormUi &aUi)
{
    // Parented to the form, so the dock is deleted with the window.
    aUi.DockHistorie = new QDockWidget(QStringLiteral("Historie převodů"), aForm);
    aUi.DockHistorie->setObjectName(QStringLiteral("DockHistorie"));
    // Shown and hidden by its option alone, so that the option always tells the truth.
    aUi.DockHistorie->setFeatures(QDockWidget::DockWidgetMovable);
    auto *panel = new QWidget(aUi.DockHistorie);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    // The list gets its own object name so that code looking widgets up by name can find it, like
    // the other widgets built here.
    aUi.ListHistorie = new QListWidget(panel);
    aUi.ListHistorie->setObjectName(QStringLiteral("ListHistorie"));
    aUi.ListHistorie->setFont(FixedFontOr(QStringLiteral("Consolas"), 9));
    column->addWidget(aUi.ListHistorie, 1);
    // setDefaultAction makes the button take the action's text, icon and enabled state and trigger
    // it, so clearing goes through actVymazatHistoriiExecute like any other command.
    auto *clear = new QToolButton(panel);
    clear->setObjectName(QStringLiteral("btnVymazatHistorii"));
    clear->setDefaultAction(aUi.actVymazatHistorii);
    column->addWidget(clear, 0, Qt::AlignRight);
    aUi.DockHistorie->setWidget(panel);
    // The dock is docked before it is hidden. It becomes visible only through actHistorieExecute,
    // which also runs when the saved options are applied at start.
    aForm->addDockWidget(Qt::RightDockWidgetArea, aUi.DockHistorie);
    aUi.DockHistorie->hide();
}

void BuildRibbon(QMainWindow *aForm, TMainFormUi &aUi)
{
    // setMenuWidget places the ribbon where a menu bar would sit, above the central widget.
    auto *ribbon = new TRibbon(aForm);
    aUi.MainRibbon = ribbon;
    aForm->setMenuWidget(ribbon);
    // The application menu holds About and End, with a separator between them.
    ribbon->ApplicationMenu()->addAction(aUi.actOAplikaci);
    ribbon->ApplicationMenu()->addSeparator();
    ribbon->ApplicationMenu()->addAction(aUi.actUkoncitAplikaci);

    // Alt with the underlined letter chooses a tab.
    const int home = ribbon->AddTab(QStringLiteral("&Domů"));
    const int help = ribbon->AddTab(QStringLiteral("&Nápověda"));

    // Groups are attached by the tab index that AddTab returned, so home and help must be created
    // before any group.
    TRibbonGroup *main = ribbon->AddGroup(home, QStringLiteral("Hlavní"));
    main->AddLargeButton(aUi.actChytraKonverze);
    // The submenu is parented to the form so it lives as long as the window; its object name lets
    // it be looked up like the designed widgets.
    auto *menu = new QMenu(aForm);
    menu->setObjectName(QStringLiteral("BarSubItemTransformaceMenu"));
    menu->addAction(aUi.actTransformaceSQL2DelphiCSharp);
    menu->addSeparator();
    menu->addAction(aUi.actTransformaceDelphi2SQL);
    menu->addAction(aUi.actTransformaceCSharp2SQL);
    // The returned button is kept in aUi because it is not an action: SetTransformCommandsEnabled,
    // DisableEngineCommands and the automatic transformation handler switch it on and off
    // directly.
    aUi.BarSubItemTransformace =
        main->AddLargeSubItem(QStringLiteral("Transformace"), Icon(QStringLiteral("transform")), menu);
    aUi.BarSubItemTransformace->setObjectName(QStringLiteral("BarSubItemTransformace"));
    aUi.BarSubItemTransformace->setEnabled(false); // as designed; the watcher and the option enable it
    main->AddSeparator();
    main->AddLargeButton(aUi.actNastaveniAutomatickaTransformace);
    main->AddLargeButton(aUi.actNastaveniRozpoznavatSQL);

    TRibbonGroup *parameters = ribbon->AddGroup(home, QStringLiteral("Parametry"));
    parameters->AddLargeButton(aUi.actNastaveniOdstranovatKomentare);
    parameters->AddLargeButton(aUi.actNastaveniPlusNaZacatek);
    parameters->AddLargeButton(aUi.actNastaveniChytreCteni);

    TRibbonGroup *settings = ribbon->AddGroup(home, QStringLiteral("Nastavení"));
    settings->AddLargeButton(aUi.actNastaveniZalamovatRadky);
    settings->AddLargeButton(aUi.actNastaveniVzdyNahore);
    settings->AddLargeButton(aUi.actNastaveniSpoustetPoPrihlaseni);
    settings->AddLargeButton(aUi.actNastaveniOznamovaciOblast);
    settings->AddLargeButton(aUi.actNastaveniAnglicky);

    TRibbonGroup *history = ribbon->AddGroup(home, QStringLiteral("Historie"));
    history->AddLargeButton(aUi.actHistorie);

    TRibbonGroup *helpGroup = ribbon->AddGroup(help, QStringLiteral("Nápověda"));
    helpGroup->AddLargeButton(aUi.actPodporaNaWebu);
    helpGroup->AddLargeButton(aUi.actFacebook);

    TRibbonGroup *application = ribbon->AddGroup(help, QStringLiteral("Aplikace"));
    application->AddLargeButton(aUi.actAktualizaceAplikace);
    application->AddLargeButton(aUi.actHistorieZmen);
    application->AddLargeButton(aUi.actPodporaVyvoje);
    application->AddSeparator();
    application->AddLargeButton(aUi.actOAplikaci);

    // Makes the home tab the active one explicitly, rather than leaving it to whatever state
    // AddTab left behind.
    ribbon->SetActiveTab(home);
}

} // namespace

void FinishMainFormUi(QMainWindow *aForm, TMainFormUi &aUi)
{
    aForm->setFont(UiFontOr(QStringLiteral("Segoe UI"), 9));

    // The pixmap is drawn at 24 by 24 to match the fixed size the icon gets in the strip layout.
    aUi.Image1->setPixmap(Icon(QStringLiteral("infostrip")).pixmap(24, 24));
    aUi.LabInfo->setFont(UiFontOr(QStringLiteral("Segoe UI"), 11));
    // A placeholder caption until the first verdict or note replaces it.
    aUi.LabInfo->SetCaption(QStringLiteral("---"));
    // The strip's text takes the strip's width, whatever the window's, and is cut with
    // "…" (whole in its tooltip) where it is wider: the icon at 11, 9 and the text at 46, 9.
    aUi.LabInfo->setMinimumWidth(0);
    // The layout is installed directly on the group box. With a left margin of 11, the 24-pixel
    // icon and a spacing of 11, the text starts at 11 + 24 + 11 = 46.
    auto *strip = new QHBoxLayout(aUi.GBInfo);
    strip->setContentsMargins(11, 9, 11, 7);
    strip->setSpacing(11);
    aUi.Image1->setFixedSize(24, 24);
    strip->addWidget(aUi.Image1);
    // A stretch of 1 gives the label all the width the icon does not use.
    strip->addWidget(aUi.LabInfo, 1);

    SetupSqlEditor(aUi.EditorSQL);
    SetupDelphiEditor(aUi.EditorDelphi);
    SetupCSharpEditor(aUi.EditorCSharp);
    // Each list is filled for its own language; LoadOptions later selects the stored entry by item
    // data.
    FillCodeStyleBox(aUi.cbStylDelphi, plPascal);
    FillCodeStyleBox(aUi.cbStylCSharp, plCSharp);

    // The SQL editor takes what the window gains; the language pages keep their 206.
    aUi.SplitterBottom->setStretchFactor(0, 1);
    aUi.SplitterBottom->setStretchFactor(1, 0);
    // The first size works out to 629 - 124 - 40 - 23 - 10 - 206 = 226 for the SQL editor. After
    // that, the stretch factors above decide which pane takes any change in window size.
    aUi.SplitterBottom->setSizes({629 - 124 - 40 - 23 - 10 - 206, 206});

    aUi.StatusBarPanel0 = new QLabel(aUi.StatusBar);
    aUi.StatusBarPanel0->setObjectName(QStringLiteral("StatusBarPanel0"));
    // The fixed width keeps the panel the same size whatever its text; double-clicking it runs the
    // update command.
    aUi.StatusBarPanel0->setFixedWidth(100);
    aUi.StatusBar->addWidget(aUi.StatusBarPanel0);

    // The ribbon and the dock come last because they only refer to actions that the designed form
    // has already created.
    BuildRibbon(aForm, aUi);
    BuildHistoryPanel(aForm, aUi);
}
