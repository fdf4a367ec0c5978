// The ribbon from the keyboard: Tab never lands on it unseen, F10 and Alt alone enter it,
// the arrows move within it, the focus is drawn, Space and Enter press only what shows
// its focus, Esc gives the focus back, and Alt with a letter chooses a tab.

#include "Main.h"
#include "Ribbon.h"
#include "TestFormSetup.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class RibbonKeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabNeverLandsOnTheRibbon();
    void f10ArrowsSpaceEnterAndEscape();
    void altAloneEntersAndLeaves();
    void altLetterChoosesATab();

private:
    QWidget *Focus() const { return QApplication::focusWidget(); }
    QTemporaryDir *FDir = nullptr;
    TestClipboard FClipboard;
    std::unique_ptr<TMainForm> FForm;
    QsciScintilla *FEditor = nullptr;
};

void RibbonKeyboardTest::init()
{
    FDir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
    FForm = std::make_unique<TMainForm>(
        TestFormSetup(FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
                      [](const QString &, QObject *) { return std::make_unique<NoAppUpdate>(); }));
    FForm->resize(1280, 700);
    FForm->show();
    FForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    FEditor = FForm->findChild<QsciScintilla *>(QStringLiteral("EditorSQL"));
    FEditor->setFocus();
    QTRY_COMPARE(Focus(), FEditor);
}

void RibbonKeyboardTest::cleanup()
{
    FForm.reset();
    delete FDir;
}

void RibbonKeyboardTest::tabNeverLandsOnTheRibbon()
{
    // Every stop of the window's Tab chain, the way Tab chooses them.
    int stops = 0;
    for (QWidget *w = FForm->nextInFocusChain(); w != FForm.get(); w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
            continue;
        ++stops;
        QVERIFY2(!FForm->MainRibbon()->isAncestorOf(w), qPrintable(w->objectName()));
    }
    QVERIFY(stops >= 3); // the editors and the style boxes
    // And Tab from the editor's page goes on without entering the ribbon.
    QWidget *box = FForm->findChild<QComboBox *>(QStringLiteral("cbStylDelphi"));
    box->setFocus();
    QTRY_COMPARE(Focus(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!FForm->MainRibbon()->isAncestorOf(Focus()));
}

void RibbonKeyboardTest::f10ArrowsSpaceEnterAndEscape()
{
    TRibbon *ribbon = FForm->MainRibbon();
    QTest::keyClick(FEditor, Qt::Key_F10);
    QCOMPARE(Focus(), ribbon->Tabs());
    QVERIFY(ribbon->InKeyboardRoute());

    // Down into the tab's controls: the first is the smart transformation (disabled
    // here, so skipped), the next the automatic transformation.
    auto *automatic =
        ribbon->findChild<QToolButton *>(QStringLiteral("btnactNastaveniAutomatickaTransformace"));
    const QImage unfocused = automatic->grab().toImage();
    QTest::keyClick(Focus(), Qt::Key_Down);
    QTest::keyClick(Focus(), Qt::Key_Right);
    QCOMPARE(Focus(), automatic);
    QVERIFY2(automatic->grab().toImage() != unfocused, "the focus is not drawn");

    // Space and Enter press the focused control: the option switches off and on.
    QAction *option = FForm->findChild<QAction *>(QStringLiteral("actNastaveniAutomatickaTransformace"));
    QVERIFY(option->isChecked());
    QTest::keyClick(Focus(), Qt::Key_Space);
    QTRY_VERIFY(!option->isChecked());
    QTest::keyClick(Focus(), Qt::Key_Return);
    QTRY_VERIFY(option->isChecked());

    // Right walks on, Left back; Up returns to the tabs, whose arrows change the tab.
    QTest::keyClick(Focus(), Qt::Key_Right);
    QCOMPARE(Focus(), ribbon->findChild<QToolButton *>(QStringLiteral("btnactNastaveniRozpoznavatSQL")));
    QTest::keyClick(Focus(), Qt::Key_Left);
    QCOMPARE(Focus(), automatic);
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(Focus(), ribbon->Tabs());
    QTest::keyClick(Focus(), Qt::Key_Right);
    QCOMPARE(ribbon->ActiveTab(), 1);
    QTest::keyClick(Focus(), Qt::Key_Down);
    QCOMPARE(Focus(), ribbon->findChild<QToolButton *>(QStringLiteral("btnactPodporaNaWebu")));

    // Esc gives the focus back to the editor, and the editor's keys are its own again.
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QCOMPARE(Focus(), FEditor);
    QVERIFY(!ribbon->InKeyboardRoute());
    QTest::keyClick(FEditor, Qt::Key_Space);
    QVERIFY(option->isChecked());
}

void RibbonKeyboardTest::altAloneEntersAndLeaves()
{
    TRibbon *ribbon = FForm->MainRibbon();
    QTest::keyClick(FEditor, Qt::Key_Alt);
    QCOMPARE(Focus(), ribbon->Tabs());
    QTest::keyClick(Focus(), Qt::Key_Alt);
    QCOMPARE(Focus(), FEditor);
    // Alt as part of a combination is no route key.
    QTest::keyPress(FEditor, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(FEditor, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(FEditor, Qt::Key_Alt);
    QCOMPARE(Focus(), FEditor);
    // Nor is Alt held for a mouse action.
    QTest::keyPress(FEditor, Qt::Key_Alt);
    QTest::mouseClick(FEditor->viewport(), Qt::LeftButton, Qt::AltModifier);
    QTest::keyRelease(FEditor, Qt::Key_Alt);
    QCOMPARE(Focus(), FEditor);
}

void RibbonKeyboardTest::altLetterChoosesATab()
{
    TRibbon *ribbon = FForm->MainRibbon();
    QCOMPARE(ribbon->Tabs()->tabText(1), QStringLiteral("&Nápověda"));
    QTest::keyClick(FEditor, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(ribbon->ActiveTab(), 1);
    QTest::keyClick(FEditor, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(ribbon->ActiveTab(), 0);
}

QTEST_MAIN(RibbonKeyboardTest)
#include "RibbonKeyboardTest.moc"
