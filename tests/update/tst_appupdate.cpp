// TAppUpdate against local http and https servers with releases signed by a
// throwaway minisign key: the check, the day count, every dialog path, verifying,
// unpacking and starting, the background check, the private folder and its lifetime,
// and the attacks the updater must withstand.

#include "TamoAppUpdate.h"
#include "TamoAppUpdateDialogs.h"
#include "TamoDownload.h"
#include "TamoMessages.h"
#include "TamoSystem.h"
#include "TamoWaitWindow.h"
#include "TestFiles.h"
#include "TestServer.h"
#include "TestSigning.h"
#include "TestZip.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

const QDate FixedToday(2024, 6, 15);

class TestableUpdate : public TAppUpdate
{
public:
    TestableUpdate(const QString &aUrl, const QString &aInstalled)
        : TAppUpdate(QStringLiteral("QuodraTest"), aUrl, QString())
    {
        SetInterniVerze(aInstalled);
        Today = [] {
            return FixedToday;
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
    QList<int> offers;

protected:
    void customEvent(QEvent *aEvent) override
    {
        if (aEvent->type() == WM_UPDATEOFFER)
            offers.append(static_cast<UpdateOfferEvent *>(aEvent)->WParam);
    }
};

struct Dialog
{
    Tamo::TMsgDlgType type;
    QString text;
    Tamo::TMsgDlgBtn defaultButton;
    bool waitCursor;
};

} // namespace

class TestAppUpdate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FHome;
    QTemporaryDir FRoot;
    QTemporaryDir FKeys;
    std::unique_ptr<TestServer> FServer;
    std::unique_ptr<TestServer> FHttps;
    TestKeyPair FPublisher, FStranger;
    TestAuthority FAuthority;
    QList<Dialog> FDialogs;
    int FAnswer = Tamo::mrYes;
    QList<QPair<QString, QString>> FStarted;

    enum Signer
    {
        Publisher,
        Stranger,
        Unsigned
    };

    QString descriptorUrl() const { return FServer->Url(QStringLiteral("verze.txt")); }
    QString cacheFolder() const { return FHome.filePath(QStringLiteral("cache")); }
    QString updateFolder() const
    {
        return cacheFolder() + QStringLiteral("/VORBIX software/AppUpdate/QuodraTest/");
    }
    void sign(const QString &aName, Signer aSigner)
    {
        const QString file = FRoot.filePath(aName);
        QFile::remove(file + QStringLiteral(".minisig"));
        if (aSigner != Unsigned)
            QVERIFY((aSigner == Publisher ? FPublisher : FStranger).Sign(file));
    }
    void serve(const QString &aName, const QByteArray &aBody, Signer aSigner = Publisher)
    {
        {
            QFile file(FRoot.filePath(aName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(aBody);
        }
        sign(aName, aSigner);
    }
    void serveDescriptor(const QString &aVersion, const QString &aDate,
                         const QString &aArchive = QStringLiteral("update.zip"), Signer aSigner = Publisher,
                         TestServer *aServer = nullptr)
    {
        QByteArray text = "; descriptor\r\n[settings]\r\nexternalversion=" + aVersion.toUtf8() + "\r\n";
        if (!aArchive.isEmpty())
            text +=
                "HTTPEXTERNALFILE=" + (aServer ? aServer : FServer.get())->Url(aArchive).toUtf8() + "\r\n";
        text += "Datum=" + aDate.toUtf8() + "\r\n[Other]\r\nExternalVersion=9.9.9.0\r\n";
        serve(QStringLiteral("verze.txt"), text, aSigner);
    }
    void serveArchive(const QList<TestZipEntry> &aEntries, Signer aSigner = Publisher)
    {
        QVERIFY(WriteTestZip(FRoot.filePath(QStringLiteral("update.zip")), aEntries));
        sign(QStringLiteral("update.zip"), aSigner);
    }
    static void waitIdle(const TAppUpdate &aUpdate) { QTRY_VERIFY_WITH_TIMEOUT(!aUpdate.IsBusy(), 30000); }
    static bool waitWindowShown()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets)
            if (qobject_cast<Tamo::TWaitWindow *>(widget))
                return true;
        return false;
    }
    void writeFile(const QString &aPath, const QByteArray &aBytes)
    {
        QFile file(aPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(aBytes);
    }
    static QByteArray readAll(const QString &aPath)
    {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString daysAgo(int aDays)
    {
        return FixedToday.addDays(-aDays).toString(QStringLiteral("yyyy-MM-dd"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FHome.isValid() && FRoot.isValid());
        // Keep every file of the tests away from the user's folders.
        qputenv("HOME", FHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", FHome.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TMPDIR", FHome.filePath(QStringLiteral("tmp")).toUtf8());
        qputenv("XDG_CACHE_HOME", cacheFolder().toUtf8());
        QDir().mkpath(FHome.filePath(QStringLiteral("tmp")));
        QVERIFY(FKeys.isValid());
        QVERIFY(FPublisher.Make(FKeys.path(), QStringLiteral("publisher")));
        QVERIFY(FStranger.Make(FKeys.path(), QStringLiteral("stranger")));
        qputenv("QUODRA_UPDATE_PUBLIC_KEY", FPublisher.KeyLine());
        QVERIFY(FAuthority.Make(FKeys.path()));
        Tamo::SetDownloadCaFile(FAuthority.CaFile);
        FServer = std::make_unique<TestServer>(FRoot.path());
        QVERIFY(FServer->IsRunning());
        FHttps =
            std::make_unique<TestServer>(FRoot.path(), FAuthority.ServerCertificate, FAuthority.ServerKey);
        QVERIFY(FHttps->IsRunning());
        Tamo::SetDialogAnswerer([this](const Tamo::MessageDialogRequest &aRequest) {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            FDialogs.append({aRequest.type, aRequest.text, aRequest.defaultButton,
                             cursor && cursor->shape() == Qt::WaitCursor});
            return aRequest.type == Tamo::mtInformation ? Tamo::mrOk : FAnswer;
        });
    }
    void init()
    {
        FDialogs.clear();
        FStarted.clear();
        FAnswer = Tamo::mrYes;
        Tamo::SetShellOpenHook([this](const QString &aTarget, const QString &aParams, int) {
            FStarted.append({aTarget, aParams});
            return 42;
        });
        serveArchive({{QStringLiteral("setup.sh"), "installer"}});
    }
    void cleanup()
    {
        Tamo::AbortDownload = false;
        QVERIFY(!waitWindowShown());
    }
    void cleanupTestCase()
    {
        Tamo::SetDialogAnswerer({});
        Tamo::SetShellOpenHook({});
        Tamo::SetDownloadCaFile(QString());
    }

    void folderLifetime()
    {
        const QString folder = updateFolder();
        QDir().mkpath(folder + QStringLiteral("old/deeper"));
        QFile left(folder + QStringLiteral("old/deeper/left.txt"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        auto update = std::make_unique<TestableUpdate>(descriptorUrl(), QStringLiteral("3.0.0.0"));
        QCOMPARE(QDir::cleanPath(update->TempFolderPath()), QDir::cleanPath(folder));
        QVERIFY(QDir(folder).isEmpty());
        QVERIFY(update->FolderError().isEmpty());
        // Only its owner may use the folder (Windows has no such mode bits to check).
        if (QSysInfo::productType() != QLatin1String("windows")) {
            const QFileInfo info(folder);
            QVERIFY(!info.isSymLink());
            QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        update.reset();
        QVERIFY(!QDir(folder).exists());
    }

    void publicKeyFromTheEnvironment() { QCOMPARE(UpdatePublicKey(), FPublisher.KeyLine()); }

    void installedVersionOfRunningProgram()
    {
        const TAppUpdate update(QStringLiteral("QuodraTest"), descriptorUrl(), QString());
        QCOMPARE(update.InterniVerze(), QStringLiteral("3.0.0.0"));
    }

    void updateDescriptorUrl()
    {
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
        serveDescriptor(web, daysAgo(1));
        TestableUpdate update(descriptorUrl(), installed);
        QVERIFY(update.NacistVerziZWebu());
        QCOMPARE(update.ExterniVerze(), web);
        QCOMPARE(update.PorovnatVerze(), code);
    }

    void errorPageDescriptor()
    {
        // 404: a failed fetch. A page that is not a descriptor: empty values, code 4.
        TestableUpdate update(FServer->Url(QStringLiteral("status/404")), QStringLiteral("1.2.3.0"));
        QVERIFY(!update.NacistVerziZWebu());
        serve(QStringLiteral("page.html"), "<html>not a descriptor</html>");
        TestableUpdate page(FServer->Url(QStringLiteral("page.html")), QStringLiteral("1.2.3.0"));
        QVERIFY(page.NacistVerziZWebu());
        QCOMPARE(page.ExterniVerze(), QString());
        QCOMPARE(page.PorovnatVerze(), 4u);
    }

    void failedFetchEmptiesValues()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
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
        QTest::newRow("today") << "1.2.4.0" << daysAgo(0) << 0;
        QTest::newRow("eight days") << "1.2.4.0" << daysAgo(8) << 8;
        QTest::newRow("seven days") << "1.2.4.0" << daysAgo(7) << 7;
        QTest::newRow("time of day dropped") << "1.2.4.0" << daysAgo(2) + " 23:59" << 2;
        QTest::newRow("tomorrow") << "1.2.4.0" << daysAgo(-1) << -1;
        QTest::newRow("beta") << "1.2.4.1" << daysAgo(30) << -1;
        QTest::newRow("slashes") << "1.2.4.0"
                                 << "2020/05/17" << -1;
        QTest::newRow("no date") << "1.2.4.0"
                                 << "" << -1;
        QTest::newRow("not newer") << "1.2.3.0" << daysAgo(30) << -1;
    }
    void pocetDniOdNoveVerze()
    {
        QFETCH(QString, web);
        QFETCH(QString, date);
        QFETCH(int, days);
        serveDescriptor(web, date);
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QCOMPARE(update.PocetDniOdNoveVerze(), days);
    }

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
        const QString congrats =
            QStringLiteral("Gratulujeme, používáte aktuální verzi (1.2.3.0)!\r\rChcete přesto "
                           "stáhnout aktuální verzi a znovu nainstalovat?");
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
        if (web.isEmpty())
            QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        else
            serveDescriptor(web, daysAgo(3));
        FAnswer = answer;
        TestableUpdate update(descriptorUrl(), installed);
        QSignalSpy finished(&update, &TAppUpdate::CheckFinished);
        update.Aktualizace();
        QVERIFY(update.IsBusy()); // the fetch runs on its own thread
        waitIdle(update);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        if (type < 0) {
            QVERIFY(FDialogs.isEmpty());
        } else {
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(int(FDialogs.first().type), type);
            QCOMPARE(FDialogs.first().text, text);
            if (type == Tamo::mtConfirmation ||
                (type == Tamo::mtWarning && text.contains(QStringLiteral("BETA"))))
                QCOMPARE(int(FDialogs.first().defaultButton), defaultButton);
            QVERIFY(FDialogs.first().waitCursor);
        }
        QCOMPARE(FStarted.size(), started);
        if (started)
            QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
    }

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
        QTest::newRow("no question") << false << false << "1.2.4.0" << daysAgo(0) << -1 << 0 << 1;
        QTest::newRow("no question, beta") << false << true << "1.2.4.1" << daysAgo(9) << -1 << 0 << 1;
        QTest::newRow("forced, two days") << true << true << "1.2.4.0" << daysAgo(2) << info << 0 << 1;
        QTest::newRow("forced, yesterday")
            << true << true << "1.2.4.0" << daysAgo(1) << confirm << int(Tamo::mrNo) << 0;
        QTest::newRow("forced, no date") << true << true << "1.2.4.0"
                                         << "" << confirm << int(Tamo::mrYes) << 1;
        QTest::newRow("forced beta asks")
            << true << true << "1.2.4.1" << daysAgo(9) << warn << int(Tamo::mrNo) << 0;
        QTest::newRow("not forced") << true << false << "1.2.4.0" << daysAgo(9) << confirm << int(Tamo::mrYes)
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
        serveDescriptor(web, date);
        FAnswer = answer;
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        update.StahnoutASpustitAktualizaci(ask, force);
        waitIdle(update);
        if (type < 0) {
            QVERIFY(FDialogs.isEmpty());
        } else {
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(int(FDialogs.first().type), type);
            QVERIFY(FDialogs.first().text.contains(web));
        }
        QCOMPARE(FStarted.size(), started);
        // The wait window is gone again.
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *widget : widgets)
            QVERIFY(!qobject_cast<Tamo::TWaitWindow *>(widget));
    }

    void unpacksAllStartsFirst()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        serveArchive({{QStringLiteral("bin/setup.sh"), "installer"},
                      {QStringLiteral("readme.txt"), "readme"},
                      {QStringLiteral("data/more.txt"), "more"}});
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy progress(&update, &TAppUpdate::DownloadProgress);
        update.StahnoutASpustitAktualizaci(false, false);
        waitIdle(update);
        const QString folder = update.TempFolderPath();
        const qint64 size = QFileInfo(FRoot.filePath(QStringLiteral("update.zip"))).size();
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), size);
        QVERIFY(QFile::exists(folder + QStringLiteral("readme.txt")));
        QVERIFY(QFile::exists(folder + QStringLiteral("data/more.txt")));
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(FStarted.first().first, QDir::toNativeSeparators(folder + QStringLiteral("bin/setup.sh")));
        QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
    }

    // Archives that start nothing; only an unverified one, on the interactive path,
    // tells the user why.
    void nothingStarted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<bool>("told");
        const QStringList kinds = {"dotdot",      "absolute", "empty",       "page",        "missing",
                                   "nourl",       "unsigned", "strangerKey", "bomb",        "liar",
                                   "lonedot",     "longname", "device",      "trailingdot", "colon",
                                   "folderFirst", "tooLarge", "truncated"};
        for (const QString &kind : kinds) {
            const bool unverified = kind == QLatin1String("unsigned") || kind == QLatin1String("strangerKey");
            QTest::newRow(qPrintable(kind + QStringLiteral(", silent"))) << kind << false << false;
            QTest::newRow(qPrintable(kind + QStringLiteral(", interactive"))) << kind << true << unverified;
        }
    }
    void nothingStarted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, interactive);
        QFETCH(bool, told);
        const auto is = [&kind](const char *aKind) {
            return kind == QLatin1String(aKind);
        };
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3),
                        is("nourl")       ? QString()
                        : is("missing")   ? QStringLiteral("gone.zip")
                        : is("truncated") ? QStringLiteral("truncated")
                                          : QStringLiteral("update.zip"));
        if (is("dotdot"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("../../escaped.txt"), "evil"}});
        else if (is("absolute"))
            serveArchive(
                {{QStringLiteral("setup.sh"), "x"}, {FHome.filePath(QStringLiteral("abs.txt")), "evil"}});
        else if (is("empty"))
            serveArchive({});
        else if (is("page"))
            serve(QStringLiteral("update.zip"), "<html>Not the archive</html>");
        else if (is("unsigned"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}}, Unsigned);
        else if (is("strangerKey"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}}, Stranger);
        else if (is("bomb") || is("tooLarge"))
            serveArchive({{QStringLiteral("setup.sh"), "x"},
                          {QStringLiteral("zeros.bin"), QByteArray(1 << 20, '\0')}});
        else if (is("lonedot"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("."), "x"}});
        else if (is("longname"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QString(300, QLatin1Char('n')), "x"}});
        else if (is("device"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("bin/Com1.txt"), "x"}});
        else if (is("trailingdot"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("readme."), "x"}});
        else if (is("colon"))
            serveArchive({{QStringLiteral("setup.sh"), "x"}, {QStringLiteral("a:b"), "x"}});
        else if (is("folderFirst"))
            serveArchive({{QStringLiteral("bin/"), QByteArray()}, {QStringLiteral("setup.sh"), "x"}});
        else if (is("liar")) {
            serveArchive({{QStringLiteral("setup.sh"), QByteArray(1 << 20, 'a')}}, Unsigned);
            QByteArray bytes = readAll(FRoot.filePath(QStringLiteral("update.zip")));
            const char ten[4] = {10, 0, 0, 0};
            bytes.replace(bytes.indexOf("PK\3\4") + 22, 4, QByteArray(ten, 4));
            bytes.replace(bytes.indexOf("PK\1\2") + 24, 4, QByteArray(ten, 4));
            serve(QStringLiteral("update.zip"), bytes);
        }
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        if (is("bomb"))
            update.FLimits.UnpackedBytes = 512 * 1024;
        if (is("tooLarge"))
            update.FLimits.ArchiveBytes = 512;
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy finished(&update, &TAppUpdate::InstallFinished);
        if (interactive)
            update.StahnoutASpustitAktualizaci(true, false); // the user answers Yes
        else
            update.StahnoutASpustitAktualizaci(false, false);
        waitIdle(update);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(FStarted.isEmpty());
        const int questions = interactive ? 1 : 0;
        QCOMPARE(FDialogs.size(), questions + (told ? 1 : 0));
        if (told) {
            QCOMPARE(int(FDialogs.last().type), int(Tamo::mtError));
            QCOMPARE(
                FDialogs.last().text,
                QStringLiteral("Staženou aktualizaci se nepodařilo ověřit, a proto nebyla nainstalována."));
        }
        const QString folder = update.TempFolderPath();
        if (!is("folderFirst"))
            QVERIFY(!QFile::exists(folder + QStringLiteral("setup.sh")));
        QVERIFY(!QFile::exists(FHome.filePath(QStringLiteral("abs.txt"))));
        QVERIFY(!QFile::exists(cacheFolder() + QStringLiteral("/VORBIX software/escaped.txt")));
        // An unverified archive never takes its place; a refused one is removed with what was unpacked.
        if (is("unsigned") || is("strangerKey") || is("bomb") || is("liar") || is("lonedot") || is("device"))
            QVERIFY(!QFile::exists(folder + QStringLiteral("WebAppUdate.zip")));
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
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(30), QStringLiteral("update.zip"), Signer(signer));
        {
            // The interactive check: the warning of a failed fetch.
            TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
            update.Aktualizace();
            waitIdle(update);
            QCOMPARE(FDialogs.size(), 1);
            QCOMPARE(FDialogs.first().text,
                     QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."));
            QCOMPARE(update.ExterniVerze(), QString());
        }
        {
            // The background check and the day count: nothing.
            Receiver receiver;
            TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
            QVERIFY(!update.ZkontrolovatNaPozadi(true, false, &receiver));
            QCOMPARE(update.PocetDniOdNoveVerze(), -1);
            QSignalSpy counted(&update, &TAppUpdate::DaysCounted);
            update.PocetDniOdNoveVerzeAsync();
            QVERIFY(counted.wait(20000));
            QCOMPARE(counted.first().first().toInt(), -1);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
            QVERIFY(receiver.offers.isEmpty());
        }
        QCOMPARE(FDialogs.size(), 1);
        QVERIFY(FStarted.isEmpty());
    }

    // The signed path end to end, over https: offered, downloaded, verified, unpacked, started.
    void signedReleaseOverHttps()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3), QStringLiteral("update.zip"), Publisher,
                        FHttps.get());
        serveArchive({{QStringLiteral("setup.sh"), "installer"}, {QStringLiteral("data.txt"), "data"}});
        TestableUpdate update(FHttps->Url(QStringLiteral("verze.txt")), QStringLiteral("1.2.3.0"));
        QSignalSpy finished(&update, &TAppUpdate::InstallFinished);
        update.Aktualizace();
        waitIdle(update);
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(FDialogs.first().text,
                 QStringLiteral("Na webu je novější verze 1.2.4.0. Chcete ji nyní stáhnout a nainstalovat?"));
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().toBool());
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(FStarted.first().first, QDir::toNativeSeparators(update.TempFolderPath() + "setup.sh"));
        QCOMPARE(FStarted.first().second, QStringLiteral("/silent"));
        QCOMPARE(readAll(update.TempFolderPath() + QStringLiteral("data.txt")), QByteArray("data"));
    }

    // The 12-hour rule off the GUI thread: a release on the web for 8 days.
    void dayCountOffTheGuiThread()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(8));
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QSignalSpy counted(&update, &TAppUpdate::DaysCounted);
        update.PocetDniOdNoveVerzeAsync();
        QVERIFY(update.IsBusy());
        QVERIFY(counted.wait(20000));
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
        QDir(cacheFolder() + QStringLiteral("/VORBIX software")).removeRecursively();
        const QString victim = FHome.filePath(QStringLiteral("victim"));
        QDir().mkpath(victim + QStringLiteral("/.ssh"));
        writeFile(victim + QStringLiteral("/.ssh/id_ed25519"), "secret");
        QDir().mkpath(cacheFolder());
        if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(victim, cacheFolder() + QStringLiteral("/VORBIX software")));
        } else if (plant == QLatin1String("innerLink")) {
            QVERIFY(QDir().mkpath(cacheFolder() + QStringLiteral("/VORBIX software/AppUpdate")));
            QVERIFY(
                QFile::link(victim, cacheFolder() + QStringLiteral("/VORBIX software/AppUpdate/QuodraTest")));
        } else {
            if (!Quodra::Test::RunningAsRoot())
                QSKIP("giving a folder to another user needs root");
            const QString planted = cacheFolder() + QStringLiteral("/VORBIX software");
            QVERIFY(QDir().mkpath(planted + QStringLiteral("/AppUpdate/QuodraTest")));
            writeFile(planted + QStringLiteral("/AppUpdate/QuodraTest/WebAppUdate.ini"), "[Settings]\n");
            for (const QString &path : QStringList{planted, planted + QStringLiteral("/AppUpdate"),
                                                   planted + QStringLiteral("/AppUpdate/QuodraTest")})
                QVERIFY(Quodra::Test::GiveToNobody(path));
        }
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(30));
        {
            TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
            QVERIFY(!update.FolderError().isEmpty());
            Receiver receiver;
            QVERIFY(!update.ZkontrolovatNaPozadi(true, false, &receiver));
            update.Aktualizace();
            waitIdle(update);
            update.StahnoutASpustitAktualizaci(false, false);
            waitIdle(update);
            QCoreApplication::sendPostedEvents();
            QVERIFY(receiver.offers.isEmpty());
        }
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(int(FDialogs.first().type), int(Tamo::mtError));
        QVERIFY(FDialogs.first().text.startsWith(QStringLiteral("Aktualizaci nyní nelze provést")));
        QVERIFY(FStarted.isEmpty());
        QCOMPARE(readAll(victim + QStringLiteral("/.ssh/id_ed25519")), QByteArray("secret"));
        QDir(cacheFolder() + QStringLiteral("/VORBIX software")).removeRecursively();
        QFile::remove(cacheFolder() + QStringLiteral("/VORBIX software"));
    }

    // Links planted for the two files are replaced, never written through.
    void linksInPlaceOfTheFiles()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("links are POSIX's");
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        const QString bashrc = FHome.filePath(QStringLiteral(".bashrc"));
        const QString profile = FHome.filePath(QStringLiteral(".profile"));
        writeFile(bashrc, "bashrc");
        writeFile(profile, "profile");
        QVERIFY(QFile::link(bashrc, update.TempFolderPath() + QStringLiteral("WebAppUdate.ini")));
        QVERIFY(QFile::link(profile, update.TempFolderPath() + QStringLiteral("WebAppUdate.zip")));
        QVERIFY(update.NacistVerziZWebu());
        update.StahnoutASpustitAktualizaci(false, false);
        waitIdle(update);
        QCOMPARE(FStarted.size(), 1);
        QCOMPARE(readAll(bashrc), QByteArray("bashrc"));
        QCOMPARE(readAll(profile), QByteArray("profile"));
        QVERIFY(!QFileInfo(update.TempFolderPath() + QStringLiteral("WebAppUdate.ini")).isSymLink());
    }

    // A real start, then quitting: the installer keeps its files until the next start.
    void quitAfterTheInstallerStarted()
    {
        if (!Quodra::Test::HasPosixFiles())
            QSKIP("the installer here is a shell script");
        Tamo::SetShellOpenHook({});
        const QString record = FHome.filePath(QStringLiteral("installer-args.txt"));
        QFile::remove(record);
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        serveArchive({{QStringLiteral("install.sh"),
                       "#!/bin/sh\necho \"$@\" > \"" + record.toUtf8() + ".part\"\nmv \"" + record.toUtf8() +
                           ".part\" \"" + record.toUtf8() + "\"\n",
                       0755}});
        QString installer;
        {
            TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
            QVERIFY(update.NacistVerziZWebu());
            update.StahnoutASpustitAktualizaci(false, false);
            waitIdle(update);
            installer = update.TempFolderPath() + QStringLiteral("install.sh");
        }
        QVERIFY(QFile::exists(installer));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QCOMPARE(readAll(record).trimmed(), QByteArray("/silent"));
        {
            TestableUpdate next(descriptorUrl(), QStringLiteral("1.2.3.0"));
            QVERIFY(!QFile::exists(installer));
        }
    }

    // The user's check (a double-click on the version panel) while the background
    // check hangs on a silent server: it returns at once and the window keeps
    // processing events; with the stall bound lowered it then reports the failure.
    void checkWhileAnotherStalls()
    {
        TestableUpdate update(FServer->Url(QStringLiteral("stall-headers")), QStringLiteral("1.2.3.0"));
        update.FLimits.StallSeconds = 2;
        Receiver receiver;
        update.FMainForm = &receiver;
        update.AktualizaceParalel(true);
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        update.Aktualizace();
        const qint64 answered = clock.nsecsElapsed();
        bool ticked = false;
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ticked, 1000);
        const qint64 eventsFlow = clock.nsecsElapsed();
        qInfo("the check returned after %.3f ms; events flowed again after %.3f ms", answered / 1e6,
              eventsFlow / 1e6);
        QVERIFY(update.IsBusy());
        update.Aktualizace(); // a second request while one runs: dropped, not blocking
        waitIdle(update);
        QCOMPARE(FDialogs.size(), 1);
        QCOMPARE(FDialogs.first().text, QStringLiteral("Nepodařilo se zjistit, zda je na webu nová verze."));
    }

    // Another layer may tell and ask instead of the message dialogs.
    void dialogsReplaced()
    {
        struct Recorder : TAppUpdateDialogs
        {
            QStringList *calls;
            explicit Recorder(QStringList *aCalls) : calls(aCalls) {}
            void CheckFailed() override { calls->append(QStringLiteral("CheckFailed")); }
            bool AskInstall(const QString &aVersion) override
            {
                calls->append(QStringLiteral("AskInstall ") + aVersion);
                return false;
            }
        };
        QStringList calls;
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        update.SetDialogs(std::make_unique<Recorder>(&calls));
        update.Aktualizace();
        waitIdle(update);
        QFile::remove(FRoot.filePath(QStringLiteral("verze.txt")));
        update.Aktualizace();
        waitIdle(update);
        QCOMPARE(calls, (QStringList{"AskInstall 1.2.4.0", "CheckFailed"}));
        QVERIFY(FDialogs.isEmpty());
        QVERIFY(FStarted.isEmpty());
    }

    // The wait window's Cancel stops the archive download.
    void cancelTheDownload()
    {
        QByteArray noise(200 * 1024, Qt::Uninitialized); // does not compress: the transfer takes seconds
        for (char &c : noise)
            c = char(QRandomGenerator::global()->generate());
        serveArchive({{QStringLiteral("setup.sh"), noise}});
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3), QStringLiteral("slow/update.zip"));
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.NacistVerziZWebu());
        QSignalSpy progress(&update, &TAppUpdate::DownloadProgress);
        update.StahnoutASpustitAktualizaci(false, false);
        QVERIFY(update.WaitWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() > 0, 10000);
        QVERIFY(update.WaitWindow());
        QTRY_VERIFY(!update.WaitWindow()->ProgressLabel()->text().isEmpty());
        update.WaitWindow()->CancelButton()->click();
        waitIdle(update);
        QVERIFY(FStarted.isEmpty());
        QVERIFY(!QFile::exists(update.TempFolderPath() + QStringLiteral("WebAppUdate.zip")));
    }

    void progressText_data()
    {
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
            serveDescriptor(web, daysAgo(3));
        // The body of the task, run here so that its outcome can be awaited.
        Receiver receiver;
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QCOMPARE(update.ZkontrolovatNaPozadi(normal, false, &receiver),
                 web == QLatin1String("1.2.4.0") || web == QLatin1String("1.2.4.1"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        if (offer < 0)
            QVERIFY(receiver.offers.isEmpty());
        else
            QCOMPARE(receiver.offers, QList<int>({offer}));
        QVERIFY(FDialogs.isEmpty());
    }

    void backgroundTaskPosts()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        Receiver receiver;
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        update.FMainForm = &receiver;
        update.AktualizaceParalel(false);
        QTRY_COMPARE(receiver.offers, QList<int>({999}));
        update.FMainForm = nullptr;
    }

    void backgroundPrefersMainWindow()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        Receiver fallback;
        struct Window : QMainWindow
        {
            QList<int> offers;
            void customEvent(QEvent *aEvent) override
            {
                if (aEvent->type() == WM_UPDATEOFFER)
                    offers.append(static_cast<UpdateOfferEvent *>(aEvent)->WParam);
            }
        } window;
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        update.FMainForm = &fallback;
        update.AktualizaceParalel(true);
        QTRY_COMPARE(window.offers, QList<int>({0}));
        QVERIFY(fallback.offers.isEmpty());
    }

    void backgroundTargetGone()
    {
        serveDescriptor(QStringLiteral("1.2.4.0"), daysAgo(3));
        auto receiver = std::make_unique<Receiver>();
        TestableUpdate update(descriptorUrl(), QStringLiteral("1.2.3.0"));
        QVERIFY(update.ZkontrolovatNaPozadi(true, false, receiver.get()));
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
            update.AktualizaceParalel(true);
            update.AktualizaceParalel(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        QVERIFY(!QDir(folder).exists());
        Tamo::AbortDownload = false;
    }

    void waitWindow()
    {
        Tamo::TWaitWindow window;
        bool started = false;
        window.ShowAndPaint(this, [&started] { started = true; });
        QTRY_VERIFY(started);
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
};

QTEST_MAIN(TestAppUpdate)
#include "tst_appupdate.moc"
