// The wait window on a real X server: while a slow local server delivers the
// archive, the screen itself shows the text, and the progress is repainted.

#include "TamoAppUpdate.h"
#include "TamoDownload.h"
#include "TamoSystem.h"
#include "TamoWaitWindow.h"
#include "TestServer.h"
#include "TestSigning.h"
#include "TestZip.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TestableUpdate : public TAppUpdate
{
public:
    explicit TestableUpdate(const QString &aUrl)
        : TAppUpdate(QStringLiteral("QuodraWaitTest"), aUrl, QString())
    {
        SetInterniVerze(QStringLiteral("1.2.3.0"));
    }
    using TAppUpdate::NacistVerziZWebu;
};

// Tallies for one rectangle of a screen grab. A pixel that is neither panel-coloured nor dark,
// such as an anti-aliased edge, counts in neither field.
struct PixelCount
{
    int Background = 0, Dark = 0;
};

// The pixels of aArea in a screen grab: the panel's colour, and the dark ones of text.
PixelCount CountPixels(const QImage &aImage, const QRect &aArea)
{
    PixelCount count;
    // The loops include bottom() and right(), because a QRect's bottom is top + height - 1.
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x) {
            const QColor c = aImage.pixelColor(x, y);
            // A pixel counts as background only within 8 of each listed channel value. Otherwise
            // it counts as dark when its channels sum below 200; black text, for example, gives 0
            // + 0 + 0.
            if (qAbs(c.red() - 254) < 8 && qAbs(c.green() - 239) < 8 && qAbs(c.blue() - 152) < 8)
                ++count.Background;
            else if (c.red() + c.green() + c.blue() < 200)
                ++count.Dark;
        }
    return count;
}

// What the X server shows at the window's place, not what the widget would paint.
QImage ScreenGrab(const QWidget *aWindow)
{
    // frameGeometry is in screen coordinates, and grabWindow with window 0 copies that region of
    // the whole screen, so the grab shows whatever is on top there.
    const QRect area = aWindow->frameGeometry();
    return aWindow->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

} // namespace

class TestWaitWindow : public QObject
{
    Q_OBJECT

private:
    // FHome stands in for the user's home and cache, FRoot is the folder the server publishes, and
    // FKeys holds the signing key pair.
    QTemporaryDir FHome, FRoot, FKeys;
    TestKeyPair FPublisher;
    std::unique_ptr<TestServer> FServer;
    // Targets handed to the shell-open hook, recorded instead of being launched.
    QList<QString> FStarted;

    // The inner scope closes the file before it is signed, so the signature covers every written
    // byte. A failing QVERIFY here returns only from this helper.
    void Serve(const QString &aName, const QByteArray &aBody)
    {
        {
            QFile file(FRoot.filePath(aName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(aBody);
        }
        QVERIFY(FPublisher.Sign(FRoot.filePath(aName)));
    }

private slots:
    void initTestCase()
    {
        // Grabbing the screen needs a real X server, so any other platform skips the whole case.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs the virtual X server");
        // These variables must be set before any TAppUpdate exists, because its constructor takes
        // its cache base and public key then.
        qputenv("HOME", FHome.path().toUtf8());
        qputenv("XDG_CACHE_HOME", FHome.filePath(QStringLiteral("cache")).toUtf8());
        QVERIFY(FPublisher.Make(FKeys.path(), QStringLiteral("publisher")));
        qputenv("QUODRA_UPDATE_PUBLIC_KEY", FPublisher.KeyLine());
        FServer = std::make_unique<TestServer>(FRoot.path());
        QVERIFY(FServer->IsRunning());
        // The hook reports a fixed value and only records the target; the test later expects
        // exactly one call.
        Tamo::SetShellOpenHook([this](const QString &aTarget, const QString &, int) {
            FStarted.append(aTarget);
            return 42;
        });
    }
    void cleanupTestCase() { Tamo::SetShellOpenHook({}); }

    void paintedWhileTheArchiveArrives()
    {
        // 60 KiB that do not compress, delivered at 1 KiB per 50 ms: about 3 s.
        QByteArray noise(60 * 1024, Qt::Uninitialized);
        // Random bytes keep the archive from compressing, so the slow path takes long enough to
        // watch.
        for (char &c : noise)
            c = char(QRandomGenerator::global()->generate());
        const QString archive = FRoot.filePath(QStringLiteral("update.zip"));
        QVERIFY(WriteTestZip(archive, {{QStringLiteral("setup.sh"), noise}}));
        QVERIFY(FPublisher.Sign(archive));
        Serve(QStringLiteral("verze.txt"), "[Settings]\nExternalVersion=1.2.4.0\nHttpExternalFile=" +
                                               FServer->Url(QStringLiteral("slow/update.zip")).toUtf8() +
                                               "\nDatum=2024-01-01\n" + ArchiveBindingLines(archive));

        TestableUpdate update(FServer->Url(QStringLiteral("verze.txt")));
        // Loads the descriptor synchronously; version, archive URL and date must all be in place
        // before the download starts.
        QVERIFY(update.NacistVerziZWebu());
        // The spy is attached before the download begins so that no progress emission is missed.
        QSignalSpy progress(&update, &TAppUpdate::DownloadProgress);
        // With no question asked, this goes straight to downloading and installing.
        update.StahnoutASpustitAktualizaci(false, false);
        Tamo::TWaitWindow *window = update.WaitWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
        // Mid-transfer: some bytes arrived, not all, and the screen shows them.
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() > 4096, 30000);
        const QRect caption = window->Caption()->geometry();
        // Shifting the label by the panel's position puts it in the same coordinates as the
        // caption's geometry.
        const QRect progressArea = window->ProgressLabel()->geometry().translated(window->Panel()->pos());
        QImage first;
        // The comma operator grabs first and then tests. The grab is retried until the progress
        // area shows more than 10 dark pixels.
        QTRY_VERIFY_WITH_TIMEOUT((first = ScreenGrab(window), CountPixels(first, progressArea).Dark > 10),
                                 30000);
        QVERIFY(update.IsBusy());
        const PixelCount text = CountPixels(first, caption);
        // Over half the caption must be panel-coloured; a 200 × 20 caption, for example, needs
        // more than 2000 such pixels.
        QVERIFY2(text.Background > caption.width() * caption.height() / 2,
                 qPrintable(QStringLiteral("%1 background pixels").arg(text.Background)));
        QVERIFY2(text.Dark > 40, qPrintable(QStringLiteral("%1 text pixels").arg(text.Dark)));

        // Repainted while it runs: the progress shown on the screen changes.
        QImage second;
        // Retried until the progress area on screen differs from the first grab, which proves a
        // repaint during the transfer.
        QTRY_VERIFY_WITH_TIMEOUT(
            (second = ScreenGrab(window), first.copy(progressArea) != second.copy(progressArea)), 30000);
        QVERIFY(update.IsBusy());
        // The caption itself must not change between the two grabs.
        QCOMPARE(CountPixels(second, caption).Dark, text.Dark);

        QTRY_VERIFY_WITH_TIMEOUT(!update.IsBusy(), 60000);
        // The installer is opened once, through the hook.
        QCOMPARE(FStarted.size(), 1);
    }
};

QTEST_MAIN(TestWaitWindow)
#include "tst_waitwindow.moc"
