#pragma once

// A window's state for tests that run the real program: with QUODRA_STATE_FILE set,
// the program writes the info strip, the editors, the version panel and a count of
// editor changes to that file (JSON, replaced atomically) whenever they change, and
// carries out the commands a test drops into the same name + ".cmd" (one a line:
// "copy-delphi", "copy-sql", "activate", "trigger <action>", "quit"). Message dialogs
// are not shown but answered with their default button and listed in the state.
// Without the variable nothing of this exists.

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class TMainForm;

class TStateProbe : public QObject
{
    Q_OBJECT
public:
    /// Watches aForm; aBackend names the clipboard back end in the state.
    TStateProbe(TMainForm *aForm, const QString &aFileName, const QString &aBackend);

    /// The probe for aForm when QUODRA_STATE_FILE is set, else nothing.
    static TStateProbe *CreateFromEnvironment(TMainForm *aForm, const QString &aBackend);

private:
    void Poll();
    void RunCommands();
    QByteArray Snapshot() const;

    TMainForm *FForm;
    QString FFileName;
    QString FBackend;
    QByteArray FLastWritten;
    qint64 FEdits = 0;
    QStringList FDialogs;
    QTimer *FTimer;
};
