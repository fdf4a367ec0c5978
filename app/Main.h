#pragma once

// The main window: settings stores, the engine and the update object, the clipboard
// watcher, and the handlers of the commands and options. Its widgets and actions are
// designed in MainForm.ui; MainFormBuilder adds the ribbon, MainOptions keeps the
// options, ResultView shows the results.

#include "AppUpdateLink.h"
#include "MainFormSetup.h"
#include "engine/SqlManager.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class IClipboardSource;
class TClipboardNotifier;
class TAboutForm;
class TRibbon;
struct TMainFormUi;
class TResultView;
class TUpdateHookup;
class TConversionController;
class TTrayIcon;
class TConversionHistory;
struct TConversionResult;

/// The registry key (on Linux: the settings file) of the program, below the current user.
extern const QString RegistryKeyPath;
/// The window's and the application's title.
extern const QString kMainFormCaption;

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
    TRibbon *MainRibbon() const;

    /// The clipboard changed (the handler of the clipboard notification).
    void ClipboardChanged();
    /// The timer's tick: the first switches to the 12-hour period, later ones install
    /// a release that has been on the web for more than 7 days.
    void Timer1Timer();
    /// True when the window is kept above other windows.
    bool IsStayOnTop() const;

    /// True when the program is to start in the notification area, its window hidden
    /// (started at login, with that option on and a notification area there).
    bool StartsInTray() const;
    /// Runs the first showing's steps without showing the window; the icon stands for it.
    void StartInTray();
    TTrayIcon *TrayIcon() const { return FTray; }
    TConversionHistory *History() const { return FHistory; }

public slots:
    // One handler per action, connected in MainForm.ui.
    void actChytraKonverzeExecute();
    void actTransformaceSQL2DelphiCSharpExecute();
    void actTransformaceDelphi2SQLExecute();
    void actTransformaceCSharp2SQLExecute();
    void actNastaveniAutomatickaTransformaceExecute();
    // An option of the conversion changed (the options table names each one's member).
    void EngineOptionExecute();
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
    // Keeps the program in the notification area while the window is closed or minimised.
    void actNastaveniOznamovaciOblastExecute();
    // The last conversions beside the editors; one of them shown again; all removed.
    void actHistorieExecute();
    void actVymazatHistoriiExecute();
    // The style of the code written for each language, chosen beside its editor.
    void CodeStyleChanged();

protected:
    bool event(QEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;
    void changeEvent(QEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ShowVersionInfo();
    void ApplyOptions();
    void ConnectConversion();
    void SuggestSmartReading(TSmerKonverze aKind, const QuodraEngine::SmartReadingSuggestion &aSuggestion);
    /// The clipboard's text as a command reads it, once; throws when it cannot be read.
    QString CommandSnapshot();
    /// Disables what needs the engine, for a run without one.
    void DisableEngineCommands();
    void SetTransformCommandsEnabled(bool aEnabled);
    void ShowConversion(const TConversionResult &aResult);
    void CreateTrayIcon();

    // The window's actions and widgets under their designer names; tests reach
    // them by object name.
    std::unique_ptr<TMainFormUi> FUi;
    TMainFormSetup FSetup;
    std::unique_ptr<IClipboardSource> FOwnClipboard;
    IClipboardSource *FClipboard = nullptr;
    QPointer<TClipboardNotifier> FClipboardChanges;
    bool FClipboardChangedWhileAway = false; // handle this change although the window is active

    std::unique_ptr<Tamo::SettingsStore> FRegistrySettings;
    std::unique_ptr<Tamo::SettingsStore> FIniSettings;
    std::unique_ptr<IAppUpdate> FAppUpdate;
    std::unique_ptr<TSqlManager> FSqlEngine;
    bool FPropertiesStoreActive = false;

    std::unique_ptr<TResultView> FResultView;
    TUpdateHookup *FUpdates = nullptr;
    TConversionController *FConversion = nullptr;
    TAboutForm *FAboutForm = nullptr;
    std::unique_ptr<TAboutForm> FOwnAboutForm;
    bool FShown = false;
    bool FSmartReadingSuggested = false; // the suggestion is shown once a run
    TTrayIcon *FTray = nullptr;
    TConversionHistory *FHistory = nullptr;
    void ConnectHistory();
    bool FQuitting = false; // the end command, not the close box: no hiding in the tray
    /// True while the window goes to the notification area when closed or minimised.
    bool KeepsInTray() const;
};
