/*
 * Implements the default TAppUpdateDialogs: each virtual shows one message dialog through the Tamo
 * message helpers, with its text translated in the "TamoUpdate" context at the call. The questions
 * return the helper's answer unchanged. The errors that carry a detail add it below the intro
 * through ShowErrorWithDetail. A caller may override any of them in a subclass.
 */
#include "TamoAppUpdateDialogs.h"

#include "TamoMessages.h"

#include <QCoreApplication>

namespace {

// An error whose first line says what failed and whose last says where or why.
void ShowErrorWithDetail(const QString &aIntro, const QString &aDetail)
{
    // The blank line puts the detail, such as a path and its reason, apart from the sentence that
    // says what failed.
    Tamo::ShowError(aIntro + QStringLiteral("\r\n\r\n") + aDetail);
}

} // namespace

// The texts are in the update layer's own context of the program's translation
// ("TamoUpdate"), written out at each call so that lupdate finds them; Czech is the source.

void TAppUpdateDialogs::UnsafeFolder(const QString &aDetail)
{
    ShowErrorWithDetail(
        QCoreApplication::translate(
            "TamoUpdate", "Aktualizaci nyní nelze provést, protože složka pro její stažení není bezpečná:"),
        aDetail);
}

void TAppUpdateDialogs::CheckFailed()
{
    Tamo::ShowWarning(
        QCoreApplication::translate("TamoUpdate", "Nepodařilo se zjistit, zda je na webu nová verze."));
}

bool TAppUpdateDialogs::AskReinstall(const QString &aInstalled)
{
    // The Fmt helper fills %s with aInstalled. The two sentences are joined by "\r\r". This
    // question passes mbNo, where AskInstall passes mbYes.
    return Tamo::AskConfirmationFmt(
        QCoreApplication::translate("TamoUpdate", "Gratulujeme, používáte aktuální verzi (%s)!") +
            QStringLiteral("\r\r") +
            QCoreApplication::translate("TamoUpdate",
                                        "Chcete přesto stáhnout aktuální verzi a znovu nainstalovat?"),
        {aInstalled}, Tamo::mbNo);
}

void TAppUpdateDialogs::WebIsOlder(const QString &aWeb, const QString &aInstalled)
{
    // The placeholders are filled in order: the first with the web version, the second with the
    // installed one.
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
    // Asked as a warning rather than a confirmation, because the offer is a beta. Like
    // AskReinstall, it passes mbNo.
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
    // Only informs: nothing is returned, so the user cannot decline this installation here.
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

void TAppUpdateDialogs::NotDownloaded()
{
    Tamo::ShowError(QCoreApplication::translate(
        "TamoUpdate", "Aktualizaci se nepodařilo stáhnout, a proto nebyla nainstalována."));
}

void TAppUpdateDialogs::NotAnArchive()
{
    Tamo::ShowError(QCoreApplication::translate(
        "TamoUpdate", "Stažený soubor není platný archiv aktualizace, a proto nebyl nainstalován."));
}

void TAppUpdateDialogs::NothingToStart()
{
    Tamo::ShowError(QCoreApplication::translate(
        "TamoUpdate", "Archiv aktualizace neobsahuje instalační program, a proto nebyla nainstalována."));
}

void TAppUpdateDialogs::NotWritten(const QString &aDetail)
{
    ShowErrorWithDetail(
        QCoreApplication::translate("TamoUpdate", "Aktualizaci se nepodařilo uložit na disk:"), aDetail);
}

void TAppUpdateDialogs::NotStarted(const QString &aInstaller)
{
    // The installer's path becomes the detail line under the intro.
    ShowErrorWithDetail(
        QCoreApplication::translate("TamoUpdate", "Instalační program aktualizace se nepodařilo spustit:"),
        aInstaller);
}
