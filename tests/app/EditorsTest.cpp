/*
 * Tests the context menu of the three code editors. contextMenuIsCzech runs once per data row, and
 * the row's number picks the SQL, Delphi or C# setup function to apply to a TResultEditor. It then
 * shows the window, sends a right click to the viewport and reads the labels of the active popup,
 * separators excluded. menuEntriesWork builds the menu directly with CreateEditorContextMenu and
 * finds its actions by object name. It checks that Copy and Select All are enabled only when there
 * is a selection or text, and that triggering them changes the selection and the clipboard.
 */
#include "Editors.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

class EditorsTest : public QObject
{
    Q_OBJECT
private slots:
    void contextMenuIsCzech_data();
    void contextMenuIsCzech();
    void menuEntriesWork();
};

void EditorsTest::contextMenuIsCzech_data()
{
    QTest::addColumn<int>("editor");
    QTest::newRow("SQL") << 0;
    QTest::newRow("Delphi") << 1;
    QTest::newRow("C#") << 2;
}

void EditorsTest::contextMenuIsCzech()
{
    QFETCH(int, editor);
    QWidget window;
    // The order must match the row numbers in contextMenuIsCzech_data: 0 is SQL, 1 is Delphi, 2 is
    // C#.
    const std::function<void(QsciScintilla *)> setup[] = {SetupSqlEditor, SetupDelphiEditor,
                                                          SetupCSharpEditor};
    auto *scintilla = new TResultEditor(&window);
    setup[editor](scintilla);
    scintilla->resize(300, 200);
    scintilla->setText(QStringLiteral("SELECT 1"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));

    // A right click opens the menu the user sees.
    QWidget *viewport = scintilla->viewport();
    // The event carries the local point (10, 10) and its global position, which is where the menu
    // is placed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(viewport, &event);
    // The popup may appear only after the event has been handled, so QTRY_VERIFY processes events
    // and polls until a QMenu is the active popup.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    // The menu is closed before the comparison so that a failing QCOMPARE does not leave a popup
    // open.
    menu->close();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Kopírovat"), QStringLiteral("&Vybrat vše")}));
}

void EditorsTest::menuEntriesWork()
{
    QWidget window;
    auto *editor = new TResultEditor(&window);
    SetupSqlEditor(editor);
    editor->setText(QStringLiteral("SELECT Name FROM Products"));
    std::unique_ptr<QMenu> menu(CreateEditorContextMenu(editor));
    QAction *copy = menu->findChild<QAction *>(QStringLiteral("EditorCopy"));
    QAction *all = menu->findChild<QAction *>(QStringLiteral("EditorSelectAll"));
    QVERIFY(copy && all);
    QVERIFY(!copy->isEnabled()); // nothing selected yet
    all->trigger();
    QCOMPARE(editor->selectedText(), editor->text());

    // A new menu is built after the selection changes, and the Copy state is read from that new
    // menu rather than from the first one.
    menu.reset(CreateEditorContextMenu(editor));
    copy = menu->findChild<QAction *>(QStringLiteral("EditorCopy"));
    QVERIFY(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("SELECT Name FROM Products"));

    editor->clear();
    menu.reset(CreateEditorContextMenu(editor));
    // After clear() the editor is empty, so Select All must be disabled in a freshly built menu.
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("EditorSelectAll"))->isEnabled());
}

QTEST_MAIN(EditorsTest)
#include "EditorsTest.moc"
