#include "TamoAppUpdateDialogs.h"

#include "TamoMessages.h"

void TAppUpdateDialogs::UnsafeFolder(const QString &aDetail)
{
    Tamo::ShowError(
        QStringLiteral(
            "Aktualizaci nyní nelze provést, protože složka pro její stažení není bezpečná:\r\n\r\n%1")
            .arg(aDetail));
}

void TAppUpdateDialogs::CheckFailed()
{
    Tamo::ShowWarning(QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."));
}

bool TAppUpdateDialogs::AskReinstall(const QString &aInstalled)
{
    return Tamo::AskConfirmationFmt(
        QStringLiteral("Gratulujeme, používáte aktuální verzi (%s)!\r\rChcete přesto "
                       "stáhnout aktuální verzi a znovu nainstalovat?"),
        {aInstalled}, Tamo::mbNo);
}

void TAppUpdateDialogs::WebIsOlder(const QString &aWeb, const QString &aInstalled)
{
    Tamo::ShowWarningFmt(QStringLiteral("Na webu je starší verze (%s), než používáte (%s)!"),
                         {aWeb, aInstalled});
}

void TAppUpdateDialogs::CompareFailed()
{
    Tamo::ShowError(QStringLiteral("Při porovnávání verzí došlo k chybě!"));
}

bool TAppUpdateDialogs::AskBeta(const QString &aVersion)
{
    return Tamo::AskWarningFmt(
        QStringLiteral("Na webu je novější BETA verze %s, která může obsahovat chyby nebo být "
                       "nestabilní.\r\n\r\nOpravdu ji chcete nyní stáhnout a nainstalovat?"),
        {aVersion}, Tamo::mbNo);
}

void TAppUpdateDialogs::WillInstall(const QString &aVersion)
{
    Tamo::ShowInfoFmt(QStringLiteral("Na webu je novější verze %s, která bude nyní nainstalována."),
                      {aVersion});
}

bool TAppUpdateDialogs::AskInstall(const QString &aVersion)
{
    return Tamo::AskConfirmationFmt(
        QStringLiteral("Na webu je novější verze %s. Chcete ji nyní stáhnout a nainstalovat?"), {aVersion},
        Tamo::mbYes);
}

void TAppUpdateDialogs::Unverified()
{
    Tamo::ShowError(
        QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
}
