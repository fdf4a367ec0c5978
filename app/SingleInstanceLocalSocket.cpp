#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

// A later start connects to the running instance's local socket and writes one request.

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kShowRequest = "show\n";

} // namespace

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
            FListener = server;
            connect(server, &QLocalServer::newConnection, this, [this, server] {
                while (QLocalSocket *client = server->nextPendingConnection()) {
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
