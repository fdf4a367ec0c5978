// The platform chosen before the application starts, and the focus-bound watcher that
// must never pass on a mere switch to the window.

#include "PlatformChoice.h"
#include "clipboard/ClipboardSource.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

// Each step sets FText to drive the fake; nullopt makes HasText false and TryReadText return
// nothing, as for a clipboard that holds no text.
class FakeSource : public IClipboardSource
{
public:
    bool HasText() const override { return FText.has_value(); }
    std::optional<QString> TryReadText() override { return FText; }
    std::optional<QString> FText;
};

// Which of the watcher's signals one step produced: none, ClipboardChanged, or ChangedWhileAway.
enum Passed
{
    Not,
    AsChanged,
    AsWhileAway
};

// One report of Qt's clipboard: what it holds, whether the program is active, whether
// the program put it there itself, and what the window must hear.
struct Step
{
    std::optional<QString> Text;
    bool Active;
    bool Own;
    Passed Heard;
};

} // namespace

// The vector type must be registered so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<Step>)

class ClipboardChoiceTest : public QObject
{
    Q_OBJECT
private slots:
    void ChoosesPlatform_data();
    void ChoosesPlatform();
    void FocusBoundPassesOnlyNewTexts_data();
    void FocusBoundPassesOnlyNewTexts();
};

void ClipboardChoiceTest::ChoosesPlatform_data()
{
    QTest::addColumn<QMap<QByteArray, QByteArray>>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    const QMap<QByteArray, QByteArray> waylandWithX = {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
    // An empty expected value means ChoosePlatform returns nothing and Qt picks the platform;
    // "xcb" means it picks X11 itself.
    QTest::newRow("X11 session: Qt's choice")
        << QMap<QByteArray, QByteArray>{{"DISPLAY", ":0"}} << QStringList() << QByteArray();
    QTest::newRow("Wayland with XWayland: xcb") << waylandWithX << QStringList() << QByteArray("xcb");
    QTest::newRow("Wayland by session type with XWayland: xcb")
        << QMap<QByteArray, QByteArray>{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}} << QStringList()
        << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland: Qt's choice")
        << QMap<QByteArray, QByteArray>{{"WAYLAND_DISPLAY", "wayland-0"}} << QStringList() << QByteArray();
    // Copies the XWayland row and adds only QT_QPA_PLATFORM, so this row differs from the "xcb"
    // row just by the user's own setting.
    auto chosen = waylandWithX;
    chosen["QT_QPA_PLATFORM"] = "wayland";
    QTest::newRow("user's QT_QPA_PLATFORM wins") << chosen << QStringList() << QByteArray();
    QTest::newRow("user's -platform wins")
        << waylandWithX << QStringList{"-platform", "wayland"} << QByteArray();
    QTest::newRow("user's --platform= wins")
        << waylandWithX << QStringList{"--platform=wayland"} << QByteArray();
    QTest::newRow("other arguments do not count")
        << waylandWithX << QStringList{"-style", "fusion"} << QByteArray("xcb");
    QTest::newRow("nothing: Qt's choice") << QMap<QByteArray, QByteArray>() << QStringList() << QByteArray();
}

void ClipboardChoiceTest::ChoosesPlatform()
{
    using Environment = QMap<QByteArray, QByteArray>;
    QFETCH(const Environment, environment);
    QFETCH(const QStringList, arguments);
    QFETCH(const QByteArray, expected);
    // Builds argv the way main would get it, with the program name first; storage owns the bytes,
    // and argv points into it, so storage must not change once argv is filled.
    std::vector<QByteArray> storage = {"Quodra"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : storage)
        argv.push_back(argument.constData());
    // A variable missing from the map gives an empty QByteArray, which is how this test spells an
    // unset variable.
    const auto lookup = [&](const char *aName) {
        return environment.value(aName);
    };
    QCOMPARE(ChoosePlatform(lookup, static_cast<int>(argv.size()), argv.data()), expected);
}

void ClipboardChoiceTest::FocusBoundPassesOnlyNewTexts_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    const QString start = QStringLiteral("on the clipboard at start");
    const QString sql = QStringLiteral("SELECT a FROM t");
    const QString delphi = QStringLiteral("'SELECT a FROM t';");
    // Every sequence starts with the report of the clipboard as it was at start.
    const Step atStart = {start, false, false, Not};
    QTest::newRow("the clipboard at start is not passed on")
        << std::vector<Step>{atStart, {start, true, false, Not}};
    QTest::newRow("a new text reported in the background is passed on")
        << std::vector<Step>{atStart, {sql, false, false, AsChanged}};
    QTest::newRow("a new text reported on the switch is passed on as made while away")
        << std::vector<Step>{atStart, {sql, true, false, AsWhileAway}};
    // Once sql has been passed on during the switch, later reports of sql pass nothing, whether
    // the program is active or inactive.
    QTest::newRow("switching back with the same text passes nothing") << std::vector<Step>{
        atStart, {sql, true, false, AsWhileAway}, {sql, true, false, Not}, {sql, false, false, Not}};
    QTest::newRow("a copy out of the editors passes nothing, nor switching away and back")
        << std::vector<Step>{atStart,
                             {sql, true, false, AsWhileAway},
                             {delphi, true, true, Not},
                             {delphi, true, true, Not},
                             {delphi, false, true, Not}};
    QTest::newRow("a new copy elsewhere after that is passed on") << std::vector<Step>{
        atStart, {sql, true, false, AsWhileAway}, {delphi, true, true, Not}, {sql, true, false, AsWhileAway}};
    // The first report with no text is passed on; a second one passes nothing, so having no text
    // is compared like any other content.
    QTest::newRow("no text is passed on once") << std::vector<Step>{
        atStart, {std::nullopt, true, false, AsWhileAway}, {std::nullopt, true, false, Not}};
    // Sql comes back after delphi and is passed on again, because each report is compared only
    // against the text just before it.
    QTest::newRow("the same text after another one is new again")
        << std::vector<Step>{atStart,
                             {sql, false, false, AsChanged},
                             {delphi, false, false, AsChanged},
                             {sql, false, false, AsChanged}};
}

void ClipboardChoiceTest::FocusBoundPassesOnlyNewTexts()
{
    QFETCH(const std::vector<Step>, steps);
    FakeSource source;
    bool active = false;
    bool own = false;
    // Both lambdas capture the locals by reference, so setting active and own before each Changed
    // call is what the watcher sees for that step.
    TFocusBoundClipboardWatcher watcher(
        source, [&] { return active; }, [&] { return own; });
    QSignalSpy changed(&watcher, &TClipboardNotifier::ClipboardChanged);
    QSignalSpy whileAway(&watcher, &TClipboardNotifier::ChangedWhileAway);
    for (size_t i = 0; i < steps.size(); ++i) {
        source.FText = steps[i].Text;
        active = steps[i].Active;
        own = steps[i].Own;
        // The spies are cleared on each step, so their counts show only what this one Changed call
        // sent.
        changed.clear();
        whileAway.clear();
        watcher.Changed();
        // Passed(-1) covers both signals, or one signal sent twice; it matches no expected value,
        // so QVERIFY2 fails and names the step, counted from 1.
        const Passed passed = changed.count() == 1 && whileAway.isEmpty()   ? AsChanged
                              : whileAway.count() == 1 && changed.isEmpty() ? AsWhileAway
                              : changed.isEmpty() && whileAway.isEmpty()    ? Not
                                                                            : Passed(-1);
        QVERIFY2(passed == steps[i].Heard, qPrintable(QStringLiteral("step %1").arg(i + 1)));
    }
}

QTEST_MAIN(ClipboardChoiceTest)
#include "ClipboardChoiceTest.moc"
