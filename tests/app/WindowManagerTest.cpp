// The real program under a real window manager: its own virtual X server with
// openbox, several starts and closes, the settings file read back after each, and
// what the X server says about the windows (titles, frames, positions).

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

namespace {

const QString kMainTitle = QStringLiteral("VORBIX Quodra 2020");
const QString kGroup = QStringLiteral("Settings/");
const QSize kScreen(1920, 1080);

// A window as the X server has it: the client area and the frame the window manager drew.
struct XWindow
{
    QString Id;
    QRect Client;
    QMargins FrameMargins; // left, top, right, bottom
    QRect Frame() const { return Client.marginsAdded(FrameMargins); }
};

// The stored placement of the main window.
struct Placement
{
    int Left = 0, Top = 0, Width = 0, Height = 0, State = -1;
    bool operator==(const Placement &) const = default;
};

char *toString(const Placement &aPlacement)
{
    return qstrdup(QStringLiteral("%1/%2 %3x%4 state %5")
                       .arg(aPlacement.Left)
                       .arg(aPlacement.Top)
                       .arg(aPlacement.Width)
                       .arg(aPlacement.Height)
                       .arg(aPlacement.State)
                       .toUtf8());
}

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void placementStaysOverStartsAndCloses();
    void oversizeAndOutsideValuesApplyToTheFrame_data();
    void oversizeAndOutsideValuesApplyToTheFrame();
    void maximisedCloseKeepsNormalBounds();
    void titlesAndAboutPosition();
    void errorDialogTitle();

private:
    QProcessEnvironment Environment() const;
    QString X(const QString &aProgram, const QStringList &aArguments) const;
    /// Waits for a visible window of the process with exactly this title.
    std::optional<XWindow> WaitForWindow(qint64 aPid, const QString &aTitle) const;
    std::optional<XWindow> Describe(const QString &aId) const;
    /// The window's title as the X server has it (_NET_WM_NAME).
    QString Title(const QString &aId) const;
    /// Waits until the window manager has framed the window and it stays put.
    std::optional<XWindow> WaitSettled(const QString &aId) const;
    void Activate(const QString &aId) const;
    void Key(const QString &aKeys) const;
    /// Starts the program, waits for its framed main window, hands it to aWhile, closes it with Alt+F4.
    bool Cycle(const std::function<void(qint64, const XWindow &)> &aWhile = {},
               const QString &aProgram = QStringLiteral(QUODRA_EXE));
    Placement Stored() const;
    void Store(const QString &aName, int aValue) const;
    QString SettingsFile() const;

    QProcess FXvfb;
    QProcess FOpenbox;
    QString FDisplay;
    std::unique_ptr<QTemporaryDir> FHome;
    std::optional<XWindow> FLastMain;
};

void WindowManagerTest::initTestCase()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (openbox.isEmpty() || xvfb.isEmpty())
        QSKIP("openbox or Xvfb is not installed (scripts/install-deps.sh installs them)");
    for (const char *tool : {"xdotool", "xprop", "xwininfo"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);

    // The server picks a free display number itself and writes it once it accepts
    // connections (-displayfd 1: its standard output), so no other server, of this
    // test or another, can take the number between a choice and the start.
    FHome = std::make_unique<QTemporaryDir>();
    FXvfb.start(xvfb,
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                 // no reset when the last client leaves, which would drop the next one
                 QStringLiteral("-noreset")});
    const QDeadlineTimer deadline(120000);
    while (!FXvfb.canReadLine() && !deadline.hasExpired() && FXvfb.state() != QProcess::NotRunning)
        FXvfb.waitForReadyRead(1000);
    if (FXvfb.canReadLine()) {
        bool ok = false;
        const int number = FXvfb.readLine().trimmed().toInt(&ok);
        if (ok)
            FDisplay = QStringLiteral(":%1").arg(number);
    }
    QVERIFY2(!FDisplay.isEmpty(), "no virtual X server could be started");

    FOpenbox.setProcessEnvironment(Environment());
    FOpenbox.setProcessChannelMode(QProcess::MergedChannels);
    FOpenbox.start(openbox, {});
    QVERIFY(FOpenbox.waitForStarted());
    // The window manager is in charge once it has announced itself on the root window.
    QTRY_VERIFY2_WITH_TIMEOUT(
        X(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QLatin1String("window id")),
        qPrintable(FDisplay + QLatin1Char(' ') + QString::fromUtf8(FOpenbox.readAll()) +
                   QString::fromUtf8(FXvfb.readAllStandardError())),
        20000);
}

void WindowManagerTest::cleanupTestCase()
{
    for (QProcess *process : {&FOpenbox, &FXvfb}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
    }
}

void WindowManagerTest::init()
{
    // Every test starts as a first run.
    QDir(FHome->filePath(QStringLiteral("config"))).removeRecursively();
}

QProcessEnvironment WindowManagerTest::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), FDisplay);
    env.insert(QStringLiteral("HOME"), FHome->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), FHome->filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An update server that refuses at once.
    env.insert(QStringLiteral("QUODRA_UPDATE_URL"), QStringLiteral("http://127.0.0.1:1/verzeini30.txt"));
    return env;
}

QString WindowManagerTest::X(const QString &aProgram, const QStringList &aArguments) const
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString WindowManagerTest::Title(const QString &aId) const
{
    const QString name =
        X(QStringLiteral("xprop"), {QStringLiteral("-id"), aId, QStringLiteral("_NET_WM_NAME")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"\n$")).match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<XWindow> WindowManagerTest::WaitForWindow(qint64 aPid, const QString &aTitle) const
{
    // Every visible window of the process, each asked for its title as the window
    // manager shows it; only an exact match counts. A loaded machine may take long to
    // start the program: the bound only ends a test that would never pass.
    const QDeadlineTimer deadline(90000);
    while (!deadline.hasExpired()) {
        const QStringList ids =
            X(QStringLiteral("xdotool"),
              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
               QString::number(aPid), QStringLiteral("--name"), QStringLiteral(".")})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &id : ids)
            if (Title(id) == aTitle)
                return WaitSettled(id);
        QThread::msleep(50);
    }
    return std::nullopt;
}

std::optional<XWindow> WindowManagerTest::Describe(const QString &aId) const
{
    const QString info = X(QStringLiteral("xwininfo"), {QStringLiteral("-id"), aId});
    const auto number = [&info](const char *aLabel) {
        const QRegularExpression re(QString::fromLatin1(aLabel) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    if (!info.contains(QLatin1String("IsViewable")))
        return std::nullopt;
    XWindow window;
    window.Id = aId;
    window.Client = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                          number("Height"));
    const QString extents =
        X(QStringLiteral("xprop"), {QStringLiteral("-id"), aId, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!m.hasMatch())
        return std::nullopt;
    // The property lists left, right, top, bottom.
    window.FrameMargins =
        QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt());
    return window;
}

std::optional<XWindow> WindowManagerTest::WaitSettled(const QString &aId) const
{
    std::optional<XWindow> last;
    int same = 0;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && same < 3) {
        QThread::msleep(50);
        const std::optional<XWindow> now = Describe(aId);
        if (now && last && now->Client == last->Client && now->FrameMargins == last->FrameMargins)
            ++same;
        else
            same = 0;
        last = now;
    }
    return same >= 3 ? last : std::nullopt;
}

void WindowManagerTest::Activate(const QString &aId) const
{
    X(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), aId});
}

void WindowManagerTest::Key(const QString &aKeys) const
{
    X(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), aKeys});
}

bool WindowManagerTest::Cycle(const std::function<void(qint64, const XWindow &)> &aWhile,
                              const QString &aProgram)
{
    FLastMain.reset();
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(aProgram, {});
    if (!program.waitForStarted())
        return false;
    const auto stop = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    const std::optional<XWindow> main = WaitForWindow(program.processId(), kMainTitle);
    if (!main)
        return false;
    FLastMain = main;
    if (aWhile)
        aWhile(program.processId(), *main);
    // Closed as a user closes it: Alt+F4 through the window manager.
    Activate(main->Id);
    Key(QStringLiteral("alt+F4"));
    return program.waitForFinished(60000) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

QString WindowManagerTest::SettingsFile() const
{
    return FHome->filePath(QStringLiteral("config/VORBIX software/VORBIX Quodra 2020.conf"));
}

Placement WindowManagerTest::Stored() const
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    const auto value = [&settings](const char *aName) {
        return settings.value(kGroup + QStringLiteral("MainForm_") + QString::fromLatin1(aName), -1).toInt();
    };
    return {value("Left"), value("Top"), value("Width"), value("Height"), value("WindowState")};
}

void WindowManagerTest::Store(const QString &aName, int aValue) const
{
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    settings.setValue(kGroup + QStringLiteral("MainForm_") + aName, QString::number(aValue));
}

void WindowManagerTest::placementStaysOverStartsAndCloses()
{
    QVERIFY(Cycle());
    const Placement first = Stored();
    const QRect frame = FLastMain->Frame();
    // The window manager draws a frame, and the stored values are that frame.
    QVERIFY(!FLastMain->FrameMargins.isNull());
    QCOMPARE(first, (Placement{frame.left(), frame.top(), frame.width(), frame.height(), 0}));
    // The first start is centred by the frame, at the designed client size.
    QCOMPARE(FLastMain->Client.size(), QSize(952, 629));
    QCOMPARE(frame.left(), (kScreen.width() - frame.width()) / 2);
    QCOMPARE(frame.top(), (kScreen.height() - frame.height()) / 2);

    for (int start = 2; start <= 4; ++start) {
        QVERIFY(Cycle());
        QCOMPARE(FLastMain->Frame(), frame);
        QCOMPARE(Stored(), first);
    }

    // A placement the user made comes back as it was.
    Store(QStringLiteral("Left"), 37);
    Store(QStringLiteral("Top"), 45);
    Store(QStringLiteral("Width"), 1001);
    Store(QStringLiteral("Height"), 702);
    for (int start = 1; start <= 2; ++start) {
        QVERIFY(Cycle());
        QCOMPARE(FLastMain->Frame(), QRect(37, 45, 1001, 702));
        QCOMPARE(Stored(), (Placement{37, 45, 1001, 702, 0}));
    }
}

void WindowManagerTest::oversizeAndOutsideValuesApplyToTheFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("frame");
    // Starting from a stored frame of 200/150 1000x700 on a 1920x1080 screen.
    QTest::newRow("width 3000 becomes 60 % of 1920") << "Width" << 3000 << QRect(200, 150, 1152, 700);
    QTest::newRow("height 2000 becomes 60 % of 1080") << "Height" << 2000 << QRect(200, 150, 1000, 648);
    QTest::newRow("left 5000 falls back to 100") << "Left" << 5000 << QRect(100, 150, 1000, 700);
    QTest::newRow("top 5000 falls back to 100") << "Top" << 5000 << QRect(200, 100, 1000, 700);
}

void WindowManagerTest::oversizeAndOutsideValuesApplyToTheFrame()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(QRect, frame);
    QVERIFY(Cycle()); // creates the store
    Store(QStringLiteral("Left"), 200);
    Store(QStringLiteral("Top"), 150);
    Store(QStringLiteral("Width"), 1000);
    Store(QStringLiteral("Height"), 700);
    Store(name, value);
    QVERIFY(Cycle());
    QCOMPARE(FLastMain->Frame(), frame);
    QCOMPARE(Stored(), (Placement{frame.left(), frame.top(), frame.width(), frame.height(), 0}));
    QVERIFY(Cycle()); // and stays
    QCOMPARE(FLastMain->Frame(), frame);
}

void WindowManagerTest::maximisedCloseKeepsNormalBounds()
{
    QVERIFY(Cycle());
    Store(QStringLiteral("Left"), 300);
    Store(QStringLiteral("Top"), 200);
    Store(QStringLiteral("Width"), 900);
    Store(QStringLiteral("Height"), 650);
    Store(QStringLiteral("WindowState"), 2);
    QString state;
    QVERIFY(Cycle([&](qint64, const XWindow &aMain) {
        state =
            X(QStringLiteral("xprop"), {QStringLiteral("-id"), aMain.Id, QStringLiteral("_NET_WM_STATE")});
    }));
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")), qPrintable(state));
    QCOMPARE(Stored(), (Placement{300, 200, 900, 650, 2}));
    Store(QStringLiteral("WindowState"), 0);
    QVERIFY(Cycle());
    QCOMPARE(FLastMain->Frame(), QRect(300, 200, 900, 650));
}

void WindowManagerTest::titlesAndAboutPosition()
{
    QVERIFY(Cycle()); // creates the store
    // Off the centre, so that "centred over the window" and "centred on the screen" differ.
    Store(QStringLiteral("Left"), 20);
    Store(QStringLiteral("Top"), 30);
    Store(QStringLiteral("Width"), 800);
    Store(QStringLiteral("Height"), 600);
    QString mainName;
    std::optional<XWindow> about;
    QString aboutName;
    QVERIFY(Cycle([&](qint64 aPid, const XWindow &aMain) {
        mainName = X(QStringLiteral("xprop"), {QStringLiteral("-id"), aMain.Id,
                                               QStringLiteral("_NET_WM_NAME"), QStringLiteral("WM_NAME")});
        Activate(aMain.Id);
        Key(QStringLiteral("alt+F1"));
        about = WaitForWindow(aPid, QStringLiteral("O aplikaci..."));
        if (!about)
            return;
        aboutName = Title(about->Id);
        Activate(about->Id);
        Key(QStringLiteral("Escape"));
    }));
    QCOMPARE(
        mainName,
        QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"\nWM_NAME(STRING) = \"%1\"\n").arg(kMainTitle));
    QVERIFY2(about, "the About dialog did not open with exactly its title");
    QCOMPARE(aboutName, QStringLiteral("O aplikaci..."));
    // Centred on the screen by its frame (within a pixel of rounding).
    const QRect frame = about->Frame();
    QVERIFY2(qAbs(frame.center().x() - (kScreen.width() - 1) / 2) <= 1,
             qPrintable(QString::number(frame.x())));
    QVERIFY2(qAbs(frame.center().y() - (kScreen.height() - 1) / 2) <= 1,
             qPrintable(QString::number(frame.y())));
}

void WindowManagerTest::errorDialogTitle()
{
    // A copy of the program in a folder without its keyword list reports the error
    // in a message dialog at start-up.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("bin/Quodra"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("bin"))));
    QVERIFY(QFile::copy(QStringLiteral(QUODRA_EXE), copy));
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(copy, {});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    const std::optional<XWindow> error = WaitForWindow(program.processId(), QStringLiteral("Chyba"));
    QVERIFY2(error, "no window titled exactly \"Chyba\"");
    QCOMPARE(Title(error->Id), QStringLiteral("Chyba"));
}

QTEST_GUILESS_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
