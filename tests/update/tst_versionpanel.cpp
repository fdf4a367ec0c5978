// The real main window with the real update object while the descriptor server
// hangs: a double-click on the version panel answers at once, the window keeps
// processing events, and closing the window does not wait for the server. Also the
// timer's 7-day rule through the update link, counted off the GUI thread.

#include "AppUpdateLink.h"
#include "Main.h"
#include "TamoAppUpdate.h"
#include "TamoMessages.h"
#include "TamoSettings.h"
#include "TamoSystem.h"
#include "TestServer.h"
#include "TestSigning.h"
#include "TestZip.h"
#include "clipboard/ClipboardSource.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class NoClipboard : public IClipboardSource
{
public:
    bool HasText() const override { return false; }
    std::optional<QString> TryReadText() override { return std::nullopt; }
};

} // namespace

class TestVersionPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FHome, FRoot;
    std::unique_ptr<TestServer> FServer;
    NoClipboard FClipboard;
    QStringList FDialogs;

private slots:
    void initTestCase()
    {
        qputenv("HOME", FHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", FHome.filePath(QStringLiteral("cache")).toUtf8());
        FServer = std::make_unique<TestServer>(FRoot.path());
        QVERIFY(FServer->IsRunning());
        qputenv("QUODRA_UPDATE_URL", FServer->Url(QStringLiteral("stall-headers/verzeini30.txt")).toUtf8());
        Tamo::SetDialogAnswerer([this](const Tamo::MessageDialogRequest &aRequest) {
            FDialogs.append(aRequest.Text);
            return Tamo::mrOk;
        });
    }
    void cleanupTestCase() { Tamo::SetDialogAnswerer({}); }

    // More than 7 days on the web: installed without a question; 7 days: nothing.
    void sevenDayRule_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("started");
        QTest::newRow("eight days") << 8 << 1;
        QTest::newRow("seven days") << 7 << 0;
    }
    void sevenDayRule()
    {
        QFETCH(int, days);
        QFETCH(int, started);
        QTemporaryDir keys;
        TestKeyPair publisher;
        QVERIFY(publisher.Make(keys.path(), QStringLiteral("publisher")));
        qputenv("QUODRA_UPDATE_PUBLIC_KEY", publisher.KeyLine());
        const QString archive = FRoot.filePath(QStringLiteral("update.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), "installer"}}));
        QVERIFY(publisher.Sign(archive));
        const QString descriptor = FRoot.filePath(QStringLiteral("verze.txt"));
        {
            QFile file(descriptor);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[Settings]\nExternalVersion=9.0.0.0\nHttpExternalFile=" +
                       FServer->Url(QStringLiteral("update.zip")).toUtf8() +
                       "\nDatum=" + QDate::currentDate().addDays(-days).toString(Qt::ISODate).toUtf8() +
                       "\n" + ArchiveBindingLines(archive));
        }
        QVERIFY(publisher.Sign(descriptor));
        QStringList opened;
        Tamo::SetShellOpenHook([&opened](const QString &aTarget, const QString &, int) {
            opened.append(aTarget);
            return 42;
        });
        {
            TAppUpdateLink link(QStringLiteral("QuodraRuleTest"), FServer->Url(QStringLiteral("verze.txt")),
                                nullptr);
            QSignalSpy counted(link.Update(), &TAppUpdate::DaysCounted);
            link.InstallWhenOlderThan(7);
            QVERIFY(link.Update()->IsBusy()); // counting on a worker thread
            QVERIFY(counted.wait(120000));
            QCOMPARE(counted.first().first().toInt(), days);
            QTRY_VERIFY_WITH_TIMEOUT(!link.Update()->IsBusy(), 120000);
        }
        Tamo::SetShellOpenHook({});
        QCOMPARE(opened.size(), started);
        QVERIFY(FDialogs.isEmpty());
    }

    void doubleClickWhileTheCheckHangs()
    {
        TMainFormSetup setup;
        const QString registry = FHome.filePath(QStringLiteral("registry.ini"));
        setup.OpenRegistry = [registry](const QString &) {
            return std::make_unique<Tamo::SettingsStore>(
                std::make_unique<QSettings>(registry, QSettings::IniFormat));
        };
        setup.Clipboard = &FClipboard;
        setup.Sleep = [](int) {
        };
        setup.AppFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        auto form = std::make_unique<TMainForm>(std::move(setup));
        auto *link = dynamic_cast<TAppUpdateLink *>(form->AppUpdate());
        QVERIFY(link);
        link->Update()->FLimits.StallSeconds = 3; // the user's check gives up after 3 s
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
        // The background check hangs once its request has reached the silent server.
        QTRY_VERIFY_WITH_TIMEOUT(FServer->Requests("/stall-headers/verzeini30.txt") > 0, 60000);
        auto *panel = form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"));
        QVERIFY(panel);

        QElapsedTimer clock;
        clock.start();
        QTest::mouseDClick(panel, Qt::LeftButton);
        const qint64 answered = clock.nsecsElapsed();
        bool ticked = false;
        QTimer::singleShot(0, form.get(), [&ticked] { ticked = true; });
        // Busy after the event loop ran again: the check did not wait for the server.
        QTRY_VERIFY_WITH_TIMEOUT(ticked, 30000);
        const qint64 eventsFlow = clock.nsecsElapsed();
        QVERIFY(link->Update()->IsBusy());
        QTest::mouseDClick(panel, Qt::LeftButton); // again, while it runs
        qInfo("double-click answered after %.3f ms; the event loop ran again after %.3f ms", answered / 1e6,
              eventsFlow / 1e6);

        QTRY_VERIFY_WITH_TIMEOUT(!link->Update()->IsBusy(), 60000);
        QCOMPARE(FDialogs, QStringList{QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze.")});

        // The background check still hangs; closing does not wait for the server.
        clock.restart();
        form.reset();
        qInfo("the window was closed and freed after %.1f ms", clock.nsecsElapsed() / 1e6);
    }
};

QTEST_MAIN(TestVersionPanel)
#include "tst_versionpanel.moc"
