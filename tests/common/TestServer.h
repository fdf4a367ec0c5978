#pragma once

// Starts tests/common/test_server.py on 127.0.0.1 serving a folder, for the
// lifetime of the object: http, or https with the given certificate and key.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class TestServer
{
public:
    explicit TestServer(const QString &aRoot, const QString &aCertificate = QString(),
                        const QString &aKey = QString())
        : FScheme(aCertificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"))
    {
        QStringList arguments{QStringLiteral(QUODRA_TEST_SERVER_SCRIPT), aRoot};
        if (!aCertificate.isEmpty())
            arguments << QStringLiteral("--tls") << aCertificate << aKey;
        FProcess.setProgram(QStringLiteral(QUODRA_TEST_PYTHON));
        FProcess.setArguments(arguments);
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start();
        // The server prints its port once it listens; a loaded machine may take long
        // to start Python, so the wait is for that line, bounded only against a hang.
        if (FProcess.waitForStarted(60000)) {
            while (!FProcess.canReadLine() && FProcess.waitForReadyRead(60000)) {
            }
            FPort = FProcess.readLine().trimmed().toInt();
        }
    }
    ~TestServer()
    {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    bool IsRunning() const { return FPort > 0; }
    QString Url(const QString &aPath) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/%3").arg(FScheme).arg(FPort).arg(aPath);
    }

    /// The requests served so far, one a line (http only): tests wait on it for a
    /// request to have reached the server.
    QByteArray Log() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(FPort));
        if (!socket.waitForConnected(30000))
            return QByteArray();
        socket.write("GET /log HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
            answer += socket.readAll();
        answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    }
    /// How many requests for a path starting with aPrefix (with its leading "/") the
    /// server has had.
    int Requests(const QByteArray &aPrefix) const
    {
        const QByteArray get = "GET " + aPrefix, head = "HEAD " + aPrefix;
        int count = 0;
        for (const QByteArray &line : Log().split('\n'))
            if (line.startsWith(get) || line.startsWith(head))
                ++count;
        return count;
    }

    /// A URL on 127.0.0.1 where nothing listens.
    static QString ClosedUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/x").arg(port);
    }

private:
    QString FScheme;
    QProcess FProcess;
    int FPort = 0;
};
