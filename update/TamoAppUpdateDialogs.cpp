#include "TamoAppUpdateDialogs.h"

#include "TamoMessages.h"

#include <QCoreApplication>

// The update layer's own context in the program's translation; Czech is the source.
static QString tr(const char *aText)
{
    return QCoreApplication::translate("TamoUpdate", aText);
}

void TAppUpdateDialogs::UnsafeFolder(const QString &aDetail)
{
    const QString intro =
        tr("Aktualizaci nyní nelze provést, protože složka pro její stažení není bezpečná:");
    Tamo::ShowError(intro + QStringLiteral("\r\n\r\n") + aDetail);
}

void TAppUpdateDialogs::CheckFailed()
{
    Tamo::ShowWarning(tr("Nepodařilo se zjistit, zda je na webu nová verze."));
}

bool TAppUpdateDialogs::AskReinstall(const QString &aInstalled)
{
    return Tamo::AskConfirmationFmt(tr("Gratulujeme, používáte aktuální verzi (%s)!") +
                                        QStringLiteral("\r\r") +
                                        tr("Chcete přesto stáhnout aktuální verzi a znovu nainstalovat?"),
                                    {aInstalled}, Tamo::mbNo);
}

void TAppUpdateDialogs::WebIsOlder(const QString &aWeb, const QString &aInstalled)
{
    Tamo::ShowWarningFmt(tr("Na webu je starší verze (%s), než používáte (%s)!"), {aWeb, aInstalled});
}

void TAppUpdateDialogs::CompareFailed()
{
    Tamo::ShowError(tr("Při porovnávání verzí došlo k chybě!"));
}

bool TAppUpdateDialogs::AskBeta(const QString &aVersion)
{
    return Tamo::AskWarningFmt(
        tr("Na webu je novější BETA verze %s, která může obsahovat chyby nebo být nestabilní.") +
            QStringLiteral("\r\n\r\n") + tr("Opravdu ji chcete nyní stáhnout a nainstalovat?"),
        {aVersion}, Tamo::mbNo);
}

void TAppUpdateDialogs::WillInstall(const QString &aVersion)
{
    Tamo::ShowInfoFmt(tr("Na webu je novější verze %s, která bude nyní nainstalována."), {aVersion});
}

bool TAppUpdateDialogs::AskInstall(const QString &aVersion)
{
    return Tamo::AskConfirmationFmt(
        tr("Na webu je novější verze %s. Chcete ji nyní stáhnout a nainstalovat?"), {aVersion}, Tamo::mbYes);
}

void TAppUpdateDialogs::Unverified()
{
    Tamo::ShowError(tr("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
}
