// The platform chosen before the application starts, and the focus-bound watcher that
// must never pass on a mere switch to the window.

#include "ClipboardSource.h"
#include "PlatformChoice.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

class FakeSource : public IClipboardSource
{
public:
    bool HasText() const override { return FText.has_value(); }
    std::optional<QString> TryReadText() override { return FText; }
    std::optional<QString> FText;
};

// One step: what the clipboard holds, whether the program is active when Qt reports the
// change, and whether the window must hear of it.
struct Step
{
    std::optional<QString> text;
    bool active;
    bool passedOn;
};

} // namespace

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
    QTest::newRow("X11 session: Qt's choice")
        << QMap<QByteArray, QByteArray>{{"DISPLAY", ":0"}} << QStringList() << QByteArray();
    QTest::newRow("Wayland with XWayland: xcb") << waylandWithX << QStringList() << QByteArray("xcb");
    QTest::newRow("Wayland by session type with XWayland: xcb")
        << QMap<QByteArray, QByteArray>{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}} << QStringList()
        << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland: Qt's choice")
        << QMap<QByteArray, QByteArray>{{"WAYLAND_DISPLAY", "wayland-0"}} << QStringList() << QByteArray();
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
    std::vector<QByteArray> storage = {"Quodra"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &argument : storage)
        argv.push_back(argument.constData());
    const auto lookup = [&](const char *aName) {
        return environment.value(aName);
    };
    QCOMPARE(ChoosePlatform(lookup, static_cast<int>(argv.size()), argv.data()), expected);
}

void ClipboardChoiceTest::FocusBoundPassesOnlyNewTexts_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    const QString sql = QStringLiteral("SELECT a FROM t");
    const QString delphi = QStringLiteral("'SELECT a FROM t';");
    QTest::newRow("a new text in the background is passed on") << std::vector<Step>{{sql, false, true}};
    QTest::newRow("a switch back with the same text is not")
        << std::vector<Step>{{sql, false, true}, {sql, false, false}, {sql, false, false}};
    QTest::newRow("a copy out of the editors is not, nor after switching away and back")
        << std::vector<Step>{{sql, false, true}, {delphi, true, false}, {delphi, false, false}};
    QTest::newRow("a new copy elsewhere after that is")
        << std::vector<Step>{{sql, false, true}, {delphi, true, false}, {sql, false, true}};
    QTest::newRow("no text once, then not again on a switch")
        << std::vector<Step>{{std::nullopt, false, true}, {std::nullopt, false, false}, {sql, false, true}};
    QTest::newRow("the same text after another one is new again")
        << std::vector<Step>{{sql, false, true}, {delphi, false, true}, {sql, false, true}};
}

void ClipboardChoiceTest::FocusBoundPassesOnlyNewTexts()
{
    QFETCH(const std::vector<Step>, steps);
    FakeSource source;
    bool active = false;
    FocusBoundClipboardWatcher watcher(source, [&] { return active; });
    QSignalSpy spy(&watcher, &ClipboardNotifier::changed);
    for (size_t i = 0; i < steps.size(); ++i) {
        source.FText = steps[i].text;
        active = steps[i].active;
        spy.clear();
        watcher.Changed();
        QVERIFY2(spy.count() == (steps[i].passedOn ? 1 : 0),
                 qPrintable(QStringLiteral("step %1").arg(i + 1)));
    }
}

QTEST_MAIN(ClipboardChoiceTest)
#include "ClipboardChoiceTest.moc"
