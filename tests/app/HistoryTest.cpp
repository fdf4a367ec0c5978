// The history of conversions: what enters it (conversions, not ordinary text), its list
// beside the editors, an entry shown again as the conversion showed it, its bound of 50,
// its keeping between runs (small entries only) and its clearing.

#include "ConversionHistory.h"
#include "Main.h"
#include "TestFormSetup.h"
#include "clipboard/ClipboardSource.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Real statements of the kind people copy, from the Northwind sample database's queries.
const QString kSql =
    QStringLiteral("SELECT ProductName, UnitPrice\r\n  FROM Products\r\n WHERE UnitPrice > 20");
const QString kDelphi = QStringLiteral(
    "'SELECT CompanyName, City ' +\r\n'  FROM Customers ' +\r\n' WHERE Country = ''Germany''';");
const QString kProse = QStringLiteral("Dear colleagues, the meeting moves to Friday afternoon.");

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void conversionsEnterOrdinaryTextDoesNot();
    void chosenEntryIsShownAgain();
    void boundedKeptBetweenRunsAndCleared();

private:
    std::unique_ptr<TMainForm> MakeForm();
    void Copy(TMainForm &aForm, const QString &aText)
    {
        FClipboard.FText = aText;
        aForm.ClipboardChanged();
    }
    QListWidget *List(TMainForm &aForm)
    {
        return aForm.findChild<QListWidget *>(QStringLiteral("ListHistorie"));
    }
    QString Editor(TMainForm &aForm, const char *aName)
    {
        return aForm.findChild<QsciScintilla *>(QLatin1String(aName))->text();
    }
    QTemporaryDir *FDir = nullptr;
    TestClipboard FClipboard;
};

void HistoryTest::init()
{
    FDir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
}

void HistoryTest::cleanup()
{
    delete FDir;
}

std::unique_ptr<TMainForm> HistoryTest::MakeForm()
{
    auto form = std::make_unique<TMainForm>(
        TestFormSetup(FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
                      [](const QString &, QObject *) { return std::make_unique<NoAppUpdate>(); }));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

void HistoryTest::conversionsEnterOrdinaryTextDoesNot()
{
    auto form = MakeForm();
    QVERIFY(form);
    // Hidden by default; its option shows it.
    auto *dock = form->findChild<QDockWidget *>(QStringLiteral("DockHistorie"));
    QVERIFY(!dock->isVisible());
    form->findChild<QAction *>(QStringLiteral("actHistorie"))->trigger();
    QVERIFY(dock->isVisible());

    Copy(*form, kSql);
    Copy(*form, kProse); // empties the editors, as always, but stays out of the history
    QVERIFY(Editor(*form, "EditorSQL").isEmpty());
    Copy(*form, kDelphi);
    QCOMPARE(List(*form)->count(), 2);
    QVERIFY2(List(*form)->item(0)->text().contains(QStringLiteral("  Delphi  'SELECT CompanyName, City ' +")),
             qPrintable(List(*form)->item(0)->text()));
    QVERIFY2(List(*form)->item(1)->text().contains(QStringLiteral("  SQL  SELECT ProductName, UnitPrice")),
             qPrintable(List(*form)->item(1)->text()));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  "))
                .match(List(*form)->item(0)->text())
                .hasMatch());
    // The same text copied again moves to the top instead of doubling.
    Copy(*form, kSql);
    QCOMPARE(List(*form)->count(), 2);
    QVERIFY(List(*form)->item(0)->text().contains(QStringLiteral("SQL  SELECT")));
}

void HistoryTest::chosenEntryIsShownAgain()
{
    auto form = MakeForm();
    QVERIFY(form);
    form->findChild<QAction *>(QStringLiteral("actHistorie"))->trigger();
    Copy(*form, kSql);
    const QString sqlDelphi = Editor(*form, "EditorDelphi");
    const QString sqlCSharp = Editor(*form, "EditorCSharp");
    Copy(*form, kDelphi);
    const QString delphiSql = Editor(*form, "EditorSQL");
    Copy(*form, kProse);

    // The SQL again: its three texts, the code selected, as the conversion showed them;
    // the clipboard (prose by now) is not read.
    QListWidget *list = List(*form);
    emit list->itemClicked(list->item(1));
    QCOMPARE(Editor(*form, "EditorSQL"), kSql);
    QCOMPARE(Editor(*form, "EditorDelphi"), sqlDelphi);
    QCOMPARE(Editor(*form, "EditorCSharp"), sqlCSharp);
    auto *delphiEditor = form->findChild<QsciScintilla *>(QStringLiteral("EditorDelphi"));
    QCOMPARE(delphiEditor->selectedText(), delphiEditor->text());
    // The Delphi code again: back to SQL, selected, its page shown.
    form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->setCurrentIndex(1);
    emit list->itemActivated(list->item(0));
    QCOMPARE(Editor(*form, "EditorSQL"), delphiSql);
    QCOMPARE(Editor(*form, "EditorDelphi"), kDelphi);
    QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("LanguagePageControl"))->currentIndex(), 0);
    auto *sqlEditor = form->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"));
    QCOMPARE(sqlEditor->selectedText(), sqlEditor->text());
    // Showing again records nothing new.
    QCOMPARE(list->count(), 2);
}

void HistoryTest::boundedKeptBetweenRunsAndCleared()
{
    const QString large = QStringLiteral("SELECT Big, Price\r\n  FROM Products\r\n WHERE Note = '%1'")
                              .arg(QString(300 * 1024, QLatin1Char('x')));
    {
        auto form = MakeForm();
        QVERIFY(form);
        for (int i = 0; i < 55; ++i)
            Copy(*form,
                 QStringLiteral("SELECT Name%1, Price\r\n  FROM Products\r\n WHERE Price > 10").arg(i));
        QCOMPARE(form->History()->Entries().size(), TConversionHistory::kMaxEntries);
        QVERIFY(form->History()->Entries().first().Source.contains(QStringLiteral("Name54")));
        QVERIFY(form->History()->Entries().last().Source.contains(QStringLiteral("Name5,")));
        Copy(*form, large); // kept for the session, too large for the file
        QVERIFY(form->History()->Entries().first().Source.startsWith(QStringLiteral("SELECT Big")));
    }
    QVERIFY(QFile(FDir->filePath(QStringLiteral("registry.ini.history.json"))).size() < 1024 * 1024);
    {
        auto form = MakeForm();
        QVERIFY(form);
        QCOMPARE(form->History()->Entries().size(), TConversionHistory::kMaxEntries - 1);
        QVERIFY(form->History()->Entries().first().Source.contains(QStringLiteral("Name54")));
        QCOMPARE(List(*form)->count(), TConversionHistory::kMaxEntries - 1);
        // Clearing is one command, and it stays cleared.
        auto *clear = form->findChild<QAction *>(QStringLiteral("actVymazatHistorii"));
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QCOMPARE(List(*form)->count(), 0);
        QVERIFY(!clear->isEnabled());
    }
    auto form = MakeForm();
    QVERIFY(form);
    QVERIFY(form->History()->Entries().isEmpty());
}

QTEST_MAIN(HistoryTest)
#include "HistoryTest.moc"
