// Large texts convert off the GUI thread: the window keeps turning and says so, the
// result equals what the engine gives, a newer request always wins over a running one,
// and closing the window while a conversion runs is clean. A gate holds the background
// conversion until the test lets it go, so nothing here depends on timing.

#include "CodeStyleChoice.h"
#include "ConversionController.h"
#include "InfoLabel.h"
#include "Main.h"
#include "TamoAppUpdate.h"
#include "TamoMessages.h"
#include "TamoPlatform.h"
#include "TamoSettings.h"
#include "TestFormSetup.h"
#include "clipboard/ClipboardSource.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Caption the info strip shows while a conversion is held off the GUI thread; the tests compare
// against it right after triggering a large text and before releasing the gate.
const QString kConverting = QStringLiteral("Převádím…");
// Verdict caption for SQL, kept with its [b] markup because Caption() returns the raw text and not
// the rendered label.
const QString kSqlCaption = QStringLiteral("Ve schránce je [b]SQL[/b]");
// Stays below the background threshold, so it converts on the GUI thread:
// smallTextStaysSynchronous sees no gate run and no busy state for it.
const QString kSmallSql = QStringLiteral("SELECT Name, Price\r\n  FROM Products\r\n WHERE Price > 10");
// The same query written as Delphi concatenation; the oneReadGivesOneResult rows expect it to be
// read in the code-to-SQL direction (skDelphi2SQL).
const QString kSmallDelphi =
    QStringLiteral("'SELECT Name, Price ' +\r\n'  FROM Products ' +\r\n' WHERE Price > 10';");

// SQL above the background threshold; aTable tells two such texts apart.
QString LargeSql(const QString &aTable)
{
    // Each block carries a line comment with quotes, a block comment spanning lines and a doubled
    // quote inside a literal, so the large text exercises the reader's comment and literal
    // handling many times over; %1 is replaced by aTable.
    const QString block = QStringLiteral("SELECT o.OrderID, o.Quantity -- the buyer's 'own' note\r\n"
                                         "  FROM %1 o /* orders\r\n   of today */\r\n"
                                         " WHERE o.Note = 'it''s' AND o.Quantity > 10\r\n UNION ALL\r\n")
                              .arg(aTable);
    QString text;
    // Whole blocks are appended until the size is strictly above the threshold, because the loop
    // continues while size <= threshold; the size is cast to size_t to match the threshold's type.
    // With a 1000-character threshold and a 150-character block, seven blocks give 1050 and the
    // loop stops.
    while (static_cast<std::size_t>(text.size()) <= TConversionController::kBackgroundThreshold)
        text += block;
    // The closing SELECT 1 completes the UNION ALL that the last block leaves open, so the text
    // stays one whole statement.
    return text + QStringLiteral("SELECT 1");
}

// A clipboard whose text may change after each read: another program copying again
// while the window is busy (with Wayland's data-control the text can change any time).
class FakeClipboard : public IClipboardSource
{
public:
    // Reports only the flag and ignores FText, so newerRequestWins can say there is no text while
    // FText is empty.
    bool HasText() const override { return FHasText; }
    // Gives the current text, then moves to the next queued one. A caller that reads twice for one
    // event therefore sees two different texts: with FText = SQL and FLater = {Delphi, prose}, the
    // first read gives SQL and the second gives Delphi.
    std::optional<QString> TryReadText() override
    {
        const QString now = FText;
        // Once FLater is drained, FText stays at the last text for every further read.
        if (!FLater.isEmpty())
            FText = FLater.takeFirst();
        return now;
    }
    // Leaves FLater as it is, so oneReadGivesOneResult assigns FLater after calling Set.
    void Set(const QString &aText)
    {
        FText = aText;
        FHasText = true;
    }
    // Public so tests can set the text and the HasText flag independently of each other.
    QString FText;
    bool FHasText = false;
    /// The texts the clipboard holds after each further read.
    QStringList FLater;
};

// The lines as the editors show them: joined by the platform's line break.
// What the engine's conversion from SQL gives for aSql with aOptions.
QuodraEngine::ConversionResult RenderSqlAsCode(const std::u16string &aSql,
                                               const QuodraEngine::ConversionOptions &aOptions)
{
    // A converter built from an empty TStringList; the direction is forced to SQL-to-code, and the
    // caller's style options decide how the code is written.
    const QuodraEngine::SqlConverter converter{TStringList()};
    return converter.Convert(aSql, skSQL2Language, aOptions);
}

// Joins with the platform's line break, so the result can be compared directly with the editors'
// text.
QString Joined(const TStringList &aLines)
{
    QStringList lines;
    for (const std::u16string &line : aLines.Lines())
        lines.append(QString::fromStdU16String(line));
    return lines.join(QString::fromStdU16String(std::u16string(Tamo::Platform::TextLineBreak())));
}

// Holds background conversions until released; counts and places the runs it saw.
struct Gate
{
    // Starts at zero permits, so every run blocks in acquire until the test releases it.
    // release(2) lets two runs through, and a permit that nobody takes stays unused on this test's
    // gate.
    QSemaphore Open;
    // Atomic because worker threads increment it while the GUI thread reads it.
    std::atomic<int> Runs{0};
    // Starts true and is only ever set to false, so a single run on the GUI thread is enough to
    // fail the check.
    std::atomic<bool> OffGuiThread{true};
};

} // namespace

// QTest calls init before each slot and cleanup after it, so every slot gets a fresh temporary
// directory and a fresh clipboard.
class BackgroundConversionTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void largeTextConvertsInBackground_data();
    void largeTextConvertsInBackground();
    void newerRequestWins_data();
    void newerRequestWins();
    void styleSwitchDuringConversionShowsNewStyle();
    void largeRestyleRunsInBackground();
    void closingDuringConversionIsClean();
    void smallTextStaysSynchronous();
    void vanishedKeywordListStillConverts();
    void oneReadGivesOneResult_data();
    void oneReadGivesOneResult();
    void everyEventConvertsOnce_data();
    void everyEventConvertsOnce();

private:
    // Returns null when the window is not exposed within 60 s; every caller checks the result with
    // QVERIFY(form) before using it.
    std::unique_ptr<TMainForm> MakeShownForm(const QString &aAppFolder = {});
    TConversionController *Controller(TMainForm &aForm);
    std::shared_ptr<Gate> HoldBackground(TMainForm &aForm);
    /// Waits until every background run ended and its result was delivered (or dropped).
    static void Settle();
    QString Editor(TMainForm &aForm, const char *aName);
    QString Caption(TMainForm &aForm);

    // Owned through a raw pointer: created in init and deleted in cleanup. It holds the settings
    // ini and the config home, so no test sees settings left by another.
    QTemporaryDir *FDir = nullptr;
    // A member so that it outlives each form; the form receives its address through TestFormSetup.
    FakeClipboard FClipboard;
};

void BackgroundConversionTest::init()
{
    FDir = new QTemporaryDir;
    // QSettings on Linux follows XDG_CONFIG_HOME, so any per-user configuration the app writes
    // ends up in the temporary directory.
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("QUODRA_UPDATE_URL", "http://127.0.0.1:1/verzeini30.txt");
    // Assigning a fresh object clears FLater, FHasText and FText while keeping the address the
    // forms were given.
    FClipboard = FakeClipboard();
    // Answers every message dialog with mrOk, so no modal dialog can stop a test; cleanup removes
    // the answerer again.
    Tamo::SetDialogAnswerer([](const Tamo::MessageDialogRequest &) { return Tamo::mrOk; });
}

void BackgroundConversionTest::cleanup()
{
    // Settles first, so background runs and their queued results finish before the directory and
    // the dialog answerer go away.
    Settle();
    Tamo::SetDialogAnswerer({});
    delete FDir;
    FDir = nullptr;
}

std::unique_ptr<TMainForm> BackgroundConversionTest::MakeShownForm(const QString &aAppFolder)
{
    // The update factory always returns NoAppUpdate; aAppFolder is empty unless a test supplies
    // its own folder with the keyword list.
    auto form = std::make_unique<TMainForm>(TestFormSetup(
        FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
        [](const QString &, QObject *) {
            return std::unique_ptr<IAppUpdate>(std::make_unique<NoAppUpdate>());
        },
        aAppFolder));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get(), 60000))
        return nullptr;
    // Both editors are seeded with "before", so a test can tell whether a conversion wrote to
    // them.
    form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->setText(QStringLiteral("before"));
    form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->setText(QStringLiteral("before"));
    return form;
}

TConversionController *BackgroundConversionTest::Controller(TMainForm &aForm)
{
    return aForm.findChild<TConversionController *>(QStringLiteral("ConversionController"));
}

std::shared_ptr<Gate> BackgroundConversionTest::HoldBackground(TMainForm &aForm)
{
    // Shared because the controller keeps a copy of the lambda. The gate must stay alive while a
    // run is held, even after the form is destroyed, as in closingDuringConversionIsClean.
    auto gate = std::make_shared<Gate>();
    // The GUI thread is captured when the gate is installed; the lambda compares against it on
    // whichever thread runs it.
    QThread *gui = QThread::currentThread();
    Controller(aForm)->SetWorkerGate([gate, gui] {
        if (QThread::currentThread() == gui)
            gate->OffGuiThread = false;
        // Counted before blocking, so a held run is already visible in Runs.
        ++gate->Runs;
        gate->Open.acquire();
    });
    return gate;
}

void BackgroundConversionTest::Settle()
{
    // Blocks until the global thread pool is idle, then delivers events posted to the GUI thread
    // (such as finished results) and processes whatever those events queue in turn.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString BackgroundConversionTest::Editor(TMainForm &aForm, const char *aName)
{
    return aForm.findChild<QsciScintilla *>(QString::fromLatin1(aName))->text();
}

QString BackgroundConversionTest::Caption(TMainForm &aForm)
{
    return aForm.findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption();
}

void BackgroundConversionTest::largeTextConvertsInBackground_data()
{
    // "change" calls ClipboardChanged directly; any other value is the object name of the QAction
    // to trigger.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("clipboard change") << "change";
    QTest::newRow("smart transformation") << "actChytraKonverze";
    QTest::newRow("forced SQL to code") << "actTransformaceSQL2DelphiCSharp";
}

void BackgroundConversionTest::largeTextConvertsInBackground()
{
    QFETCH(QString, trigger);
    auto form = MakeShownForm();
    QVERIFY(form);
    const QString text = LargeSql(QStringLiteral("Orders"));
    FClipboard.Set(text);
    if (trigger != QLatin1String("change")) {
        // With automatic transformation off, ClipboardChanged only classifies the text, so the
        // actions then have a verdict to act on and the code editor keeps "before".
        form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))->setChecked(false);
        form->ClipboardChanged(); // classified in the background, not converted
        // Classifying a large text is also busy work; the test waits for it to finish before
        // installing the gate, so that only the conversion itself is counted.
        QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
        QCOMPARE(Caption(*form), kSqlCaption);
        QCOMPARE(Editor(*form, "EditorDelphi"), QStringLiteral("before"));
    }
    // Installed after classification, so Runs must end at exactly 1.
    auto gate = HoldBackground(*form);

    if (trigger == QLatin1String("change"))
        form->ClipboardChanged();
    else
        form->findChild<QAction *>(trigger)->trigger();
    // Back on the event loop before the conversion could have ended: it runs elsewhere.
    QVERIFY(Controller(*form)->IsBusy());
    QCOMPARE(Caption(*form), kConverting);
    QCOMPARE(Editor(*form, "EditorDelphi"), QStringLiteral("before"));

    // The event loop turns while the conversion is held; the timer lets it go on.
    bool timerFired = false;
    // A zero-delay timer fires only once the event loop turns, which happens while QTRY_VERIFY
    // polls. Seeing IsBusy inside the timer therefore proves the GUI loop runs during the
    // conversion; it then lets the held run continue.
    QTimer::singleShot(0, this, [&] {
        timerFired = true;
        QVERIFY(Controller(*form)->IsBusy());
        gate->Open.release();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    // If the timer never fired, the run could only have finished without the loop turning.
    QVERIFY(timerFired);
    QCOMPARE(gate->Runs.load(), 1);
    // The single run happened on a worker thread.
    QVERIFY(gate->OffGuiThread);

    // What the engine gives for the same text on this thread, and the window's engine
    // holds that result as if it had converted itself.
    TSqlManager reference(
        QString(QCoreApplication::applicationDirPath() + QStringLiteral("/SQLkeywords.txt")).toStdString());
    // The reference engine reads the same text through the callback; Convert returns the direction
    // it took, and the check expects SQL to code.
    reference.SetClipboardText([text] { return text.toStdU16String(); });
    QCOMPARE(reference.Convert(skSQL2Language, std::u16string()), skSQL2Language);
    QCOMPARE(Caption(*form), kSqlCaption);
    QCOMPARE(Editor(*form, "EditorSQL"), text);
    QCOMPARE(Editor(*form, "EditorDelphi"), Joined(reference.CilDelphi()));
    QCOMPARE(Editor(*form, "EditorCSharp"), Joined(reference.CilCSharp()));
    auto *delphi = form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"));
    // The whole Delphi output is selected, since the selected text is as long as the full text.
    QCOMPARE(delphi->selectedText().size(), delphi->text().size());
    QCOMPARE(form->focusWidget(), delphi);
    // The form's own engine holds the background result as if it had converted the text itself:
    // the same C# lines and the same count of source lines.
    QCOMPARE(Joined(form->SqlEngine()->CilCSharp()), Joined(reference.CilCSharp()));
    QCOMPARE(form->SqlEngine()->Zdroj().Count(), reference.Zdroj().Count());
}

void BackgroundConversionTest::newerRequestWins_data()
{
    // second is the text of the later request, secondHasText what the clipboard reports for it,
    // and the last two columns are the expected SQL editor and caption.
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondHasText");
    QTest::addColumn<QString>("sqlEditor");
    QTest::addColumn<QString>("caption");
    const QString large = LargeSql(QStringLiteral("Invoices"));
    // The small text converts on the GUI thread while the first, large run is still held.
    QTest::newRow("small SQL converts at once") << kSmallSql << true << kSmallSql << kSqlCaption;
    QTest::newRow("another large text") << large << true << large << kSqlCaption;
    // Without text, the editors keep "before" and the strip shows the no-text message.
    QTest::newRow("no text keeps the editors") << QString() << false << QStringLiteral("before")
                                               << QStringLiteral("(Schránka neobsahuje žádný text)");
}

void BackgroundConversionTest::newerRequestWins()
{
    QFETCH(QString, second);
    QFETCH(bool, secondHasText);
    QFETCH(QString, sqlEditor);
    QFETCH(QString, caption);
    auto form = MakeShownForm();
    QVERIFY(form);
    // Installed before the first change, so the first large run is held and the second request
    // arrives while the controller is busy.
    auto gate = HoldBackground(*form);
    FClipboard.Set(LargeSql(QStringLiteral("Orders")));
    form->ClipboardChanged();
    QVERIFY(Controller(*form)->IsBusy());

    // Set directly rather than through Set, so the HasText flag can be false.
    FClipboard.FText = second;
    FClipboard.FHasText = secondHasText;
    form->ClipboardChanged();
    // Both runs may end in any order: the first one's result must never show.
    gate->Open.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    // Settle after the controller goes idle, so a result the first run posted late has been
    // delivered and dropped before anything is compared.
    Settle();
    QCOMPARE(Editor(*form, "EditorSQL"), sqlEditor);
    QCOMPARE(Caption(*form), caption);
    // Both SQL texts start with SELECT, so the concatenated Delphi output starts with 'SELECT.
    if (secondHasText)
        QVERIFY(Editor(*form, "EditorDelphi").startsWith(QLatin1String("'SELECT")));
    else
        QCOMPARE(Editor(*form, "EditorDelphi"), QStringLiteral("before"));
}

void BackgroundConversionTest::styleSwitchDuringConversionShowsNewStyle()
{
    auto form = MakeShownForm();
    QVERIFY(form);
    auto gate = HoldBackground(*form);
    const QString text = LargeSql(QStringLiteral("Orders"));
    FClipboard.Set(text);
    form->ClipboardChanged();
    auto *csharpStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"));
    // Switching the C# style while the conversion is held causes a further request; findData looks
    // the item up by its data string.
    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("verbatim")));
    QVERIFY(Controller(*form)->IsBusy());
    QCOMPARE(Caption(*form), kConverting);
    // Two permits: one for the held conversion and one for the run the style switch starts.
    gate->Open.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    Settle();

    QuodraEngine::ConversionOptions options;
    options.CSharpStyle = SelectedCodeStyle(csharpStyle);
    // Expected output computed directly with the engine, using the style now selected in the
    // combo.
    const QuodraEngine::ConversionResult expected = RenderSqlAsCode(text.toStdU16String(), options);
    // Copied into a TStringList so Joined applies the same line break the editors use.
    TStringList csharp;
    for (const std::u16string &line : expected.CilCSharp)
        csharp.Add(line);
    // Verbatim C# begins with @", which shows the newer style won over the one in force when the
    // text arrived.
    QVERIFY(Editor(*form, "EditorCSharp").startsWith(QLatin1String("@\"")));
    QCOMPARE(Editor(*form, "EditorCSharp"), Joined(csharp));
    QCOMPARE(Editor(*form, "EditorSQL"), text);
    QCOMPARE(Caption(*form), kSqlCaption);
}

void BackgroundConversionTest::largeRestyleRunsInBackground()
{
    auto form = MakeShownForm();
    QVERIFY(form);
    const QString text = LargeSql(QStringLiteral("Orders"));
    FClipboard.Set(text);
    form->ClipboardChanged();
    // This first conversion is not gated; the test waits for it to finish before installing the
    // gate.
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    QCOMPARE(Caption(*form), kSqlCaption);
    // Kept to show that changing only the Delphi style leaves the C# output as it was.
    const QString concatCSharp = Editor(*form, "EditorCSharp");

    // Installed after the first conversion, so only the restyle run is held.
    auto gate = HoldBackground(*form);
    auto *delphiStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("lines")));
    // Restyling a large result also runs in the background and shows the converting caption.
    QVERIFY(Controller(*form)->IsBusy());
    QCOMPARE(Caption(*form), kConverting);
    gate->Open.release();
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    // The lines style writes each SQL line as its own SQL.Add call.
    QVERIFY(Editor(*form, "EditorDelphi").startsWith(QLatin1String("SQL.Add('SELECT o.OrderID")));
    QCOMPARE(Editor(*form, "EditorCSharp"), concatCSharp);
    QCOMPARE(Editor(*form, "EditorSQL"), text);
    QCOMPARE(Caption(*form), kSqlCaption); // the strip says again what it said before
}

void BackgroundConversionTest::closingDuringConversionIsClean()
{
    auto form = MakeShownForm();
    QVERIFY(form);
    auto gate = HoldBackground(*form);
    FClipboard.Set(LargeSql(QStringLiteral("Orders")));
    form->ClipboardChanged();
    QVERIFY(Controller(*form)->IsBusy());
    form->close();
    // Destroys the form while the worker is blocked on the gate. Only the test can release it, so
    // if destruction waited for the run, the test would hang here.
    form.reset(); // the conversion is still held: closing must not wait for it
    // Released after the form is gone; the run ends with no form left to receive its result.
    gate->Open.release();
    Settle();
    // The held conversion was the only run.
    QCOMPARE(gate->Runs.load(), 1);
}

void BackgroundConversionTest::smallTextStaysSynchronous()
{
    auto form = MakeShownForm();
    QVERIFY(form);
    auto gate = HoldBackground(*form);
    FClipboard.Set(kSmallSql);
    form->ClipboardChanged();
    // Below the threshold, ClipboardChanged returns with the work already done: never busy, and
    // the gate never runs.
    QVERIFY(!Controller(*form)->IsBusy());
    QCOMPARE(Editor(*form, "EditorSQL"), kSmallSql);
    QCOMPARE(gate->Runs.load(), 0);
}

void BackgroundConversionTest::vanishedKeywordListStillConverts()
{
    // The keyword list is read once, at start: when its file is gone later, a large text
    // still converts in the background, with the list read then.
    const QString folder = FDir->filePath(QStringLiteral("app")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/SQLkeywords.txt"),
                        folder + QStringLiteral("SQLkeywords.txt")));
    auto form = MakeShownForm(folder);
    QVERIFY(form);
    // The engine exists, so the form found the keyword list at start.
    QVERIFY(form->SqlEngine());
    // Removing the file before the large conversion shows that the background run uses the list
    // already in memory rather than the file.
    QVERIFY(QFile::remove(folder + QStringLiteral("SQLkeywords.txt")));
    auto gate = HoldBackground(*form);
    const QString text = LargeSql(QStringLiteral("Orders"));
    FClipboard.Set(text);
    form->ClipboardChanged();
    QVERIFY(Controller(*form)->IsBusy());
    gate->Open.release();
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    QCOMPARE(gate->Runs.load(), 1);
    QCOMPARE(Editor(*form, "EditorSQL"), text);
    QCOMPARE(Caption(*form), kSqlCaption);
}

void BackgroundConversionTest::oneReadGivesOneResult_data()
{
    // later holds the texts the clipboard gives after each further read; kind is the direction
    // expected from the first text.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("later");
    QTest::addColumn<int>("kind");
    // If the form read the clipboard a second time, it would see Delphi code and prose instead of
    // the SQL that set the verdict.
    QTest::newRow("change: SQL, then code, then prose")
        << "change" << kSmallSql << QStringList{kSmallDelphi, QStringLiteral("just words")}
        << int(skSQL2Language);
    QTest::newRow("change: code, then SQL")
        << "change" << kSmallDelphi << QStringList{kSmallSql} << int(skDelphi2SQL);
    QTest::newRow("smart transformation: SQL, then code")
        << "actChytraKonverze" << kSmallSql << QStringList{kSmallDelphi, QStringLiteral("just words")}
        << int(skSQL2Language);
    QTest::newRow("forced direction: code, then SQL")
        << "actTransformaceDelphi2SQL" << kSmallDelphi << QStringList{kSmallSql} << int(skDelphi2SQL);
}

// The verdict, the source editor and the result come from the one text read, whatever
// the clipboard holds by the time they are shown.
void BackgroundConversionTest::oneReadGivesOneResult()
{
    QFETCH(QString, trigger);
    QFETCH(QString, text);
    QFETCH(QStringList, later);
    QFETCH(int, kind);
    auto form = MakeShownForm();
    QVERIFY(form);
    // The actions need a prior verdict: a small SQL text is classified first, with automatic
    // transformation off so nothing converts.
    if (trigger != QLatin1String("change")) {
        form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))->setChecked(false);
        FClipboard.Set(QStringLiteral("SELECT 1 FROM t")); // enables the commands
        form->ClipboardChanged();
    }
    FClipboard.Set(text);
    // Assigned after Set, because Set leaves FLater untouched; from now on each further read
    // returns the next text.
    FClipboard.FLater = later;
    if (trigger == QLatin1String("change"))
        form->ClipboardChanged();
    else
        form->findChild<QAction *>(trigger)->trigger();

    TSqlManager reference(
        QString(QCoreApplication::applicationDirPath() + QStringLiteral("/SQLkeywords.txt")).toStdString());
    // SQL recognition is turned on to match the form's default, so both engines classify alike.
    reference.SetRozpoznavatSQL(true);
    reference.SetClipboardText([text] { return text.toStdU16String(); });
    // Converting in the expected direction returns that same direction, confirming the reference
    // reads the text as the row says.
    QCOMPARE(int(reference.Convert(TSmerKonverze(kind), std::u16string())), kind);
    // The caption is checked for every trigger except the forced code-to-SQL action.
    if (trigger != QLatin1String("actTransformaceDelphi2SQL"))
        QCOMPARE(Caption(*form),
                 kind == skSQL2Language ? kSqlCaption : QStringLiteral("Ve schránce je [b]Delphi[/b]"));
    if (kind == skSQL2Language) {
        QCOMPARE(Editor(*form, "EditorSQL"), text);
        QCOMPARE(Editor(*form, "EditorDelphi"), Joined(reference.CilDelphi()));
        QCOMPARE(Editor(*form, "EditorCSharp"), Joined(reference.CilCSharp()));
    } else {
        QCOMPARE(Editor(*form, "EditorDelphi"), text);
        QCOMPARE(Editor(*form, "EditorSQL"), Joined(reference.CilSQL()));
    }
    // The record of the last conversion is of that text too.
    QCOMPARE(Joined(form->SqlEngine()->Zdroj()), Joined(reference.Zdroj()));
}

void BackgroundConversionTest::everyEventConvertsOnce_data()
{
    QTest::addColumn<QString>("text");
    // delphiStyle is the data value chosen in the Delphi combo before anything happens. event says
    // what is counted: "change" counts the clipboard conversion, "style" only the C# style switch
    // that follows it.
    QTest::addColumn<QString>("delphiStyle");
    QTest::addColumn<QString>("event");
    const QString large = LargeSql(QStringLiteral("Orders"));
    QTest::newRow("SQL changed") << kSmallSql << "concat"
                                 << "change";
    QTest::newRow("SQL changed, written in lines") << kSmallSql << "lines"
                                                   << "change";
    QTest::newRow("code changed, the other language shows its SQL") << kSmallDelphi << "concat"
                                                                    << "change";
    QTest::newRow("style switch after SQL") << kSmallSql << "lines"
                                            << "style";
    QTest::newRow("style switch after code") << kSmallDelphi << "concat"
                                             << "style";
    // A large text in the lines style: the single call must also hold when the work runs in the
    // background.
    QTest::newRow("large SQL changed, written in lines") << large << "lines"
                                                         << "change";
    QTest::newRow("style switch after large SQL") << large << "concat"
                                                  << "style";
}

// One event, one call into the engine: a style other than concat is written at once, not
// converted again; after code to SQL the other language's code comes with it. The engine's
// record then holds what the editors show.
void BackgroundConversionTest::everyEventConvertsOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, delphiStyle);
    QFETCH(QString, event);
    auto form = MakeShownForm();
    QVERIFY(form);
    auto *delphiBox = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    delphiBox->setCurrentIndex(delphiBox->findData(delphiStyle));
    // Shared and atomic because the wrapper may run on a worker thread and can outlive this frame
    // inside the controller.
    auto calls = std::make_shared<std::atomic<int>>(0);
    // Installs the counting wrapper. For "style" it is installed only after the first conversion,
    // so just the restyle is counted.
    const auto count = [&] {
        Controller(*form)->SetEngineCall([calls](const QuodraEngine::SqlConverter &aConverter,
                                                 const QuodraEngine::ConversionRequest &aRequest) {
            ++*calls;
            // Forwards to QuodraEngine::Run, so conversion behaves as it would without the
            // wrapper.
            return QuodraEngine::Run(aConverter, aRequest);
        });
    };
    FClipboard.Set(text);
    if (event == QLatin1String("change"))
        count();
    form->ClipboardChanged();
    QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
    if (event == QLatin1String("style")) {
        count();
        auto *csharpBox = form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"));
        csharpBox->setCurrentIndex(csharpBox->findData(QStringLiteral("lines")));
        QTRY_VERIFY_WITH_TIMEOUT(!Controller(*form)->IsBusy(), 60000);
        // The lines style for C# writes sb.AppendLine calls.
        QVERIFY(Editor(*form, "EditorCSharp").startsWith(QLatin1String("sb.AppendLine(")));
    }
    // Settle so that any late engine call is counted before the comparison.
    Settle();
    // Exactly one engine call: a style other than concat is not converted a second time.
    QCOMPARE(calls->load(), 1);
    const TSqlManager &record = *form->SqlEngine();
    // SQL text gives code in both editors; code text gives SQL read from it.
    if (text.startsWith(QLatin1String("SELECT"))) {
        QCOMPARE(Joined(record.CilDelphi()), Editor(*form, "EditorDelphi"));
        QCOMPARE(Joined(record.CilCSharp()), Editor(*form, "EditorCSharp"));
    } else {
        QCOMPARE(Joined(record.CilSQL()), Editor(*form, "EditorSQL"));
    }
}

QTEST_MAIN(BackgroundConversionTest)
#include "BackgroundConversionTest.moc"
