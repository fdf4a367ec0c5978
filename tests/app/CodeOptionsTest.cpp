// The window's options for code: the smart reading on the ribbon with its one-time
// suggestion, and the style of the code written for each language.

#include "InfoLabel.h"
#include "Main.h"
#include "Ribbon.h"
#include "TamoAppUpdate.h"
#include "TamoMessages.h"
#include "TamoSettings.h"
#include "TestFormSetup.h"
#include "clipboard/ClipboardSource.h"
#include "recognition/SmartReadingHint.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using QuodraEngine::CodeLanguage;
using QuodraEngine::CodeTheClassicReadingSpoils;
using QuodraEngine::kLongestExaminedText;

namespace {

// Small SQL with CRLF breaks; the classic reading takes it as plain SQL.
const QString kSql = QStringLiteral("SELECT Name, Price\r\n  FROM Products\r\n WHERE Price > 10");
// The verdict caption; %1 is the language name shown in bold.
const QString kVerdict = QStringLiteral("Ve schránce je [b]%1[/b]");
// The text that follows the verdict when the suggestion is made; it starts with an en dash.
const QString kHintStart = QStringLiteral(" – vypadá to na kód ");

// Code the classic reading spoils, and code it reads cleanly.
const QString kSqlAddCode = QStringLiteral("Q.SQL.Add('SELECT Name, Price');\r\nQ.SQL.Add('FROM Products');");
// Verbatim C# code, which the classic reading spoils: the "C# first" row expects the C# suggestion
// for it.
const QString kVerbatimCode = QStringLiteral("var sql = @\"SELECT Name, Price\r\nFROM Products\";");
// Delphi in the form the concat style writes it; the classic reading reads it cleanly, so it gets
// no suggestion.
const QString kGeneratedDelphi =
    QStringLiteral("'SELECT Name, Price ' +\r\n'  FROM Products ' +\r\n' WHERE Price > 10';");

// Unlike the background test's clipboard, this one always returns the same text and counts reads,
// so a style switch can be shown to leave the clipboard unread.
class FakeClipboard : public IClipboardSource
{
public:
    bool HasText() const override { return FHasText; }
    std::optional<QString> TryReadText() override
    {
        ++FReads;
        return FText;
    }
    void Set(const QString &aText)
    {
        FText = aText;
        FHasText = true;
    }
    QString FText;
    bool FHasText = false;
    int FReads = 0;
};

// Joined with a bare LF, the break the editor texts in this file are compared against.
QString Lines(std::initializer_list<const char *> aLines)
{
    QStringList lines;
    for (const char *line : aLines)
        lines.append(QString::fromUtf8(line));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class CodeOptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void classicReadingSpoils_data();
    void classicReadingSpoils();
    void realCodeTheClassicReadingSpoilsIsSuggested();
    void smartReadingOptionPersistsAndReachesEngine();
    void suggestionAppearsOnce_data();
    void suggestionAppearsOnce();
    void styleSwitchRerendersWithoutClipboardRead();
    void styleSwitchLeavesCodeSource();
    void stylesPersistAcrossRestart();
    void everyEditorShowsTheSameQuery();

private:
    // The form is not shown: tests that need the options to have reached the engine show it first.
    std::unique_ptr<TMainForm> MakeForm();
    QTemporaryDir *FDir = nullptr;
    FakeClipboard FClipboard;
};

void CodeOptionsTest::init()
{
    FDir = new QTemporaryDir;
    // QSettings on Linux follows XDG_CONFIG_HOME, so per-user configuration stays in the temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
    // A fresh object resets the text, the flag and the read count while keeping the address given
    // to the forms.
    FClipboard = FakeClipboard();
    // Answers every message dialog with mrOk, so no modal dialog can stop a test.
    Tamo::SetDialogAnswerer([](const Tamo::MessageDialogRequest &) { return Tamo::mrOk; });
}

void CodeOptionsTest::cleanup()
{
    Tamo::SetDialogAnswerer({});
    delete FDir;
    FDir = nullptr;
}

std::unique_ptr<TMainForm> CodeOptionsTest::MakeForm()
{
    return std::make_unique<TMainForm>(TestFormSetup(
        FDir->filePath(QStringLiteral("registry.ini")), &FClipboard, [](const QString &, QObject *) {
            return std::unique_ptr<IAppUpdate>(std::make_unique<NoAppUpdate>());
        }));
}

void CodeOptionsTest::classicReadingSpoils_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language"); // -1: no suggestion
    // CodeLanguage values stored as ints, so -1 can stand for "no suggestion" in the same column.
    const int none = -1, delphi = int(CodeLanguage::Delphi), csharp = int(CodeLanguage::CSharp);
    // Generated code, plain SQL and prose are read cleanly by the classic reading, so no language
    // is suggested.
    QTest::newRow("generated Delphi") << kGeneratedDelphi << none;
    QTest::newRow("generated C#") << "\"SELECT a \" +\n\"FROM t \" +\n\"WHERE b = 'x'\";" << none;
    QTest::newRow("generated Delphi with comment")
        << "'SELECT a ' + // who\n'FROM t ' +\n'WHERE b = 1';" << none;
    QTest::newRow("plain SQL with a literal") << "SELECT * FROM t\nWHERE a = 'x'" << none;
    QTest::newRow("prose") << "Dear colleagues, the meeting moves to Friday." << none;
    // Code the classic reading spoils, each row naming the language suggested for it.
    QTest::newRow("SQL.Add lines") << kSqlAddCode << delphi;
    QTest::newRow("QuotedStr splice")
        << "'SELECT * FROM t ' +\n'WHERE name = ' + QuotedStr(Name) + ' AND x = 1';" << delphi;
    QTest::newRow("sLineBreak") << "'SELECT a FROM t' + sLineBreak +\n'WHERE b = 1';" << delphi;
    QTest::newRow("assignment") << "s := 'SELECT a FROM t ' +\n'WHERE b = 1';" << delphi;
    QTest::newRow("verbatim") << kVerbatimCode << csharp;
    QTest::newRow("interpolated") << "var sql = $\"SELECT a FROM t WHERE id = {id}\";" << csharp;
    QTest::newRow("StringBuilder") << "sb.Append(\"SELECT a FROM t \");\nsb.Append(\"WHERE b = @b\");"
                                   << csharp;
    // The same code repeated to just under and just over the examined length.
    const qsizetype copies = qsizetype(kLongestExaminedText) / (kSqlAddCode.size() + 2);
    const QString longest = QStringList(copies, kSqlAddCode).join(QStringLiteral("\r\n"));
    QTest::newRow("long, examined") << longest << delphi;
    QTest::newRow("too long to examine")
        << longest + QStringLiteral("\r\n") + kSqlAddCode + QStringLiteral("\r\n") + kSqlAddCode << none;
    // The literal contains the characters \r\n as an escape, which marks it as C#.
    QTest::newRow("escape in literal") << "\"SELECT a FROM t\\r\\n\" +\n\"WHERE b = 1\";" << csharp;
}

void CodeOptionsTest::classicReadingSpoils()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    // The classic kind as the engine gives it, the option off.
    const QuodraEngine::SqlConverter classic{TStringList()};
    const std::u16string code = text.toStdU16String();
    // Empty options give the classic kind, with smart reading off.
    const TSmerKonverze kind = classic.Classify(code, {});
    // Given the text and the kind it was read as, this returns the language to suggest, or nothing
    // when the reading is clean.
    const std::optional<CodeLanguage> spoilt = CodeTheClassicReadingSpoils(code, kind);
    QCOMPARE(spoilt ? int(*spoilt) : -1, language);
}

// Every real excerpt of the reader's corpus that the classic reading does not turn into
// the SQL it builds gets the suggestion.
void CodeOptionsTest::realCodeTheClassicReadingSpoilsIsSuggested()
{
    const QuodraEngine::SqlConverter classic{TStringList()};
    // Whitespace is dropped so the comparison ignores layout and line breaks.
    const auto squeezed = [](QString aText) {
        return aText.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    int excerpts = 0, spoilt = 0;
    for (const QString &name : {QStringLiteral("delphi.txt"), QStringLiteral("csharp.txt")}) {
        QFile file(QDir(QStringLiteral(QUODRA_READER_CORPUS)).filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        // parts[0] is whatever precedes the first excerpt marker and is skipped; each later part
        // is a header line, the code, a --- line and the expected SQL.
        const QStringList parts = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n@@@ "));
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype head = parts[i].indexOf(QLatin1Char('\n'));
            const qsizetype split = parts[i].indexOf(QStringLiteral("\n---\n"));
            // The header must be non-empty and come before the separator; otherwise the corpus
            // layout does not match what the slicing below assumes.
            QVERIFY(head > 0 && split > head);
            const std::u16string code = parts[i].mid(head + 1, split - head - 1).toStdU16String();
            // 5 is the length of the "\n---\n" separator.
            const QString sql = parts[i].mid(split + 5);
            // skAuto with no options is the classic reading.
            const QuodraEngine::ConversionResult result = classic.Convert(code, skAuto, {});
            QStringList read;
            for (const std::u16string &line : result.CilSQL)
                read.append(QString::fromStdU16String(line));
            ++excerpts;
            // Clean means the text was not taken as SQL and the SQL read from it matches the
            // expected SQL once whitespace is squeezed out; every other excerpt must get the
            // suggestion, with its header as the failure message.
            const bool clean =
                result.Kind != skSQL2Language && squeezed(read.join(QString())) == squeezed(sql);
            if (clean)
                continue;
            ++spoilt;
            QVERIFY2(CodeTheClassicReadingSpoils(code, classic.Classify(code, {})),
                     qPrintable(parts[i].left(head)));
        }
    }
    // At least 60 excerpts, so an empty or cut-off corpus cannot pass with no checks at all.
    QVERIFY(excerpts >= 60);
    qInfo("%d of %d real excerpts are spoilt by the classic reading; each gets the suggestion", spoilt,
          excerpts);
}

void CodeOptionsTest::smartReadingOptionPersistsAndReachesEngine()
{
    {
        auto form = MakeForm();
        auto *option = form->findChild<QAction *>(QStringLiteral("actNastaveniChytreCteni"));
        QVERIFY(option);
        QVERIFY(option->isCheckable());
        // Off by default, checkable, and with a tooltip.
        QVERIFY(!option->isChecked());
        QVERIFY(!option->toolTip().isEmpty());
        // A button of the "Parametry" group carries it.
        bool inParameters = false;
        for (auto *group : form->MainRibbon()->findChildren<TRibbonGroup *>()) {
            bool captioned = false;
            for (auto *label : group->findChildren<QLabel *>())
                captioned |= label->text() == QLatin1String("Parametry");
            for (auto *button : group->findChildren<QToolButton *>())
                inParameters |= captioned && button->defaultAction() == option;
        }
        QVERIFY(inParameters);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
        QVERIFY(!form->SqlEngine()->ChytreCteni());
        option->trigger();
        // Triggering the action passes the new value on to the engine immediately.
        QVERIFY(form->SqlEngine()->ChytreCteni());
    }
    auto form = MakeForm();
    QVERIFY(form->findChild<QAction *>(QStringLiteral("actNastaveniChytreCteni"))->isChecked());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), 60000));
    // Restored from the settings and applied to the engine when the form is shown.
    QVERIFY(form->SqlEngine()->ChytreCteni()); // applied at start

    // On, the code comes back as clean SQL and no suggestion is made.
    FClipboard.Set(kSqlAddCode);
    form->ClipboardChanged();
    QCOMPARE(form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption(),
             kVerdict.arg(QStringLiteral("Delphi")));
    // With the option on, the SQL.Add lines come back as clean SQL, one line per call.
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text(),
             QStringLiteral("SELECT Name, Price\nFROM Products"));
}

void CodeOptionsTest::suggestionAppearsOnce_data()
{
    QTest::addColumn<bool>("smartOn");
    QTest::addColumn<QStringList>("clipboards");
    QTest::addColumn<QStringList>("captions"); // "*Delphi": the verdict and the Delphi suggestion
    QTest::addColumn<bool>("recognise");       // the window shown, SQL recognition on as by default
    const QString sql = kVerdict.arg(QStringLiteral("SQL"));
    const QString delphi = kVerdict.arg(QStringLiteral("Delphi"));
    // The suggestion is made once per form: the second spoilt text, whether C# or the same Delphi
    // again, gets only the plain verdict.
    QTest::newRow("once, then plain verdicts")
        << false << QStringList{kGeneratedDelphi, kSqlAddCode, kVerbatimCode, kSqlAddCode}
        << QStringList{delphi, QStringLiteral("*Delphi"), sql, sql} << false;
    QTest::newRow("C# first") << false << QStringList{kVerbatimCode, kSqlAddCode}
                              << QStringList{QStringLiteral("*C#"), sql} << false;
    // With the option on, code is read as code, so the verdicts name the languages and no
    // suggestion follows.
    QTest::newRow("not while the option is on")
        << true << QStringList{kSqlAddCode, kVerbatimCode}
        << QStringList{delphi, kVerdict.arg(QStringLiteral("C#"))} << false;
    // With SQL recognition on, where the statement recogniser answers otherwise than the keywords.
    const QString none =
        QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠");
    const QString request =
        QStringLiteral("Please select the rows you want and update the order table by Friday");
    // The keywords miss "SELECT 1;" but the recogniser finds SQL, so the general-text verdict
    // carries the hint; after the hint has been shown once, the same text gets the plain verdict.
    QTest::newRow("SQL the keywords miss")
        << false << QStringList{QStringLiteral("SELECT 1;"), request, QStringLiteral("SELECT 1;")}
        << QStringList{none + QStringLiteral(" – volba [b]Chytré čtení kódu[/b] v tom pozná SQL"), sql, none}
        << true;
    // The reverse case: the keywords take the request for SQL while the recogniser sees plain
    // text.
    QTest::newRow("prose the keywords take")
        << false << QStringList{request, QStringLiteral("SELECT 1;")}
        << QStringList{sql + QStringLiteral(" – volba [b]Chytré čtení kódu[/b] v tom pozná obyčejný text"),
                       none}
        << true;
    QTest::newRow("agreeing verdicts suggest nothing")
        << false << QStringList{kSql, QStringLiteral("Hello there")} << QStringList{sql, none} << true;
}

void CodeOptionsTest::suggestionAppearsOnce()
{
    QFETCH(bool, smartOn);
    QFETCH(QStringList, clipboards);
    QFETCH(QStringList, captions);
    QFETCH(bool, recognise);
    auto form = MakeForm();
    if (recognise) {
        form->show(); // the options reach the engine
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->SqlEngine()->RozpoznavatSQL());
    }
    // With automatic transformation off, ClipboardChanged only sets the verdict, which is all this
    // test compares.
    form->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"))
        ->setChecked(false); // the verdict alone
    if (smartOn)
        form->findChild<QAction *>(QStringLiteral("actNastaveniChytreCteni"))->trigger();
    for (qsizetype i = 0; i < clipboards.size(); ++i) {
        FClipboard.Set(clipboards[i]);
        form->ClipboardChanged();
        const QString caption = form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->Caption();
        if (captions[i].startsWith(QLatin1Char('*'))) {
            // The classic reading took the code for SQL; the strip says what it is.
            QVERIFY2(
                caption.startsWith(kVerdict.arg(QStringLiteral("SQL")) + kHintStart + captions[i].mid(1)),
                qPrintable(caption));
            QVERIFY(caption.contains(QStringLiteral("[b]Chytré čtení kódu[/b]")));
        } else {
            QCOMPARE(caption, captions[i]);
        }
    }
}

void CodeOptionsTest::styleSwitchRerendersWithoutClipboardRead()
{
    auto form = MakeForm();
    auto *delphiStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    auto *csharpStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"));
    QVERIFY(delphiStyle && csharpStyle);
    // The combo counts pin which styles each language offers.
    QCOMPARE(delphiStyle->count(), 4); // Delphi has no verbatim strings
    QCOMPARE(csharpStyle->count(), 5);
    QCOMPARE(delphiStyle->currentData().toString(), QStringLiteral("concat"));

    FClipboard.Set(kSql);
    form->ClipboardChanged();
    const QString concatDelphi = form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text();
    const QString concatCSharp = form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text();
    QVERIFY(concatDelphi.startsWith(QLatin1String("'SELECT Name, Price ' +")));
    // Reads so far, taken before the clipboard changes silently. A style switch that read it again
    // would write "SELECT other" and raise the count.
    const int reads = FClipboard.FReads;
    FClipboard.Set(QStringLiteral("SELECT other FROM elsewhere")); // must not be read

    // A small result is rewritten at once on the GUI thread, so the text can be compared right
    // after the switch.
    delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("lines")));
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text(),
             Lines({"SQL.Add('SELECT Name, Price');", "SQL.Add('  FROM Products');",
                    "SQL.Add(' WHERE Price > 10');"}));
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text(),
             concatCSharp); // the other language keeps its style
    // The rewritten output is selected as a whole.
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->selectedText(),
             form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text());

    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("verbatim")));
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text(),
             Lines({"@\"SELECT Name, Price", "  FROM Products", " WHERE Price > 10\";"}));
    // The breaks style joins lines with Environment.NewLine.
    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("breaks")));
    QVERIFY(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))
                ->text()
                .startsWith(QLatin1String("\"SELECT Name, Price\" + Environment.NewLine +")));

    // Back to concat: today's output, exactly.
    delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("concat")));
    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("concat")));
    // Returning to concat gives back exactly the first output, with no clipboard read in between.
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text(), concatDelphi);
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text(), concatCSharp);
    QCOMPARE(FClipboard.FReads, reads);
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"))->text(), kSql);
}

void CodeOptionsTest::styleSwitchLeavesCodeSource()
{
    // After code was turned into SQL, the code editor shows the user's code: a style
    // changes nothing there.
    auto form = MakeForm();
    FClipboard.Set(kGeneratedDelphi);
    form->ClipboardChanged();
    // After code to SQL, the Delphi editor holds the user's code as it was copied.
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text(), kGeneratedDelphi);
    auto *delphiStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    // Switching the style leaves the user's own code untouched.
    delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("multiline")));
    QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text(), kGeneratedDelphi);
}

void CodeOptionsTest::stylesPersistAcrossRestart()
{
    {
        auto form = MakeForm();
        auto *delphiStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
        auto *csharpStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"));
        delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("multiline")));
        csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("lines")));
    }
    {
        auto form = MakeForm();
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"))->currentData().toString(),
                 QStringLiteral("multiline"));
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"))->currentData().toString(),
                 QStringLiteral("lines"));
        // A conversion writes the saved styles at once.
        FClipboard.Set(QStringLiteral("SELECT 1"));
        form->ClipboardChanged();
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"))->text(),
                 Lines({"'''", "SELECT 1", "''';"}));
        QCOMPARE(form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"))->text(),
                 QStringLiteral("sb.AppendLine(\"SELECT 1\");"));
    }
    // A style the language lacks, or an unknown name, falls back to concat.
    QSettings registry(FDir->filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
    // Writes invalid values straight into the ini under the keys the form reads; sync flushes them
    // before the next form starts.
    registry.setValue(QStringLiteral("MainForm/cbStylDelphi"), QStringLiteral("verbatim"));
    registry.setValue(QStringLiteral("MainForm/cbStylCSharp"), QStringLiteral("rainbow"));
    registry.sync();
    auto form = MakeForm();
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"))->currentData().toString(),
             QStringLiteral("concat"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"))->currentData().toString(),
             QStringLiteral("concat"));
}

void CodeOptionsTest::everyEditorShowsTheSameQuery()
{
    // SQL, then Delphi code of another query, then C# code of a third: after code becomes
    // SQL, the other language's editor shows that SQL as its own code, in its style,
    // selected, never the code of the query before.
    auto form = MakeForm();
    auto *sql = form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"));
    auto *delphi = form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"));
    auto *csharp = form->findChild<QsciScintilla *>(QStringLiteral("EditorCSharp"));
    auto *pages = form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"));
    auto *label = form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"));
    auto *delphiStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    auto *csharpStyle = form->findChild<QComboBox *>(QStringLiteral("cbStylCSharp"));

    // A one-line query that ends in a literal is SQL.
    const QString query = QStringLiteral("SELECT * FROM users WHERE status = 'active'");
    FClipboard.Set(query);
    form->ClipboardChanged();
    QCOMPARE(label->Caption(), kVerdict.arg(QStringLiteral("SQL")));
    QCOMPARE(sql->text(), query);
    QCOMPARE(delphi->text(), QStringLiteral("'SELECT * FROM users WHERE status = ''active'' ';"));
    QCOMPARE(csharp->text(), QStringLiteral("\"SELECT * FROM users WHERE status = 'active' \";"));

    // C# is set to lines before the Delphi code arrives, so the C# editor gets the SQL read from
    // that code in the lines style.
    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("lines")));
    FClipboard.Set(QStringLiteral("'SELECT id ' +\n'FROM orders';"));
    form->ClipboardChanged();
    QCOMPARE(label->Caption(), kVerdict.arg(QStringLiteral("Delphi")));
    // The page switches to the tab of the language copied: Delphi is 0, C# is 1.
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(delphi->text(), QStringLiteral("'SELECT id ' +\n'FROM orders';"));
    // The SQL read from the code keeps the first line's trailing space and carries the final
    // semicolon.
    QCOMPARE(sql->text(), Lines({"SELECT id ", "FROM orders;"}));
    // The lines style drops the trailing space from each line.
    QCOMPARE(csharp->text(), Lines({"sb.AppendLine(\"SELECT id\");", "sb.AppendLine(\"FROM orders;\");"}));
    QCOMPARE(csharp->selectedText(), csharp->text());
    QCOMPARE(sql->selectedText(), sql->text());

    FClipboard.Set(QStringLiteral("\"SELECT code \" +\n\"FROM products\";"));
    form->ClipboardChanged();
    QCOMPARE(label->Caption(), kVerdict.arg(QStringLiteral("C#")));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(csharp->text(), QStringLiteral("\"SELECT code \" +\n\"FROM products\";"));
    QCOMPARE(sql->text(), Lines({"SELECT code ", "FROM products;"}));
    // Delphi is written from the SQL read from C#, in concat style, so the semicolon ends up
    // inside the literal.
    QCOMPARE(delphi->text(), Lines({"'SELECT code ' +", "'FROM products; ';"}));
    QCOMPARE(delphi->selectedText(), delphi->text());

    // A style switch writes the other language's code again; the user's code stays.
    delphiStyle->setCurrentIndex(delphiStyle->findData(QStringLiteral("lines")));
    // The style switch rewrites Delphi, which is generated from the SQL.
    QCOMPARE(delphi->text(), Lines({"SQL.Add('SELECT code');", "SQL.Add('FROM products;');"}));
    csharpStyle->setCurrentIndex(csharpStyle->findData(QStringLiteral("concat")));
    // C# holds the user's code, so switching its style leaves it as copied.
    QCOMPARE(csharp->text(), QStringLiteral("\"SELECT code \" +\n\"FROM products\";"));
    QCOMPARE(sql->text(), Lines({"SELECT code ", "FROM products;"}));
}

QTEST_MAIN(CodeOptionsTest)
#include "CodeOptionsTest.moc"
