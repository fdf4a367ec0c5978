/*
 * Builds modal message dialogs. The public helpers fix the dialog type, buttons and default
 * button. ShowMessageDialogIn turns them into a MessageDialogRequest whose caption and button
 * texts come from one DialogTexts set, with buttons in the fixed order kButtonOrder. The request
 * goes to the installed answerer if there is one, otherwise to ShowMessageBox, which builds a
 * QMessageBox and maps the clicked button back to an mr* modal result. The *Fmt variants call
 * Format first, so a format error throws before any dialog appears.
 */
#include "TamoMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace Tamo {

namespace {

// A static for the whole process; it stays empty until SetDialogAnswerer is called.
DialogAnswerer &Answerer()
{
    static DialogAnswerer answerer;
    return answerer;
}

// The display order, whatever order the caller lists the buttons in. Each button is added at most
// once, even if the caller lists it twice.
constexpr std::array<TMsgDlgBtn, 12> kButtonOrder = {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};

// OK and "&All" use fixed English text; every other button takes its text from aTexts.
QString ButtonText(const DialogTexts &aTexts, TMsgDlgBtn aButton)
{
    switch (aButton) {
    case mbYes:
        return aTexts.Yes;
    case mbNo:
        return aTexts.No;
    case mbOK:
        return QStringLiteral("OK"); // never localised
    case mbCancel:
        return aTexts.Cancel;
    case mbAbort:
        return aTexts.Abort;
    case mbRetry:
        return aTexts.Retry;
    case mbIgnore:
        return aTexts.Ignore;
    case mbAll:
        return QStringLiteral("&All"); // never localised
    case mbNoToAll:
        return aTexts.NoToAll;
    case mbYesToAll:
        return aTexts.YesToAll;
    case mbHelp:
        return aTexts.Help;
    case mbClose:
        return aTexts.Close;
    }
    return QString();
}

int ModalResultOf(TMsgDlgBtn aButton)
{
    switch (aButton) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

// mbAll maps to NoButton, which makes ShowMessageBox add it as a custom AcceptRole button.
QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn aButton)
{
    switch (aButton) {
    case mbYes:
        return QMessageBox::Yes;
    case mbNo:
        return QMessageBox::No;
    case mbOK:
        return QMessageBox::Ok;
    case mbCancel:
        return QMessageBox::Cancel;
    case mbAbort:
        return QMessageBox::Abort;
    case mbRetry:
        return QMessageBox::Retry;
    case mbIgnore:
        return QMessageBox::Ignore;
    case mbAll:
        return QMessageBox::NoButton; // the toolkit has no "All"; added as our own button
    case mbNoToAll:
        return QMessageBox::NoToAll;
    case mbYesToAll:
        return QMessageBox::YesToAll;
    case mbHelp:
        return QMessageBox::Help;
    case mbClose:
        return QMessageBox::Close;
    }
    return QMessageBox::NoButton;
}

QString CaptionOf(const DialogTexts &aTexts, TMsgDlgType aType)
{
    switch (aType) {
    case mtWarning:
        return aTexts.WarningCaption;
    case mtError:
        return aTexts.ErrorCaption;
    case mtInformation:
        return aTexts.InformationCaption;
    case mtConfirmation:
        return aTexts.ConfirmationCaption;
    }
    return QString();
}

QMessageBox::Icon IconOf(TMsgDlgType aType)
{
    switch (aType) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Esc and the close box press Cancel when there is one, else No, else OK - the
// buttons that decline.
int EscapeResult(const TMsgDlgButtons &aButtons)
{
    // When the buttons include none of Cancel, No or OK, the result is still mrCancel. For
    // example, {mbYes} gives mrCancel; no shown button matches it, so no escape button is set.
    if (aButtons.contains(mbCancel))
        return mrCancel;
    if (aButtons.contains(mbNo))
        return mrNo;
    if (aButtons.contains(mbOK))
        return mrOk;
    return mrCancel;
}

// True when one of the application's visible windows stays on top of the others.
bool AnyStayOnTopWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

int ShowMessageBox(const MessageDialogRequest &aRequest, const TMsgDlgButtons &aButtons)
{
    // The box is parented to the active window so that it is modal to it and centred
    // over it. When one of our windows stays on top, the box gets that flag itself:
    // dropping the flag from those windows would re-create them natively (flicker,
    // lost focus), while a stay-on-top box that is the active modal window always
    // comes up above them and cannot hide behind the main window.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    // Freed when the call ends, also when showing it raised an error.
    struct Guard
    {
        QPointer<QMessageBox> &Box;
        ~Guard() { delete Box.data(); }
    } guard{box};
    box->setWindowTitle(aRequest.Caption);
    box->setText(aRequest.Text);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconOf(aRequest.Type));
    if (AnyStayOnTopWindow())
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // Pairs each widget with its button so that the clicked widget can be mapped back to a modal
    // result.
    QList<QPair<QAbstractButton *, TMsgDlgBtn>> shown;
    for (const auto &[button, text] : aRequest.Buttons) {
        QAbstractButton *widget = nullptr;
        const QMessageBox::StandardButton standard = StandardButtonOf(button);
        if (standard != QMessageBox::NoButton)
            widget = box->addButton(standard);
        else
            widget = box->addButton(text, QMessageBox::AcceptRole);
        // Replaces the toolkit's own label with the text from the request, including for the
        // standard buttons.
        widget->setText(text);
        shown.append({widget, button});
        if (button == aRequest.DefaultButton)
            box->setDefaultButton(qobject_cast<QPushButton *>(widget));
    }
    const int escape = EscapeResult(aButtons);
    // The escape button is the shown button whose modal result equals the escape result.
    for (const auto &[widget, button] : shown)
        if (ModalResultOf(button) == escape)
            box->setEscapeButton(widget);

    // exec runs a nested event loop, during which the box can be deleted; the QPointer then
    // becomes null.
    box->exec();
    if (!box)
        return mrCancel; // destroyed behind our back while it was shown
    // clickedButton can return a widget that is not among the shown buttons, or none at all; then
    // the loop finds no match and the escape result is returned.
    QAbstractButton *clicked = box->clickedButton();
    for (const auto &[widget, button] : shown)
        if (widget == clicked)
            return ModalResultOf(button);
    return escape;
}

} // namespace

void SetDialogAnswerer(DialogAnswerer aAnswerer)
{
    // Installing an empty function makes later calls show real dialogs again.
    Answerer() = std::move(aAnswerer);
}

namespace {

int ShowMessageDialogIn(const DialogTexts &aTexts, const QString &aMessage, TMsgDlgType aType,
                        const TMsgDlgButtons &aButtons, TMsgDlgBtn aDefault)
{
    MessageDialogRequest request;
    request.Caption = CaptionOf(aTexts, aType);
    request.Text = aMessage;
    request.Type = aType;
    request.DefaultButton = aDefault;
    for (TMsgDlgBtn button : kButtonOrder)
        if (aButtons.contains(button))
            request.Buttons.append({button, ButtonText(aTexts, button)});
    // The answerer's return value is passed back unchanged as the modal result.
    if (Answerer())
        return Answerer()(request);
    return ShowMessageBox(request, aButtons);
}

} // namespace

int ShowMessageDialog(const QString &aMessage, TMsgDlgType aType, const TMsgDlgButtons &aButtons,
                      TMsgDlgBtn aDefault)
{
    return ShowMessageDialogIn(CurrentDialogTexts(), aMessage, aType, aButtons, aDefault);
}

void ShowInfoIn(const DialogTexts &aTexts, const QString &aMessage)
{
    // Uses the given text set for the caption and the OK button instead of the set in force.
    ShowMessageDialogIn(aTexts, aMessage, mtInformation, {mbOK}, mbOK);
}

void ShowInfo(const QString &aMessage)
{
    ShowMessageDialog(aMessage, mtInformation, {mbOK}, mbOK);
}

void ShowWarning(const QString &aMessage)
{
    ShowMessageDialog(aMessage, mtWarning, {mbOK}, mbOK);
}

void ShowError(const QString &aMessage)
{
    ShowMessageDialog(aMessage, mtError, {mbOK}, mbOK);
}

bool AskConfirmation(const QString &aMessage, TMsgDlgBtn aDefault)
{
    // Only an explicit Yes gives true. With Yes and No shown, Esc maps to mrNo and therefore gives
    // false.
    return ShowMessageDialog(aMessage, mtConfirmation, {mbYes, mbNo}, aDefault) == mrYes;
}

bool AskWarning(const QString &aMessage, TMsgDlgBtn aDefault)
{
    return ShowMessageDialog(aMessage, mtWarning, {mbYes, mbNo}, aDefault) == mrYes;
}

void ShowInfoFmt(const QString &aFormat, const QVariantList &aArgs)
{
    // If Format throws, the exception propagates and no dialog is shown.
    ShowInfo(Format(aFormat, aArgs));
}

void ShowWarningFmt(const QString &aFormat, const QVariantList &aArgs)
{
    ShowWarning(Format(aFormat, aArgs));
}

bool AskConfirmationFmt(const QString &aFormat, const QVariantList &aArgs, TMsgDlgBtn aDefault)
{
    return AskConfirmation(Format(aFormat, aArgs), aDefault);
}

bool AskWarningFmt(const QString &aFormat, const QVariantList &aArgs, TMsgDlgBtn aDefault)
{
    return AskWarning(Format(aFormat, aArgs), aDefault);
}

} // namespace Tamo
