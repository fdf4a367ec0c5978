#pragma once

// Test-only key material made by the real tools: a minisign key pair (signing as the
// publisher does) and a throwaway certificate authority with a server certificate
// for 127.0.0.1 (openssl).

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a program to its end with no input; true when it exited with 0.
inline bool RunTool(const QString &aProgram, const QStringList &aArguments,
                    const QString &aFolder = QString())
{
    QProcess process;
    process.setProgram(aProgram);
    process.setArguments(aArguments);
    if (!aFolder.isEmpty())
        process.setWorkingDirectory(aFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(aProgram), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The descriptor lines that bind the archive at aArchive to it: its SHA-256 and size.
inline QByteArray ArchiveBindingLines(const QString &aArchive)
{
    QFile file(aArchive);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return "SHA256=" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() +
           "\r\nSize=" + QByteArray::number(bytes.size()) + "\r\n";
}

class TestKeyPair
{
public:
    /// Makes a key pair without a password in aFolder, named after aName.
    bool Make(const QString &aFolder, const QString &aName)
    {
        FSecret = aFolder + QLatin1Char('/') + aName + QStringLiteral(".key");
        FPublic = aFolder + QLatin1Char('/') + aName + QStringLiteral(".pub");
        QFile::remove(FSecret);
        QFile::remove(FPublic);
        return RunTool(QStringLiteral("minisign"),
                       {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), FPublic,
                        QStringLiteral("-s"), FSecret});
    }
    /// The base64 key line of the ".pub" file.
    QByteArray KeyLine() const
    {
        QFile file(FPublic);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        return lines.last().trimmed();
    }
    /// The secret key file (no password), for tools that sign themselves.
    QString SecretFile() const { return FSecret; }
    /// Signs aFile into aFile + ".minisig"; aLegacy signs the file itself ("Ed")
    /// instead of its hash ("ED").
    bool Sign(const QString &aFile, bool aLegacy = false) const
    {
        QStringList arguments{QStringLiteral("-S"),
                              QStringLiteral("-s"),
                              FSecret,
                              QStringLiteral("-m"),
                              aFile,
                              QStringLiteral("-t"),
                              QStringLiteral("release for the tests")};
        if (aLegacy)
            arguments << QStringLiteral("-l");
        return RunTool(QStringLiteral("minisign"), arguments);
    }

private:
    QString FSecret, FPublic;
};

// A certificate authority and a server certificate for 127.0.0.1 signed by it.
struct TestAuthority
{
    QString CaFile, ServerCertificate, ServerKey;

    bool Make(const QString &aFolder)
    {
        CaFile = aFolder + QStringLiteral("/ca.pem");
        ServerCertificate = aFolder + QStringLiteral("/server.pem");
        ServerKey = aFolder + QStringLiteral("/server.key");
        const QString caKey = aFolder + QStringLiteral("/ca.key");
        const QString request = aFolder + QStringLiteral("/server.csr");
        const QString extensions = aFolder + QStringLiteral("/server.ext");
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        ext.close();
        const QString openssl = QStringLiteral("openssl");
        return RunTool(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                 "-nodes", "-keyout", caKey, "-out", CaFile, "-days", "2", "-subj",
                                 "/CN=Quodra throwaway test authority"}) &&
               RunTool(openssl, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                 "-keyout", ServerKey, "-out", request, "-subj", "/CN=127.0.0.1"}) &&
               RunTool(openssl,
                       {"x509", "-req", "-in", request, "-CA", CaFile, "-CAkey", caKey, "-CAcreateserial",
                        "-out", ServerCertificate, "-days", "2", "-extfile", extensions});
    }
};
