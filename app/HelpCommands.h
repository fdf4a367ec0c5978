#pragma once

// What the help and application commands do: the maker's web pages, the change history
// beside the executable and the modal About dialog.

#include <functional>

class QString;
class QWidget;
class TAboutForm;

namespace Tamo {
class SettingsStore;
} // namespace Tamo

/// Opens a web address or a document; throws when the desktop cannot.
using TargetOpener = std::function<void(const QString &aTarget)>;

/// The product's support page, the maker's social-network page and the donation page,
/// each in the desktop's browser. When no browser opens it, a warning names the address.
void OpenSupportPage(const TargetOpener &aOpen);
void OpenFacebookPage(const TargetOpener &aOpen);
void OpenDonationPage(const TargetOpener &aOpen);

/// Opens "Historie.rtf" of aAppFolder (or the installed data folder) in the program the
/// desktop associates with it, or warns with the full path that was looked for or that
/// no program opened.
void ShowChangeHistory(const QString &aAppFolder, const TargetOpener &aOpen);

/// Shows aAbout modally above aMainWindow, reading the ini values of aIniSettings.
void ShowAboutDialog(TAboutForm &aAbout, QWidget *aMainWindow, Tamo::SettingsStore *aIniSettings);
