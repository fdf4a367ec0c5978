#pragma once

// A small ribbon: an application button with its menu, tabs, captioned groups of
// large buttons (icon above caption) bound to actions, and a context menu that
// minimises and restores the ribbon.

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

/// One captioned group on a ribbon tab. Where its large buttons do not fit, it shows
/// them as icons, or, narrower still, as one drop-down of the group's commands.
class TRibbonGroup : public QWidget
{
    Q_OBJECT
public:
    enum class TLayout
    {
        Full,    // large buttons, caption under the icon
        Icons,   // icons alone, the caption in the tooltip
        DropDown // one button that opens the group's commands as a menu
    };

    TRibbonGroup(const QString &aCaption, QWidget *aParent);

    /// A large button bound to the action: icon, caption, hint, enabled and checked state follow it.
    QToolButton *AddLargeButton(QAction *aAction);
    /// A large drop-down item with its own caption, icon and enabled state, not bound to an action.
    QToolButton *AddLargeSubItem(const QString &aCaption, const QIcon &aIcon, QMenu *aMenu);
    void AddSeparator();

    TLayout Layout() const { return FLayout; }
    void SetLayout(TLayout aLayout);

private:
    void FillDropDownMenu();

    QHBoxLayout *FItems;
    QLabel *FCaption;
    QToolButton *FDropDown;
    QMenu *FDropDownMenu;
    TLayout FLayout = TLayout::Full;
};

class TRibbon;

/// The drop-down that shows a tab's groups while the ribbon is minimised.
class TRibbonDropDown : public QFrame
{
    Q_OBJECT
public:
    explicit TRibbonDropDown(TRibbon *aRibbon);

signals:
    void Closed();

protected:
    void mousePressEvent(QMouseEvent *aEvent) override;
    void hideEvent(QHideEvent *aEvent) override;

private:
    TRibbon *FRibbon;
};

class TRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbon(QWidget *aParent = nullptr);

    /// The application button's menu.
    QMenu *ApplicationMenu() const { return FAppMenu; }
    QToolButton *ApplicationButton() const { return FAppButton; }
    /// Adds a tab and returns its index.
    int AddTab(const QString &aCaption);
    TRibbonGroup *AddGroup(int aTab, const QString &aCaption);
    void SetActiveTab(int aTab);
    int ActiveTab() const;
    QTabBar *Tabs() const { return FTabs; }

    bool IsMinimized() const { return FMinimized; }
    void SetMinimized(bool aMinimized);

    /// While minimised: shows the tab's groups in a drop-down below the tabs.
    void ShowDropDown(int aTab);
    void CloseDropDown();
    TRibbonDropDown *DropDown() const { return FDropDown; }

    /// Lays the groups of every tab out for the width the ribbon has: from the right,
    /// groups give up their captions, then become drop-downs, until the row fits.
    void FitGroupsToWidth();

    /// The keyboard's way into the ribbon, which Tab and the mouse never give focus to:
    /// F10 or Alt alone enters it at the tabs and leaves it again; the arrows move between
    /// the application button, the tabs and the shown tab's controls, Space and Enter
    /// press the focused control, Esc gives the focus back to where it was.
    void EnterKeyboardRoute();
    void LeaveKeyboardRoute();
    bool InKeyboardRoute() const;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void contextMenuEvent(QContextMenuEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    friend class TRibbonDropDown;
    void TabClicked(int aTab);
    // The drop-down was closed by a press at this global point; true when it
    // should not be passed on (a press on the tab whose groups were shown).
    bool DropDownClosedAt(const QPoint &aGlobal);
    void TakeBackPages();
    // The controls the keyboard route visits, left to right.
    QList<QWidget *> RouteStops() const;
    bool RouteKey(QWidget *aFocus, const QKeyEvent *aEvent);

    QWidget *FHeader;
    TRibbonDropDown *FDropDown;
    QElapsedTimer FDropDownShown;
    QToolButton *FAppButton;
    QMenu *FAppMenu;
    QTabBar *FTabs;
    QStackedWidget *FPages;
    bool FMinimized = false;
    bool FIgnoreNextClick = false;
    QPointer<QWidget> FFocusBefore;
    bool FAltAlone = false;
};
