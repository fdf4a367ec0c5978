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
    QWidget FWindow;
    TRibbon *FRibbon;
    QAction *FHome;
    QAction *FHelp;

    RibbonWindow()
    {
        auto *column = new QVBoxLayout(&FWindow);
        column->setContentsMargins(0, 0, 0, 0);
        FRibbon = new TRibbon(&FWindow);
        column->addWidget(FRibbon);
        column->addStretch(1);
        FHome = new QAction(QStringLiteral("Chytrá transformace"), &FWindow);
        FHelp = new QAction(QStringLiteral("O aplikaci"), &FWindow);
        const int homeTab = FRibbon->AddTab(QStringLiteral("Domů"));
        const int helpTab = FRibbon->AddTab(QStringLiteral("Nápověda"));
        FRibbon->AddGroup(homeTab, QStringLiteral("Hlavní"))->AddLargeButton(FHome);
        FRibbon->AddGroup(helpTab, QStringLiteral("Aplikace"))->AddLargeButton(FHelp);
        FRibbon->SetActiveTab(homeTab);
        FWindow.resize(800, 400);
        FWindow.show();
    }
    QPoint TabCentre(int aTab) const { return FRibbon->Tabs()->tabRect(aTab).center(); }
    // A click as the window system delivers it, so that an open drop-down sees it first.
    void ClickTab(int aTab)
    {
        QTest::mouseClick(FWindow.windowHandle(), Qt::LeftButton, {},
                          FRibbon->Tabs()->mapTo(&FWindow, TabCentre(aTab)));
    }
    QToolButton *ButtonFor(QAction *aAction) const
    {
        for (QToolButton *button : FRibbon->findChildren<QToolButton *>())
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
    QVERIFY(QTest::qWaitForWindowExposed(&w.FWindow, 60000));
    w.FRibbon->SetMinimized(true);
    const int minimisedHeight = w.FRibbon->height();
    QVERIFY(minimisedHeight < 124);
    QToolButton *helpButton = w.ButtonFor(w.FHelp);
    QVERIFY(!helpButton->isVisible());

    w.ClickTab(1);
    QTRY_VERIFY(w.FRibbon->DropDown()->isVisible());
    // The groups of the clicked tab, below the tabs, over the window's content.
    QCOMPARE(w.FRibbon->ActiveTab(), 1);
    QVERIFY(helpButton->isVisible());
    QCOMPARE(helpButton->window(), w.FRibbon->DropDown());
    QVERIFY(w.FRibbon->DropDown()->geometry().top() >= w.FRibbon->Tabs()->mapToGlobal(QPoint(0, 0)).y());
    QCOMPARE(w.FRibbon->height(), minimisedHeight); // the ribbon itself stays minimised
    QVERIFY(w.FRibbon->IsMinimized());

    // Choosing a command runs it and closes the drop-down, as a menu closes.
    QSignalSpy ran(w.FHelp, &QAction::triggered);
    QTest::mouseClick(helpButton, Qt::LeftButton);
    QCOMPARE(ran.count(), 1);
    QTRY_VERIFY(!w.FRibbon->DropDown()->isVisible());
    QVERIFY(!helpButton->isVisible());
    QCOMPARE(helpButton->window(), &w.FWindow); // the groups are back in the ribbon, hidden

    // The other tab drops down its own groups; Esc closes it.
    w.ClickTab(0);
    QTRY_VERIFY(w.FRibbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.FHome)->isVisible());
    QTest::keyClick(w.FRibbon->DropDown(), Qt::Key_Escape);
    QTRY_VERIFY(!w.FRibbon->DropDown()->isVisible());

    // Bringing the ribbon back shows the groups in place again.
    w.FRibbon->SetMinimized(false);
    QVERIFY(w.ButtonFor(w.FHome)->isVisible());
    QCOMPARE(w.ButtonFor(w.FHome)->window(), &w.FWindow);
}

void RibbonTest::clickOnTabOfExpandedRibbonOnlySwitches()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.FWindow, 60000));
    w.ClickTab(1);
    QCOMPARE(w.FRibbon->ActiveTab(), 1);
    QVERIFY(!w.FRibbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.FHelp)->isVisible());
    QCOMPARE(w.ButtonFor(w.FHelp)->window(), &w.FWindow);
}

void RibbonTest::doubleClickMinimisesAndRestores()
{
    RibbonWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.FWindow, 60000));
    QTest::mouseDClick(w.FRibbon->Tabs(), Qt::LeftButton, {}, w.TabCentre(0));
    QVERIFY(w.FRibbon->IsMinimized());
    QVERIFY(!w.ButtonFor(w.FHome)->isVisible());
    QVERIFY(!w.FRibbon->DropDown()->isVisible()); // no drop-down from the double-click itself
    // The first click of a double-click drops the groups down, the second one
    // brings the ribbon back.
    w.ClickTab(0);
    QTRY_VERIFY(w.FRibbon->DropDown()->isVisible());
    w.ClickTab(0);
    QTRY_VERIFY(!w.FRibbon->IsMinimized());
    QVERIFY(!w.FRibbon->DropDown()->isVisible());
    QVERIFY(w.ButtonFor(w.FHome)->isVisible());
}

QTEST_MAIN(RibbonTest)
#include "RibbonTest.moc"
