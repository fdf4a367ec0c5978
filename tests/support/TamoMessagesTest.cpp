/*
 * Exercises the message-dialog layer: the per-language tables of dialog texts, the request each
 * Show/Ask helper builds and how its answer becomes a bool, the printf-like Format routine and its
 * errors, and real QMessageBox windows. Most cases install an answerer with SetDialogAnswerer so
 * that no box appears. cleanup() clears the answerer after every test function, so a function that
 * sets none gets a real modal box. Those cases arm WhenBoxShows before calling the blocking
 * helper, because the helper returns only once the timer callback has answered or closed the box.
 * initTestCase selects the texts once, and every expected caption and label below depends on that
 * choice.
 */
#include "TamoMessages.h"
#include "TamoException.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Tamo;

namespace {

// Flattens the sixteen text fields in one fixed order, so two tables compare field by field and
// the list lines up index by index with kCzech.
QStringList AllTexts(const DialogTexts &aTexts)
{
    return {aTexts.WarningCaption,
            aTexts.ErrorCaption,
            aTexts.InformationCaption,
            aTexts.ConfirmationCaption,
            aTexts.Yes,
            aTexts.No,
            aTexts.Cancel,
            aTexts.Abort,
            aTexts.Retry,
            aTexts.Ignore,
            aTexts.NoToAll,
            aTexts.YesToAll,
            aTexts.Close,
            aTexts.Help,
            aTexts.NoHelpMessage,
            aTexts.NoHelpCaption};
}

// Expected texts in the same order as AllTexts. Comparing whole lists checks both each string and
// its position, so a swapped field fails too.
const QStringList kCzech = {
    QStringLiteral("Upozornění"), QStringLiteral("Chyba"),     QStringLiteral("Informace"),
    QStringLiteral("Potvrzení"),  QStringLiteral("&Ano"),      QStringLiteral("&Ne"),
    QStringLiteral("Storno"),     QStringLiteral("&Přerušit"), QStringLiteral("&Opakovat"),
    QStringLiteral("Přes&kočit"), QStringLiteral("Ne všem"),   QStringLiteral("Ano všem"),
    QStringLiteral("Zavřít"),     QStringLiteral("Nápově&da"), QStringLiteral("Nápověda není dostupná"),
    QStringLiteral("Nápověda")};
// Waits in the event loop for the modal message box, hands it to aCheck and, should
// the check leave it open, closes it so the test can never block. The deadline only
// ends a test whose box never comes: a loaded machine may take seconds to show it.
void WhenBoxShows(std::function<void(QMessageBox *)> aCheck, QDeadlineTimer aDeadline = QDeadlineTimer(60000))
{
    // The first poll may run before the helper has shown its box. Each miss schedules a new 10 ms
    // timer with the same deadline instead of looping, so the modal event loop keeps running
    // between polls.
    QTimer::singleShot(10, [aCheck, aDeadline]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (!aDeadline.hasExpired()) {
                WhenBoxShows(aCheck, aDeadline);
                return;
            }
            // Deadline passed and still no active modal box: any message box among the top-level
            // widgets is rejected, so a blocked helper returns and the test can end.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w))
                    b->reject();
            return;
        }
        // A failing QCOMPARE inside aCheck returns from the check early and leaves the box open.
        // The visibility test below then rejects it, so the helper still returns.
        aCheck(box);
        if (box->isVisible())
            box->reject();
    });
}

// Matches the exact label, '&' mnemonic included. Returns null when no label matches, or when the
// matching button is not a QPushButton.
QPushButton *ButtonWithText(QMessageBox *aBox, const QString &aText)
{
    for (QAbstractButton *b : aBox->buttons())
        if (b->text() == aText)
            return qobject_cast<QPushButton *>(b);
    return nullptr;
}

} // namespace

class TamoMessagesTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all test functions. programUsesCzech expects it to leave DialogLanguage at
    // "cz".
    void initTestCase() { LocalizeDialogTexts(); }
    // An empty answerer after each function, so one function's answerer never leaks into the next.
    void cleanup() { SetDialogAnswerer({}); }

    // Which column a language code selects: the exact codes "cz" and "de", English
    // for everything else. The columns are compared with each other, not with a copy.
    void dialogTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("column");
        QTest::newRow("cz") << "cz" << "cz";
        QTest::newRow("de") << "de" << "de";
        QTest::newRow("en") << "en" << "en";
        // Only the exact lowercase codes select a column: "CZ", "cs" and the empty code all fall
        // back to English.
        QTest::newRow("CZ differs in case") << "CZ" << "en";
        QTest::newRow("cs is not cz") << "cs" << "en";
        QTest::newRow("empty") << "" << "en";
    }
    void dialogTable()
    {
        QFETCH(QString, language);
        QFETCH(QString, column);
        const QStringList texts = AllTexts(DialogTextsFor(language));
        // The table chosen for the language code must equal the table chosen for its expected
        // column code.
        QCOMPARE(texts, AllTexts(DialogTextsFor(column)));
        // No field of any column is empty.
        QVERIFY(!texts.contains(QString()));
        // Each other column differs from the chosen one. Without this, the comparison above would
        // pass even if every code returned the same table.
        for (const QString &other : {QStringLiteral("cz"), QStringLiteral("de"), QStringLiteral("en")})
            if (other != column)
                QVERIFY(texts != AllTexts(DialogTextsFor(other)));
    }

    void programUsesCzech()
    {
        QCOMPARE(DialogLanguage, QStringLiteral("cz"));
        QCOMPARE(AllTexts(CurrentDialogTexts()), kCzech);
    }

    // Columns: the helper to call, the default button passed in, the answerer's reply, then the
    // caption, type, ordered button labels and bool expected back.
    void operationsBuildTheirRequest_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("result");
        const QStringList ok = {QStringLiteral("OK")};
        const QStringList yesNo = {QStringLiteral("&Ano"), QStringLiteral("&Ne")};
        // Show helpers take no default and return nothing. The row therefore expects mbOK as the
        // request's default and false, the initial value of got.
        QTest::newRow("info") << "info" << int(mbOK) << mrOk << "Informace" << int(mtInformation) << ok
                              << false;
        QTest::newRow("warning") << "warning" << int(mbOK) << mrOk << "Upozornění" << int(mtWarning) << ok
                                 << false;
        QTest::newRow("error") << "error" << int(mbOK) << mrOk << "Chyba" << int(mtError) << ok << false;
        QTest::newRow("confirm yes") << "confirm" << int(mbNo) << mrYes << "Potvrzení" << int(mtConfirmation)
                                     << yesNo << true;
        QTest::newRow("confirm no") << "confirm" << int(mbYes) << mrNo << "Potvrzení" << int(mtConfirmation)
                                    << yesNo << false;
        // Escape (mrCancel) and a closed box (mrNone) count as not confirmed, just like mrNo.
        QTest::newRow("confirm esc") << "confirm" << int(mbYes) << mrCancel << "Potvrzení"
                                     << int(mtConfirmation) << yesNo << false;
        QTest::newRow("confirm closed")
            << "confirm" << int(mbYes) << mrNone << "Potvrzení" << int(mtConfirmation) << yesNo << false;
        QTest::newRow("ask warning yes")
            << "askWarning" << int(mbNo) << mrYes << "Upozornění" << int(mtWarning) << yesNo << true;
        QTest::newRow("ask warning no")
            << "askWarning" << int(mbYes) << mrNo << "Upozornění" << int(mtWarning) << yesNo << false;
        QTest::newRow("confirm fmt") << "confirmFmt" << int(mbNo) << mrYes << "Potvrzení"
                                     << int(mtConfirmation) << yesNo << true;
        // A reply other than mrYes, here mrOk, gives false even though the box was answered.
        QTest::newRow("ask warning fmt")
            << "askWarningFmt" << int(mbNo) << mrOk << "Upozornění" << int(mtWarning) << yesNo << false;
        QTest::newRow("info fmt") << "infoFmt" << int(mbOK) << mrOk << "Informace" << int(mtInformation) << ok
                                  << false;
        QTest::newRow("warning fmt") << "warningFmt" << int(mbOK) << mrOk << "Upozornění" << int(mtWarning)
                                     << ok << false;
    }
    void operationsBuildTheirRequest()
    {
        QFETCH(QString, operation);
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        QFETCH(int, type);
        QFETCH(QStringList, buttons);
        QFETCH(bool, result);
        int calls = 0;
        MessageDialogRequest seen;
        // Replaces the box. It counts the calls, keeps a copy of the request and returns the row's
        // answer as if the user had chosen it.
        SetDialogAnswerer([&](const MessageDialogRequest &aRequest) {
            ++calls;
            seen = aRequest;
            return answer;
        });
        const auto dflt = TMsgDlgBtn(defaultButton);
        // The Fmt variants must expand "Verze %s" with the argument into exactly this text. That
        // lets one expected text serve every row.
        const QString text = QStringLiteral("Verze 1.2.3.4");
        const QVariantList args = {QStringLiteral("1.2.3.4")};
        const QString fmt = QStringLiteral("Verze %s");
        bool got = false;
        if (operation == QLatin1String("info"))
            ShowInfo(text);
        else if (operation == QLatin1String("warning"))
            ShowWarning(text);
        else if (operation == QLatin1String("error"))
            ShowError(text);
        else if (operation == QLatin1String("confirm"))
            got = AskConfirmation(text, dflt);
        else if (operation == QLatin1String("askWarning"))
            got = AskWarning(text, dflt);
        else if (operation == QLatin1String("confirmFmt"))
            got = AskConfirmationFmt(fmt, args, dflt);
        else if (operation == QLatin1String("askWarningFmt"))
            got = AskWarningFmt(fmt, args, dflt);
        else if (operation == QLatin1String("infoFmt"))
            ShowInfoFmt(fmt, args);
        else if (operation == QLatin1String("warningFmt"))
            ShowWarningFmt(fmt, args);
        // Exactly one request per helper call, whichever helper the row chose.
        QCOMPARE(calls, 1);
        QCOMPARE(seen.Caption, caption);
        QCOMPARE(seen.Text, text);
        QCOMPARE(int(seen.Type), type);
        QStringList texts;
        // Buttons holds pairs of button and label; only the labels are compared here, and in
        // order.
        for (const auto &button : seen.Buttons)
            texts << button.second;
        QCOMPARE(texts, buttons);
        QCOMPARE(int(seen.DefaultButton), defaultButton);
        QCOMPARE(got, result);
    }

    void allButtonsInDisplayOrder()
    {
        MessageDialogRequest seen;
        SetDialogAnswerer([&](const MessageDialogRequest &aRequest) {
            seen = aRequest;
            return mrAll;
        });
        // Buttons are passed as Close, All, OK, Yes. They come back in the fixed display order
        // Yes, OK, All, Close, and the answerer's reply is returned unchanged.
        const int result =
            ShowMessageDialog(QStringLiteral("x"), mtWarning, {mbClose, mbAll, mbOK, mbYes}, mbAll);
        QCOMPARE(result, mrAll);
        QCOMPARE(seen.Buttons.size(), 4);
        QCOMPARE(seen.Buttons[0], qMakePair(mbYes, QStringLiteral("&Ano")));
        QCOMPARE(seen.Buttons[1], qMakePair(mbOK, QStringLiteral("OK")));
        QCOMPARE(seen.Buttons[2], qMakePair(mbAll, QStringLiteral("&All")));
        QCOMPARE(seen.Buttons[3], qMakePair(mbClose, QStringLiteral("Zavřít")));
    }

    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");
        // Text substituted for %s is not scanned again, so the "%d" inside the argument stays
        // literal.
        QTest::newRow("one text") << "%s" << QVariantList{QStringLiteral("a %d b")} << "a %d b";
        QTest::newRow("in order") << "Verze %s z %d dnů" << QVariantList{QStringLiteral("1.0"), 7}
                                  << "Verze 1.0 z 7 dnů";
        QTest::newRow("percent") << "100%% %s" << QVariantList{QStringLiteral("ok")} << "100% ok";
        // Width 5 right-aligns 42 as "   42". The minus sign left-aligns "ab" and pads it to four
        // characters, "ab  ".
        QTest::newRow("width and left")
            << "[%5d|%-4s]" << QVariantList{42, QStringLiteral("ab")} << "[   42|ab  ]";
        // Precision means different things per type. On %d it zero-pads 7 to "007", on %s it cuts
        // "abc" to "ab", and on %f it keeps one decimal, 3.14159 to "3.1".
        QTest::newRow("precision") << "%.3d %.2s %.1f" << QVariantList{7, QStringLiteral("abc"), 3.14159}
                                   << "007 ab 3.1";
        // "%1:s" takes argument 1 ("b") and "%0:s" takes argument 0 ("a"). The plain %s that
        // follows continues after index 0 and takes argument 1 again, which gives "b a b".
        QTest::newRow("index") << "%1:s %0:s %s" << QVariantList{QStringLiteral("a"), QStringLiteral("b")}
                               << "b a b";
        QTest::newRow("negative") << "%d" << QVariantList{-5} << "-5";
        // Hexadecimal digits come out in upper case: 255 gives "FF".
        QTest::newRow("hex") << "%x" << QVariantList{255} << "FF";
        // Leftover arguments are not an error.
        QTest::newRow("extra values ignored") << "%s" << QVariantList{QStringLiteral("a"), 1} << "a";
    }
    void format()
    {
        QFETCH(QString, format);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QCOMPARE(Format(format, args), expected);
    }

    void formatErrors_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("args");
        // A string for %d fails even when it holds digits, and so does a number for %s.
        QTest::newRow("too few") << "%s %s" << QVariantList{QStringLiteral("a")};
        QTest::newRow("text for %d") << "%d" << QVariantList{QStringLiteral("7")};
        QTest::newRow("number for %s") << "%s" << QVariantList{7};
        QTest::newRow("unknown type") << "%q" << QVariantList{7};
        // A lone '%' at the end is an error, while "%%" stands for one percent sign.
        QTest::newRow("lone percent at end") << "50%" << QVariantList{};
        QTest::newRow("index beyond") << "%3:s" << QVariantList{QStringLiteral("a")};
    }
    void formatErrors()
    {
        QFETCH(QString, format);
        QFETCH(QVariantList, args);
        bool shown = false;
        // Any request would set shown, so a Fmt helper that opened its box before raising would
        // fail the check at the end.
        SetDialogAnswerer([&](const MessageDialogRequest &) {
            shown = true;
            return mrOk;
        });
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, Format(format, args));
        // The formatting variants raise before any dialog is shown.
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, ShowInfoFmt(format, args));
        QVERIFY_THROWS_EXCEPTION(Tamo::Exception, AskConfirmationFmt(format, args, mbYes));
        QVERIFY(!shown);
    }

    void realBoxIsBuiltAndAnswered_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("result");
        // "&Ano" and "&Ne" click the button with that label. "enter" activates whichever button is
        // the default, and "escape" counts as no.
        QTest::newRow("click yes") << int(mbNo) << "&Ano" << true;
        QTest::newRow("click no") << int(mbYes) << "&Ne" << false;
        QTest::newRow("enter on default no") << int(mbNo) << "enter" << false;
        QTest::newRow("enter on default yes") << int(mbYes) << "enter" << true;
        QTest::newRow("escape") << int(mbYes) << "escape" << false;
    }
    void realBoxIsBuiltAndAnswered()
    {
        QFETCH(int, defaultButton);
        QFETCH(QString, action);
        QFETCH(bool, result);
        bool checked = false;
        // Runs inside the box's own event loop. checked is set only after every check has passed,
        // so a failed check leaves it false.
        WhenBoxShows([&](QMessageBox *aBox) {
            QCOMPARE(aBox->windowTitle(), QStringLiteral("Potvrzení"));
            QCOMPARE(aBox->text(), QStringLiteral("Přeinstalovat?"));
            QCOMPARE(aBox->icon(), QMessageBox::Question);
            QCOMPARE(aBox->buttons().size(), 2);
            QPushButton *yes = ButtonWithText(aBox, QStringLiteral("&Ano"));
            QPushButton *no = ButtonWithText(aBox, QStringLiteral("&Ne"));
            QVERIFY(yes && no);
            // The box's default button follows the defaultButton argument.
            QCOMPARE(aBox->defaultButton(), defaultButton == mbYes ? yes : no);
            checked = true;
            if (action == QLatin1String("enter"))
                QTest::keyClick(aBox, Qt::Key_Return);
            else if (action == QLatin1String("escape"))
                QTest::keyClick(aBox, Qt::Key_Escape);
            else
                ButtonWithText(aBox, action)->click();
        });
        // No answerer is set, so this shows a real box and blocks until the callback above answers
        // it.
        QCOMPARE(AskConfirmation(QStringLiteral("Přeinstalovat?"), TMsgDlgBtn(defaultButton)), result);
        // False when the box never showed before the deadline, or when a check failed first.
        QVERIFY(checked);
    }

    void eachDialogHasExactlyItsCaption_data()
    {
        // The operation is an index into the switch below: 0 to 8, in the order of the rows.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ShowInfo") << 0 << "Informace";
        QTest::newRow("ShowWarning") << 1 << "Upozornění";
        QTest::newRow("ShowError") << 2 << "Chyba";
        QTest::newRow("AskConfirmation") << 3 << "Potvrzení";
        QTest::newRow("AskWarning") << 4 << "Upozornění";
        QTest::newRow("ShowInfoFmt") << 5 << "Informace";
        QTest::newRow("ShowWarningFmt") << 6 << "Upozornění";
        QTest::newRow("AskConfirmationFmt") << 7 << "Potvrzení";
        QTest::newRow("AskWarningFmt") << 8 << "Upozornění";
    }
    // The caption as the box has it and, on an X server, as the window system shows
    // it: nothing may be appended (such as the application's name).
    void eachDialogHasExactlyItsCaption()
    {
        QFETCH(int, operation);
        QFETCH(QString, caption);
        QString title, shown;
        WhenBoxShows([&](QMessageBox *aBox) {
            title = aBox->windowTitle();
            // On an X server the title the window manager was given is read from outside the
            // process with xprop.
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                // The property is read only once the window is exposed, waiting up to 60 seconds.
                QTRY_VERIFY_WITH_TIMEOUT(aBox->windowHandle() && aBox->windowHandle()->isExposed(), 60000);
                QProcess xprop;
                xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(aBox->winId()),
                                                      QStringLiteral("_NET_WM_NAME")});
                QVERIFY(xprop.waitForFinished(60000));
                // xprop prints the property as name = "value". The greedy group takes everything
                // between the first '= "' and the last quote, and stays empty when nothing
                // matches.
                shown = QRegularExpression(QStringLiteral("= \"(.*)\""))
                            .match(QString::fromUtf8(xprop.readAll()))
                            .captured(1);
            }
            // Rejecting the box lets each helper return. The result of the Ask helpers is ignored
            // here.
            aBox->reject();
        });
        const QString text = QStringLiteral("Zpráva");
        // The text has no format specifiers, so with no arguments the Fmt variants show it
        // unchanged.
        const QVariantList none;
        switch (operation) {
        case 0:
            ShowInfo(text);
            break;
        case 1:
            ShowWarning(text);
            break;
        case 2:
            ShowError(text);
            break;
        case 3:
            AskConfirmation(text, mbNo);
            break;
        case 4:
            AskWarning(text, mbNo);
            break;
        case 5:
            ShowInfoFmt(text, none);
            break;
        case 6:
            ShowWarningFmt(text, none);
            break;
        case 7:
            AskConfirmationFmt(text, none, mbNo);
            break;
        case 8:
            AskWarningFmt(text, none, mbNo);
            break;
        }
        QCOMPARE(title, caption);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCOMPARE(shown, caption);
    }

    void boxStaysAboveStayOnTopWindows()
    {
        QWidget topmost;
        // A window that stays on top itself. The box must carry the same hint, or it could open
        // beneath this window.
        topmost.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        topmost.show();
        bool onTop = false;
        QString okText;
        WhenBoxShows([&](QMessageBox *aBox) {
            onTop = aBox->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // value(0) gives null when the box has no buttons, and okText then stays empty.
            okText = aBox->buttons().value(0) ? aBox->buttons().value(0)->text() : QString();
            // Accepting closes the box, so ShowWarning returns.
            aBox->accept();
        });
        ShowWarning(QStringLiteral("Soubor chybí"));
        QVERIFY(onTop);
        QCOMPARE(okText, QStringLiteral("OK"));
        // The stay-on-top window itself is left as it was.
        QVERIFY(topmost.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

// Creates a full QApplication, because the cases show widgets and real message boxes.
QTEST_MAIN(TamoMessagesTest)
#include "TamoMessagesTest.moc"
