/*
 * Tests the main window of the clipboard transformer. Each test builds a TMainForm through
 * MakeForm, which supplies the fake clipboard, a stub update service and a settings file inside a
 * fresh temporary folder. The tests then drive the form by calling ClipboardChanged, triggering
 * actions found by object name, or sending events, and check labels, editors, dialogs and stored
 * settings. init captures every message dialog into FDialogs and answers OK; cleanup removes that
 * answerer before deleting the folder. Several tests build a second form on the same registry.ini
 * to check that settings survive a restart, and tests that need an X server or window focus skip
 * without one.
 */
#include "InfoLabel.h"
#include "Main.h"
#include "QuodraConfig.h"
#include "Ribbon.h"
#include "TamoAppUpdate.h"
#include "TamoCxUtils.h"
#include "TamoMessages.h"
#include "TamoSettings.h"
#include "TamoSystem.h"
#include "TestFormSetup.h"
#include "clipboard/ClipboardSource.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The same three-line query in three forms, with CRLF line ends: plain SQL, then Delphi and C#
// string literals joined with '+'. The classification and conversion tests expect these exact
// forms.
const QString kSql = QStringLiteral("SELECT Name, Price\r\n  FROM Products\r\n WHERE Price > 10");
const QString kDelphi =
    QStringLiteral("'SELECT Name, Price ' +\r\n'  FROM Products ' +\r\n' WHERE Price > 10';");
const QString kCSharp =
    QStringLiteral("\"SELECT Name, Price \" +\r\n\"  FROM Products \" +\r\n\" WHERE Price > 10\";");
// Plain prose with no code in it. The classifier is expected to call it general text and refuse to
// transform it.
const QString kProse = QStringLiteral("Dear colleagues, the meeting moves to Friday afternoon.");

// A clipboard whose reads fail a given number of times first.
class FakeClipboard : public IClipboardSource
{
public:
    bool HasText() const override { return FHasText; }
    std::optional<QString> TryReadText() override
    {
        ++FReads;
        if (FFailures > 0) {
            --FFailures;
            return std::nullopt;
        }
        return FText;
    }
    // Set always marks text as present; tests that need HasText false assign the fields directly.
    void Set(const QString &aText)
    {
        FText = aText;
        FHasText = true;
    }
    QString FText;
    bool FHasText = false;
    int FFailures = 0;
    int FReads = 0;
};

// AktualizaceParalel adds 1 for true and 100 for false, so FBackground equal to 1 means exactly
// one call, made with true. FDays is what PocetDniOdNoveVerze reports, and FInstalls keeps the two
// flags of each install request in call order.
class StubUpdate : public IAppUpdate
{
public:
    void Aktualizace() override { ++FInteractive; }
    int PocetDniOdNoveVerze() override { return FDays; }
    void AktualizaceParalel(bool aNormalne) override { FBackground += aNormalne ? 1 : 100; }
    void StahnoutASpustitAktualizaci(bool aVcetneDotazu, bool aVynutit) override
    {
        FInstalls.append({aVcetneDotazu, aVynutit});
    }
    int FInteractive = 0, FBackground = 0, FDays = -1;
    QList<QPair<bool, bool>> FInstalls;
};

} // namespace

class MainFormTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clipboardKinds_data();
    void clipboardKinds();
    void readRetry_data();
    void readRetry();
    void crossProcessClipboard_data();
    void crossProcessClipboard();
    void activeWindowIgnoresChanges();
    void automaticOffLeavesEditorsAndEnablesSubmenu();
    void wrapAppliesToAllEditors();
    void stayOnTop();
    void ctrlTRunsSmartTransformation();
    void forcedDirections_data();
    void forcedDirections();
    void missingHistoryWarnsWithFullPath();
    void missingKeywordListDisablesEngineCommands();
    void optionsRefreshTheShownResult_data();
    void optionsRefreshTheShownResult();
    void smartCommandUpdatesTheVerdict();
    void unopenableTargetWarnsWithItsName_data();
    void unopenableTargetWarnsWithItsName();
    void firstAndSecondStart();
    void timerRule();
    void updateCheckPostedOnceAndOfferHandled();
    void hintsAreTooltipsAndTheVersionStays();
    void languagePaneDraggedShutStaysShut();

private:
    // An empty aAppFolder is passed on to TestFormSetup unchanged; tests that need their own
    // keyword or history files pass a folder ending in '/'.
    std::unique_ptr<TMainForm> MakeForm(const QString &aAppFolder = {});
    // Created anew in init and deleted in cleanup, so each test function gets its own settings and
    // config folder.
    QTemporaryDir *FDir = nullptr;
    FakeClipboard FClipboard;
    // Points into the form's own update object, set by the factory in MakeForm, so it is only
    // valid while the form that created it lives.
    StubUpdate *FUpdate = nullptr;
    // Every dialog request made during a test, in order; the answerer set in init fills it.
    QList<Tamo::MessageDialogRequest> FDialogs;
};

void MainFormTest::init()
{
    FDir = new QTemporaryDir;
    // Points the per-user config location into the temporary folder, so settings stored there stay
    // apart from the real profile and from other tests.
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
    // Points the update address at port 1 on the local machine.
    qputenv("QUODRA_UPDATE_URL", "http://127.0.0.1:1/verzeini30.txt");
    // FClipboard is a member and survives between test functions, so it is reset here: no text, no
    // pending failures, zero reads.
    FClipboard = FakeClipboard();
    FDialogs.clear();
    // Dialogs are recorded instead of shown, and each one is answered mrOk so the test never
    // blocks on it.
    Tamo::SetDialogAnswerer([this](const Tamo::MessageDialogRequest &aRequest) {
        FDialogs.append(aRequest);
        return Tamo::mrOk;
    });
}

void MainFormTest::cleanup()
{
    // Cleared first, because the answerer captures this and must not be called after the test
    // ends.
    Tamo::SetDialogAnswerer({});
    delete FDir;
    FDir = nullptr;
}

std::unique_ptr<TMainForm> MainFormTest::MakeForm(const QString &aAppFolder)
{
    // Arguments: the settings file, the fake clipboard, a factory for the update service, and the
    // application folder.
    return std::make_unique<TMainForm>(TestFormSetup(
        FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
        [this](const QString &, QObject *) {
            auto update = std::make_unique<StubUpdate>();
            // Keeps a raw pointer before ownership moves to the form, so tests can read and set
            // the stub's counters.
            FUpdate = update.get();
            return std::unique_ptr<IAppUpdate>(std::move(update));
        },
        aAppFolder));
}

// sqlEditor holds the expected SQL editor text. "*" means the code was converted back to SQL and
// fully selected, "before" means the editor kept the text seeded by the test, and "" means it was
// cleared. page is the expected tab: 0 for Delphi, 1 for C#.
void MainFormTest::clipboardKinds_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("sqlEditor");
    QTest::addColumn<int>("page");
    QTest::newRow("SQL") << true << kSql << "Ve schránce je [b]SQL[/b]" << true << kSql << 0;
    QTest::newRow("Delphi") << true << kDelphi << "Ve schránce je [b]Delphi[/b]" << true << "*" << 0;
    QTest::newRow("C#") << true << kCSharp << "Ve schránce je [b]C#[/b]" << true << "*" << 1;
    // Prose still leaves the commands enabled but clears the SQL editor, while the label warns
    // that nothing will be transformed.
    QTest::newRow("prose") << true << kProse
                           << "Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠" << true
                           << "" << 0;
    // Text made only of spaces, tabs and line breaks counts as no text: the commands are disabled
    // and the editor keeps "before".
    QTest::newRow("blank") << true << " \r\n\t \n"
                           << "(Schránka neobsahuje žádný text)" << false << "before" << 0;
    // HasText is false here, as with a picture on the clipboard, so the text is never read.
    QTest::newRow("picture") << false << ""
                             << "(Schránka neobsahuje žádný text)" << false << "before" << 0;
}

void MainFormTest::clipboardKinds()
{
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QFETCH(bool, enabled);
    QFETCH(QString, sqlEditor);
    QFETCH(int, page);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    // Seeded so the test can tell whether the change touched the SQL editor at all.
    form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->setText(QStringLiteral("before"));

    // Set directly rather than through Set, because Set would force HasText to true.
    FClipboard.FText = text;
    FClipboard.FHasText = hasText;
    form->ClipboardChanged();
    QCOMPARE(form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(), label);
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("actChytraKonverze"))->isEnabled(), enabled);
    QCOMPARE(form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled(), enabled);
    QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->currentIndex(), page);
    // For Delphi and C#, the code is converted back to SQL: the table name must survive and no '+'
    // may remain from the joined literals.
    if (sqlEditor == QLatin1String("*")) {
        // Code came back as SQL, selected and focused.
        QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))
                    ->text()
                    .contains(QLatin1String("FROM Products")));
        QVERIFY(!form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))
                     ->text()
                     .contains(QLatin1Char('+')));
        // The whole result is selected, so selectedText must equal the full text.
        QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->hasSelectedText());
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->selectedText(),
                 form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text());
    } else {
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text(), sqlEditor);
    }
    // SQL input fills both other editors with quoted code, each fully selected.
    if (text == kSql) {
        QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))
                    ->text()
                    .startsWith(QLatin1String("'SELECT")));
        QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))
                    ->text()
                    .startsWith(QLatin1String("\"SELECT")));
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->selectedText(),
                 form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text());
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->selectedText(),
                 form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text());
    }
}

// Each failed read is followed by one 500 ms pause. With 3 failures the fourth read succeeds after
// 3 pauses; with 6 failures all 6 reads allowed by the call fail, giving 6 pauses and no text.
void MainFormTest::readRetry_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("pauses");
    QTest::addColumn<QString>("label");
    QTest::newRow("3 failures") << 3 << 3 << "Ve schránce je [b]SQL[/b]";
    QTest::newRow("6 failures") << 6 << 6 << "(Schránka neobsahuje žádný text)";
}

void MainFormTest::readRetry()
{
    QFETCH(int, failures);
    QFETCH(int, pauses);
    QFETCH(QString, label);
    QList<int> slept;
    FakeClipboard clipboard;
    clipboard.Set(kSql);
    clipboard.FFailures = failures;
    // The sleep is injected, so the pauses are recorded instead of waited out.
    const std::optional<QString> text =
        ReadClipboardWithRetry(clipboard, 6, 500, [&](int aMs) { slept.append(aMs); });
    // QList<int>(pauses, 500) is pauses copies of 500, e.g. {500, 500, 500} for 3.
    QCOMPARE(slept, QList<int>(pauses, 500));
    // A value comes back only while the failures stay below the six attempts.
    QCOMPARE(text.has_value(), failures < 6);

    // The same failures through the form: the label shows SQL when a later read succeeds, and the
    // no-text caption once every attempt has failed.
    auto form = MakeForm();
    FClipboard.Set(kSql);
    FClipboard.FFailures = failures;
    form->ClipboardChanged();
    QCOMPARE(form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(), label);
}

// The data goes through the real system clipboard via xclip, with the given MIME type. A PNG
// offers no text, so it gets the same caption as blank text.
void MainFormTest::crossProcessClipboard_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("label");
    QTest::newRow("SQL") << "text/plain" << kSql.toUtf8() << "Ve schránce je [b]SQL[/b]";
    QTest::newRow("C#") << "text/plain" << kCSharp.toUtf8() << "Ve schránce je [b]C#[/b]";
    QTest::newRow("blank") << "text/plain" << QByteArray("  \n ") << "(Schránka neobsahuje žádný text)";
    // A 4×4 red image encoded as PNG in memory, used as clipboard data.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("picture") << "image/png" << png << "(Schránka neobsahuje žádný text)";
}

void MainFormTest::crossProcessClipboard()
{
    QFETCH(QString, mime);
    QFETCH(QByteArray, data);
    QFETCH(QString, label);
    // xclip and the X selection exist only under the xcb platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    // Unlike MakeForm, no fake clipboard is given here; the expected label comes from what xclip
    // places on the system clipboard.
    TMainFormSetup setup;
    const QString registry = FDir->filePath(QStringLiteral("registry.ini"));
    // The settings still go to the test's registry.ini, so the real profile is left alone.
    setup.OpenRegistry = [registry](const QString &) {
        return std::make_unique<Tamo::SettingsStore>(
            std::make_unique<QSettings>(registry, QSettings::IniFormat));
    };
    // This stub is not kept in FUpdate; only the clipboard is checked here.
    setup.CreateAppUpdate = [](const QString &, QObject *) {
        return std::make_unique<StubUpdate>();
    };
    TMainForm form(std::move(setup));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 60000));

    // xclip keeps serving the selection until another owner takes it.
    QSignalSpy spy(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), mime, QStringLiteral("-i")});
    QVERIFY(xclip.waitForStarted());
    xclip.write(data);
    // Closing the input tells xclip the data is complete, so it can take over the selection.
    xclip.closeWriteChannel();
    // Both waits poll with a timeout, because the change arrives from another process through the
    // event loop.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() > 0, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(form.findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(), label,
                              60000);
    QGuiApplication::clipboard()->clear(); // takes the selection back, so xclip ends
    // Waits up to 3 s for xclip to exit, then kills it so no process outlives the test.
    xclip.waitForFinished(3000);
    if (xclip.state() != QProcess::NotRunning)
        xclip.kill();
}

// While the form is the active window, a clipboard change must leave the label and the SQL editor
// as they were.
void MainFormTest::activeWindowIgnoresChanges()
{
    auto form = MakeForm();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get(), 15000))
        QSKIP("the X server gives no focus without a window manager");
    // Lets pending activation events run before the caption is taken as the baseline.
    QCoreApplication::processEvents();
    const QString before = form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption();
    FClipboard.Set(kSql);
    form->ClipboardChanged();
    QCOMPARE(form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(), before);
    QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text().isEmpty());
}

// Automatic transformation is on at first, so the Transformace submenu starts disabled. Switching
// it off enables the submenu, and a change then only updates the label, leaving the editors empty.
void MainFormTest::automaticOffLeavesEditorsAndEnablesSubmenu()
{
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QVERIFY(!form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled());
    form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))->trigger(); // off
    QVERIFY(form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled());
    FClipboard.Set(kSql);
    form->ClipboardChanged();
    QCOMPARE(form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(),
             QStringLiteral("Ve schránce je [b]SQL[/b]"));
    QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text().isEmpty());
    form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))->trigger(); // on again
    // Switching it back on disables the submenu again, but the next change with text enables it,
    // so the latest event decides.
    QVERIFY(!form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled());
    form->ClipboardChanged(); // a change with text enables it again: the later event wins
    QVERIFY(form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled());
}

// One trigger switches word wrap on in all three editors; a second switches it off in all of them.
void MainFormTest::wrapAppliesToAllEditors()
{
    auto form = MakeForm();
    form->findChild<QAction *>(QStringLiteral("actNastaveniZalamovatRadky"))->trigger();
    for (QsciScintilla *editor : {form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL")),
                                  form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi")),
                                  form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))})
        QCOMPARE(editor->wrapMode(), QsciScintilla::WrapWord);
    form->findChild<QAction *>(QStringLiteral("actNastaveniZalamovatRadky"))->trigger();
    for (QsciScintilla *editor : {form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL")),
                                  form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi")),
                                  form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))})
        QCOMPARE(editor->wrapMode(), QsciScintilla::WrapNone);
}

// The inner block destroys the first form, which must store the setting; the second form reads the
// same registry.ini.
void MainFormTest::stayOnTop()
{
    {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
        form->findChild<QAction *>(QStringLiteral("actNastaveniVzdyNahore"))->trigger();
        QVERIFY(form->IsStayOnTop());
        QVERIFY(form->isVisible());
    }
    auto again = MakeForm(); // comes back after a restart
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get(), 60000));
    QVERIFY(again->IsStayOnTop());
    again->findChild<QAction *>(QStringLiteral("actNastaveniVzdyNahore"))->trigger();
    QVERIFY(!again->IsStayOnTop());
}

// Checks the shortcuts, then presses Ctrl+T with automatic transformation off, so only the command
// can fill the editors.
void MainFormTest::ctrlTRunsSmartTransformation()
{
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("actChytraKonverze"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+T")));
    QCOMPARE(form->findChild<QAction *>(QStringLiteral("actOAplikaci"))->shortcut(),
             QKeySequence(QStringLiteral("Alt+F1")));
    form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))
        ->trigger(); // off: only the command fills the editors
    FClipboard.Set(kSql);
    form->ClipboardChanged();
    form->activateWindow();
    // Keyboard shortcuts need an active window, and the test skips when the X server gives no
    // focus.
    if (!QTest::qWaitForWindowActive(form.get(), 15000))
        QSKIP("shortcuts need an active window, which needs focus from the X server");
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text(), kSql);
    QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))
                ->text()
                .startsWith(QLatin1String("'SELECT")));
}

// page is the tab expected after the command. Each test starts on the other tab (1 - page): the
// SQL-to-Delphi/C# command must keep that tab, and the reverse commands must switch to their own.
void MainFormTest::forcedDirections_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("page");
    QTest::newRow("SQL >> Delphi/C#") << "actTransformaceSQL2DelphiCSharp" << 0;
    QTest::newRow("Delphi >> SQL") << "actTransformaceDelphi2SQL" << 0;
    QTest::newRow("C# >> SQL") << "actTransformaceCSharp2SQL" << 1;
}

void MainFormTest::forcedDirections()
{
    QFETCH(QString, action);
    QFETCH(int, page);
    auto form = MakeForm();
    form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->setCurrentIndex(1 - page);
    // Prose would be refused by the classifier, but a forced direction converts it anyway.
    FClipboard.Set(kProse); // the classifier would refuse it; the command does not ask
    form->findChild<QAction *>(action)->trigger();
    if (action == QLatin1String("actTransformaceSQL2DelphiCSharp")) {
        // SQL to Delphi/C# puts the clipboard text into the SQL editor as is and the quoted form
        // into the Delphi editor.
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text(), kProse);
        QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))
                    ->text()
                    .contains(QLatin1String("'Dear colleagues")));
        QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->currentIndex(),
                 1 - page); // the page is kept
    } else {
        QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->currentIndex(), page);
        // Tab 0 shows the source in the Delphi editor, tab 1 in the C# editor; the SQL result is
        // fully selected.
        QCOMPARE((page == 0 ? form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))
                            : form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp")))
                     ->text(),
                 kProse);
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->selectedText(),
                 form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text());
    }
}

// The keyword list is copied so the engine loads and only Historie.rtf is missing. The warning
// must name the file by its full path inside the given folder.
void MainFormTest::missingHistoryWarnsWithFullPath()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/SQLkeywords.txt"),
                        folder.filePath(QStringLiteral("SQLkeywords.txt"))));
    // The folder is given with a trailing '/'; the expected path from filePath must match the path
    // in the warning exactly.
    auto form = MakeForm(folder.path() + QLatin1Char('/'));
    form->findChild<QAction *>(QStringLiteral("actHistorieZmen"))->trigger();
    QCOMPARE(FDialogs.size(), 1);
    QCOMPARE(FDialogs[0].Type, Tamo::mtWarning);
    QCOMPARE(FDialogs[0].Text, QStringLiteral("Soubor s historií změn (%1) nebyl nalezen!")
                                   .arg(folder.filePath(QStringLiteral("Historie.rtf"))));
}

// The text in before must be in the editor at first. If after is empty, before must disappear
// after the switch; otherwise after must appear.
void MainFormTest::optionsRefreshTheShownResult_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("before"); // a part of the editor's text before the switch
    QTest::addColumn<QString>("after");  // ... and after it, not there before
    // An SQL line comment must show in the Delphi code until comment removal is switched on.
    const QString commented =
        QStringLiteral("SELECT Name, Price -- the product\r\n  FROM Products\r\n WHERE Price > 10");
    QTest::newRow("comments removed from the code") << commented << "actNastaveniOdstranovatKomentare"
                                                    << "EditorDelphi"
                                                    << "the product"
                                                    << "";
    // With the option off, C# lines end in '" +'; with it on, they start with '+ "'.
    QTest::newRow("plus moves to the line start") << kSql << "actNastaveniPlusNaZacatek"
                                                  << "EditorCSharp"
                                                  << "\" +"
                                                  << "+ \"";
    // Delphi code with a // comment, converted to SQL, where removal must drop it.
    QTest::newRow("comments removed from the SQL")
        << QStringLiteral(
               "'SELECT Name, Price ' + // the product\r\n'  FROM Products ' +\r\n' WHERE Price > 10';")
        << "actNastaveniOdstranovatKomentare"
        << "EditorSQL"
        << "the product"
        << "";
}

void MainFormTest::optionsRefreshTheShownResult()
{
    QFETCH(QString, source);
    QFETCH(QString, option);
    QFETCH(QString, editor);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    FClipboard.Set(source);
    form->ClipboardChanged();
    auto *shown = form->findChild<QsciScintilla *>(editor);
    QVERIFY2(shown->text().contains(before), qPrintable(shown->text()));
    // The result follows the option; the clipboard, which holds something else by now,
    // is not read again.
    FClipboard.Set(kProse);
    // The read count is saved before the switch. With prose now on the clipboard, a new read would
    // change both the editors and the label, so an unchanged count proves the stored text was
    // reprocessed.
    const int reads = FClipboard.FReads;
    form->findChild<QAction *>(option)->trigger();
    QCOMPARE(FClipboard.FReads, reads);
    // Removal cases check that the text is gone; the plus case checks that the new form is there.
    if (!before.isEmpty() && after.isEmpty())
        QVERIFY2(!shown->text().contains(before), qPrintable(shown->text()));
    else
        QVERIFY2(shown->text().contains(after), qPrintable(shown->text()));
    // The refreshed result is fully selected, like a fresh transformation.
    QCOMPARE(shown->selectedText(), shown->text());
    // Switched back, the first result returns.
    form->findChild<QAction *>(option)->trigger();
    QVERIFY2(shown->text().contains(before), qPrintable(shown->text()));
    // A general-text verdict here would mean the prose on the clipboard had been classified.
    QCOMPARE(
        form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption().contains(QLatin1String("obecný")),
        false);
}

// The smart command reads the clipboard itself, so the verdict follows a change that
// ClipboardChanged never saw.
void MainFormTest::smartCommandUpdatesTheVerdict()
{
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"));
    FClipboard.Set(kProse);
    form->ClipboardChanged();
    QCOMPARE(label->Caption(),
             QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠"));
    // A change the window did not examine (made while it was active), then the command.
    FClipboard.Set(kCSharp);
    form->findChild<QAction *>(QStringLiteral("actChytraKonverze"))->trigger();
    QCOMPARE(label->Caption(), QStringLiteral("Ve schránce je [b]C#[/b]"));
    QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))
                ->text()
                .contains(QLatin1String("FROM Products")));
    // Switching SQL recognition classifies the same text again.
    FClipboard.Set(kProse);
    form->ClipboardChanged();
    form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL"))->trigger(); // off
    QCOMPARE(label->Caption(), QStringLiteral("Ve schránce je [b]SQL[/b]"));
    form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL"))->trigger(); // on
    QCOMPARE(label->Caption(),
             QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠"));
}

// shellResult is what the hooked opening step reports: noAssociation or opened, as named below.
// warning is a template whose %1 takes the target, and an empty warning means no dialog may
// appear.
void MainFormTest::unopenableTargetWarnsWithItsName_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target"); // "Historie.rtf" stands for the file in the test's folder
    QTest::addColumn<int>("shellResult");
    QTest::addColumn<QString>("warning");
    const QString page = QStringLiteral("Stránku %1 nelze otevřít: systém k ní nenabídl žádný prohlížeč.");
    const QString file = QStringLiteral("Soubor %1 nelze otevřít: systém k němu nenabídl žádný program.");
    constexpr int noAssociation = 31, opened = 42;
    QTest::newRow("support page, no browser")
        << "actPodporaNaWebu" << QUODRA_SUPPORT_URL << noAssociation << page;
    QTest::newRow("social page, no browser") << "actFacebook" << QUODRA_FACEBOOK_URL << noAssociation << page;
    QTest::newRow("donation page, no browser")
        << "actPodporaVyvoje" << QUODRA_DONATE_URL << noAssociation << page;
    QTest::newRow("change history, no program") << "actHistorieZmen"
                                                << "Historie.rtf" << noAssociation << file;
    QTest::newRow("support page opened") << "actPodporaNaWebu" << QUODRA_SUPPORT_URL << opened << QString();
    QTest::newRow("change history opened") << "actHistorieZmen"
                                           << "Historie.rtf" << opened << QString();
}

// The folder holds the keyword list, so the form gets its engine, and a small RTF file, so the
// history command reaches the opening step.
void MainFormTest::unopenableTargetWarnsWithItsName()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(int, shellResult);
    QFETCH(QString, warning);
    QTemporaryDir folder;
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/SQLkeywords.txt"),
                        folder.filePath(QStringLiteral("SQLkeywords.txt"))));
    QFile history(folder.filePath(QStringLiteral("Historie.rtf")));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("{\\rtf1 }");
    history.close();
    // The placeholder becomes the full path that the history command is expected to open.
    if (target == QLatin1String("Historie.rtf"))
        target = folder.filePath(target);
    QStringList opened;
    // The real opening path (ShellOpen and its error) with the desktop's answer given.
    Tamo::SetShellOpenHook([&](const QString &aTarget, const QString &, int) {
        opened << aTarget;
        return shellResult;
    });
    auto form = MakeForm(folder.path() + QLatin1Char('/'));
    form->findChild<QAction *>(action)->trigger(); // no error escapes the handler
    Tamo::SetShellOpenHook({});
    // Exactly one opening attempt, for the expected target.
    QCOMPARE(opened, QStringList{target});
    if (warning.isEmpty()) {
        QVERIFY(FDialogs.isEmpty());
        return;
    }
    QCOMPARE(FDialogs.size(), 1);
    QCOMPARE(FDialogs[0].Type, Tamo::mtWarning);
    QCOMPARE(FDialogs[0].Text, warning.arg(target));
}

// The folder is empty, so SQLkeywords.txt is missing: the form is built without an engine and
// reports exactly one error dialog while being built.
void MainFormTest::missingKeywordListDisablesEngineCommands()
{
    QTemporaryDir folder;
    auto form = MakeForm(folder.path() + QLatin1Char('/'));
    QVERIFY(!form->SqlEngine());
    QCOMPARE(FDialogs.size(), 1);
    QCOMPARE(FDialogs[0].Type, Tamo::mtError);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    FClipboard.Set(kSql);
    // The clipboard change must run without the engine, and every engine command plus the
    // Transformace submenu must stay disabled.
    form->ClipboardChanged(); // must not touch the missing engine
    for (QAction *action : {form->findChild<QAction *>(QStringLiteral("actChytraKonverze")),
                            form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace")),
                            form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL")),
                            form->findChild<QAction *>(QStringLiteral("actNastaveniOdstranovatKomentare")),
                            form->findChild<QAction *>(QStringLiteral("actNastaveniPlusNaZacatek"))})
        QVERIFY(!action->isEnabled());
    QVERIFY(!form->findChild<QToolButton *>(QStringLiteral("BarSubItemTransformace"))->isEnabled());
}

// First start: title, default options, centred frame (within 2 px) and the default size 952×629.
// Options toggled here reach the engine at once, and the form is moved and resized before it is
// destroyed.
void MainFormTest::firstAndSecondStart()
{
    QRect placed;
    {
        auto form = MakeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("VORBIX Quodra 2020"));
        QVERIFY(
            form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))->isChecked());
        QVERIFY(form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL"))->isChecked());
        for (QAction *off : {form->findChild<QAction *>(QStringLiteral("actNastaveniOdstranovatKomentare")),
                             form->findChild<QAction *>(QStringLiteral("actNastaveniPlusNaZacatek")),
                             form->findChild<QAction *>(QStringLiteral("actNastaveniZalamovatRadky")),
                             form->findChild<QAction *>(QStringLiteral("actNastaveniVzdyNahore"))})
            QVERIFY(!off->isChecked());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(form->frameGeometry().center().x() - screen.center().x()) <= 2);
        QVERIFY(qAbs(form->frameGeometry().center().y() - screen.center().y()) <= 2);
        QCOMPARE(form->size(), QSize(952, 629));
        form->findChild<QAction *>(QStringLiteral("actNastaveniPlusNaZacatek"))->trigger();
        form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL"))->trigger();
        QVERIFY(form->SqlEngine()->PridavatPlusNaZacatek());
        QVERIFY(!form->SqlEngine()->RozpoznavatSQL());
        form->setGeometry(100, 80, 800, 500);
        // Polled, because the window system may apply the new geometry later.
        QTRY_COMPARE_WITH_TIMEOUT(form->geometry(), QRect(100, 80, 800, 500), 30000);
        placed = form->geometry();
    }
    // Second start on the same settings: the toggled options come back checked and in the engine,
    // and the size matches the one set before. The position is not compared.
    auto form = MakeForm();
    QVERIFY(form->findChild<QAction *>(QStringLiteral("actNastaveniPlusNaZacatek"))->isChecked());
    QVERIFY(!form->findChild<QAction *>(QStringLiteral("actNastaveniRozpoznavatSQL"))->isChecked());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QCOMPARE(form->geometry().size(), placed.size());
    QVERIFY(form->SqlEngine()->PridavatPlusNaZacatek()); // ApplyOptions pushed it into the engine
    QVERIFY(!form->SqlEngine()->RozpoznavatSQL());
}

// The timer starts at 10000 ms. The first tick only switches it to 43200000 ms (12 h) and installs
// nothing, even with 30 days. After that, 7 days since the new version still install nothing and 8
// request one install with both flags false.
void MainFormTest::timerRule()
{
    auto form = MakeForm();
    const QTimer *timer1 = form->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 10000);
    FUpdate->FDays = 30;
    form->Timer1Timer(); // the first tick only switches to 12 hours
    QCOMPARE(timer1->interval(), 43200000);
    QVERIFY(FUpdate->FInstalls.isEmpty());
    FUpdate->FDays = 7;
    form->Timer1Timer();
    QVERIFY(FUpdate->FInstalls.isEmpty());
    FUpdate->FDays = 8;
    form->Timer1Timer();
    QCOMPARE(FUpdate->FInstalls, (QList<QPair<bool, bool>>{{false, false}}));
}

// The background check runs once, with true, after the first show and not before; hiding and
// showing again must not repeat it.
void MainFormTest::updateCheckPostedOnceAndOfferHandled()
{
    auto form = MakeForm();
    // Queued events run before the first show, so nothing posted at construction can be missed.
    QCoreApplication::processEvents();
    QCOMPARE(FUpdate->FBackground, 0); // nothing before the window is shown
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QTRY_COMPARE_WITH_TIMEOUT(FUpdate->FBackground, 1, 60000);
    form->hide();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QCoreApplication::processEvents();
    QCOMPARE(FUpdate->FBackground, 1);

    // Each offer event, whatever its parameter, requests an install with the question asked and
    // not forced.
    for (int wParam : {0, 999}) { // any parameters give the same offer
        UpdateOfferEvent offer(wParam);
        QCoreApplication::sendEvent(form.get(), &offer);
    }
    QCOMPARE(FUpdate->FInstalls, (QList<QPair<bool, bool>>{{true, false}, {true, false}}));

    // The menu command and a double-click on the version panel each start the interactive update,
    // giving 2.
    form->findChild<QAction *>(QStringLiteral("actAktualizaceAplikace"))->trigger();
    QTest::mouseDClick(form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0")), Qt::LeftButton);
    QCOMPARE(FUpdate->FInteractive, 2);
}

// Hover and status-tip events must leave the status bar without a temporary message, with the
// version panel visible and its text unchanged.
void MainFormTest::hintsAreTooltipsAndTheVersionStays()
{
    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    const QString version = form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"))->text();
    QVERIFY(version.startsWith(QLatin1String("Verze: ")));
    auto *button = form->findChild<QToolButton *>(QStringLiteral("btnactChytraKonverze"));
    QVERIFY(button);
    QCOMPARE(button->toolTip(),
             QStringLiteral("Vezme text ze schránky a automaticky provede vhodnou transformaci"));
    // Hovering a command: the toolkit would put its status tip into the status bar.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    QTest::mouseMove(button);
    QStatusTipEvent tip(QStringLiteral("a hint"));
    QCoreApplication::sendEvent(button, &tip);
    // Menu entries announce themselves the same way.
    form->findChild<QAction *>(QStringLiteral("actTransformaceDelphi2SQL"))->showStatusText(form.get());
    QCoreApplication::processEvents();
    QVERIFY(form->statusBar()->currentMessage().isEmpty());
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"))->isVisible());
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"))->text(), version);
}

// Dragging the bottom splitter's bar far down closes the language pane to zero. Settings keep
// State "1" and the pane size from before, and the next start restores it closed with the bar
// still visible.
void MainFormTest::languagePaneDraggedShutStaysShut()
{
    int paneBefore = 0;
    {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
        paneBefore = form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->sizes().value(1);
        QVERIFY(paneBefore > 0);
        // The user drags the bar down to the status bar.
        QSplitterHandle *bar =
            form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->handle(1);
        // The press lands inside the handle, and the drag target at y 5000 lies far below any
        // window height.
        const QPoint start(5, 3), to(5, 5000);
        // Press, move with the left button held, then release, each sent straight to the handle.
        QMouseEvent press(QEvent::MouseButtonPress, start, bar->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &press);
        QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &release);
        QCOMPARE(form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->sizes().value(1), 0);
    }
    // Read after the first form is destroyed, so the values it stored are on disk.
    QSettings stored(FDir->filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("Settings/SplitterBottom/State")).toString(), QStringLiteral("1"));
    QCOMPARE(stored.value(QStringLiteral("Settings/SplitterBottom/PositionBeforeClose")).toInt(), paneBefore);

    auto form = MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    QCOMPARE(form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->State(), 1);
    QCOMPARE(form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->sizes().value(1), 0);
    QVERIFY(form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))
                ->handle(1)
                ->isVisible()); // there to drag it open again
    // Opening the pane again brings back the size it had before it was closed.
    form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->SetState(0);
    QCOMPARE(form->findChild<Tamo::CxSplitter *>(QStringLiteral("SplitterBottom"))->sizes().value(1),
             paneBefore);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
