#pragma once

// The one road to the user in a message box: modal information, warning, error and
// yes/no dialogs with captions and button texts in the language DialogLanguage.

#include "TamoDialogTexts.h"
#include "TamoFormat.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace Tamo {

enum TMsgDlgType
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation
};
enum TMsgDlgBtn
{
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = QList<TMsgDlgBtn>;

// Modal results, as the buttons give them.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
              mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;

/// What a dialog would show; handed to an installed answerer instead of showing it.
struct MessageDialogRequest
{
    QString Caption;
    QString Text;
    TMsgDlgType Type = mtInformation;
    QList<QPair<TMsgDlgBtn, QString>> Buttons; // in display order, with their texts
    TMsgDlgBtn DefaultButton = mbOK;
};
/// Returns the modal result the "user" chose. Tests install one; empty shows real dialogs.
using DialogAnswerer = std::function<int(const MessageDialogRequest &)>;
void SetDialogAnswerer(DialogAnswerer aAnswerer);

/// Shows a modal dialog and returns its modal result.
int ShowMessageDialog(const QString &aMessage, TMsgDlgType aType, const TMsgDlgButtons &aButtons,
                      TMsgDlgBtn aDefault);

void ShowInfo(const QString &aMessage);
/// An information in another language than the one in force, with that language's
/// caption and button texts (a notice about the language just chosen).
void ShowInfoIn(const DialogTexts &aTexts, const QString &aMessage);
void ShowWarning(const QString &aMessage);
void ShowError(const QString &aMessage);
/// Yes/No question; true exactly when the user chose Yes.
bool AskConfirmation(const QString &aMessage, TMsgDlgBtn aDefault);
bool AskWarning(const QString &aMessage, TMsgDlgBtn aDefault);

/// The same with the message filled by Format.
void ShowInfoFmt(const QString &aFormat, const QVariantList &aArgs);
void ShowWarningFmt(const QString &aFormat, const QVariantList &aArgs);
bool AskConfirmationFmt(const QString &aFormat, const QVariantList &aArgs, TMsgDlgBtn aDefault);
bool AskWarningFmt(const QString &aFormat, const QVariantList &aArgs, TMsgDlgBtn aDefault);

} // namespace Tamo
