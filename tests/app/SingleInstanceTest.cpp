// One instance per user, within one process: the first claim listens, a later one asks it
// to come forward and is told to end, and a socket left by a killed instance is taken
// over. The real programs are started twice by tests/desktop/single_instance_test.py.

#include "SingleInstance.h"

#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void secondClaimAsksTheFirstToShow()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance"));
        TSingleInstance first(name);
        QVERIFY(first.Claim());
        QSignalSpy shown(&first, &TSingleInstance::ShowRequested);
        TSingleInstance second(name);
        QVERIFY(!second.Claim());
        QVERIFY(shown.wait(5000) || shown.count() == 1);
        QCOMPARE(shown.count(), 1);
    }

    // A later start passes on its activation token (what a Wayland compositor asks for
    // before it lets a window come forward); what is no token is not passed on.
    void secondClaimPassesItsActivationToken_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("received");
        QTest::newRow("token") << QByteArray("sway-5f3c9a0e_1") << QStringLiteral("sway-5f3c9a0e_1");
        QTest::newRow("none") << QByteArray() << QString();
        QTest::newRow("blank inside") << QByteArray("a b") << QString();
        QTest::newRow("line break") << QByteArray("a\nshow") << QString();
        QTest::newRow("beyond ASCII") << QByteArray("t\xC3\xA9") << QString();
        QTest::newRow("too long") << QByteArray(TSingleInstance::kLongestActivationToken + 1, 'x')
                                  << QString();
        QTest::newRow("longest") << QByteArray(TSingleInstance::kLongestActivationToken, 'x')
                                 << QString(TSingleInstance::kLongestActivationToken, u'x');
    }

    void secondClaimPassesItsActivationToken()
    {
        QFETCH(QByteArray, environment);
        QFETCH(QString, received);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance"));
        TSingleInstance first(name);
        QVERIFY(first.Claim());
        QSignalSpy shown(&first, &TSingleInstance::ShowRequested);
        const QByteArray before = qgetenv("XDG_ACTIVATION_TOKEN");
        qputenv("XDG_ACTIVATION_TOKEN", environment);
        TSingleInstance second(name);
        const bool claimed = second.Claim();
        qputenv("XDG_ACTIVATION_TOKEN", before);
        QVERIFY(!claimed);
        QVERIFY(shown.wait(5000) || shown.count() == 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), received);
    }

    void leftSocketIsTakenOver()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("instance"));
        // What a killed instance leaves: an entry at the socket's path that nobody answers on.
        QFile left(name);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        TSingleInstance instance(name);
        QVERIFY(instance.Claim());
        QSignalSpy shown(&instance, &TSingleInstance::ShowRequested);
        TSingleInstance later(name);
        QVERIFY(!later.Claim()); // the new instance answers
        QVERIFY(shown.wait(5000) || shown.count() == 1);
    }

    void defaultNameIsTheUsersNotTheDisplays()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
        qputenv("DISPLAY", ":1");
        const QString x11 = TSingleInstance::DefaultName();
        qputenv("DISPLAY", ":2");
        qputenv("WAYLAND_DISPLAY", "wayland-1");
        QCOMPARE(TSingleInstance::DefaultName(), x11);
        QVERIFY(x11.startsWith(dir.path()));
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
