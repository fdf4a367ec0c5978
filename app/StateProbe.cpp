/*
 * Mirrors the main form's state into a JSON file and runs commands from a companion file, both on
 * a 50 ms timer, so a test can drive and watch the running program. On each tick, Poll first runs
 * the commands in the file name plus ".cmd". It then builds a snapshot of the strip, editors,
 * actions and recorded dialogs, and writes it only when it differs from the last text written. The
 * constructor also takes over message dialogs through Tamo::SetDialogAnswerer, so dialogs asked
 * for before the probe exists are not recorded; FEdits and FDialogs only grow for the probe's
 * whole life.
 */
#include "StateProbe.h"

#include "InfoLabel.h"
#include "Main.h"
#include "TamoMessages.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>

TStateProbe::TStateProbe(TMainForm *aForm, const QString &aFileName, const QString &aBackend)
    : QObject(aForm), FForm(aForm), FFileName(aFileName), FBackend(aBackend), FTimer(new QTimer(this))
{
    // Every assignment counts, also one that leaves the same text: that is what shows a
    // conversion that should not have happened.
    for (QsciScintilla *editor : {aForm->findChild<QsciScintilla *>(QStringLiteral("EditorSQL")),
                                  aForm->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi")),
                                  aForm->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))})
        connect(editor, &QsciScintilla::textChanged, this, [this] { ++FEdits; });
    // Each dialog is listed as caption, text and the button captions joined by commas, then
    // answered at once. A default of Yes gives mrYes and No gives mrNo; any other default, for
    // example Cancel, gives mrOk.
    Tamo::SetDialogAnswerer([this](const Tamo::MessageDialogRequest &aRequest) {
        QStringList buttons;
        for (const auto &button : aRequest.Buttons)
            buttons << button.second;
        FDialogs << aRequest.Caption + QStringLiteral(" | ") + aRequest.Text + QStringLiteral(" | ") +
                        buttons.join(QLatin1Char(','));
        switch (aRequest.DefaultButton) {
        case Tamo::mbYes:
            return Tamo::mrYes;
        case Tamo::mbNo:
            return Tamo::mrNo;
        default:
            return Tamo::mrOk;
        }
    });
    connect(FTimer, &QTimer::timeout, this, &TStateProbe::Poll);
    // The timer is a child of the probe, so it stops when the probe is destroyed with the form.
    FTimer->start(50);
}

TStateProbe *TStateProbe::CreateFromEnvironment(TMainForm *aForm, const QString &aBackend)
{
    const QString fileName = qEnvironmentVariable("QUODRA_STATE_FILE");
    // An unset or empty variable gives nullptr; otherwise the form, as parent, owns the probe.
    return fileName.isEmpty() ? nullptr : new TStateProbe(aForm, fileName, aBackend);
}

QByteArray TStateProbe::Snapshot() const
{
    QJsonObject state;
    // Every findChild result is used without a check, so each named object must exist on the form
    // whenever a snapshot is taken.
    state[QStringLiteral("label")] = FForm->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption();
    state[QStringLiteral("sql")] = FForm->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text();
    state[QStringLiteral("delphi")] =
        FForm->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text();
    state[QStringLiteral("csharp")] =
        FForm->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text();
    state[QStringLiteral("page")] =
        FForm->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->currentIndex();
    state[QStringLiteral("edits")] = FEdits;
    state[QStringLiteral("active")] = FForm->isActiveWindow();
    state[QStringLiteral("visible")] = FForm->isVisible();
    state[QStringLiteral("minimized")] = FForm->isMinimized();
    // Only whether the form has an engine is recorded, not its state.
    state[QStringLiteral("engine")] = FForm->SqlEngine() != nullptr;
    state[QStringLiteral("smartEnabled")] =
        FForm->findChild<QAction *>(QStringLiteral("actChytraKonverze"))->isEnabled();
    state[QStringLiteral("platform")] = QGuiApplication::platformName();
    state[QStringLiteral("clipboard")] = FBackend;
    state[QStringLiteral("title")] = FForm->windowTitle();
    state[QStringLiteral("status")] = FForm->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"))->text();
    state[QStringLiteral("smartCaption")] =
        FForm->findChild<QAction *>(QStringLiteral("actChytraKonverze"))->text();
    state[QStringLiteral("labelHtml")] = FForm->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->text();
    state[QStringLiteral("dialogs")] = QJsonArray::fromStringList(FDialogs);
    // Every checkable action of the form, keyed by object name; two actions with the same name
    // share one key and the later one wins.
    QJsonObject options;
    for (QAction *action : FForm->actions())
        if (action->isCheckable())
            options[action->objectName()] = action->isChecked();
    state[QStringLiteral("options")] = options;
    // QJsonObject keeps its keys sorted, so equal states give byte-equal text, which the
    // comparison in Poll relies on.
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

void TStateProbe::Poll()
{
    RunCommands();
    const QByteArray state = Snapshot();
    // An unchanged state is not rewritten; FLastWritten changes only after a successful commit, so
    // a failed write is tried again on the next tick.
    if (state == FLastWritten)
        return;
    // QSaveFile writes a temporary file and renames it on commit, so a reader never sees half a
    // state.
    QSaveFile file(FFileName);
    if (file.open(QIODevice::WriteOnly) && file.write(state) == state.size() && file.commit())
        FLastWritten = state;
}

void TStateProbe::RunCommands()
{
    QFile file(FFileName + QStringLiteral(".cmd"));
    // The command file is looked for on every tick; without one there is nothing to do.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> commands = file.readAll().split('\n');
    file.close();
    // The file is removed before its commands run, so each batch runs once even when one of its
    // commands closes the form.
    file.remove();
    for (const QByteArray &raw : commands) {
        // Trimming drops a trailing carriage return; blank or unknown lines match nothing and are
        // skipped.
        const QByteArray command = raw.trimmed();
        if (command == "copy-delphi" || command == "copy-sql") {
            // What the user does with Ctrl+C in the editor: the editor copies its selection.
            QsciScintilla *editor = command == "copy-delphi"
                                        ? FForm->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))
                                        : FForm->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"));
            // Selecting the whole text first makes copy put the editor's full text on the
            // clipboard.
            editor->selectAll(true);
            editor->copy();
        } else if (command == "minimize") {
            FForm->showMinimized();
        } else if (command == "activate") {
            FForm->raise();
            FForm->activateWindow();
        } else if (command.startsWith("trigger ")) {
            // The bytes after the 8 of "trigger " are the action's object name, as in "trigger
            // actChytraKonverze"; an unknown name does nothing.
            if (auto *action = FForm->findChild<QAction *>(QString::fromUtf8(command.mid(8))))
                action->trigger();
        } else if (command == "quit") {
            // The form is closed, not the application quit, so the form's own close handling
            // decides what follows.
            FForm->close();
        }
    }
}
