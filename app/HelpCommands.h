#pragma once

// What the help and application commands do: the maker's web pages, the change history
// beside the executable and the modal About dialog.

class QString;
class QWidget;
class TAboutForm;

namespace Tamo {
class SettingsStore;
} // namespace Tamo

/// The product's support page, the maker's social-network page and the donation page,
/// each in the desktop's browser.
void OpenSupportPage();
void OpenFacebookPage();
void OpenDonationPage();

/// Opens "Historie.rtf" of aAppFolder (or the installed data folder) in the program the
/// desktop associates with it, or warns with the full path that was looked for.
void ShowChangeHistory(const QString &aAppFolder);

/// Shows aAbout modally above aMainWindow, reading the ini values of aIniSettings.
void ShowAboutDialog(TAboutForm &aAbout, QWidget *aMainWindow, Tamo::SettingsStore *aIniSettings);
