// Times the window: start to shown, and clipboard change to editors filled for a
// 50-line query and for 1 MB of SQL (median and worst of several runs), where the 1 MB
// goes (engine, result texts, editors, selection, painting), the longest stall of the
// event loop while 10 MB convert in the background; prints the peak memory.

#include "ConversionController.h"
#include "Main.h"
#include "TamoSettings.h"
#include "clipboard/ClipboardSource.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Reports text at every check and hands back whatever Text holds at that moment, so each clipboard
// change reads the case that main set just before.
class MemoryClipboard : public IClipboardSource
{
public:
    bool HasText() const override { return true; }
    std::optional<QString> TryReadText() override { return Text; }
    QString Text;
};

// Does nothing for any update call and returns -1 from its day count, so no update work runs while
// the window is timed.
class NoUpdate : public IAppUpdate
{
public:
    void Aktualizace() override {}
    int PocetDniOdNoveVerze() override { return -1; }
    void AktualizaceParalel(bool) override {}
    void StahnoutASpustitAktualizaci(bool, bool) override {}
};

// Repeats the six-line block until both minimums hold, then appends "SELECT 1". The loop may stop
// anywhere in the block: Query(0, 50) stops after 50 lines, the last of them "FROM Orders o", and
// then adds SELECT 1, giving 51 lines.
QString Query(int aMinLength, int aMinLines)
{
    const QStringList block = {QStringLiteral("SELECT o.OrderID, o.OrderDate, c.CompanyName, d.Quantity"),
                               QStringLiteral("  FROM Orders o"),
                               QStringLiteral("  JOIN Customers c ON c.CustomerID = o.CustomerID -- buyer"),
                               QStringLiteral("  JOIN [Order Details] d ON d.OrderID = o.OrderID"),
                               QStringLiteral(" WHERE o.OrderDate >= '2020-01-01' AND d.Quantity > 10"),
                               QStringLiteral(" UNION ALL")};
    QStringList lines;
    qsizetype length = 0;
    while (length < aMinLength || lines.size() < aMinLines) {
        const QString &line = block[lines.size() % block.size()];
        lines.append(line);
        // The 2 is the CR LF that joins each line to the next, so length matches the joined text
        // up to the appended "SELECT 1".
        length += line.size() + 2;
    }
    lines.append(QStringLiteral("SELECT 1"));
    return lines.join(QStringLiteral("\r\n"));
}

// Gives the process's peak resident memory from the VmHWM line, which reads like "VmHWM:   12345
// kB" and yields 12345. Returns -1 when the file cannot be opened or has no such line.
long PeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Sorts a copy. With the odd run counts used here (21 and 9) the result is the middle run; with an
// even count it would be the upper of the two middle ones. The vector must not be empty.
double MedianMs(std::vector<double> aTimes)
{
    std::sort(aTimes.begin(), aTimes.end());
    return aTimes[aTimes.size() / 2];
}

double WorstMs(const std::vector<double> &aTimes)
{
    return *std::max_element(aTimes.begin(), aTimes.end());
}

// CPU time of the whole process (every thread), which the machine's other load moves less
// than the wall clock.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double MsSince(const QElapsedTimer &aTimer)
{
    return aTimer.nsecsElapsed() / 1e6;
}

// A clipboard change handled to the end: a background conversion's result shown and
// the editors laid out.
void ChangeAndWait(TMainForm &aForm, TConversionController &aController)
{
    // Starts a conversion. The loop then sleeps in the event loop until the controller is idle,
    // instead of spinning.
    aForm.ClipboardChanged();
    while (aController.IsBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // let the editors lay out what they got
}

// Where a clipboard change of aText spends its time, step by step as the window does it.
void PrintBreakdown(TMainForm &aForm, const QString &aText)
{
    // findChild returns null when no child has that name, so these rely on the editors' object
    // names.
    auto *delphi = aForm.findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"));
    auto *csharp = aForm.findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"));
    auto *sql = aForm.findChild<QsciScintilla *>(QStringLiteral("EditorSQL"));
    TSqlManager &engine = *aForm.SqlEngine();
    // The engine reads its input through this callback; aText is captured by value.
    engine.SetClipboardText([aText] { return aText.toStdU16String(); });
    QElapsedTimer timer;
    timer.start();
    // Classifying is timed apart from converting, which the window does in one go.
    const TSmerKonverze kind = engine.AnalyzaTextu(aText.toStdU16String());
    const double classify = MsSince(timer);
    timer.restart();
    engine.Convert(kind, std::u16string());
    const double convert = MsSince(timer);
    timer.restart();
    QStringList delphiLines, csharpLines;
    // The result texts are built as the window builds them, with lines joined by CR LF.
    for (const std::u16string &line : engine.CilDelphi().Lines())
        delphiLines.append(QString::fromStdU16String(line));
    for (const std::u16string &line : engine.CilCSharp().Lines())
        csharpLines.append(QString::fromStdU16String(line));
    const QString delphiText = delphiLines.join(QStringLiteral("\r\n"));
    const QString csharpText = csharpLines.join(QStringLiteral("\r\n"));
    const double texts = MsSince(timer);
    timer.restart();
    sql->setText(aText);
    delphi->setText(delphiText);
    csharp->setText(csharpText);
    const double setText = MsSince(timer);
    timer.restart();
    delphi->selectAll(true);
    csharp->selectAll(true);
    const double select = MsSince(timer);
    timer.restart();
    // Handles the pending events, painting among them, after the editors were filled and selected.
    QCoreApplication::processEvents();
    const double paint = MsSince(timer);
    std::printf("  1 MB step by step: classify %.1f, convert %.1f, result texts %.1f, setText x3 %.1f, "
                "select %.1f, paint %.1f ms\n",
                classify, convert, texts, setText, select, paint);
}

} // namespace

int main(int argc, char *argv[])
{
    // The config directory is moved into the temporary folder before the application object
    // exists, so that no setting of the user's is read or written.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    // Started before QApplication is built, so the start time includes building the application.
    QElapsedTimer start;
    start.start();
    QApplication application(argc, argv);
    MemoryClipboard clipboard;
    TMainFormSetup setup;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    // Every settings store opened is one INI file in the temporary folder, whatever name is asked
    // for.
    setup.OpenRegistry = [registry](const QString &) {
        return std::make_unique<Tamo::SettingsStore>(
            std::make_unique<QSettings>(registry, QSettings::IniFormat));
    };
    setup.Clipboard = &clipboard;
    setup.CreateAppUpdate = [](const QString &, QObject *) {
        return std::make_unique<NoUpdate>();
    };
    TMainForm form(std::move(setup));
    form.show();
    // Exit status 1: the window was never exposed. Exit status 2 below: after the runs, the Delphi
    // editor still has no result.
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const double startMs = start.nsecsElapsed() / 1e6;
    std::printf("start to window shown:        %8.1f ms (goal < 500)\n", startMs);

    const struct
    {
        const char *Name;
        QString Text;
        int Runs;
        const char *Goal;
    } cases[] = {{"50-line query", Query(0, 50), 21, "< 30"}, {"1 MB of SQL", Query(1 << 20, 0), 9, "< 100"}};
    auto *controller = form.findChild<TConversionController *>(QStringLiteral("ConversionController"));
    for (const auto &c : cases) {
        clipboard.Text = c.Text;
        std::vector<double> times, cpuTimes;
        // Every run converts the same text, and both wall time and process CPU time are taken.
        for (int run = 0; run < c.Runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = ProcessCpuMs();
            ChangeAndWait(form, *controller);
            times.push_back(timer.nsecsElapsed() / 1e6);
            cpuTimes.push_back(ProcessCpuMs() - cpuStart);
        }
        if (form.findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text().isEmpty())
            return 2;
        // The same conversion measured on the engine directly, without the window. The callback
        // refers to c, which outlives the conversion in this iteration.
        form.SqlEngine()->SetClipboardText([&c] { return c.Text.toStdU16String(); });
        QElapsedTimer engine;
        engine.start();
        form.SqlEngine()->Convert(form.SqlEngine()->AnalyzaTextu(c.Text.toStdU16String()), std::u16string());
        const double engineMs = engine.nsecsElapsed() / 1e6;
        std::printf("  of which engine alone, %-11s %8.1f ms\n", c.Name, engineMs);
        std::printf("clipboard to editors, %-13s %8.1f ms median, %.1f ms worst of %d (goal %s)\n", c.Name,
                    MedianMs(times), WorstMs(times), c.Runs, c.Goal);
        std::printf("  process CPU time, %-13s     %8.1f ms median, %.1f ms worst\n", c.Name,
                    MedianMs(cpuTimes), WorstMs(cpuTimes));
    }
    // Works on a fresh copy of the second case's 1 MB text.
    PrintBreakdown(form, Query(1 << 20, 0));

    // 10 MB: the event loop keeps turning while the text converts in the background.
    clipboard.Text = Query(10 << 20, 0);
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // The 1 ms ticker records the gap since its previous tick. The largest gap is the longest time
    // the event loop served no timer.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, MsSince(sinceTick));
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    ticker.start();
    sinceTick.start();
    // The wait turns the event loop, so the ticker keeps firing while the 10 MB convert.
    ChangeAndWait(form, *controller);
    ticker.stop();
    std::printf("10 MB of SQL: editors filled after %.1f ms; longest event-loop stall %.1f ms\n",
                MsSince(total), longestStall);
    // Shows -1 where /proc/self/status cannot be read.
    std::printf("peak memory (VmHWM):          %8ld KiB\n", PeakKiB());
    return 0;
}
