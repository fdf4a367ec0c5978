// VerifyMinisign against signatures made by the real minisign with throwaway keys.

#include "TamoSignature.h"
#include "TestSigning.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// One temporary folder holds both key pairs and the signed file. The publisher's key is the one
// every row verifies against.
class TestSignature : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FDir;
    TestKeyPair FPublisher, FStranger;

    QString Path(const QString &aName) const { return FDir.filePath(aName); }
    static QByteArray ReadAll(const QString &aFileName)
    {
        QFile file(aFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString &aFileName, const QByteArray &aBytes)
    {
        QFile file(aFileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aBytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Make writes the pair into the folder under the given name. The "pubfile" row later reads
        // publisher.pub from there.
        QVERIFY(FPublisher.Make(FDir.path(), QStringLiteral("publisher")));
        QVERIFY(FStranger.Make(FDir.path(), QStringLiteral("stranger")));
    }

    void verify_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("good");
        QTest::newRow("hashed signature") << "hashed" << true;
        QTest::newRow("legacy signature") << "legacy" << true;
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("whole .pub file as key") << "pubfile" << true;
        QTest::newRow("other key") << "stranger" << false;
        QTest::newRow("file changed") << "tampered" << false;
        QTest::newRow("trusted comment changed") << "comment" << false;
        QTest::newRow("key id changed") << "keyid" << false;
        QTest::newRow("unknown algorithm") << "algorithm" << false;
        QTest::newRow("lines missing") << "short" << false;
        QTest::newRow("no signature") << "none" << false;
        QTest::newRow("not base64") << "garbage" << false;
        QTest::newRow("no key configured") << "nokey" << false;
    }
    void verify()
    {
        QFETCH(QString, kind);
        QFETCH(bool, good);
        const QString file = Path(QStringLiteral("release.zip"));
        // The file is 500 copies of one line, or empty for the "empty" row, which must still
        // verify.
        Write(file,
              kind == QLatin1String("empty") ? QByteArray() : QByteArray("PK release bytes\n").repeated(500));
        const TestKeyPair &signer = kind == QLatin1String("stranger") ? FStranger : FPublisher;
        // The second argument asks for a legacy signature only in the "legacy" row. Signing writes
        // file.minisig, read on the next line.
        QVERIFY(signer.Sign(file, kind == QLatin1String("legacy")));
        QByteArray signature = ReadAll(file + QStringLiteral(".minisig"));
        // Always the publisher's key, so the stranger's valid signature must fail against it.
        QByteArray key = FPublisher.KeyLine();
        QList<QByteArray> lines = signature.split('\n');
        if (kind == QLatin1String("tampered")) {
            // The file changes after signing while the signature stays as made.
            Write(file, QByteArray("PK release bytes\n").repeated(499) + "PK evil bytes!!!\n");
        } else if (kind == QLatin1String("comment")) {
            // The trusted comment line is replaced, so its signature no longer matches.
            lines[2] = "trusted comment: something else";
        } else if (kind == QLatin1String("keyid") || kind == QLatin1String("algorithm")) {
            // The signature line is decoded, one byte chosen by the row's kind is overwritten, and
            // it is encoded again.
            QByteArray raw = QByteArray::fromBase64(lines[1]);
            raw[kind == QLatin1String("keyid") ? 3 : 1] = 'x';
            lines[1] = raw.toBase64();
        } else if (kind == QLatin1String("short")) {
            // Only the first two lines are kept, so the trusted comment and its signature are
            // gone.
            lines = lines.mid(0, 2);
        } else if (kind == QLatin1String("none")) {
            lines.clear();
        } else if (kind == QLatin1String("garbage")) {
            lines[1] = "not base64 at all!";
        } else if (kind == QLatin1String("nokey")) {
            key.clear();
        } else if (kind == QLatin1String("pubfile")) {
            key = ReadAll(Path(QStringLiteral("publisher.pub")));
        }
        signature = lines.join('\n');
        QString reason;
        QCOMPARE(Tamo::VerifyMinisign(file, signature, key, &reason), good);
        // A reason is given exactly when verification fails, and left empty on success.
        QCOMPARE(reason.isEmpty(), good);
    }
};

QTEST_GUILESS_MAIN(TestSignature)
#include "tst_signature.moc"
