// The window at the widths a tiled or half-screen window has: the ribbon's controls never
// overlap and are never cut, groups that do not fit turn into icons or a drop-down, and
// the information strip shows its text whole or cut with its whole text as a tooltip.

#include "InfoLabel.h"
#include "Main.h"
#include "Ribbon.h"
#include "TestFormSetup.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The ribbon's visible controls on the shown tab, in ribbon coordinates.
QList<QPair<QString, QRect>> VisibleControls(TRibbon *aRibbon)
{
    // A button counts only when it is visible relative to the ribbon and also shown on screen, so
    // buttons on hidden pages or in a closed drop-down are left out. Its rectangle is its size
    // placed at its origin mapped into ribbon coordinates. Tabs are added whatever the page, from
    // tabRect in tab-bar coordinates shifted by the tab bar's own offset in the ribbon.
    QList<QPair<QString, QRect>> controls;
    for (QToolButton *button : aRibbon->findChildren<QToolButton *>())
        if (button->isVisibleTo(aRibbon) && button->isVisible())
            controls.append({button->objectName() + QLatin1Char(' ') + button->text(),
                             QRect(button->mapTo(aRibbon, QPoint(0, 0)), button->size())});
    QTabBar *tabs = aRibbon->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        controls.append({QStringLiteral("tab ") + tabs->tabText(i),
                         tabs->tabRect(i).translated(tabs->mapTo(aRibbon, QPoint(0, 0)))});
    return controls;
}

// Only direct TRibbonGroup children of the current page of "RibbonPages" are read, in child order,
// so last() below is the page's last child group.
QList<TRibbonGroup::TLayout> GroupLayouts(TRibbon *aRibbon)
{
    QList<TRibbonGroup::TLayout> layouts;
    auto *pages = aRibbon->findChild<QStackedWidget *>(QStringLiteral("RibbonPages"));
    for (TRibbonGroup *group :
         pages->currentWidget()->findChildren<TRibbonGroup *>(Qt::FindDirectChildrenOnly))
        layouts << group->Layout();
    return layouts;
}

} // namespace

class NarrowWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ribbonFitsTheWidth_data();
    void ribbonFitsTheWidth();
    void collapsedGroupOffersItsCommands();
    void stripTextCutWithWholeTooltip();

private:
    std::unique_ptr<TMainForm> ShowForm(int aWidth);
    QTemporaryDir *FDir = nullptr;
    TestClipboard FClipboard;
};

// Each test gets a fresh directory, and XDG_CONFIG_HOME points into it, so settings the form reads
// or writes stay out of the user's own configuration.
void NarrowWindowTest::init()
{
    FDir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
}

void NarrowWindowTest::cleanup()
{
    // Deleting the QTemporaryDir removes the directory with everything written into it.
    delete FDir;
}

// Returns nullptr when the window is never exposed or never reaches the requested width, and each
// caller checks this with QVERIFY. The width is set after show(), and the final processEvents lets
// pending layout run before the ribbon is measured.
std::unique_ptr<TMainForm> NarrowWindowTest::ShowForm(int aWidth)
{
    auto form = std::make_unique<TMainForm>(
        TestFormSetup(FDir->filePath(QStringLiteral("registry.ini")), &FClipboard,
                      [](const QString &, QObject *) { return std::make_unique<NoAppUpdate>(); }));
    form->show();
    form->resize(aWidth, 600);
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return form->width() == aWidth; }))
        return nullptr;
    QApplication::processEvents();
    return form;
}

// Only the 1280 px row demands that every group on every tab keeps its full layout. The narrower
// rows demand that the first tab's last group has given way.
void NarrowWindowTest::ribbonFitsTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("allFull");
    QTest::newRow("1280 px") << 1280 << true;
    QTest::newRow("800 px") << 800 << false;
    QTest::newRow("640 px") << 640 << false;
    QTest::newRow("480 px") << 480 << false;
    QTest::newRow("360 px") << 360 << false;
}

void NarrowWindowTest::ribbonFitsTheWidth()
{
    QFETCH(int, width);
    QFETCH(bool, allFull);
    auto form = ShowForm(width);
    QVERIFY(form);
    QCOMPARE(form->width(), width);
    TRibbon *ribbon = form->MainRibbon();
    for (int tab = 0; tab < ribbon->Tabs()->count(); ++tab) {
        // Only the current page's buttons are shown, so each tab is made current and its layout
        // allowed to run before it is measured.
        ribbon->SetActiveTab(tab);
        QApplication::processEvents();
        const auto controls = VisibleControls(ribbon);
        // This guards against an empty list passing every check below without testing anything.
        QVERIFY(controls.size() >= 4);
        for (int i = 0; i < controls.size(); ++i) {
            const auto &[name, rect] = controls[i];
            // A rectangle only partly outside also fails. For example, a button at x 350 and 40 px
            // wide ends at 389, past a 360 px ribbon.
            QVERIFY2(ribbon->rect().contains(rect),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside the ribbon")
                                    .arg(name)
                                    .arg(rect.x())
                                    .arg(rect.y())
                                    .arg(rect.width())
                                    .arg(rect.height())));
            // Each pair is checked once, j after i, so ten controls give 45 checks.
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!rect.intersects(controls[j].second),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(name, controls[j].first)));
        }
        // No button narrower than it asks to be: no caption cut mid-word.
        for (QToolButton *button : ribbon->findChildren<QToolButton *>())
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        if (allFull)
            for (TRibbonGroup::TLayout layout : GroupLayouts(ribbon))
                QVERIFY(layout == TRibbonGroup::TLayout::Full);
    }
    // The closing check is about the first tab, so it is made current again.
    ribbon->SetActiveTab(0);
    QApplication::processEvents();
    if (!allFull)
        QVERIFY(GroupLayouts(ribbon).last() != TRibbonGroup::TLayout::Full); // the right gives way first
}

void NarrowWindowTest::collapsedGroupOffersItsCommands()
{
    // 360 px is the narrowest width in the data rows, where at least one group is expected to have
    // become a drop-down.
    auto form = ShowForm(360);
    QVERIFY(form);
    QToolButton *dropDown = nullptr;
    for (QToolButton *button :
         form->MainRibbon()->findChildren<QToolButton *>(QStringLiteral("RibbonGroupDropDown")))
        if (button->isVisible())
            dropDown = button;
    QVERIFY2(dropDown, "no group became a drop-down at 360 px");
    QMenu *menu = dropDown->menu();
    // Emitting aboutToShow by hand lets a menu that fills itself on that signal have its actions
    // without opening a popup.
    emit menu->aboutToShow();
    // The group's commands are the window's own: choosing one of them runs it.
    QAction *toggle = nullptr;
    // The first checkable action in menu order is used.
    for (QAction *action : menu->actions())
        if (action->isCheckable() && !toggle)
            toggle = action;
    QVERIFY2(toggle, "the drop-down offers no option");
    // Finding the same object under the window by its name shows the menu holds the window's own
    // action.
    QCOMPARE(form->findChild<QAction *>(toggle->objectName()), toggle);
    const bool before = toggle->isChecked();
    toggle->trigger();
    QCOMPARE(toggle->isChecked(), !before);
}

void NarrowWindowTest::stripTextCutWithWholeTooltip()
{
    // The text is long enough to be cut at 480 px and shown whole at 1280 px.
    const QString prose =
        QStringLiteral("Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠");
    for (const int width : {1280, 480}) {
        auto form = ShowForm(width);
        QVERIFY(form);
        auto *label = form->findChild<TInfoLabel *>(QStringLiteral("LabInfo"));
        label->SetCaption(prose);
        QVERIFY(label->geometry().right() < form->width());
        if (width == 1280) {
            QVERIFY(label->toolTip().isEmpty());
            QCOMPARE(label->text(), prose.toHtmlEscaped());
        } else {
            QCOMPARE(label->toolTip(), prose);
            QVERIFY2(label->text().endsWith(QStringLiteral("…")), qPrintable(label->text()));
        }
        // Caption keeps the whole text however the label displays it.
        QCOMPARE(label->Caption(), prose);
        // Widened again, the whole text comes back.
        form->resize(1280, 600);
        // Relayout after the resize comes through events, so this check retries until the tooltip
        // clears.
        QTRY_VERIFY(label->toolTip().isEmpty());
        QCOMPARE(label->text(), prose.toHtmlEscaped());
    }
}

QTEST_MAIN(NarrowWindowTest)
#include "NarrowWindowTest.moc"
