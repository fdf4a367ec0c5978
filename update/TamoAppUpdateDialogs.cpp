#include "TamoAppUpdateDialogs.h"

#include "TamoMessages.h"

#include <QCoreApplication>

// The texts are in the update layer's own context of the program's translation
// ("TamoUpdate"), written out at each call so that lupdate finds them; Czech is the source.

void TAppUpdateDialogs::UnsafeFolder(const QString &aDetail)
{
    const QString intro = QCoreApplication::translate(
        "TamoUpdate", "Aktualizaci nyní nelze provést, protože složka pro její stažení není bezpečná:");
    Tamo::ShowError(intro + QStringLiteral("\r\n\r\n") + aDetail);
}

void TAppUpdateDialogs::CheckFailed()
{
    Tamo::ShowWarning(
        QCoreApplication::translate("TamoUpdate", "Nepodařilo se zjistit, zda je na webu nová verze."));
}

bool TAppUpdateDialogs::AskReinstall(const QString &aInstalled)
{
    return Tamo::AskConfirmationFmt(
        QCoreApplication::translate("TamoUpdate", "Gratulujeme, používáte aktuální verzi (%s)!") +
            QStringLiteral("\r\r") +
            QCoreApplication::translate("TamoUpdate",
                                        "Chcete přesto stáhnout aktuální verzi a znovu nainstalovat?"),
        {aInstalled}, Tamo::mbNo);
}

void TAppUpdateDialogs::WebIsOlder(const QString &aWeb, const QString &aInstalled)
{
    Tamo::ShowWarningFmt(
        QCoreApplication::translate("TamoUpdate", "Na webu je starší verze (%s), než používáte (%s)!"),
        {aWeb, aInstalled});
}

void TAppUpdateDialogs::CompareFailed()
{
    Tamo::ShowError(QCoreApplication::translate("TamoUpdate", "Při porovnávání verzí došlo k chybě!"));
}

bool TAppUpdateDialogs::AskBeta(const QString &aVersion)
{
    return Tamo::AskWarningFmt(
        QCoreApplication::translate(
            "TamoUpdate",
            "Na webu je novější BETA verze %s, která může obsahovat chyby nebo být nestabilní.") +
            QStringLiteral("\r\n\r\n") +
            QCoreApplication::translate("TamoUpdate", "Opravdu ji chcete nyní stáhnout a nainstalovat?"),
        {aVersion}, Tamo::mbNo);
}

void TAppUpdateDialogs::WillInstall(const QString &aVersion)
{
    Tamo::ShowInfoFmt(QCoreApplication::translate(
                          "TamoUpdate", "Na webu je novější verze %s, která bude nyní nainstalována."),
                      {aVersion});
}

bool TAppUpdateDialogs::AskInstall(const QString &aVersion)
{
    return Tamo::AskConfirmationFmt(
        QCoreApplication::translate("TamoUpdate",
                                    "Na webu je novější verze %s. Chcete ji nyní stáhnout a nainstalovat?"),
        {aVersion}, Tamo::mbYes);
}

void TAppUpdateDialogs::Unverified()
{
    Tamo::ShowError(QCoreApplication::translate(
        "TamoUpdate", "Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
}
