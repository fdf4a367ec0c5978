#pragma once

// The main window: settings stores, the engine and the update object, the clipboard
// watcher, the commands and options on the ribbon, the editors and the status bar.

#include "AppUpdateLink.h"
#include "SqlManager.h"

#include <QMainWindow>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;
class QsciScintilla;
class IClipboardSource;
class ClipboardNotifier;
class EngineClipboardReader;
class TAboutForm;
class TInfoLabel;
class TRibbon;
struct TMainFormUi;
class TUpdateScheduler;
class TConversionController;
struct TConversionResult;

namespace Tamo {
class CxSplitter;
class SettingsStore;
} // namespace Tamo

/// The registry key (on Linux: the settings file) of the program, below the current user.
extern const QString RegistryKeyPath;
/// The window's and the application's title.
extern const QString MainFormCaption;

/// What the window takes from outside; every empty member gets the real thing.
struct TMainFormSetup
{
    /// Opens RegistrySettings on the key path; default: the native store.
    std::function<std::unique_ptr<Tamo::SettingsStore>(const QString &aKeyPath)> OpenRegistry;
    /// The clipboard; not owned. Default: the system clipboard.
    IClipboardSource *Clipboard = nullptr;
    /// The clipboard's change notifications; not owned. Default: Qt's clipboard signal.
    ClipboardNotifier *ClipboardChanges = nullptr;
    /// Shown once in the information strip at start (clipboard watched only in the foreground).
    QString ClipboardNote;
    /// Pauses between clipboard read attempts; default: sleeps the GUI thread.
    std::function<void(int aMilliseconds)> Sleep;
    /// Creates AppUpdate; default: the real update object on the descriptor URL.
    AppUpdateFactory CreateAppUpdate;
    /// The folder of SQLkeywords.txt, the ini file and Historie.rtf, ending with a
    /// separator; default: the executable's folder.
    QString AppFolder;
    /// The executable's path the names derive from; default: the running executable.
    QString ExePath;
    /// The language of the toolkit's own texts ("cs" or "en").
    QString Language = QStringLiteral("cs");
    /// The configuration folder holding autostart/; default: the user's ($XDG_CONFIG_HOME).
    QString ConfigHome;
};

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(TMainFormSetup aSetup = {}, QWidget *aParent = nullptr);
    ~TMainForm() override;

    /// The About dialog the program block created; without one a dialog is made on demand.
    void SetAboutForm(TAboutForm *aAboutForm) { FAboutForm = aAboutForm; }
    TAboutForm *AboutForm();

    Tamo::SettingsStore *RegistrySettings() const { return FRegistrySettings.get(); }
    Tamo::SettingsStore *IniSettings() const { return FIniSettings.get(); }
    TSqlManager *SqlEngine() const { return FSqlEngine.get(); }
    IAppUpdate *AppUpdate() const { return FAppUpdate.get(); }
    TRibbon *MainRibbon() const { return FRibbon; }

    /// The clipboard changed (the handler of the clipboard notification).
    void ClipboardChanged();
    /// Shows a conversion result in the editors.
    void ShowResult(TSmerKonverze aKind);
    /// The timer's tick: the first switches to the 12-hour period, later ones install
    /// a release that has been on the web for more than 7 days.
    void Timer1Timer();

    void actChytraKonverzeExecute();
    void actTransformaceSQL2DelphiCSharpExecute();
    void actTransformaceDelphi2SQLExecute();
    void actTransformaceCSharp2SQLExecute();
    void actNastaveniAutomatickaTransformaceExecute();
    void actNastaveniRozpoznavatSQLExecute();
    void actNastaveniOdstranovatKomentareExecute();
    void actNastaveniPlusNaZacatekExecute();
    void actNastaveniZalamovatRadkyExecute();
    void actNastaveniVzdyNahoreExecute();
    void actPodporaNaWebuExecute();
    void actFacebookExecute();
    void actPodporaVyvojeExecute();
    void actAktualizaceAplikaceExecute();
    void actHistorieZmenExecute();
    void actOAplikaciExecute();
    void actUkoncitAplikaciExecute();
    void StatusBarPanels0DblClick();

    void actNastaveniSpoustetPoPrihlaseniExecute();
    void actNastaveniAnglickyExecute();

    // The code-aware reading of real string-building code, and its one-time suggestion.
    void actNastaveniChytreCteniExecute();

    // The style of the code written for each language, chosen beside its editor.
    void CodeStyleChanged();

    /// True when the window is kept above other windows.
    bool IsStayOnTop() const;

protected:
    bool event(QEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void BuildActions();
    void BuildLayout();
    void BuildRibbon();
    void BuildDesktopOptions();
    void BuildSmartReadingOption();
    void SuggestSmartReading(const std::u16string &aText, TSmerKonverze aKind);
    void BuildCodeStyleChoices();
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ShowVersionInfo();
    void ApplyOptions();
    /// Makes the options checkable with their designed defaults.
    void PrepareOptions();
    void LoadOptionStates();
    void SaveOptionStates();
    /// Disables what needs the engine, for a run without one.
    void DisableEngineCommands();
    void SetTransformCommandsEnabled(bool aEnabled);
    /// Puts a conversion's texts into the editors and selects the result.
    void ShowConversion(const TConversionResult &aResult);
    void SetStayOnTop(bool aOnTop);
    QAction *MakeAction(const char *aName, const QString &aCaption, const QString &aHint,
                        const QString &aIcon);

    // The window's actions and widgets under their designer names; tests reach
    // them by object name.
    std::unique_ptr<TMainFormUi> ui;
    TMainFormSetup FSetup;
    std::unique_ptr<IClipboardSource> FOwnClipboard;
    IClipboardSource *FClipboard = nullptr;
    QPointer<ClipboardNotifier> FClipboardChanges;
    bool FClipboardChangedWhileAway = false; // handle this change although the window is active
    std::unique_ptr<EngineClipboardReader> FEngineReader;

    std::unique_ptr<Tamo::SettingsStore> FRegistrySettings;
    std::unique_ptr<Tamo::SettingsStore> FIniSettings;
    std::unique_ptr<IAppUpdate> FAppUpdate;
    std::unique_ptr<TSqlManager> FSqlEngine;
    bool FPropertiesStoreActive = false;

    TRibbon *FRibbon = nullptr;
    TUpdateScheduler *FUpdateScheduler = nullptr;
    TConversionController *FConversion = nullptr;
    TAboutForm *FAboutForm = nullptr;
    std::unique_ptr<TAboutForm> FOwnAboutForm;
    bool FShown = false;
    bool FSmartReadingSuggested = false; // the suggestion is shown once a run
    // The SQL of the last conversion to code, rendered again when a style changes.
};
