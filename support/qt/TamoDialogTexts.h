#pragma once

// The caption table: the dialogs' captions and button texts in each language,
// and the language in force.

#include <QString>

namespace Tamo {

/// The language code of the dialogs: "cz" in this program.
extern const QString DialogLanguage;

/// The sixteen localised standard texts of one language column.
struct DialogTexts
{
    QString WarningCaption, ErrorCaption, InformationCaption, ConfirmationCaption;
    QString Yes, No, Cancel, Abort, Retry, Ignore, NoToAll, YesToAll, Close, Help;
    QString NoHelpMessage, NoHelpCaption;
};
/// The column for a language code: "cz", "de", English for anything else (exact match).
DialogTexts DialogTextsFor(const QString &aLanguage);
/// Selects the column for DialogLanguage for every dialog built from now on.
void LocalizeDialogTexts();
/// The column in force.
const DialogTexts &CurrentDialogTexts();

} // namespace Tamo
