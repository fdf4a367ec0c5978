// In English mode nothing Czech is left: the program is started the way the program
// block starts it in English, every command is run, every menu opened and every dialog
// answered, and each text a user can see is searched for letters that only Czech uses.

#include "About.h"
#include "Editors.h"
#include "InfoLabel.h"
#include "Main.h"
#include "Ribbon.h"
#include "TamoMessages.h"
#include "TamoSystem.h"
#include "TestFormSetup.h"
#include "TrayIcon.h"
#include "UiLanguage.h"
#include "clipboard/ClipboardSource.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Each text a user can see, with where it was seen.
class TextWalk
{
public:
    // Empty strings are dropped, so unset tooltips and status tips neither raise Count nor reach
    // CzechLeftovers.
    void Add(const QString &aWhere, const QString &aText)
    {
        if (!aText.isEmpty())
            FTexts.append({aWhere, aText});
    }
    // Each action adds up to three entries, tagged by suffix so a leftover report names the
    // property that held the text.
    void AddAction(const QString &aWhere, const QAction *aAction)
    {
        Add(aWhere + QStringLiteral(" text"), aAction->text());
        Add(aWhere + QStringLiteral(" tooltip"), aAction->toolTip());
        Add(aWhere + QStringLiteral(" status tip"), aAction->statusTip());
    }
    // The title comes first, then each action under the menu's path plus the action's object name;
    // an unnamed action leaves the path ending in a bare slash.
    void AddMenu(const QString &aWhere, const QMenu *aMenu)
    {
        Add(aWhere + QStringLiteral(" title"), aMenu->title());
        for (const QAction *action : aMenu->actions())
            AddAction(aWhere + QLatin1Char('/') + action->objectName(), action);
    }
    // The root and every descendant found recursively by findChildren are walked, and the casts
    // below read each kind's extra texts.
    void AddWidgets(const QWidget *aRoot)
    {
        QList<const QWidget *> widgets;
        widgets.append(aRoot);
        for (const QWidget *widget : aRoot->findChildren<QWidget *>())
            widgets.append(widget);
        for (const QWidget *widget : widgets) {
            const QString where = aRoot->objectName() + QLatin1Char('/') + widget->objectName();
            // Only top-level windows show a window title, so a child's title is skipped.
            if (widget->isWindow())
                Add(where + QStringLiteral(" title"), widget->windowTitle());
            Add(where + QStringLiteral(" tooltip"), widget->toolTip());
            Add(where + QStringLiteral(" status tip"), widget->statusTip());
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                Add(where, button->text());
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                Add(where, label->text());
            if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
                for (int i = 0; i < tabs->count(); ++i) {
                    Add(where + QStringLiteral(" tab"), tabs->tabText(i));
                    Add(where + QStringLiteral(" tab tooltip"), tabs->tabToolTip(i));
                }
            if (const auto *box = qobject_cast<const QComboBox *>(widget))
                for (int i = 0; i < box->count(); ++i)
                    Add(where + QStringLiteral(" item"), box->itemText(i));
            if (const auto *menu = qobject_cast<const QMenu *>(widget))
                AddMenu(where, menu);
            // Actions attached to any widget are read as well, which covers actions that sit in no
            // QMenu.
            for (const QAction *action : widget->actions())
                AddAction(where + QLatin1Char('/') + action->objectName(), action);
        }
    }
    // The caption, the body and the label of each button, taken from the second member of each
    // pair, are recorded.
    void AddDialog(const Tamo::MessageDialogRequest &aRequest)
    {
        Add(QStringLiteral("dialog caption"), aRequest.Caption);
        Add(QStringLiteral("dialog text"), aRequest.Text);
        for (const auto &button : aRequest.Buttons)
            Add(QStringLiteral("dialog button"), button.second);
    }
    // The texts holding a letter that English never uses and Czech does.
    QStringList CzechLeftovers() const
    {
        // Upper and lower case forms are both listed because each QChar is compared exactly.
        static const QString czechOnly = QStringLiteral("ěščřžýáíéůúťďňóĚŠČŘŽÝÁÍÉŮÚŤĎŇÓ");
        QStringList leftovers;
        // A text is reported at most once: the break stops scanning it at its first matching
        // letter.
        for (const auto &[where, text] : FTexts)
            for (const QChar c : text)
                if (czechOnly.contains(c)) {
                    leftovers << where + QStringLiteral(": ") + text;
                    break;
                }
        return leftovers;
    }
    // The test uses this count as a floor so that an empty walk cannot pass the leftover check
    // vacuously.
    qsizetype Count() const { return FTexts.size(); }

private:
    // Holds where-seen and text pairs in the order they were added; duplicates are kept.
    QList<QPair<QString, QString>> FTexts;
};

// Opens aWidget's context menu at aPoint and walks it before closing it.
void WalkContextMenu(QWidget *aWidget, const QString &aWhere, TextWalk &aWalk)
{
    // Only the timer callback sets this; waiting on it makes a menu that never opens fail the
    // test.
    bool seen = false;
    // A zero timer runs on the next event-loop pass, either inside a blocking menu loop or during
    // QTRY_VERIFY's polling, so it finds the popup either way.
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            aWalk.AddMenu(aWhere, menu);
            seen = true;
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), aWidget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(aWidget, &event);
    QTRY_VERIFY(seen);
}

} // namespace

class EnglishWalkTest : public QObject
{
    Q_OBJECT
private slots:
    void noCzechLeftInEnglishMode();
};

void EnglishWalkTest::noCzechLeftInEnglishMode()
{
    // As the program block starts in English: the translation, Qt's own dialog texts.
    QVERIFY(UiLanguage::Install(QStringLiteral("en")));
    TextWalk walk;
    QList<Tamo::MessageDialogRequest> dialogs;
    Tamo::SetDialogAnswerer([&](const Tamo::MessageDialogRequest &aRequest) {
        dialogs.append(aRequest);
        walk.AddDialog(aRequest);
        return Tamo::mrOk;
    });
    // No browser and no program for the change history: their warnings are walked too.
    Tamo::SetShellOpenHook([](const QString &, const QString &, int) { return 31; });

    // A folder without the keyword list, so that its error and the strip's note are shown.
    QTemporaryDir dir;
    // The trailing slash matters: the expected error text below is built by appending the keyword
    // file name straight onto this string.
    const QString folder = dir.filePath(QStringLiteral("app")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    // Only the history file is created and the keyword list is left out, and the startup check
    // below expects exactly one dialog.
    QFile history(folder + QStringLiteral("Historie.rtf"));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.close();
    TestClipboard clipboard;
    TMainFormSetup setup = TestFormSetup(
        dir.filePath(QStringLiteral("registry.ini")), &clipboard,
        [](const QString &, QObject *) { return std::make_unique<NoAppUpdate>(); }, folder);
    setup.Language = QStringLiteral("en");
    setup.ConfigHome = dir.filePath(QStringLiteral("config"));
    TMainForm form(std::move(setup));
    TAboutForm about(form.IniSettings());
    UiLanguage::TranslateWidgets(&form);
    UiLanguage::TranslateWidgets(&about);
    // The About form is translated and handed over before show, so that the actOAplikaci command
    // below can open it.
    form.SetAboutForm(&about);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // At this point only startup has run, so any dialog so far comes from loading the folder.
    QCOMPARE(dialogs.size(), 1); // the missing keyword list
    QCOMPARE(dialogs[0].Caption, QStringLiteral("Error"));
    QVERIFY2(dialogs[0].Text.contains(folder + QStringLiteral("SQLkeywords.txt")),
             qPrintable(dialogs[0].Text));
    walk.Add(QStringLiteral("strip"), form.findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->text());

    // Every command but the end; the About dialog is walked while it is open.
    for (QAction *action : form.findChildren<QAction *>()) {
        // The quit command is skipped so the form stays open for the rest of the walk, and unnamed
        // or disabled actions are skipped as well.
        if (action->objectName().isEmpty() || action->objectName() == QLatin1String("actUkoncitAplikaci") ||
            !action->isEnabled())
            continue;
        if (action->objectName() == QLatin1String("actOAplikaci")) {
            bool walked = false;
            // The dialog is modal, so trigger blocks; this callback runs inside the dialog's loop,
            // walks it and closes it, which lets trigger return.
            QTimer::singleShot(0, [&] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    walk.AddWidgets(modal);
                    walked = true;
                    modal->close();
                }
            });
            action->trigger();
            // No wait is needed: if the dialog opened, the callback has already run by the time
            // trigger returns.
            QVERIFY(walked);
            continue;
        }
        action->trigger();
        // The status strip is read again after each command, labelled with the command's name.
        walk.Add(action->objectName() + QStringLiteral(" strip"),
                 form.findChild<TInfoLabel *>(QStringLiteral("LabInfo"))->text());
    }
    QVERIFY2(dialogs.size() >= 5, "the opening warnings and the language notice are missing");

    walk.AddWidgets(&form);
    // The editor menus are built directly and freed by unique_ptr once walked; only the ribbon
    // below gets a real right click.
    for (const char *name : {"EditorSQL", "EditorDelphi", "EditorCSharp"}) {
        auto *editor = form.findChild<QsciScintilla *>(QLatin1String(name));
        std::unique_ptr<QMenu> menu(CreateEditorContextMenu(editor));
        walk.AddMenu(QLatin1String(name) + QStringLiteral(" menu"), menu.get());
    }
    WalkContextMenu(form.MainRibbon(), QStringLiteral("ribbon menu"), walk);
    walk.AddMenu(QStringLiteral("tray menu"), form.TrayIcon()->Menu());
    Tamo::SetShellOpenHook({});
    Tamo::SetDialogAnswerer({});

    QVERIFY(walk.Count() > 100);
    const QStringList leftovers = walk.CzechLeftovers();
    // On failure the message lists each leftover as "where: text", one per line.
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char('\n'))));
}

QTEST_MAIN(EnglishWalkTest)
#include "EnglishWalkTest.moc"
