// DownloadFile against local http and https servers, and StrToDateFormat.

#include "TamoDownload.h"
#include "TamoException.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "TestSigning.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <thread>

class TestDownload : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FRoot;   // served by the server
    QTemporaryDir FTarget; // where downloads land
    QTemporaryDir FKeys;   // the throwaway authority
    std::unique_ptr<TestServer> FServer;
    std::unique_ptr<TestServer> FHttps;
    TestAuthority FAuthority;

    // No temporary body is ever left beside the targets.
    bool NoPartFiles() const
    {
        // Lists files ending in .part, hidden ones included, in the download folder. cleanup
        // asserts this after every test, so every failure, abort, cancel and rejection below is
        // also checked for a leftover temporary body.
        return QDir(FTarget.path())
            .entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)
            .isEmpty();
    }

    QString Target(const QString &aName) const { return FTarget.filePath(aName); }
    // Writes a body under the served root, so both servers return it at that name. A failing
    // QVERIFY here leaves only this helper, but QTest still marks the calling test as failed.
    void Serve(const QString &aName, const QByteArray &aBody)
    {
        QFile file(FRoot.filePath(aName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(aBody);
    }
    // Gives "<missing>" rather than an empty array when the file can't be opened. Without it, the
    // empty-body row of body() would pass even if no target had been created.
    static QByteArray ReadAll(const QString &aFileName)
    {
        QFile file(aFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Fetches the server's request log with DownloadFile itself, into log.txt in the download
    // folder. This call's own GET is logged too, and reading the log relies on plain downloads
    // working.
    QByteArray RequestLog() const
    {
        const QString log = FTarget.filePath(QStringLiteral("log.txt"));
        Tamo::DownloadFile(FServer->Url(QStringLiteral("log")), log, QString());
        return ReadAll(log);
    }

private slots:
    // The authority must be made before the https server starts, because that server is built from
    // the authority's certificate and key. Both servers serve the same root folder.
    void initTestCase()
    {
        QVERIFY(FRoot.isValid() && FTarget.isValid());
        FServer = std::make_unique<TestServer>(FRoot.path());
        QVERIFY(FServer->IsRunning());
        QVERIFY(FKeys.isValid() && FAuthority.Make(FKeys.path()));
        FHttps =
            std::make_unique<TestServer>(FRoot.path(), FAuthority.ServerCertificate, FAuthority.ServerKey);
        QVERIFY(FHttps->IsRunning());
    }
    void init()
    {
        // Earlier tests set this global flag, so it is cleared before each test. The throwaway
        // authority is trusted by default, and only the untrusted https row removes it.
        Tamo::AbortDownload = false;
        Tamo::SetDownloadCaFile(FAuthority.CaFile);
    }
    void cleanup()
    {
        Tamo::AbortDownload = false;
        // Undoes stall(), which lowers the stall time to 1 s, and drops the authority. The .part
        // check then runs against every test's leftovers.
        Tamo::SetDownloadStallSeconds(60);
        Tamo::SetDownloadCaFile(QString());
        QVERIFY(NoPartFiles());
    }

    // Sizes cover nothing, one byte, exact multiples of 1024 and a large size that is not a
    // multiple (70001 = 68 × 1024 + 369).
    void body_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("exactly 1024") << 1024;
        QTest::newRow("exactly 2048") << 2048;
        QTest::newRow("several pieces") << 70001;
    }
    void body()
    {
        QFETCH(int, size);
        QByteArray data(size, '\0');
        // A varying byte pattern makes a dropped, doubled or shifted byte change the comparison.
        // For example, i = 37 gives 262, which wraps to 6 as a char.
        for (int i = 0; i < size; ++i)
            data[i] = static_cast<char>(i * 7 + 3);
        // The size is part of the name, so rows neither reuse nor overwrite each other's served
        // file or target.
        const QString name = QStringLiteral("body%1.bin").arg(size);
        Serve(name, data);
        const QString file = Target(name);
        QVERIFY(Tamo::DownloadFile(FServer->Url(name), file, QString()));
        QCOMPARE(ReadAll(file), data);
    }

    // The old target is longer than the new body. An exact match with "new" shows the target was
    // replaced as a whole, not written over in place with the old tail left behind.
    void overwritesExistingTarget()
    {
        Serve(QStringLiteral("short.txt"), "new");
        const QString file = Target(QStringLiteral("existing.txt"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("a much longer old content");
        }
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("short.txt")), file, QString()));
        QCOMPARE(ReadAll(file), QByteArray("new"));
    }

    void sendsAgentAndNoCacheHeaders()
    {
        Serve(QStringLiteral("headers.txt"), "x");
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("headers.txt")),
                                   Target(QStringLiteral("h.txt")), QString()));
        QVERIFY(RequestLog().contains("GET /headers.txt ua=VorbixApp cache=no-cache pragma=no-cache"));
    }

    // The redirect/ prefix makes the server answer with a redirect to the remaining path. The
    // target must hold the final body, not the redirect answer.
    void followsRedirect()
    {
        Serve(QStringLiteral("moved.txt"), "moved body");
        const QString file = Target(QStringLiteral("moved.txt"));
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("redirect/moved.txt")), file, QString()));
        QCOMPARE(ReadAll(file), QByteArray("moved body"));
    }

    // An error answer is a failed download and never replaces or creates the target.
    void errorStatus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("existing");
        QTest::newRow("404 new") << "status/404" << false;
        QTest::newRow("404 existing") << "status/404" << true;
        QTest::newRow("missing file") << "no-such-file.txt" << false;
        QTest::newRow("500 existing") << "status/500" << true;
        QTest::newRow("403 new") << "status/403" << false;
        QTest::newRow("redirect to 404") << "redirect/status/404" << true;
        // A 204 is a success status, yet with no body it must still count as a failure and leave
        // any existing target alone.
        QTest::newRow("204 no content") << "status/204" << false;
        QTest::newRow("204 existing") << "status/204" << true;
        QTest::newRow("301 without location") << "no-location" << true;
        // Both truncated rows expect failure. A body that ends early must not become the target or
        // overwrite one.
        QTest::newRow("truncated body") << "truncated" << false;
        QTest::newRow("truncated existing") << "truncated" << true;
        // Five hops succeed in fiveRedirectsAreFollowed and six fail here, so the redirect limit
        // lies between five and six.
        QTest::newRow("six redirects") << "chain/6/status/200" << false;
    }
    void errorStatus()
    {
        QFETCH(QString, path);
        QFETCH(bool, existing);
        const QString file = Target(QStringLiteral("error-target.txt"));
        // All rows share one target name, so any file left by the previous row is removed before
        // the row sets up its own state.
        QFile::remove(file);
        if (existing) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("keep me");
        }
        QVERIFY(!Tamo::DownloadFile(FServer->Url(path), file, QString()));
        if (existing)
            QCOMPARE(ReadAll(file), QByteArray("keep me"));
        else
            QVERIFY(!QFile::exists(file));
    }

    // Three ways to fail before any body arrives: a closed port, an empty URL and a file: URL.
    // None of them may create the target.
    void unreachableServerLeavesTargetUntouched()
    {
        const QString file = Target(QStringLiteral("unreachable.txt"));
        QVERIFY(!Tamo::DownloadFile(TestServer::ClosedUrl(), file, QString()));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!Tamo::DownloadFile(QString(), file, QString()));
        QVERIFY(!Tamo::DownloadFile(QStringLiteral("file:///etc/hostname"), file, QString()));
        QVERIFY(!QFile::exists(file));
    }

    // The third argument is a URL probed before the real request. It is a HEAD request, and the
    // file is fetched only if the probe is answered.
    void connectionTest()
    {
        Serve(QStringLiteral("tested.txt"), "tested");
        const QString file = Target(QStringLiteral("tested.txt"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
        }
        // Unreachable test URL: false at once, no request for the file, the target kept.
        QVERIFY(!Tamo::DownloadFile(FServer->Url(QStringLiteral("tested.txt?unreached")), file,
                                    TestServer::ClosedUrl()));
        QCOMPARE(ReadAll(file), QByteArray("old"));
        // The query string marks the unreached GET, so its absence from the log shows the file
        // request was never sent after the failed probe.
        QVERIFY(!RequestLog().contains("tested.txt?unreached"));

        // Reachable: a HEAD to the test URL, then the GET.
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("tested.txt")), file,
                                   FServer->Url(QStringLiteral("probe"))));
        QCOMPARE(ReadAll(file), QByteArray("tested"));
        // The log also holds the earlier requests of this run. Finding a HEAD to /probe shows the
        // probe used HEAD and the same user agent.
        QVERIFY(RequestLog().contains("HEAD /probe ua=VorbixApp"));
    }

    // An abort leaves no partial file behind.
    void abortAlreadySet()
    {
        // The global abort flag is set before the call, so the transfer must fail without creating
        // the target. init clears the flag before the next test.
        const QByteArray data(5000, 'a');
        Serve(QStringLiteral("abort.bin"), data);
        const QString file = Target(QStringLiteral("abort.bin"));
        Tamo::AbortDownload = true;
        QVERIFY(!Tamo::DownloadFile(FServer->Url(QStringLiteral("abort.bin")), file, QString()));
        QVERIFY(!QFile::exists(file));
    }

    void fiveRedirectsAreFollowed()
    {
        Serve(QStringLiteral("far.txt"), "far");
        const QString file = Target(QStringLiteral("far.txt"));
        // chain/5/ makes the server redirect five times before serving far.txt. Together with the
        // six-hop row in errorStatus, this bounds the accepted chain length.
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("chain/5/far.txt")), file, QString()));
        QCOMPARE(ReadAll(file), QByteArray("far"));
    }

    // The bounds of one transfer, each against a server that breaks it.
    void bounds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("timeLimitMs");
        QTest::addColumn<int>("stallSeconds");
        // Each row sets only the bound it breaks and leaves the others at 0. Here the server sends
        // without end and only the 64 KiB cap can end the transfer.
        QTest::newRow("endless body") << "endless" << qint64(64 * 1024) << qint64(0) << 0;
        // big.bin is written at 100 KiB below, larger than the 64 KiB cap.
        QTest::newRow("announced size too large") << "big.bin" << qint64(64 * 1024) << qint64(0) << 0;
        // The stall time is 60 s, so a 2500 ms failure can only come from the time limit.
        QTest::newRow("trickle past the time limit") << "trickle" << qint64(0) << qint64(2500) << 60;
        // No time limit and a 2 s stall time: a slow trickle must fail as a stall even though some
        // bytes keep arriving.
        QTest::newRow("trickle under 1 KiB per stall time") << "trickle" << qint64(0) << qint64(0) << 2;
        // The server accepts the request but never answers, so the stall time must also cover the
        // wait for the headers.
        QTest::newRow("silent server") << "stall-headers" << qint64(0) << qint64(0) << 2;
    }
    void bounds()
    {
        QFETCH(QString, path);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, timeLimitMs);
        QFETCH(int, stallSeconds);
        // Written on every row, though only the announced-size row requests it.
        Serve(QStringLiteral("big.bin"), QByteArray(100 * 1024, 'b'));
        Tamo::TDownloadOptions options;
        options.Limits.MaxBytes = maxBytes;
        options.Limits.TimeLimitMs = timeLimitMs;
        options.Limits.StallSeconds = stallSeconds;
        qint64 received = 0;
        // Keeps the largest received count reported by any progress call, for the byte check at
        // the end.
        options.Progress = [&received](qint64 aReceived, qint64) {
            received = std::max(received, aReceived);
        };
        const QString file = Target(QStringLiteral("bounded.bin"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!Tamo::DownloadFile(FServer->Url(path), file, QString(), options));
        // Time and byte count are only logged. Apart from the byte bound, no row asserts a
        // duration.
        qInfo("%s: failed after %lld ms, %lld bytes received", qPrintable(path), clock.elapsed(), received);
        // Whatever bound trips, the target is never created. With the 64 KiB cap, received may be
        // at most 65536 + 16384 = 81920 bytes.
        QVERIFY(!QFile::exists(file));
        // What arrived is counted by the transport: at most one read beyond the bound,
        // of which nothing was written.
        if (maxBytes > 0)
            QVERIFY(received <= maxBytes + 16 * 1024);
    }

    // The body is judged before it takes the target's place.
    void acceptDecides()
    {
        Serve(QStringLiteral("judged.txt"), "judged");
        const QString file = Target(QStringLiteral("judged.txt"));
        Tamo::TDownloadOptions options;
        QString seen;
        // Accept receives the path of the finished temporary body before it replaces the target.
        // Reading it there shows the whole body is already written, and returning false fails the
        // download.
        options.Accept = [&seen](const QString &aPart) {
            seen = ReadAll(aPart);
            return false;
        };
        QVERIFY(!Tamo::DownloadFile(FServer->Url(QStringLiteral("judged.txt")), file, QString(), options));
        QCOMPARE(seen, QStringLiteral("judged"));
        QVERIFY(!QFile::exists(file));
        // The same transfer with a callback that accepts. Only now does the target appear with the
        // body.
        options.Accept = [](const QString &) {
            return true;
        };
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("judged.txt")), file, QString(), options));
        QCOMPARE(ReadAll(file), QByteArray("judged"));
    }

    void cancelStopsOneTransfer()
    {
        Tamo::TDownloadOptions options;
        // Cancel is a per-transfer flag shared with the canceller thread through the shared_ptr.
        // Unlike the global AbortDownload, it affects only this call.
        options.Cancel = std::make_shared<std::atomic<bool>>(false);
        // Cancelled once the request has reached the server, which then stays silent.
        const int before = FServer->Requests("/stall-headers");
        std::thread canceller([this, before, cancel = options.Cancel] {
            while (FServer->Requests("/stall-headers") == before)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            *cancel = true;
        });
        const bool result = Tamo::DownloadFile(FServer->Url(QStringLiteral("stall-headers")),
                                               Target(QStringLiteral("cancelled.bin")), QString(), options);
        // Joined before the checks so the thread is finished whatever the result. The next line
        // shows cancelling left the global abort flag unset.
        canceller.join();
        QVERIFY(!result);
        QVERIFY(!Tamo::AbortDownload);
        QVERIFY(!QFile::exists(Target(QStringLiteral("cancelled.bin"))));
    }

    // A link planted at the target is replaced; what it pointed to stays untouched.
    void linkAtTheTarget()
    {
        // Links are only made where the helper reports POSIX file behaviour, and the test is
        // skipped elsewhere.
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("links are POSIX's");
        Serve(QStringLiteral("fresh.txt"), "fresh");
        const QString victim = Target(QStringLiteral("profile"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("mine");
        }
        const QString file = Target(QStringLiteral("WebAppUdate.ini"));
        QFile::remove(file);
        // The target is a symbolic link to another file. A download that wrote through the link
        // would change that file instead of the target.
        QVERIFY(QFile::link(victim, file));
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("fresh.txt")), file, QString()));
        QCOMPARE(ReadAll(victim), QByteArray("mine"));
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(ReadAll(file), QByteArray("fresh"));
    }

    // A user name beyond the ANSI code page, as in the temporary folder on Windows.
    void folderNameBeyondAnyCodePage()
    {
        Serve(QStringLiteral("named.txt"), "named");
        const QString folder = Target(QStringLiteral("Jiří Пётр 李"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/verzeini30 ž.txt");
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("named.txt")), file, QString()));
        QCOMPARE(ReadAll(file), QByteArray("named"));
        // Exactly one file with the expected name shows the name was kept intact, with no second,
        // differently encoded copy and no leftover temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("verzeini30 ž.txt")});
    }

    // https with the throwaway authority; never down to http on a redirect.
    void https_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("ok");
        // Text before a scheme prefix and a path is rewritten by resolve into a full URL on the
        // matching server. The trusted column decides whether the authority is kept for the row.
        QTest::newRow("trusted") << "https:secure.txt" << true << true;
        QTest::newRow("authority not trusted") << "https:secure.txt" << false << false;
        // A redirect from https to http must fail even though the http file exists. http to https
        // is allowed, and a redirect to file: is refused.
        QTest::newRow("https to http") << "https:redirect-to?to=http:secure.txt" << true << false;
        QTest::newRow("https to https") << "https:redirect-to?to=https:secure.txt" << true << true;
        QTest::newRow("http to https") << "http:redirect-to?to=https:secure.txt" << true << true;
        QTest::newRow("http to file") << "http:redirect-to?to=file:///etc/hostname" << true << false;
    }
    void https()
    {
        QFETCH(QString, url);
        QFETCH(bool, trusted);
        QFETCH(bool, ok);
        Serve(QStringLiteral("secure.txt"), "secure");
        const auto resolve = [this](QString aText) {
            for (const QString &scheme : {QStringLiteral("https:"), QStringLiteral("http:")}) {
                const QRegularExpression re(QStringLiteral("(^|=)%1(?!//)([^&]*)").arg(scheme));
                QRegularExpressionMatch m = re.match(aText);
                while (m.hasMatch()) {
                    const QString full =
                        (scheme == QLatin1String("https:") ? FHttps : FServer)->Url(m.captured(2));
                    const QString replacement =
                        m.captured(1).isEmpty()
                            ? full
                            : m.captured(1) + QString::fromUtf8(QUrl::toPercentEncoding(full));
                    aText.replace(m.capturedStart(), m.capturedLength(), replacement);
                    m = re.match(aText);
                }
            }
            return aText;
        };
        // Without the CA file the https server's certificate can't be verified, so the trusted URL
        // must fail. init restores the authority for the next row.
        if (!trusted)
            Tamo::SetDownloadCaFile(QString());
        const QString file = Target(QStringLiteral("secure.txt"));
        QFile::remove(file);
        // Success and the target's existence must agree. Every failing row started with the target
        // removed, so nothing may appear.
        QCOMPARE(Tamo::DownloadFile(resolve(url), file, QString()), ok);
        QCOMPARE(QFile::exists(file), ok);
    }

    void missingTargetFolderRaises()
    {
        Serve(QStringLiteral("folder.txt"), "content");
        const QString file = Target(QStringLiteral("no-such-folder/file.txt"));
        // A missing target folder raises EFileError instead of returning false, and no file is
        // created.
        QVERIFY_THROWS_EXCEPTION(
            Tamo::EFileError,
            Tamo::DownloadFile(FServer->Url(QStringLiteral("folder.txt")), file, QString()));
        QVERIFY(!QFile::exists(file));
        // The handles were released: the next transfer works normally.
        QVERIFY(Tamo::DownloadFile(FServer->Url(QStringLiteral("folder.txt")),
                                   Target(QStringLiteral("ok.txt")), QString()));
    }

    // A server that stops sending fails the transfer after the stall time.
    void stall_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("in the body") << "stall";
        QTest::newRow("before the answer") << "stall-headers";
    }
    void stall()
    {
        QFETCH(QString, path);
        // One second keeps the two rows short. cleanup restores 60 s afterwards.
        Tamo::SetDownloadStallSeconds(1);
        QVERIFY(!Tamo::DownloadFile(FServer->Url(path), Target(QStringLiteral("stall.bin")), QString()));
    }

    // An abort requested while nothing arrives ends the transfer without waiting for the stall time.
    void abortDuringStall()
    {
        // Aborted once the request has reached the server, which then sends nothing more.
        const int before = FServer->Requests("/stall");
        std::thread aborter([this, before] {
            while (FServer->Requests("/stall") == before)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The global flag ends the transfer while it waits for data. init and cleanup clear it
            // again for later tests.
            Tamo::AbortDownload = true;
        });
        const bool result = Tamo::DownloadFile(FServer->Url(QStringLiteral("stall")),
                                               Target(QStringLiteral("stall2.bin")), QString());
        aborter.join();
        QVERIFY(!result);
    }

    void strToDateFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Results count days from 1899-12-30, with the time of day as a fraction. 12:00 adds 0.5
        // and 06:00 adds 0.25.
        const double may17 = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2020, 5, 17)));
        QTest::newRow("date") << "2020-05-17" << may17;
        // "2020-5-7" is May 7, ten days before May 17, so single-digit fields are accepted.
        QTest::newRow("no leading zeros") << "2020-5-7" << may17 - 10;
        QTest::newRow("surrounding blanks") << "  2020-05-17 " << may17;
        QTest::newRow("with time") << "2020-05-17 12:00" << may17 + 0.5;
        QTest::newRow("with seconds") << "2020-05-17 06:00:00" << may17 + 0.25;
        // The epoch itself yields 0.0, the same value every rejected text below yields.
        QTest::newRow("epoch") << "1899-12-30" << 0.0;
        // With '-' as the separator, slashes and dots fail even though the format text itself uses
        // '/'.
        QTest::newRow("slashes") << "2020/05/17" << 0.0;
        QTest::newRow("dots") << "17.05.2020" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("text") << "yesterday" << 0.0;
        QTest::newRow("month 13") << "2020-13-01" << 0.0;
        QTest::newRow("30 February") << "2020-02-30" << 0.0;
        QTest::newRow("hour 24") << "2020-05-17 24:00" << 0.0;
        QTest::newRow("trailing text") << "2020-05-17x" << 0.0;
        QTest::newRow("day only two parts") << "2020-05" << 0.0;
    }
    void strToDateFormat()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Same format and separator for every row. Only the text decides the result.
        QCOMPARE(Tamo::StrToDateFormat(QStringLiteral("yyyy/mm/dd"), QLatin1Char('-'), text), expected);
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
