#pragma once

// One Quodra per user: the first start listens on a local socket of the user's; a later
// start, on any display of the same user (X11 or Wayland), asks it to come forward and
// ends. quodra-convert is another program and takes no part.

#include <QObject>
#include <QString>

class QWidget;

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    /// aName: the socket's full path (tests); empty means DefaultName().
    explicit TSingleInstance(QString aName = QString(), QObject *aParent = nullptr);

    /// The user's key: a socket in $XDG_RUNTIME_DIR, which every session of the user
    /// shares, else a name made of the user's name and home.
    static QString DefaultName();

    /// Becomes the running instance, or, when one already runs, asks it to come forward.
    /// True when this process is the one to run on; false when it should end.
    bool Claim();
    QString Name() const { return FName; }

    /// The token of a start that asks the running instance forward: what a launcher or
    /// desktop gave it to pass on, so that a Wayland compositor lets the window come
    /// forward ("XDG_ACTIVATION_TOKEN"); empty without one, or when it is no token.
    static QString ActivationToken();
    /// aBytes as an activation token: a short word of printable ASCII; else empty.
    static QString ActivationTokenFrom(const QByteArray &aBytes);
    static constexpr int kLongestActivationToken = 1024;

signals:
    /// A later start asked the running instance to show itself; aActivationToken is
    /// that start's activation token, or empty.
    void ShowRequested(const QString &aActivationToken);

private:
    bool AskRunning();

    QString FName;
    /// What listens for later starts (a local server, or a window-message filter).
    QObject *FListener = nullptr;
};

/// Shows aWindow, restored from minimised, raised above the others and active; with an
/// activation token where a Wayland compositor asks for one.
void BringForward(QWidget *aWindow, const QString &aActivationToken = QString());
