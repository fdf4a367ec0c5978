/*
 * Holds the dialog captions and button texts for each language and the one set in force.
 * DialogTextsFor builds a set from a language code. A function-local static holds the set in
 * force; it starts as the English set. LocalizeDialogTexts overwrites that static with the set for
 * DialogLanguage, so only dialogs built after that call use the localised texts.
 */
#include "TamoDialogTexts.h"

namespace Tamo {

// The code LocalizeDialogTexts selects; it must match one of the branches of DialogTextsFor
// exactly, or English is used.
const QString DialogLanguage = QStringLiteral("cz");

namespace {

// The texts in force before LocalizeDialogTexts runs are the English ones, which
// are also the toolkit's own.
DialogTexts &CurrentTexts()
{
    // Initialised on first use; an empty code matches neither branch below, so it yields the
    // English set.
    static DialogTexts texts = DialogTextsFor(QString());
    return texts;
}

} // namespace

DialogTexts DialogTextsFor(const QString &aLanguage)
{
    // The match is exact and case-sensitive, so "CZ" or "cs" get English. Each initialiser lists
    // sixteen strings in the declaration order of DialogTexts, from WarningCaption to
    // NoHelpCaption; reordering either side mixes up the texts.
    if (aLanguage == QLatin1String("cz"))
        return {QStringLiteral("Upozornění"),
                QStringLiteral("Chyba"),
                QStringLiteral("Informace"),
                QStringLiteral("Potvrzení"),
                QStringLiteral("&Ano"),
                QStringLiteral("&Ne"),
                QStringLiteral("Storno"),
                QStringLiteral("&Přerušit"),
                QStringLiteral("&Opakovat"),
                QStringLiteral("Přes&kočit"),
                QStringLiteral("Ne všem"),
                QStringLiteral("Ano všem"),
                QStringLiteral("Zavřít"),
                QStringLiteral("Nápově&da"),
                QStringLiteral("Nápověda není dostupná"),
                QStringLiteral("Nápověda")};
    if (aLanguage == QLatin1String("de"))
        return {QStringLiteral("Warnung"),
                QStringLiteral("Fehler"),
                QStringLiteral("Information"),
                QStringLiteral("Bestätigung"),
                QStringLiteral("&Ja"),
                QStringLiteral("&Nein"),
                QStringLiteral("Abbrechen"),
                QStringLiteral("&Abbrechen"),
                QStringLiteral("&Wiederholen"),
                QStringLiteral("&Ignorieren"),
                QStringLiteral("N&ein für alle"),
                QStringLiteral("Ja für alle"),
                QStringLiteral("&Schließen"),
                QStringLiteral("&Hilfe"),
                QStringLiteral("Keine Hilfe verfügbar"),
                QStringLiteral("Hilfe")};
    // The fallback for every other code, including an empty one.
    return {QStringLiteral("Warning"), QStringLiteral("Error"),      QStringLiteral("Information"),
            QStringLiteral("Confirm"), QStringLiteral("&Yes"),       QStringLiteral("&No"),
            QStringLiteral("Cancel"),  QStringLiteral("&Abort"),     QStringLiteral("&Retry"),
            QStringLiteral("&Ignore"), QStringLiteral("N&o to All"), QStringLiteral("Yes to &All"),
            QStringLiteral("&Close"),  QStringLiteral("&Help"),      QStringLiteral("No help available"),
            QStringLiteral("Help")};
}

void LocalizeDialogTexts()
{
    // Assigns into the static in place, so a reference taken earlier from CurrentDialogTexts sees
    // the new texts.
    CurrentTexts() = DialogTextsFor(DialogLanguage);
}

const DialogTexts &CurrentDialogTexts()
{
    // Returns a reference to the static, which stays valid for the whole program run.
    return CurrentTexts();
}

} // namespace Tamo
