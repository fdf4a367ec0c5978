#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

// A later start connects to the running instance's local socket and writes its request:
// "show", then its activation token when it has one. An instance of an earlier version
// reads the first line only, and still comes forward.

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kShowRequest = "show\n";
const QByteArray kTokenPrefix = "token ";

} // namespace

bool TSingleInstance::AskRunning()
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    QByteArray request = kShowRequest;
    if (const QString token = ActivationToken(); !token.isEmpty())
        request += kTokenPrefix + token.toLatin1() + '\n';
    socket.write(request);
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
                        // The request comes in one write: its lines are read together.
                        bool show = false;
                        QString token;
                        while (client->canReadLine()) {
                            const QByteArray line = client->readLine(kLongestActivationToken + 64);
                            if (line == kShowRequest)
                                show = true;
                            else if (line.startsWith(kTokenPrefix) && line.endsWith('\n'))
                                token = ActivationTokenFrom(line.mid(kTokenPrefix.size()).chopped(1));
                        }
                        if (!show)
                            return;
                        emit ShowRequested(token);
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
