#pragma once

// The main window's actions and widgets, named as the window's designer named
// them; each carries the same object name.

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QsciScintilla;
class TInfoLabel;

namespace Tamo {
class CxSplitter;
} // namespace Tamo

struct TMainFormUi
{
    QAction *actChytraKonverze = nullptr;
    QAction *actTransformaceSQL2DelphiCSharp = nullptr;
    QAction *actTransformaceDelphi2SQL = nullptr;
    QAction *actTransformaceCSharp2SQL = nullptr;
    QAction *actNastaveniAutomatickaTransformace = nullptr;
    QAction *actNastaveniRozpoznavatSQL = nullptr;
    QAction *actNastaveniOdstranovatKomentare = nullptr;
    QAction *actNastaveniPlusNaZacatek = nullptr;
    QAction *actNastaveniZalamovatRadky = nullptr;
    QAction *actNastaveniVzdyNahore = nullptr;
    QAction *actPodporaNaWebu = nullptr;
    QAction *actFacebook = nullptr;
    QAction *actPodporaVyvoje = nullptr;
    QAction *actAktualizaceAplikace = nullptr;
    QAction *actHistorieZmen = nullptr;
    QAction *actOAplikaci = nullptr;
    QAction *actUkoncitAplikaci = nullptr;
    QAction *actNastaveniSpoustetPoPrihlaseni = nullptr;
    QAction *actNastaveniAnglicky = nullptr;
    QAction *actNastaveniChytreCteni = nullptr;

    QToolButton *BarSubItemTransformace = nullptr;
    TInfoLabel *LabInfo = nullptr;
    QsciScintilla *EditorSQL = nullptr;
    QsciScintilla *EditorDelphi = nullptr;
    QsciScintilla *EditorCSharp = nullptr;
    QTabWidget *LanguagePageControl = nullptr;
    Tamo::CxSplitter *SplitterBottom = nullptr;
    QLabel *StatusBarPanel0 = nullptr;
    QComboBox *cbStylDelphi = nullptr;
    QComboBox *cbStylCSharp = nullptr;
};
