#include "HelpCommands.h"

#include "About.h"
#include "QuodraConfig.h"
#include "TamoDataFiles.h"
#include "TamoMessages.h"
#include "TamoSystem.h"
#include "UiLanguage.h"

#include <QFileInfo>

namespace {

constexpr int ShowNormal = 5; // the system's mode that shows a window normally

} // namespace

void OpenSupportPage()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_SUPPORT_URL), QString(), ShowNormal);
}

void OpenFacebookPage()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_FACEBOOK_URL), QString(), ShowNormal);
}

void OpenDonationPage()
{
    Tamo::ShellOpen(QStringLiteral(QUODRA_DONATE_URL), QString(), ShowNormal);
}

void ShowChangeHistory(const QString &aAppFolder)
{
    const QString path = QString::fromStdString(
        Tamo::FindDataFile(aAppFolder.toStdString(), QStringLiteral("Historie.rtf").toStdString()));
    // QFileInfo::exists follows links, so a link counts only when its target exists.
    if (QFileInfo::exists(path))
        Tamo::ShellOpen(path, QString(), ShowNormal);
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
