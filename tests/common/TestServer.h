#pragma once

// Starts tests/common/test_server.py on 127.0.0.1 serving a folder, for the
// lifetime of the object: http, or https with the given certificate and key.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>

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
        if (FProcess.waitForStarted(10000)) {
            while (!FProcess.canReadLine() && FProcess.waitForReadyRead(10000)) {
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
