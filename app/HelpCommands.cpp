#include "HelpCommands.h"

#include "About.h"
#include "QuodraConfig.h"
#include "TamoDataFiles.h"
#include "TamoMessages.h"
#include "UiLanguage.h"

#include <QFileInfo>

#include <exception>

namespace {

// A desktop without a browser or without a program for the file is no program fault:
// the user is told what could not be opened, and the program goes on.
void OpenOrWarn(const TargetOpener &aOpen, const QString &aTarget, const QString &aWarning)
{
    try {
        aOpen(aTarget);
    } catch (const std::exception &) {
        Tamo::ShowWarningFmt(UiLanguage::Tr(aWarning), {aTarget});
    }
}

void OpenPage(const TargetOpener &aOpen, const QString &aAddress)
{
    OpenOrWarn(aOpen, aAddress,
               QStringLiteral("Stránku %s nelze otevřít: systém k ní nenabídl žádný prohlížeč."));
}

} // namespace

void OpenSupportPage(const TargetOpener &aOpen)
{
    OpenPage(aOpen, QStringLiteral(QUODRA_SUPPORT_URL));
}

void OpenFacebookPage(const TargetOpener &aOpen)
{
    OpenPage(aOpen, QStringLiteral(QUODRA_FACEBOOK_URL));
}

void OpenDonationPage(const TargetOpener &aOpen)
{
    OpenPage(aOpen, QStringLiteral(QUODRA_DONATE_URL));
}

void ShowChangeHistory(const QString &aAppFolder, const TargetOpener &aOpen)
{
    const QString path = QString::fromStdString(
        Tamo::FindDataFile(aAppFolder.toStdString(), QStringLiteral("Historie.rtf").toStdString()));
    // QFileInfo::exists follows links, so a link counts only when its target exists.
    if (QFileInfo::exists(path))
        OpenOrWarn(aOpen, path,
                   QStringLiteral("Soubor %s nelze otevřít: systém k němu nenabídl žádný program."));
    else
        Tamo::ShowWarningFmt(UiLanguage::Tr(QStringLiteral("Soubor s historií změn (%s) nebyl nalezen!")),
                             {path});
}

void ShowAboutDialog(TAboutForm &aAbout, QWidget *aMainWindow, Tamo::SettingsStore *aIniSettings)
{
    aAbout.SetIniSettings(aIniSettings);
    // The main window as the popup parent keeps the dialog above it and centred on it.
    aAbout.setParent(aMainWindow, aAbout.windowFlags() | Qt::Dialog);
    aAbout.setWindowModality(Qt::ApplicationModal);
    aAbout.exec();
}
