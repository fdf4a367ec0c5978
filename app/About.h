#pragma once

// The About dialog: product title, version with its beta marker, the operating
// system, the copyright line, and the user's name and company from the ini file.

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace Tamo {
class SettingsStore;
}
namespace Ui {
class TAboutForm;
}

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    /// aIniSettings is the main window's ini file (not owned, may be null: empty values).
    explicit TAboutForm(Tamo::SettingsStore *aIniSettings, QWidget *aParent = nullptr);

    void SetIniSettings(Tamo::SettingsStore *aIniSettings) { FIniSettings = aIniSettings; }
    /// The executable whose version is shown; empty means the running one.
    void SetExePath(const QString &aPath) { FExePath = aPath; }
    /// Where the operating-system line comes from; default: Tamo::OperatingSystemText.
    void SetOperatingSystemSource(std::function<QString()> aSource) { FOperatingSystem = std::move(aSource); }
    ~TAboutForm() override;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void FormCreate();
    void FormShow();
    /// Wraps the operating-system line, and widens the dialog where a word or the
    /// whole line needs it, so that all of it shows.
    void FitOperatingSystemLine();
    /// Centres the dialog's frame on the screen that holds the main window.
    void CentreOnScreen();

    // The labels and the button under their designer names (About.ui); tests
    // reach them by object name.
    std::unique_ptr<Ui::TAboutForm> FUi;
    Tamo::SettingsStore *FIniSettings;
    QString FExePath;
    std::function<QString()> FOperatingSystem;
};
