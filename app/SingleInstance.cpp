#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kShowRequest = "show\n";

} // namespace

TSingleInstance::TSingleInstance(QString aName, QObject *aParent)
    : QObject(aParent), FName(aName.isEmpty() ? DefaultName() : std::move(aName))
{}

QString TSingleInstance::DefaultName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("quodra-instance"));
    // No runtime folder (or Windows, where the name is a pipe of the session): the user's
    // name and home make the key.
    const QByteArray user = qgetenv("USER") + qgetenv("USERNAME") + '@' + QDir::homePath().toUtf8();
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(16));
    return QStringLiteral("quodra-instance-") + key;
}

bool TSingleInstance::AskRunning()
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    // The running instance closes the connection once it has read the request.
    socket.waitForDisconnected(kAnswerMs);
    return true;
}

bool TSingleInstance::Claim()
{
    // Two starts at the same moment: one listens, the other finds it on the second round.
    for (int round = 0; round < 2; ++round) {
        if (AskRunning())
            return false;
        auto *server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (server->listen(FName)) {
            FServer = server;
            connect(FServer, &QLocalServer::newConnection, this, [this] {
                while (QLocalSocket *client = FServer->nextPendingConnection()) {
                    connect(client, &QLocalSocket::readyRead, this, [this, client] {
                        if (!client->canReadLine())
                            return;
                        if (client->readLine() == kShowRequest)
                            emit ShowRequested();
                        client->disconnectFromServer();
                    });
                    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
                }
            });
            return true;
        }
        delete server;
        // A socket left by an instance that ended without closing it: nobody answered,
        // so it is removed and the name taken over.
        if (round == 0 && !AskRunning())
            QLocalServer::removeServer(FName);
    }
    // Neither answer nor socket: run on alone rather than not at all.
    return true;
}

void BringForward(QWidget *aWindow)
{
    aWindow->setWindowState((aWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    aWindow->show();
    aWindow->raise();
    aWindow->activateWindow();
}
