// TAppUpdate against local http and https servers with releases signed by a
// throwaway minisign key: the check, the day count, every dialog path, verifying,
// unpacking and starting, the background check, the private folder and its lifetime,
// and the attacks the updater must withstand.

#include "TamoAppUpdate.h"
#include "TamoAppUpdateDialogs.h"
#include "TamoAppUpdateHelpers.h"
#include "TamoDownload.h"
#include "TamoMessages.h"
#include "TamoSystem.h"
#include "TamoWaitWindow.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "TestSigning.h"
#include "TestZip.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>
#include <thread>

namespace {

// Every date the tests serve is counted back from this fixed day, and TestableUpdate hands the
// same day to the updater. Day counts such as DaysAgo(8) giving 8 therefore never depend on the
// machine's clock.
const QDate kFixedToday(2024, 6, 15);

// Exposes the protected fetch, compare, day-count, folder and background-check methods. It pins
// two inputs the real constructor would take from its surroundings: the installed version, through
// SetInterniVerze, and the current day, through FToday.
class TestableUpdate : public TAppUpdate
{
public:
    TestableUpdate(const QString &aUrl, const QString &aInstalled)
        : TAppUpdate(QStringLiteral("QuodraTest"), aUrl, QString())
    {
        SetInterniVerze(aInstalled);
        FToday = [] {
            return kFixedToday;
        };
    }
    using TAppUpdate::NacistVerziZWebu;
    using TAppUpdate::PocetDniOdNoveVerze;
    using TAppUpdate::PorovnatVerze;
    using TAppUpdate::TempFolderPath;
    using TAppUpdate::ZkontrolovatNaPozadi;
};

// Records the offers the background check posts.
class Receiver : public QObject
{
public:
    // The WParam of each offer event, in arrival order. The tests compare the whole list, so a
    // duplicate post would show as a second element.
    QList<int> FOffers;

protected:
    // Events of other types are ignored; the static cast is reached only after the type check.
    void customEvent(QEvent *aEvent) override
    {
        if (aEvent->type() == WM_UPDATEOFFER)
            FOffers.append(static_cast<UpdateOfferEvent *>(aEvent)->WParam);
    }
};

// One entry per message request the installed answerer received. WaitCursor records whether a wait
// cursor was the override cursor at the moment the request came.
struct Dialog
{
    Tamo::TMsgDlgType Type;
    QString Text;
    Tamo::TMsgDlgBtn DefaultButton;
    bool WaitCursor;
};

} // namespace

// Qt Test runs the private slots in declaration order, with init before and cleanup after each
// one. The servers, keys, hooks and environment set up once in initTestCase are shared by every
// slot.
class TestAppUpdate : public QObject
{
    Q_OBJECT

private:
    // Stands in as the user's home: initTestCase points HOME, the XDG folders and TMPDIR inside
    // it, so the updater's cache lies under CacheFolder().
    QTemporaryDir FHome;
    // Document root of both servers; descriptors, archives and their .minisig signatures are
    // written here.
    QTemporaryDir FRoot;
    // Holds both key pairs and the test certificate authority's files.
    QTemporaryDir FKeys;
    // FServer serves plain http and FHttps serves https from the same root, so a file written once
    // is reachable through either.
    std::unique_ptr<TestServer> FServer;
    std::unique_ptr<TestServer> FHttps;
    // The updater trusts FPublisher's key line, taken from the environment. FStranger signs
    // validly with a key the updater does not trust.
    TestKeyPair FPublisher, FStranger;
    TestAuthority FAuthority;
    // Filled by the dialog answerer and cleared by init, so dialog counts are per test.
    QList<Dialog> FDialogs;
    // Returned for every dialog except information dialogs, which always get OK.
    int FAnswer = Tamo::mrYes;
    // Target and parameters of each start request the shell hook received, while the hook starts
    // nothing.
    QList<QPair<QString, QString>> FStarted;
    // The descriptor served last, rewritten whenever the archive changes so that it
    // names the archive beside it; FBindArchive false serves it without the binding.
    std::function<void()> FServedDescriptor;
    // Read only by ServeDescriptor; init turns it back on for every test.
    bool FBindArchive = true;

    // Unsigned leaves no .minisig beside the file; Stranger signs with the untrusted key.
    enum Signer
    {
        Publisher,
        Stranger,
        Unsigned
    };

    QString DescriptorUrl() const { return FServer->Url(QStringLiteral("verze.txt")); }
    QString CacheFolder() const { return FHome.filePath(QStringLiteral("cache")); }
    // The private folder the updater is expected to use under XDG_CACHE_HOME. The trailing slash
    // lets file names be appended directly, and it matches TempFolderPath after cleanPath.
    QString UpdateFolder() const
    {
        return CacheFolder() + QStringLiteral("/VORBIX software/AppUpdate/QuodraTest/");
    }
    // The old signature is removed first, so an Unsigned file never keeps one from an earlier
    // test. A failing QVERIFY here returns only from this helper, so the test is marked failed but
    // goes on.
    void Sign(const QString &aName, Signer aSigner)
    {
        const QString file = FRoot.filePath(aName);
        QFile::remove(file + QStringLiteral(".minisig"));
        if (aSigner != Unsigned)
            QVERIFY((aSigner == Publisher ? FPublisher : FStranger).Sign(file));
    }
    // The inner scope closes the file before signing, so the signature covers the flushed bytes.
    // Writing update.zip re-serves the last descriptor so that its binding describes these bytes;
    // writing any other name leaves the descriptor as it was.
    void Serve(const QString &aName, const QByteArray &aBody, Signer aSigner = Publisher)
    {
        {
            QFile file(FRoot.filePath(aName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(aBody);
        }
        Sign(aName, aSigner);
        if (aName == QLatin1String("update.zip") && FServedDescriptor)
            FServedDescriptor();
    }
    // Builds an INI descriptor with the version, the archive's URL on aServer or on the plain http
    // server, the date and, when FBindArchive is set, update.zip's binding lines in lower case. An
    // empty aArchive drops the URL line. The trailing [Other] section carries a higher version
    // that must never be read, which shows only the settings section counts.
    void ServeDescriptor(const QString &aVersion, const QString &aDate,
                         const QString &aArchive = QStringLiteral("update.zip"), Signer aSigner = Publisher,
                         TestServer *aServer = nullptr)
    {
        QByteArray text = "; descriptor\r\n[settings]\r\nexternalversion=" + aVersion.toUtf8() + "\r\n";
        if (!aArchive.isEmpty())
            text +=
                "HTTPEXTERNALFILE=" + (aServer ? aServer : FServer.get())->Url(aArchive).toUtf8() + "\r\n";
        text += "Datum=" + aDate.toUtf8() + "\r\n";
        if (FBindArchive) // section and names match without regard to case
            text += ArchiveBindingLines(FRoot.filePath(QStringLiteral("update.zip"))).toLower();
        text += "[Other]\r\nExternalVersion=9.9.9.0\r\n";
        Serve(QStringLiteral("verze.txt"), text, aSigner);
        // Remembers these arguments so later archive changes rewrite this same descriptor. They
        // are captured by copy because the references die with this call.
        FServedDescriptor = [=, this] {
            ServeDescriptor(aVersion, aDate, aArchive, aSigner, aServer);
        };
    }
    // Re-serving the descriptor after signing keeps its hash and size equal to the new archive.
    // Without it, every changed archive would fail the binding check.
    void ServeArchive(const QList<TestZipEntry> &aEntries, Signer aSigner = Publisher)
    {
        QVERIFY(WriteTestZip(FRoot.filePath(QStringLiteral("update.zip")), aEntries));
        Sign(QStringLiteral("update.zip"), aSigner);
        if (FServedDescriptor)
            FServedDescriptor();
    }
    // Bounds here only end a test that hangs: a loaded machine may be slow to serve.
    static void WaitIdle(const TAppUpdate &aUpdate) { QTRY_VERIFY_WITH_TIMEOUT(!aUpdate.IsBusy(), 120000); }
    // Any top-level TWaitWindow counts, visible or hidden, since topLevelWidgets lists both.
    static bool WaitWindowShown()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets)
            if (qobject_cast<Tamo::TWaitWindow *>(widget))
                return true;
        return false;
    }
    void WriteFile(const QString &aPath, const QByteArray &aBytes)
    {
        QFile file(aPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aBytes);
    }
    // A missing file yields the marker <missing> instead of empty bytes, so a comparison with
    // expected content fails visibly instead of matching an empty file.
    static QByteArray ReadAll(const QString &aPath)
    {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Negative arguments give future days: DaysAgo(-1) is the day after kFixedToday. The
    // yyyy-MM-dd form is the one the day count accepts, while the slashed form in
    // pocetDniOdNoveVerze_data yields -1.
    static QString DaysAgo(int aDays)
    {
        return kFixedToday.addDays(-aDays).toString(QStringLiteral("yyyy-MM-dd"));
    }

private slots:
    // The variables are set before any updater object exists, so every folder, temporary file and
    // cache lands inside FHome.
    void initTestCase()
    {
        QVERIFY(FHome.isValid() && FRoot.isValid());
        // Keep every file of the tests away from the user's folders.
        qputenv("HOME", FHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TMPDIR", FHome.filePath(QStringLiteral("tmp")).toUtf8());
        qputenv("XDG_CACHE_HOME", CacheFolder().toUtf8());
        QDir().mkpath(FHome.filePath(QStringLiteral("tmp")));
        QVERIFY(FKeys.isValid());
        QVERIFY(FPublisher.Make(FKeys.path(), QStringLiteral("publisher")));
        QVERIFY(FStranger.Make(FKeys.path(), QStringLiteral("stranger")));
        // The updater trusts only this key line, which publicKeyFromTheEnvironment reads back.
        qputenv("QUODRA_UPDATE_PUBLIC_KEY", FPublisher.KeyLine());
        QVERIFY(FAuthority.Make(FKeys.path()));
        // Downloads then accept the https server's certificate, which this test authority issued.
        Tamo::SetDownloadCaFile(FAuthority.CaFile);
        FServer = std::make_unique<TestServer>(FRoot.path());
        QVERIFY(FServer->IsRunning());
        FHttps =
            std::make_unique<TestServer>(FRoot.path(), FAuthority.ServerCertificate, FAuthority.ServerKey);
        QVERIFY(FHttps->IsRunning());
        // Replaces the message dialogs for the whole run. It records type, text, default button
        // and cursor, then answers information dialogs with OK and every other dialog with
        // FAnswer.
        Tamo::SetDialogAnswerer([this](const Tamo::MessageDialogRequest &aRequest) {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            FDialogs.append({aRequest.Type, aRequest.Text, aRequest.DefaultButton,
                             cursor && cursor->shape() == Qt::WaitCursor});
            return aRequest.Type == Tamo::mtInformation ? Tamo::mrOk : FAnswer;
        });
    }
    // Resets what a previous test changed, so each slot starts with no descriptor to rewrite, the
    // binding on, no dialogs or starts recorded, and a Yes answer.
    void init()
    {
        FServedDescriptor = nullptr;
        FBindArchive = true;
        FDialogs.clear();
        FStarted.clear();
        FAnswer = Tamo::mrYes;
        // Start requests are recorded, never run. The tests expecting a start show 42 is taken as
        // a started installer, while installerNotStarted's 11 is taken as a failure.
        Tamo::SetShellOpenHook([this](const QString &aTarget, const QString &aParams, int) {
            FStarted.append({aTarget, aParams});
            return 42;
        });
        // Every test starts with a signed archive holding one setup.sh. FServedDescriptor is still
        // null here, so no descriptor is written yet.
        ServeArchive({{QStringLiteral("setup.sh"), "installer"}});
    }
    void cleanup()
    {
        // Cancelling or destroying during a download may leave this shared abort flag set, which
        // would stop the next test's download.
        Tamo::AbortDownload = false;
        // A wait window still open here means some path forgot to close it.
        QVERIFY(!WaitWindowShown());
    }
    void cleanupTestCase()
    {
        // Empty hooks and an empty CA path restore the library's own behaviour for anything that
        // runs after the suite.
        Tamo::SetDialogAnswerer({});
        Tamo::SetShellOpenHook({});
        Tamo::SetDownloadCaFile(QString());
    }

    // A leftover tree from an earlier run is planted first. Constructing the updater must empty
    // the folder, report no folder error, and create the folder owner-only and not as a link.
    // Destroying the updater must remove the folder entirely.
    void folderLifetime()
    {
        const QString folder = UpdateFolder();
        QDir().mkpath(folder + QStringLiteral("old/deeper"));
        QFile left(folder + QStringLiteral("old/deeper/left.txt"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        auto update = std::make_unique<TestableUpdate>(DescriptorUrl(), QStringLiteral("3.0.0.0"));
        QCOMPARE(QDir::cleanPath(update->TempFolderPath()), QDir::cleanPath(folder));
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(update->FolderError().isEmpty());
        // Only its owner may use the folder (Windows has no such mode bits to check).
        if (QSysInfo::productType() != QLatin1String("windows")) {
            const QFileInfo info(folder);
            QVERIFY(!info.isSymLink());
            // Qt reports the owner's bits and the current user's bits. Masking off the user bits
            // leaves exactly rwx for the owner, so any group or other bit fails the comparison.
            QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        update.reset();
        QVERIFY(!QDir(folder).exists());
    }

    void publicKeyFromTheEnvironment() { QCOMPARE(UpdatePublicKey(), FPublisher.KeyLine()); }

    // Without SetInterniVerze the version comes from the running program; this test executable
    // carries 3.0.0.0.
    void installedVersionOfRunningProgram()
    {
        const TAppUpdate update(QStringLiteral("QuodraTest"), DescriptorUrl(), QString());
        QCOMPARE(update.InterniVerze(), QStringLiteral("3.0.0.0"));
    }

    void updateDescriptorUrl()
    {
        // The environment variable overrides the descriptor URL; once it is unset, the built-in
        // https address is used.
        qputenv("QUODRA_UPDATE_URL", "http://127.0.0.1:1/mirror.txt");
        QCOMPARE(UpdateDescriptorUrl(), QStringLiteral("http://127.0.0.1:1/mirror.txt"));
        qunsetenv("QUODRA_UPDATE_URL");
        QVERIFY(UpdateDescriptorUrl().endsWith(QStringLiteral("/Download/Quodra2020/verzeini30.txt")));
        QVERIFY(UpdateDescriptorUrl().startsWith(QStringLiteral("https://")));
    }

    void porovnatVerze_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("web");
        QTest::addColumn<unsigned>("code");
        QTest::newRow("equal") << "1.2.3.0"
                               << "1.2.3.0" << 1u;
        QTest::newRow("numeric parts") << "1.2.3.0"
                                       << "1.2.10.0" << 0u;
        QTest::newRow("older") << "1.2.3.0"
                               << "1.2.2.0" << 2u;
        QTest::newRow("web part missing") << "1.2.3.0"
                                          << "1.2.3" << 4u;
        QTest::newRow("difference first") << "1.2.3.0"
                                          << "1.2.4" << 0u;
        QTest::newRow("installed empty") << ""
                                         << "1.2.3.0" << 3u;
    }
    void porovnatVerze()
    {
        QFETCH(QString, installed);
        QFETCH(QString, web);
        QFETCH(unsigned, code);
        // Each row serves its own descriptor, so the comparison runs on a value actually fetched
        // and parsed, not on a string set directly.
        ServeDescriptor(web, DaysAgo(1));
        TestableUpdate update(DescriptorUrl(), installed);
        QVERIFY(update.NacistVerziZWebu());
        QCOMPARE(update.ExterniVerze(), web);
        QCOMPARE(update.PorovnatVerze(), code);
    }

    // A fetch that fails returns false. A page that answers but is no descriptor still returns
    // true, leaving ExterniVerze empty, which PorovnatVerze reports as 4.
    void errorPageDescriptor()
    {
        // 404: a failed fetch. A page that is not a descriptor: empty values, code 4.
        TestableUpdate update(FServer->Url(QStringLiteral("status/404")), QStringLiteral("1.2.3.0"));
        QVERIFY(!update.NacistVerziZWebu());
        Serve(QStringLiteral("page.html"), "<html>not a descriptor</html>");
        TestableUpdate page(FServer->Url(QStringLiteral("page.html")), QStringLiteral("1.2.3.0"));
        QVERIFY(page.NacistVerziZWebu());
        QCOMPARE(page.ExterniVerze(), QString());
        QCOMPARE(page.PorovnatVerze(), 4u);
    }

    // After a successful fetch the descriptor is deleted; the failing refetch must clear the
    // version instead of keeping the stale 1.2.4.0.
    void failedFetchEmptiesValues()
    {
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QCOMPARE(update.ExterniVerze(), QStringLiteral("1.2.4.0"));
        QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        QVERIFY(!update.NacistVerziZWebu());
        QCOMPARE(update.ExterniVerze(), QString());
    }

    void pocetDniOdNoveVerze_data()
    {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("days");
        QTest::newRow("today") << "1.2.4.0" << DaysAgo(0) << 0;
        QTest::newRow("eight days") << "1.2.4.0" << DaysAgo(8) << 8;
        QTest::newRow("seven days") << "1.2.4.0" << DaysAgo(7) << 7;
        QTest::newRow("time of day dropped") << "1.2.4.0" << DaysAgo(2) + " 23:59" << 2;
        QTest::newRow("tomorrow") << "1.2.4.0" << DaysAgo(-1) << -1;
        QTest::newRow("beta") << "1.2.4.1" << DaysAgo(30) << -1;
        QTest::newRow("slashes") << "1.2.4.0"
                                 << "2020/05/17" << -1;
        QTest::newRow("no date") << "1.2.4.0"
                                 << "" << -1;
        QTest::newRow("not newer") << "1.2.3.0" << DaysAgo(30) << -1;
    }
    void pocetDniOdNoveVerze()
    {
        QFETCH(QString, web);
        QFETCH(QString, date);
        QFETCH(int, days);
        ServeDescriptor(web, date);
        // No fetch is called first: PocetDniOdNoveVerze loads the descriptor itself.
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QCOMPARE(update.PocetDniOdNoveVerze(), days);
    }

    // type -1 means no dialog is expected, and started counts installer starts; the
    // installed-empty row expects the check to end silently.
    void aktualizace_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("web");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("started");
        const int yes = Tamo::mrYes, no = Tamo::mrNo;
        // The question shown for equal versions, offering to download and reinstall anyway.
        const QString congrats =
            QStringLiteral("Gratulujeme, používáte aktuální verzi (1.2.3.0)!\r\rChcete přesto "
                           "stáhnout aktuální verzi a znovu nainstalovat?");
        // A newer release asks with Yes as the default. A beta warns with No as the default, and
        // equal versions ask with No as the default. Older versions, comparison errors and failed
        // fetches only tell.
        QTest::newRow("newer, yes")
            << "1.2.3.0"
            << "1.2.4.0" << yes << int(Tamo::mtConfirmation)
            << "Na webu je novější verze 1.2.4.0. Chcete ji nyní stáhnout a nainstalovat?" << int(Tamo::mbYes)
            << 1;
        QTest::newRow("newer, no")
            << "1.2.3.0"
            << "1.2.4.0" << no << int(Tamo::mtConfirmation)
            << "Na webu je novější verze 1.2.4.0. Chcete ji nyní stáhnout a nainstalovat?" << int(Tamo::mbYes)
            << 0;
        QTest::newRow("beta") << "1.2.3.0"
                              << "1.2.4.1" << yes << int(Tamo::mtWarning)
                              << "Na webu je novější BETA verze 1.2.4.1, která může obsahovat chyby nebo být "
                                 "nestabilní.\r\n\r\nOpravdu ji chcete nyní stáhnout a nainstalovat?"
                              << int(Tamo::mbNo) << 1;
        QTest::newRow("equal, yes") << "1.2.3.0"
                                    << "1.2.3.0" << yes << int(Tamo::mtConfirmation) << congrats
                                    << int(Tamo::mbNo) << 1;
        QTest::newRow("equal, no") << "1.2.3.0"
                                   << "1.2.3.0" << no << int(Tamo::mtConfirmation) << congrats
                                   << int(Tamo::mbNo) << 0;
        QTest::newRow("older") << "1.2.3.0"
                               << "1.2.2.0" << yes << int(Tamo::mtWarning)
                               << "Na webu je starší verze (1.2.2.0), než používáte (1.2.3.0)!"
                               << int(Tamo::mbOK) << 0;
        QTest::newRow("compare error") << "1.2.3.0"
                                       << "1.2.3" << yes << int(Tamo::mtError)
                                       << "Při porovnávání verzí došlo k chybě!" << int(Tamo::mbOK) << 0;
        QTest::newRow("no descriptor")
            << "1.2.3.0"
            << "" << yes << int(Tamo::mtWarning) << "Nepodařilo se zjistit, zda je na webu nová verze."
            << int(Tamo::mbOK) << 0;
        QTest::newRow("installed empty") << ""
                                         << "1.2.4.0" << yes << -1 << "" << 0 << 0;
    }
    void aktualizace()
    {
        QFETCH(QString, installed);
        QFETCH(QString, web);
        QFETCH(int, answer);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(int, defaultButton);
        QFETCH(int, started);
        // Removing the descriptor makes the fetch fail, which is how the no-descriptor row is
        // produced.
        if (web.isEmpty())
            QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        else
            ServeDescriptor(web, DaysAgo(3));
        FAnswer = answer;
        TestableUpdate update(DescriptorUrl(), installed);
        // CheckFinished must fire exactly once whatever the outcome, the silent one included.
        QSignalSpy finished(&update, &TAppUpdate::CheckFinished);
        update.Aktualizace();
        QVERIFY(update.IsBusy()); // the fetch runs on its own thread
        WaitIdle(update);
        QCOMPARE(finished.size(), 1);
        // The wait cursor set for the check must be gone once the updater is idle, while the
        // recorded dialog shows it was still set when the dialog came.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        if (type < 0) {
            QVERIFY(FDialogs.isEmpty());
        } else {
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(int(FDialogs.first().Type), type);
            QCOMPARE(FDialogs.first().Text, text);
            // Default buttons matter only for questions; tell-only dialogs use OK, and their
            // button is not compared.
            if (type == Tamo::mtConfirmation ||
                (type == Tamo::mtWarning && text.contains(QStringLiteral("BETA"))))
                QCOMPARE(int(FDialogs.first().DefaultButton), defaultButton);
            QVERIFY(FDialogs.first().WaitCursor);
        }
        QCOMPARE(FStarted.size(), started);
        // Installers are always started with /silent.
        if (started)
            QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
    }

    // ask chooses whether the user may be asked, and force whether the release's age decides it.
    // Without ask nothing is shown, even for a beta. With both, a release two days old is only
    // announced and then installed, while one a day old or without a date is still asked about,
    // and a beta always warns. With ask alone the question comes whatever the age.
    void stahnoutASpustit_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("type"); // -1: no dialog
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("started");
        const int info = Tamo::mtInformation, confirm = Tamo::mtConfirmation, warn = Tamo::mtWarning;
        QTest::newRow("no question") << false << false << "1.2.4.0" << DaysAgo(0) << -1 << 0 << 1;
        QTest::newRow("no question, beta") << false << true << "1.2.4.1" << DaysAgo(9) << -1 << 0 << 1;
        QTest::newRow("forced, two days") << true << true << "1.2.4.0" << DaysAgo(2) << info << 0 << 1;
        QTest::newRow("forced, yesterday")
            << true << true << "1.2.4.0" << DaysAgo(1) << confirm << int(Tamo::mrNo) << 0;
        QTest::newRow("forced, no date") << true << true << "1.2.4.0"
                                         << "" << confirm << int(Tamo::mrYes) << 1;
        QTest::newRow("forced beta asks")
            << true << true << "1.2.4.1" << DaysAgo(9) << warn << int(Tamo::mrNo) << 0;
        QTest::newRow("not forced") << true << false << "1.2.4.0" << DaysAgo(9) << confirm << int(Tamo::mrYes)
                                    << 1;
    }
    void stahnoutASpustit()
    {
        QFETCH(bool, ask);
        QFETCH(bool, force);
        QFETCH(QString, web);
        QFETCH(QString, date);
        QFETCH(int, type);
        QFETCH(int, answer);
        QFETCH(int, started);
        ServeDescriptor(web, date);
        FAnswer = answer;
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        // StahnoutASpustitAktualizaci works on values already fetched, so the descriptor is loaded
        // first; any dialog it shows names the web version.
        QVERIFY(update.NacistVerziZWebu());
        update.StahnoutASpustitAktualizaci(ask, force);
        WaitIdle(update);
        if (type < 0) {
            QVERIFY(FDialogs.isEmpty());
        } else {
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(int(FDialogs.first().Type), type);
            QVERIFY(FDialogs.first().Text.contains(web));
        }
        QCOMPARE(FStarted.size(), started);
        // The wait window is gone again.
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets)
            QVERIFY(!qobject_cast<Tamo::TWaitWindow *>(widget));
    }

    // Every entry is unpacked into its folders, but only the first entry, bin/setup.sh, is
    // started, and its path is given with native separators.
    void unpacksAllStartsFirst()
    {
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        ServeArchive({{QStringLiteral("bin/setup.sh"), "installer"},
                      {QStringLiteral("readme.txt"), "readme"},
                      {QStringLiteral("data/more.txt"), "more"}});
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy progress(&update, &TAppUpdate::DownloadProgress);
        update.StahnoutASpustitAktualizaci(false, false);
        WaitIdle(update);
        const QString folder = update.TempFolderPath();
        const qint64 size = QFileInfo(FRoot.filePath(QStringLiteral("update.zip"))).size();
        QVERIFY(!progress.isEmpty());
        // The last progress signal reports the archive's full size, so progress ends at the file's
        // actual length.
        QCOMPARE(progress.last().at(0).toLongLong(), size);
        QVERIFY(QFile::exists(folder + QStringLiteral("readme.txt")));
        QVERIFY(QFile::exists(folder + QStringLiteral("data/more.txt")));
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(FStarted.first().first, QDir::toNativeSeparators(folder + QStringLiteral("bin/setup.sh")));
        QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
    }

    // Archives that start nothing: each failure is said once, in words, never as an
    // error report; after the user's Yes and on the timer's installation without a
    // question alike (its wait window was shown).
    void nothingStarted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QString>("told");
        const QString notFetched =
            QStringLiteral("Aktualizaci se nepodařilo stáhnout, a proto nebyla nainstalována.");
        const QString unverified =
            QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována.");
        const QString notArchive =
            QStringLiteral("Stažený soubor není platný archiv aktualizace, a proto nebyl nainstalován.");
        const QString nothing =
            QStringLiteral("Archiv aktualizace neobsahuje instalační program, a proto nebyla nainstalována.");
        // Four outcomes. Not fetched: no URL, a refused URL, a missing or truncated file, the
        // redirectLoop path, or an archive over the size limit. Not verified: no signature, or the
        // untrusted key. Not an archive: entries unusable as names or leaving the folder, a
        // non-zip page, an exceeded unpacking limit, or lying sizes. No installer: an empty
        // archive, or a folder as the first entry.
        const QList<QPair<QString, QString>> kinds = {
            {"dotdot", notArchive},      {"absolute", notArchive},     {"empty", nothing},
            {"page", notArchive},        {"missing", notFetched},      {"nourl", notFetched},
            {"refusedUrl", notFetched},  {"redirectLoop", notFetched}, {"unsigned", unverified},
            {"strangerKey", unverified}, {"bomb", notArchive},         {"liar", notArchive},
            {"lonedot", notArchive},     {"longname", notArchive},     {"device", notArchive},
            {"trailingdot", notArchive}, {"colon", notArchive},        {"folderFirst", nothing},
            {"tooLarge", notFetched},    {"truncated", notFetched}};
        // Each kind runs twice, without a question and after a Yes, and must give the same single
        // message both ways.
        for (const auto &[kind, told] : kinds) {
            QTest::newRow(qPrintable(kind + QStringLiteral(", unattended"))) << kind << false << told;
            QTest::newRow(qPrintable(kind + QStringLiteral(", interactive"))) << kind << true << told;
        }
    }
    void nothingStarted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, interactive);
        QFETCH(QString, told);
        const auto is = [&kind](const char *aKind) {
            return kind == QLatin1String(aKind);
        };
        // The archive URL depends on the kind: none at all, a file that does not exist, or the
        // server paths the truncated and redirectLoop kinds rely on; every other kind points at
        // update.zip.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3),
                        is("nourl")          ? QString()
                        : is("missing")      ? QStringLiteral("gone.zip")
                        : is("truncated")    ? QStringLiteral("truncated")
                        : is("redirectLoop") ? QStringLiteral("chain/9/update.zip")
                                             : QStringLiteral("update.zip"));
        if (is("refusedUrl")) {
            // A URL the transfer refuses outright: no http or https.
            FServedDescriptor = nullptr;
            Serve(QStringLiteral("verze.txt"),
                  "[Settings]\r\nExternalVersion=1.2.4.0\r\nHttpExternalFile=file:///etc/passwd\r\nDatum=" +
                      DaysAgo(3).toUtf8() + "\r\n" +
                      ArchiveBindingLines(FRoot.filePath(QStringLiteral("update.zip"))));
        }
        // Archives that start with a valid setup.sh followed by an unusable entry: a path climbing
        // out with .., an absolute path into FHome, a lone dot, a 300-character name, a device
        // name, a trailing dot, or a colon.
        if (is("dotdot"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("../../escaped.txt"), "evil"}});
        else if (is("absolute"))
            ServeArchive(
                {{QStringLiteral("setup.sh"), "x"}, {FHome.filePath(QStringLiteral("abs.txt")), "evil"}});
        else if (is("empty"))
            ServeArchive({});
        else if (is("page"))
            Serve(QStringLiteral("update.zip"), "<html>Not the archive</html>");
        else if (is("unsigned"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}}, Unsigned);
        else if (is("strangerKey"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}}, Stranger);
        else if (is("bomb") || is("tooLarge"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"},
                          {QStringLiteral("zeros.bin"), QByteArray(1 << 20, '\0')}});
        else if (is("lonedot"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("."), "x"}});
        else if (is("longname"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QString(300, QLatin1Char('n')), "x"}});
        else if (is("device"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("bin/Com1.txt"), "x"}});
        else if (is("trailingdot"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("readme."), "x"}});
        else if (is("colon"))
            ServeArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("a:b"), "x"}});
        else if (is("folderFirst"))
            ServeArchive({{QStringLiteral("bin/"), QByteArray()}, {QStringLiteral("setup.sh"), "x"}});
        else if (is("liar")) {
            // Starts from a genuine one-megabyte entry. Signing is skipped because Serve below
            // signs the patched bytes with the publisher's key and rebinds the descriptor, so only
            // the contents are at fault.
            ServeArchive({{QStringLiteral("setup.sh"), QByteArray(1 << 20, 'a')}}, Unsigned);
            QByteArray bytes = ReadAll(FRoot.filePath(QStringLiteral("update.zip")));
            const char ten[4] = {10, 0, 0, 0};
            // In a ZIP local file header the uncompressed size sits 22 bytes after PK\3\4, and in
            // the central directory header 24 bytes after PK\1\2. Both now claim 10 bytes,
            // little-endian, while the entry holds 1 MiB.
            bytes.replace(bytes.indexOf("PK\3\4") + 22, 4, QByteArray(ten, 4));
            bytes.replace(bytes.indexOf("PK\1\2") + 24, 4, QByteArray(ten, 4));
            Serve(QStringLiteral("update.zip"), bytes);
        }
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        // A megabyte of zeros compresses to a small archive. bomb lowers the unpacked limit to 512
        // KiB, below the entry, while tooLarge lowers the archive limit to 512 bytes, so the same
        // archive fails at unpacking in one case and at download in the other.
        if (is("bomb"))
            update.FLimits.UnpackedBytes = 512 * 1024;
        if (is("tooLarge"))
            update.FLimits.ArchiveBytes = 512;
        QVERIFY(update.NacistVerziZWebu());
        // InstallFinished must fire exactly once, with false: nothing was installed.
        QSignalSpy finished(&update, &TAppUpdate::InstallFinished);
        if (interactive)
            update.StahnoutASpustitAktualizaci(true, false); // the user answers Yes
        else
            update.StahnoutASpustitAktualizaci(false, false);
        WaitIdle(update);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(FStarted.isEmpty());
        // The interactive run adds its Yes question before the error; in both runs the error is
        // the last dialog and the only other one.
        const int questions = interactive ? 1 : 0;
        QCOMPARE(FDialogs.size(), questions + 1);
        QCOMPARE(int(FDialogs.last().Type), int(Tamo::mtError));
        QCOMPARE(FDialogs.last().Text, told);
        const QString folder = update.TempFolderPath();
        // Nothing unpacked remains, and nothing reached FHome or the vendor folder two levels
        // above the update folder, where ../../escaped.txt would land.
        QVERIFY(!QFile::exists(folder + QStringLiteral("setup.sh")));
        QVERIFY(!QFile::exists(FHome.filePath(QStringLiteral("abs.txt"))));
        QVERIFY(!QFile::exists(CacheFolder() + QStringLiteral("/VORBIX software/escaped.txt")));
        // An unverified archive never takes its place; a refused one is removed with what was unpacked.
        if (is("unsigned") || is("strangerKey") || is("bomb") || is("liar") || is("lonedot") || is("device"))
            QVERIFY(!QFile::exists(folder + QStringLiteral("WebAppUdate.zip")));
        // No partial download file is left behind either.
        QVERIFY(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
    }

    // Descriptors that are unsigned or signed by another key: a failed fetch.
    void unsignedDescriptor_data()
    {
        QTest::addColumn<int>("signer");
        QTest::newRow("unsigned") << int(Unsigned);
        QTest::newRow("other key") << int(Stranger);
    }
    void unsignedDescriptor()
    {
        QFETCH(int, signer);
        // The same descriptor is checked three ways. The interactive check warns once; the
        // background check and both day counts add no dialog, which the final count of one
        // confirms.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(30), QStringLiteral("update.zip"), Signer(signer));
        {
            // The interactive check: the warning of a failed fetch.
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            update.Aktualizace();
            WaitIdle(update);
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(FDialogs.first().Text,
                     QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."));
            QCOMPARE(update.ExterniVerze(), QString());
        }
        {
            // The background check and the day count: nothing.
            Receiver receiver;
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            // The background check returns false and posts nothing, and the async day count still
            // emits DaysCounted, with -1.
            QVERIFY(!update.ZkontrolovatNaPozadi(true, false, &receiver));
            QCOMPARE(update.PocetDniOdNoveVerze(), -1);
            QSignalSpy counted(&update, &TAppUpdate::DaysCounted);
            update.PocetDniOdNoveVerzeAsync();
            QVERIFY(counted.wait(120000));
            QCOMPARE(counted.first().first().toInt(), -1);
            // Delivered twice so that an event posted while the first batch is handled also
            // arrives before FOffers is checked.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
            QVERIFY(receiver.FOffers.isEmpty());
        }
        QCOMPARE(FDialogs.size(), 1);
        QVERIFY(FStarted.isEmpty());
    }

    // The signed path end to end, over https: offered, downloaded, verified, unpacked, started.
    void signedReleaseOverHttps()
    {
        // The descriptor is served first, naming the archive on the https server; ServeArchive
        // then rewrites it with the new archive's binding while keeping that URL.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3), QStringLiteral("update.zip"), Publisher,
                        FHttps.get());
        ServeArchive({{QStringLiteral("setup.sh"), "installer"}, {QStringLiteral("data.txt"), "data"}});
        TestableUpdate update(FHttps->Url(QStringLiteral("verze.txt")), QStringLiteral("1.2.3.0"));
        QSignalSpy finished(&update, &TAppUpdate::InstallFinished);
        update.Aktualizace();
        WaitIdle(update);
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(FDialogs.first().Text,
                 QStringLiteral("Na webu je novější verze 1.2.4.0. Chcete ji nyní stáhnout a nainstalovat?"));
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toBool());
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(FStarted.first().first, QDir::toNativeSeparators(update.TempFolderPath() + "setup.sh"));
        QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
        QCOMPARE(ReadAll(update.TempFolderPath() + QStringLiteral("data.txt")), QByteArray("data"));
    }

    // Whoever controls the server but not the key serves the genuine signed descriptor
    // of the newest release beside the genuine signed archive of an older one: the
    // descriptor binds its own archive, so the old one is refused and nothing of it is
    // unpacked or started; the matching pair installs. Both releases are published with
    // the publisher's script.
    void archiveBoundToDescriptor()
    {
        // Makes a release the way the publisher's script does: it writes a signed descriptor for
        // the archive whose URL is always update.zip, so either archive can later be placed behind
        // that one URL.
        const auto publish = [this](const QString &aArchive, const QString &aVersion,
                                    const QString &aDescriptor, const QByteArray &aInstaller) {
            QVERIFY(WriteTestZip(FRoot.filePath(aArchive), {{QStringLiteral("setup.sh"), aInstaller}}));
            QVERIFY(
                RunTool(QStringLiteral("bash"),
                        {QStringLiteral(QUODRA_PUBLISH_SCRIPT), QStringLiteral("-s"), FPublisher.SecretFile(),
                         QStringLiteral("-o"), FRoot.filePath(aDescriptor), QStringLiteral("-d"), DaysAgo(3),
                         FRoot.filePath(aArchive), aVersion, FServer->Url(QStringLiteral("update.zip"))}));
        };
        // Copies an archive and its signature over update.zip, removing the old pair first because
        // QFile::copy does not overwrite.
        const auto put = [this](const QString &aArchive) {
            for (const QString &suffix : {QString(), QStringLiteral(".minisig")}) {
                QFile::remove(FRoot.filePath(QStringLiteral("update.zip") + suffix));
                QVERIFY(QFile::copy(FRoot.filePath(aArchive + suffix),
                                    FRoot.filePath(QStringLiteral("update.zip") + suffix)));
            }
        };
        publish(QStringLiteral("old.zip"), QStringLiteral("1.2.3.0"), QStringLiteral("old.txt"),
                "old installer");
        publish(QStringLiteral("new.zip"), QStringLiteral("1.2.4.0"), QStringLiteral("verze.txt"),
                "new installer");
        // Shows the script's descriptor carries the archive hash the updater compares against.
        QVERIFY(ReadAll(FRoot.filePath(QStringLiteral("verze.txt"))).contains("\r\nSHA256="));

        // The served descriptor belongs to the new release, while update.zip is the old release's
        // genuinely signed archive. The question appears, then the verification error, and neither
        // the download nor setup.sh stays.
        put(QStringLiteral("old.zip"));
        {
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            update.Aktualizace();
            WaitIdle(update);
            QCOMPARE(FDialogs.size(), 2);
            QCOMPARE(
                FDialogs.first().Text,
                QStringLiteral("Na webu je novější verze 1.2.4.0. Chcete ji nyní stáhnout a nainstalovat?"));
            QCOMPARE(
                FDialogs.last().Text,
                QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
            QVERIFY(FStarted.isEmpty());
            QVERIFY(!QFile::exists(update.TempFolderPath() + QStringLiteral("setup.sh")));
            QVERIFY(!QFile::exists(update.TempFolderPath() + QStringLiteral("WebAppUdate.zip")));
        }

        FDialogs.clear();
        // With the matching archive the same flow installs, and the unpacked installer holds the
        // new release's bytes.
        put(QStringLiteral("new.zip"));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        update.Aktualizace();
        WaitIdle(update);
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(ReadAll(update.TempFolderPath() + QStringLiteral("setup.sh")), QByteArray("new installer"));
    }

    // Descriptors that do not bind the archive as they must, among them every
    // descriptor written before the binding existed: the archive is never trusted.
    void descriptorWithoutBinding_data()
    {
        QTest::addColumn<QByteArray>("keys"); // $sha and $size stand for the archive's
        QTest::newRow("no binding (an older descriptor)") << QByteArray();
        QTest::newRow("no size") << QByteArray("SHA256=$sha\r\n");
        QTest::newRow("no hash") << QByteArray("Size=$size\r\n");
        QTest::newRow("hash cut short")
            << QByteArray("SHA256=$sha\r\nSize=$size\r\n").replace("$sha", "$sha!");
        QTest::newRow("another size") << QByteArray("SHA256=$sha\r\nSize=$size1\r\n");
        QTest::newRow("negative size") << QByteArray("SHA256=$sha\r\nSize=-$size\r\n");
        QTest::newRow("other hash") << QByteArray("SHA256=" + QByteArray(64, 'a') + "\r\nSize=$size\r\n");
    }
    void descriptorWithoutBinding()
    {
        QFETCH(QByteArray, keys);
        const QByteArray archive = ReadAll(FRoot.filePath(QStringLiteral("update.zip")));
        QByteArray sha = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
        // $sha! is replaced first, by the hash cut to 63 digits, before $sha could match its
        // start. $size1 puts a 1 after the size, so an archive of 150 bytes is declared as 1501.
        keys.replace("$sha!", sha.left(63))
            .replace("$sha", sha)
            .replace("$size", QByteArray::number(archive.size()));
        // Written by hand, without ArchiveBindingLines. Serving verze.txt triggers no rewrite,
        // since only update.zip does.
        Serve(QStringLiteral("verze.txt"), "[Settings]\r\nExternalVersion=1.2.4.0\r\nHttpExternalFile=" +
                                               FServer->Url(QStringLiteral("update.zip")).toUtf8() +
                                               "\r\nDatum=" + DaysAgo(3).toUtf8() + "\r\n" + keys);
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        update.Aktualizace();
        WaitIdle(update);
        // The question, then the verification error: the archive is signed by the publisher, yet
        // without a complete, matching binding it is still refused.
        QCOMPARE(FDialogs.size(), 2);
        QCOMPARE(FDialogs.last().Text,
                 QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
        QVERIFY(FStarted.isEmpty());
        QVERIFY(!QFile::exists(update.TempFolderPath() + QStringLiteral("setup.sh")));
    }

    // The 12-hour rule off the GUI thread: a release on the web for 8 days.
    void dayCountOffTheGuiThread()
    {
        // The release has been on the web for eight days. The async count returns at once with the
        // object busy and delivers 8 through DaysCounted.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(8));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QSignalSpy counted(&update, &TAppUpdate::DaysCounted);
        update.PocetDniOdNoveVerzeAsync();
        QVERIFY(update.IsBusy());
        QVERIFY(counted.wait(120000));
        QCOMPARE(counted.first().first().toInt(), 8);
    }

    // Another user plants a link, or a folder of theirs, where the update folder goes:
    // nothing below it is touched, and there is no update this run.
    void plantedFolder_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::newRow("link to the home folder") << "link";
        QTest::newRow("link deeper down") << "innerLink";
        QTest::newRow("folder of another user") << "foreign";
    }
    void plantedFolder()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("links and folder owners are POSIX's");
        QFETCH(QString, plant);
        // The vendor folder is removed first so the plant is the first thing there; victim stands
        // for a folder whose contents must survive, with a secret file inside.
        QDir(CacheFolder() + QStringLiteral("/VORBIX software")).removeRecursively();
        const QString victim = FHome.filePath(QStringLiteral("victim"));
        QDir().mkpath(victim + QStringLiteral("/.ssh"));
        WriteFile(victim + QStringLiteral("/.ssh/id_ed25519"), "secret");
        QDir().mkpath(CacheFolder());
        // link replaces the vendor folder with a link to victim, and innerLink replaces the
        // application's own folder. foreign builds the real path but gives every level of it to
        // nobody, with an ini left inside.
        if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(victim, CacheFolder() + QStringLiteral("/VORBIX software")));
        } else if (plant == QLatin1String("innerLink")) {
            QVERIFY(QDir().mkpath(CacheFolder() + QStringLiteral("/VORBIX software/AppUpdate")));
            QVERIFY(
                QFile::link(victim, CacheFolder() + QStringLiteral("/VORBIX software/AppUpdate/QuodraTest")));
        } else {
            if (!Quodra::Test::RunningAsRoot())
                QSKIP("giving a folder to another user needs root");
            const QString planted = CacheFolder() + QStringLiteral("/VORBIX software");
            QVERIFY(QDir().mkpath(planted + QStringLiteral("/AppUpdate/QuodraTest")));
            WriteFile(planted + QStringLiteral("/AppUpdate/QuodraTest/WebAppUdate.ini"), "[Settings]\n");
            for (const QString &path : QStringList{planted, planted + QStringLiteral("/AppUpdate"),
                                                   planted + QStringLiteral("/AppUpdate/QuodraTest")})
                QVERIFY(Quodra::Test::GiveToNobody(path));
        }
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(30));
        {
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            // The folder check runs in the constructor, so the error is known before any check.
            // The background check then stays silent, while both interactive calls show the error.
            QVERIFY(!update.FolderError().isEmpty());
            Receiver receiver;
            QVERIFY(!update.ZkontrolovatNaPozadi(true, false, &receiver));
            update.Aktualizace();
            WaitIdle(update);
            update.StahnoutASpustitAktualizaci(false, false);
            WaitIdle(update);
            QCoreApplication::sendPostedEvents();
            QVERIFY(receiver.FOffers.isEmpty());
        }
        // Once for the check, once for the installation; the background check says nothing.
        QCOMPARE(FDialogs.size(), 2);
        for (const Dialog &dialog : std::as_const(FDialogs)) {
            QCOMPARE(int(dialog.Type), int(Tamo::mtError));
            QVERIFY(dialog.Text.startsWith(QStringLiteral("Aktualizaci nyní nelze provést")));
        }
        QVERIFY(FStarted.isEmpty());
        // The secret file is unchanged, so nothing was written or removed through the link.
        QCOMPARE(ReadAll(victim + QStringLiteral("/.ssh/id_ed25519")), QByteArray("secret"));
        QDir(CacheFolder() + QStringLiteral("/VORBIX software")).removeRecursively();
        // If the vendor path is a link, QFile::remove deletes the link itself.
        QFile::remove(CacheFolder() + QStringLiteral("/VORBIX software"));
    }

    // An installer the system cannot start: said once in words, never as an error
    // report; after Yes and on the installation without a question alike.
    void installerNotStarted_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::newRow("after yes") << true;
        QTest::newRow("without a question") << false;
    }
    void installerNotStarted()
    {
        QFETCH(bool, ask);
        // The hook's 11 is taken as a failed start. The dialog count is 2 after the question and 1
        // without it, and the error names the installer's native path.
        Tamo::SetShellOpenHook([](const QString &, const QString &, int) { return 11; });
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy finished(&update, &TAppUpdate::InstallFinished);
        update.StahnoutASpustitAktualizaci(ask, false);
        WaitIdle(update);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(FDialogs.size(), ask ? 2 : 1);
        QCOMPARE(int(FDialogs.last().Type), int(Tamo::mtError));
        QCOMPARE(FDialogs.last().Text,
                 QStringLiteral("Instalační program aktualizace se nepodařilo spustit:\r\n\r\n") +
                     QDir::toNativeSeparators(update.TempFolderPath() + QStringLiteral("setup.sh")));
    }

    // Before anything is unpacked the folder holds only the download, all of it the
    // user's own: what an earlier unpacking of this run left is removed; a sub-folder
    // of another user, or one the emptying cannot remove, makes the folder unsafe, and
    // the user is told so once. Nothing is ever unpacked into a folder found there.
    void leftoverInTheUpdateFolder_data()
    {
        QTest::addColumn<QString>("leftover");
        QTest::newRow("own folder from an earlier unpacking") << "own";
        QTest::newRow("sub-folder of another user") << "foreign";
        QTest::newRow("sub-folder the emptying cannot remove") << "stuck";
    }
    void leftoverInTheUpdateFolder()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("folder owners and modes are POSIX's");
        QFETCH(QString, leftover);
        // Root can remove anything, so the stuck case marks a file immutable when running as root
        // and makes a folder read-only otherwise.
        const bool root = Quodra::Test::RunningAsRoot();
        if (leftover == QLatin1String("foreign") && !root)
            QSKIP("giving a folder to another user needs root");
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        ServeArchive({{QStringLiteral("bin/setup.sh"), "installer"}});
        const QString planted = UpdateFolder() + QStringLiteral("bin");
        const QString stuck = planted + QStringLiteral("/inner/setup.sh");
        // Toggles the immutable attribute with chattr; the result is true only when the tool exits
        // with 0.
        const auto immutable = [&stuck](bool aOn) {
            return QProcess::execute(QStringLiteral("chattr"),
                                     {aOn ? QStringLiteral("+i") : QStringLiteral("-i"), stuck}) == 0;
        };
        if (leftover == QLatin1String("stuck")) {
            // Left by an earlier run where this user cannot remove it: inside a folder
            // it cannot change, or (root removes anything) a file marked immutable.
            QVERIFY(QDir().mkpath(planted + QStringLiteral("/inner")));
            WriteFile(stuck, "planted");
            // Without write permission on inner, this user cannot delete the file in it.
            if (!root)
                QVERIFY(QFile::setPermissions(planted + QStringLiteral("/inner"),
                                              QFile::ReadOwner | QFile::ExeOwner));
            else if (!immutable(true))
                QSKIP("this file system cannot mark a file immutable");
        }
        {
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            // A leftover that cannot be removed is already reported by the constructor.
            if (leftover == QLatin1String("stuck"))
                QVERIFY(update.FolderError().contains(QStringLiteral("cannot be removed")));
            if (leftover == QLatin1String("foreign")) {
                // Planted after the start, as by a restored backup.
                QVERIFY(QDir().mkdir(planted));
                QVERIFY(Quodra::Test::GiveToNobody(planted));
            }
            // The own case installs once, leaving bin/setup.sh from this run, then installs again
            // through Aktualizace. The second unpacking must clear the first's leftover and
            // succeed.
            if (leftover == QLatin1String("own")) {
                QVERIFY(update.NacistVerziZWebu());
                update.StahnoutASpustitAktualizaci(false, false);
                WaitIdle(update);
                QCOMPARE(FStarted.size(), 1);
                FStarted.clear();
            }
            update.Aktualizace();
            WaitIdle(update);
            if (leftover == QLatin1String("own")) {
                QCOMPARE(FDialogs.size(), 1); // the question; then the second installation
                QCOMPARE(FStarted.size(), 1);
                QCOMPARE(ReadAll(planted + QStringLiteral("/setup.sh")), QByteArray("installer"));
            } else {
                // stuck shows only the error, because the folder is refused from the start.
                // foreign first asks, then finds the planted folder at unpacking and shows the
                // error, which names the bin sub-folder.
                QCOMPARE(FDialogs.size(), leftover == QLatin1String("stuck") ? 1 : 2);
                QCOMPARE(int(FDialogs.last().Type), int(Tamo::mtError));
                QVERIFY(FDialogs.last().Text.startsWith(QStringLiteral("Aktualizaci nyní nelze provést")));
                QVERIFY(FDialogs.last().Text.contains(QStringLiteral("/bin")));
                QVERIFY(FStarted.isEmpty());
                QVERIFY(!QFile::exists(planted + QStringLiteral("/setup.sh")));
                // No update for the rest of the run.
                FDialogs.clear();
                // Once refused, the folder stays refused for the object's lifetime, even for a
                // later install after a Yes.
                update.StahnoutASpustitAktualizaci(true, false);
                WaitIdle(update);
                QVERIFY(FStarted.isEmpty());
            }
        }
        // Removes the immutable mark or restores write permission, so the final removal can
        // succeed.
        if (leftover == QLatin1String("stuck")) {
            QVERIFY(!root || immutable(false));
            QFile::setPermissions(planted + QStringLiteral("/inner"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QDir(UpdateFolder()).removeRecursively();
    }

    // Links planted for the two files are replaced, never written through.
    void linksInPlaceOfTheFiles()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("links are POSIX's");
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        const QString bashrc = FHome.filePath(QStringLiteral(".bashrc"));
        const QString profile = FHome.filePath(QStringLiteral(".profile"));
        WriteFile(bashrc, "bashrc");
        WriteFile(profile, "profile");
        // The links take the two names the updater writes in its folder. Afterwards the home files
        // keep their contents, and the ini is a regular file again.
        QVERIFY(QFile::link(bashrc, update.TempFolderPath() + QStringLiteral("WebAppUdate.ini")));
        QVERIFY(QFile::link(profile, update.TempFolderPath() + QStringLiteral("WebAppUdate.zip")));
        QVERIFY(update.NacistVerziZWebu());
        update.StahnoutASpustitAktualizaci(false, false);
        WaitIdle(update);
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(ReadAll(bashrc), QByteArray("bashrc"));
        QCOMPARE(ReadAll(profile), QByteArray("profile"));
        QVERIFY(!QFileInfo(update.TempFolderPath() + QStringLiteral("WebAppUdate.ini")).isSymLink());
    }

    // A real start, then quitting: the installer keeps its files until the next start.
    void quitAfterTheInstallerStarted()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("the installer here is a shell script");
        // An empty hook lets the installer really start.
        Tamo::SetShellOpenHook({});
        const QString record = FHome.filePath(QStringLiteral("installer-args.txt"));
        QFile::remove(record);
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        // The script writes its arguments to a .part file and then renames it, so the record only
        // ever appears complete; mode 0755 makes the script executable.
        ServeArchive({{QStringLiteral("install.sh"),
                       "#!/bin/sh\necho \"$@\" > \"" + record.toUtf8() + ".part\"\nmv \"" + record.toUtf8() +
                           ".part\" \"" + record.toUtf8() + "\"\n",
                       0755}});
        QString installer;
        {
            TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            QVERIFY(update.NacistVerziZWebu());
            update.StahnoutASpustitAktualizaci(false, false);
            WaitIdle(update);
            installer = update.TempFolderPath() + QStringLiteral("install.sh");
        }
        // Destroying the updater after a start keeps the folder, so the running installer still
        // has its files.
        QVERIFY(QFile::exists(installer));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
        QCOMPARE(ReadAll(record).trimmed(), QByteArray("/silent"));
        {
            TestableUpdate next(DescriptorUrl(), QStringLiteral("1.2.3.0"));
            // Constructing the next object clears what the earlier run left.
            QVERIFY(!QFile::exists(installer));
        }
    }

    // The user's check (a double-click on the version panel) while the background
    // check hangs on a silent server: it returns at once and the window keeps
    // processing events; with the stall bound lowered it then reports the failure.
    void checkWhileAnotherStalls()
    {
        // The server never answers this path; StallSeconds 2 lets the stalled fetch give up after
        // two seconds instead of hanging.
        TestableUpdate update(FServer->Url(QStringLiteral("stall-headers")), QStringLiteral("1.2.3.0"));
        update.FLimits.StallSeconds = 2;
        Receiver receiver;
        update.FMainForm = &receiver;
        // The request count taken before the start lets the wait below recognise this check's own
        // request.
        const int before = FServer->Requests("/stall-headers");
        update.AktualizaceParalel(true);
        // The background check hangs once its request has reached the server.
        QTRY_VERIFY_WITH_TIMEOUT(FServer->Requests("/stall-headers") > before, 60000);
        QElapsedTimer clock;
        clock.start();
        // Aktualizace must return without waiting for the stalled background fetch; the times are
        // only logged, not asserted.
        update.Aktualizace();
        const qint64 answered = clock.nsecsElapsed();
        bool ticked = false;
        // A zero-delay timer fires only when the event loop runs, which shows the GUI thread was
        // not blocked.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        // Busy after the event loop ran again: the check did not wait for the server.
        QTRY_VERIFY_WITH_TIMEOUT(ticked, 30000);
        const qint64 eventsFlow = clock.nsecsElapsed();
        qInfo("the check returned after %.3f ms; events flowed again after %.3f ms", answered / 1e6,
              eventsFlow / 1e6);
        QVERIFY(update.IsBusy());
        update.Aktualizace(); // a second request while one runs: dropped, not blocking
        WaitIdle(update);
        // One dialog only: the failure reported once the stall bound ran out; the dropped request
        // adds none.
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(FDialogs.first().Text, QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."));
    }

    // Another layer may tell and ask instead of the message dialogs.
    void dialogsReplaced()
    {
        // Replaces the message dialogs with a recorder; declining AskInstall means nothing is
        // downloaded or started.
        struct Recorder : TAppUpdateDialogs
        {
            QStringList *FCalls;
            explicit Recorder(QStringList *aCalls) : FCalls(aCalls) {}
            void CheckFailed() override { FCalls->append(QStringLiteral("CheckFailed")); }
            bool AskInstall(const QString &aVersion) override
            {
                FCalls->append(QStringLiteral("AskInstall ") + aVersion);
                return false;
            }
        };
        QStringList calls;
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        update.SetDialogs(std::make_unique<Recorder>(&calls));
        update.Aktualizace();
        WaitIdle(update);
        QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        update.Aktualizace();
        WaitIdle(update);
        // The first check asks; the second fails because the descriptor was removed; the message
        // answerer is never used.
        QCOMPARE(calls, (QStringList{"AskInstall 1.2.4.0", "CheckFailed"}));
        QVERIFY(FDialogs.isEmpty());
        QVERIFY(FStarted.isEmpty());
    }

    // The wait window's Cancel stops the archive download.
    void cancelTheDownload()
    {
        // Random bytes do not compress, so the archive stays about 200 KiB and the download lasts
        // long enough to cancel.
        QByteArray noise(200 * 1024, Qt::Uninitialized); // does not compress: the transfer takes seconds
        for (char &c : noise)
            c = char(QRandomGenerator::global()->generate());
        ServeArchive({{QStringLiteral("setup.sh"), noise}});
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3), QStringLiteral("slow/update.zip"));
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy progress(&update, &TAppUpdate::DownloadProgress);
        update.StahnoutASpustitAktualizaci(false, false);
        // The wait window exists right after the call, before any progress arrives.
        QVERIFY(update.WaitWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() > 0, 60000);
        QVERIFY(update.WaitWindow());
        // Cancel is clicked only after bytes have arrived and the label shows text, so it stops a
        // download already in progress.
        QTRY_VERIFY_WITH_TIMEOUT(!update.WaitWindow()->ProgressLabel()->text().isEmpty(), 60000);
        update.WaitWindow()->CancelButton()->click();
        WaitIdle(update);
        QVERIFY(FStarted.isEmpty());
        // A cancelled download leaves no archive behind and starts nothing.
        QVERIFY(!QFile::exists(update.TempFolderPath() + QStringLiteral("WebAppUdate.zip")));
    }

    void progressText_data()
    {
        // Units step by 1024 with one decimal and a decimal comma, and bytes show no decimals. A
        // total of 0 means the size is unknown, so only the received amount shows. Otherwise the
        // total and the percentage follow: 1536 KiB of 3 MiB shows as 1,5 MB of 3,0 MB, 50 %.
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("size unknown") << qint64(512) << qint64(0) << "512 B";
        QTest::newRow("size known") << qint64(1536 * 1024) << qint64(3 * 1024 * 1024)
                                    << "1,5 MB z 3,0 MB (50 %)";
        QTest::newRow("kilobytes") << qint64(1536) << qint64(0) << "1,5 kB";
        QTest::newRow("complete") << qint64(10) << qint64(10) << "10 B z 10 B (100 %)";
    }
    void progressText()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(Tamo::TWaitWindow::ProgressText(received, total), text);
    }

    void backgroundCheck_data()
    {
        // ZkontrolovatNaPozadi returns true for a newer web version, betas included, but posts an
        // offer only for non-beta releases: 0 for a normal check, 999 otherwise. Equal, older and
        // failed checks return false and post nothing, and no row shows a dialog.
        QTest::addColumn<QString>("web");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<int>("offer"); // -1: nothing posted
        QTest::newRow("newer") << "1.2.4.0" << true << 0;
        QTest::newRow("newer, not normal") << "1.2.4.0" << false << 999;
        QTest::newRow("beta") << "1.2.4.1" << true << -1;
        QTest::newRow("equal") << "1.2.3.0" << true << -1;
        QTest::newRow("older") << "1.2.2.0" << true << -1;
        QTest::newRow("fetch fails") << "" << true << -1;
    }
    void backgroundCheck()
    {
        QFETCH(QString, web);
        QFETCH(bool, normal);
        QFETCH(int, offer);
        if (web.isEmpty())
            QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        else
            ServeDescriptor(web, DaysAgo(3));
        // The body of the task, run here so that its outcome can be awaited.
        Receiver receiver;
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QCOMPARE(update.ZkontrolovatNaPozadi(normal, false, &receiver),
                 web == QLatin1String("1.2.4.0") || web == QLatin1String("1.2.4.1"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        if (offer < 0)
            QVERIFY(receiver.FOffers.isEmpty());
        else
            QCOMPARE(receiver.FOffers, QList<int>({offer}));
        QVERIFY(FDialogs.isEmpty());
    }

    void backgroundTaskPosts()
    {
        // Without a main window the parallel check posts to FMainForm; the non-normal check's
        // offer is 999. The pointer is cleared while the local receiver still exists.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        Receiver receiver;
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        update.FMainForm = &receiver;
        update.AktualizaceParalel(false);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.FOffers, QList<int>({999}), 60000);
        update.FMainForm = nullptr;
    }

    void backgroundPrefersMainWindow()
    {
        // While a QMainWindow exists, the offer goes to it, 0 for the normal check, and FMainForm
        // is not used.
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        Receiver fallback;
        struct Window : QMainWindow
        {
            QList<int> FOffers;
            void customEvent(QEvent *aEvent) override
            {
                if (aEvent->type() == WM_UPDATEOFFER)
                    FOffers.append(static_cast<UpdateOfferEvent *>(aEvent)->WParam);
            }
        } window;
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        update.FMainForm = &fallback;
        update.AktualizaceParalel(true);
        QTRY_COMPARE_WITH_TIMEOUT(window.FOffers, QList<int>({0}), 60000);
        QVERIFY(fallback.FOffers.isEmpty());
    }

    void backgroundTargetGone()
    {
        ServeDescriptor(QStringLiteral("1.2.4.0"), DaysAgo(3));
        auto receiver = std::make_unique<Receiver>();
        TestableUpdate update(DescriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.ZkontrolovatNaPozadi(true, false, receiver.get()));
        // Qt discards events posted to a deleted object, so delivering the queue afterwards must
        // simply not crash.
        receiver.reset(); // before the GUI thread handles the notification
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    // Destroying the object while its background check hangs on a silent server ends
    // the check at once and then removes the folder.
    void destroyDuringStall()
    {
        QString folder;
        {
            TestableUpdate update(FServer->Url(QStringLiteral("stall-headers")), QStringLiteral("1.2.3.0"));
            folder = update.TempFolderPath();
            Receiver receiver;
            update.FMainForm = &receiver;
            const int before = FServer->Requests("/stall-headers");
            // Both checks must reach the server before the object goes, so destruction has to end
            // two hanging fetches.
            update.AktualizaceParalel(true);
            update.AktualizaceParalel(true);
            // Both checks hang on the server before the object goes.
            QTRY_VERIFY_WITH_TIMEOUT(FServer->Requests("/stall-headers") >= before + 2, 60000);
        }
        QVERIFY(!QDir(folder).exists());
        // Ending the checks may leave the shared abort flag set; it is cleared so later downloads
        // run.
        Tamo::AbortDownload = false;
    }

    void waitWindow()
    {
        Tamo::TWaitWindow window;
        bool started = false;
        // The callback runs later; the test waits for it before checking the window's fixed size,
        // frameless flag, caption, panel colour, font and Cancel text.
        window.ShowAndPaint(this, [&started] { started = true; });
        QTRY_VERIFY_WITH_TIMEOUT(started, 60000);
        QCOMPARE(window.size(), QSize(233, 70));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.Caption()->text(), QStringLiteral("Čekejte prosím..."));
        QCOMPARE(window.Caption()->alignment(), Qt::AlignCenter);
        QCOMPARE(window.Panel()->palette().color(QPalette::Window), QColor(254, 239, 152));
        QVERIFY(window.Panel()->autoFillBackground());
        QCOMPARE(window.Caption()->font().pointSize(), 12);
        QCOMPARE(window.Caption()->font().families().value(0), QStringLiteral("Segoe UI"));
        QCOMPARE(window.Panel()->geometry(), window.rect());
        QCOMPARE(window.CancelButton()->text(), QStringLiteral("Zrušit"));
    }

    // Work for the updater's lasting threads never waits for a busy one.
    void lastingThreadsRunWorkAlongside()
    {
        using Tamo::AppUpdateHelpers::RunOnLastingThread;
        using Ids = std::promise<std::thread::id>;
        // Shared pointers keep the promises alive inside the lambdas even if the test returns
        // early.
        auto release = std::make_shared<std::promise<void>>();
        // The guard releases the blocked task on every exit path, a failed QVERIFY included, so no
        // lasting thread is left waiting.
        const auto releaseAtEnd = qScopeGuard([release] { release->set_value(); });
        auto blocked = std::make_shared<Ids>();
        auto beside = std::make_shared<Ids>();
        std::future<std::thread::id> blockedStarted = blocked->get_future();
        std::future<std::thread::id> besideDone = beside->get_future();
        RunOnLastingThread([blocked, released = release->get_future().share()] {
            blocked->set_value(std::this_thread::get_id());
            released.wait();
        });
        // Waiting for the first task to start ensures a lasting thread is busy before the second
        // task is queued.
        const std::thread::id blockedId = blockedStarted.get();
        RunOnLastingThread([beside] { beside->set_value(std::this_thread::get_id()); });
        // The deadline only ends a test that would otherwise wait for ever.
        QVERIFY(besideDone.wait_for(std::chrono::seconds(60)) == std::future_status::ready);
        // The second task must have run on a thread other than the blocked one.
        QVERIFY(besideDone.get() != blockedId);
    }
};

// QTEST_MAIN creates the QApplication the widget tests need and runs every slot.
QTEST_MAIN(TestAppUpdate)
#include "tst_appupdate.moc"
