#include "Ribbon.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with a ribbon of two tabs, one group each, one command in each group.
struct RibbonWindow
{
    QWidget window;
    TRibbon *ribbon;
    QAction *home;
    QAction *help;

    RibbonWindow()
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        ribbon = new TRibbon(&window);
        column->addWidget(ribbon);
        column->addStretch(1);
        home = new QAction(QStringLiteral("Chytrá transformace"), &window);
        help = new QAction(QStringLiteral("O aplikaci"), &window);
        const int homeTab = ribbon->AddTab(QStringLiteral("Domů"));
        const int helpTab = ribbon->AddTab(QStringLiteral("Nápověda"));
        ribbon->AddGroup(homeTab, QStringLiteral("Hlavní"))->AddLargeButton(home);
        ribbon->AddGroup(helpTab, QStringLiteral("Aplikace"))->AddLargeButton(help);
        ribbon->SetActiveTab(homeTab);
        window.resize(800, 400);
        window.show();
    }
    QPoint TabCentre(int aTab) const { return ribbon->Tabs()->tabRect(aTab).center(); }
    // A click as the window system delivers it, so that an open drop-down sees it first.
    void ClickTab(int aTab)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          ribbon->Tabs()->mapTo(&window, TabCentre(aTab)));
    }
    QToolButton *ButtonFor(QAction *aAction) const
    {
        for (QToolButton *button : ribbon->findChildren<QToolButton *>())
            if (button->defaultAction() == aAction)
                return button;
        return nullptr;
    }
};

} // namespace

class RibbonTest : public QObject
{
    Q_OBJECT
private slots:
    void clickOnTabOfMinimisedRibbonDropsItsGroupsDown();
    void clickOnTabOfExpandedRibbonOnlySwitches();
    void doubleClickMinimisesAndRestores();
};

void RibbonTest::clickOnTabOfMinimisedRibbonDropsItsGroupsDown()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    w.ribbon->SetMinimized(true);
    const int minimisedHeight = w.ribbon->height();
    QVERIFY(minimisedHeight < 124);
    QToolButton *helpButton = w.ButtonFor(w.help);
    QVERIFY(!helpButton->isVisible());

    w.ClickTab(1);
    QTRY_VERIFY(w.ribbon->DropDown()->isVisible());
    // The groups of the clicked tab, below the tabs, over the window's content.
    QCOMPARE(w.ribbon->ActiveTab(), 1);
    QVERIFY(helpButton->isVisible());
    QCOMPARE(helpButton->window(), w.ribbon->DropDown());
    QVERIFY(w.ribbon->DropDown()->geometry().top() >= w.ribbon->Tabs()->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(w.ribbon->height(), minimisedHeight); // the ribbon itself stays minimised
    QVERIFY(w.ribbon->IsMinimized());

    // Choosing a command runs it and closes the drop-down, as a menu closes.
    QSignalSpy ran(w.help, &QAction::triggered);
    QTest::mouseClick(helpButton, Qt::LeftButton);
    QCOMPARE(ran.count(), 1);
    QTRY_VERIFY(!w.ribbon->DropDown()->isVisible());
    QVERIFY(!helpButton->isVisible());
    QCOMPARE(helpButton->window(), &w.window); // the groups are back in the ribbon, hidden

    // The other tab drops down its own groups; Esc closes it.
    w.ClickTab(0);
    QTRY_VERIFY(w.ribbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.home)->isVisible());
    QTest::keyClick(w.ribbon->DropDown(), Qt::Key_Escape);
    QTRY_VERIFY(!w.ribbon->DropDown()->isVisible());

    // Bringing the ribbon back shows the groups in place again.
    w.ribbon->SetMinimized(false);
    QVERIFY(w.ButtonFor(w.home)->isVisible());
    QCOMPARE(w.ButtonFor(w.home)->window(), &w.window);
}

void RibbonTest::clickOnTabOfExpandedRibbonOnlySwitches()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    w.ClickTab(1);
    QCOMPARE(w.ribbon->ActiveTab(), 1);
    QVERIFY(!w.ribbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.help)->isVisible());
    QCOMPARE(w.ButtonFor(w.help)->window(), &w.window);
}

void RibbonTest::doubleClickMinimisesAndRestores()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 60000));
    QTest::mouseDClick(w.ribbon->Tabs(), Qt::LeftButton, {}, w.TabCentre(0));
    QVERIFY(w.ribbon->IsMinimized());
    QVERIFY(!w.ButtonFor(w.home)->isVisible());
    QVERIFY(!w.ribbon->DropDown()->isVisible()); // no drop-down from the double-click itself
    // The first click of a double-click drops the groups down, the second one
    // brings the ribbon back.
    w.ClickTab(0);
    QTRY_VERIFY(w.ribbon->DropDown()->isVisible());
    w.ClickTab(0);
    QTRY_VERIFY(!w.ribbon->IsMinimized());
    QVERIFY(!w.ribbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.home)->isVisible());
}

QTEST_MAIN(RibbonTest)
#include "RibbonTest.moc"
