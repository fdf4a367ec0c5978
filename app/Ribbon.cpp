/*
 * Builds a small ribbon from Qt widgets. TRibbon keeps a header row with the application button
 * and the tab bar over a stack of pages, one per tab, and each page holds TRibbonGroup widgets of
 * buttons. On every resize FitGroupsToWidth moves each group between full, icon-only and drop-down
 * layouts. While the ribbon is minimised, a tab click moves the page stack into a TRibbonDropDown
 * popup, and TakeBackPages returns it when the popup hides. An application-wide event filter adds
 * a keyboard route, entered by F10 or a lone Alt, that moves the focus through RouteStops.
 */
#include "Ribbon.h"

#include "UiLanguage.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The icon sizes of a Full layout (large) and of an Icons layout (narrow).
constexpr int kLargeIcon = 32;
constexpr int kNarrowIcon = 24;
// The ribbon's fixed height when expanded; the minimised drop-down is this height minus the
// header's.
constexpr int kExpandedHeight = 124;

// Long captions go on two lines, broken at the blank nearest the middle, as large
// ribbon buttons show them.
QString TwoLineCaption(const QString &aCaption)
{
    // Captions of twelve characters or fewer stay on one line.
    if (aCaption.size() <= 12)
        return aCaption;
    // Example: "Open recent files" has 17 characters, so its middle is 8; its blanks at 4 and 11
    // lie 4 and 3 away, so the blank at 11 becomes the line break. On a tie the earlier blank
    // wins, because the comparison is strict.
    int best = -1;
    for (int i = 0; i < aCaption.size(); ++i)
        if (aCaption[i] == QLatin1Char(' ') &&
            (best < 0 || qAbs(i - aCaption.size() / 2) < qAbs(best - aCaption.size() / 2)))
            best = i;
    // A long caption with no blank stays on one line.
    if (best < 0)
        return aCaption;
    QString caption = aCaption;
    caption[best] = QLatin1Char('\n');
    return caption;
}

// The focus of a ribbon control: a frame in the highlight colour, plain to see on the
// flat ribbon (only the keyboard route gives these controls the focus).
void PaintFocus(QWidget *aWidget, const QRect &aRect)
{
    QPainter painter(aWidget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(aWidget->palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The rectangle is pulled in by one pixel on each side, so the 2-pixel pen, centred on the
    // outline, stays inside the widget.
    painter.drawRoundedRect(QRectF(aRect).adjusted(1, 1, -1, -1), 3, 3);
}

// The ribbon's tabs, which show their focus on the current tab.
class RibbonTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *aEvent) override
    {
        QTabBar::paintEvent(aEvent);
        // The frame is drawn after the base paint, so it lies over the current tab.
        if (hasFocus() && currentIndex() >= 0)
            PaintFocus(this, tabRect(currentIndex()));
    }
};

// What an icon alone says in its tooltip: the caption, then the hint when there is one.
QString IconTooltip(const QString &aCaption, const QString &aHint)
{
    QString caption = aCaption;
    // The line break from TwoLineCaption and the '&' mnemonic markers are removed, so the tooltip
    // reads as plain text.
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    caption.remove(QLatin1Char('&'));
    // An empty hint, or one equal to the caption, is not repeated. Caption "&Save" with hint "Save
    // file" gives "Save – Save file".
    return aHint.isEmpty() || aHint == caption ? caption : caption + QStringLiteral(" – ") + aHint;
}

// A large button that keeps its caption on two lines whenever the action changes, and
// names itself in its tooltip while it shows only its icon.
class RibbonButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    // Switches between a 32-pixel icon over its caption and a 24-pixel icon alone. The 64-pixel
    // minimum width applies only while the caption shows.
    void SetIconOnly(bool aIconOnly)
    {
        setToolButtonStyle(aIconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        setIconSize(aIconOnly ? QSize(kNarrowIcon, kNarrowIcon) : QSize(kLargeIcon, kLargeIcon));
        setMinimumWidth(aIconOnly ? 0 : 64);
        // Stored before UpdateTooltip is called, because that method reads it to pick the tooltip.
        FIconOnly = aIconOnly;
        UpdateTooltip();
    }

protected:
    // After the base handler has updated the button from its action, the caption is rebuilt on two
    // lines from the action's current text, and the tooltip follows the action's new text and
    // hint.
    void actionEvent(QActionEvent *aEvent) override
    {
        QToolButton::actionEvent(aEvent);
        if (defaultAction())
            setText(TwoLineCaption(defaultAction()->text()));
        UpdateTooltip();
    }

protected:
    void paintEvent(QPaintEvent *aEvent) override
    {
        QToolButton::paintEvent(aEvent);
        // The focus frame is painted only while the button has focus, which it gets only from the
        // keyboard route.
        if (hasFocus())
            PaintFocus(this, rect());
    }

private:
    // An icon-only button names itself in its tooltip. A button with a caption shows only its
    // action's hint, or no tooltip at all when it has no action.
    void UpdateTooltip()
    {
        if (defaultAction())
            setToolTip(FIconOnly ? IconTooltip(defaultAction()->text(), defaultAction()->toolTip())
                                 : defaultAction()->toolTip());
        else
            setToolTip(FIconOnly ? IconTooltip(text(), QString()) : QString());
    }

    bool FIconOnly = false;
};

// NoFocus keeps Tab and the mouse from focusing the button, while the keyboard route's explicit
// setFocus calls still reach it. Both AddLargeButton and AddLargeSubItem build their buttons here,
// so they are all RibbonButtons.
QToolButton *MakeLargeButton(QWidget *aParent)
{
    auto *button = new RibbonButton(aParent);
    button->SetIconOnly(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    button->setProperty("ribbonLarge", true);
    return button;
}

} // namespace

// The group is a column: the row of items, stretched to take the height, sits over the caption
// label. The hidden drop-down button always stays last in the row, so every Add method inserts
// before it.
TRibbonGroup::TRibbonGroup(const QString &aCaption, QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("RibbonGroup"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 0);
    column->setSpacing(0);
    FItems = new QHBoxLayout;
    FItems->setSpacing(2);
    column->addLayout(FItems, 1);
    FCaption = new QLabel(aCaption, this);
    FCaption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    FCaption->setAlignment(Qt::AlignCenter);
    column->addWidget(FCaption);

    FDropDownMenu = new QMenu(this);
    FDropDownMenu->setObjectName(QStringLiteral("RibbonGroupMenu"));
    // Built as it opens, so that it shows the commands' states of that moment.
    connect(FDropDownMenu, &QMenu::aboutToShow, this, &TRibbonGroup::FillDropDownMenu);
    // The button that stands for the whole group in the DropDown layout; it is created here and
    // stays hidden until SetLayout needs it.
    FDropDown = MakeLargeButton(this);
    FDropDown->setObjectName(QStringLiteral("RibbonGroupDropDown"));
    FDropDown->setMenu(FDropDownMenu);
    FDropDown->setPopupMode(QToolButton::InstantPopup);
    FDropDown->hide();
    FItems->addWidget(FDropDown);
}

void TRibbonGroup::SetLayout(TLayout aLayout)
{
    // The early return makes the repeated calls that FitGroupsToWidth makes on every resize cheap
    // when the layout has not changed.
    if (aLayout == FLayout)
        return;
    FLayout = aLayout;
    const bool dropDown = aLayout == TLayout::DropDown;
    for (int i = 0; i < FItems->count(); ++i) {
        QWidget *item = FItems->itemAt(i)->widget();
        // Layout items without a widget, and the drop-down button itself, are skipped.
        if (!item || item == FDropDown)
            continue;
        // Separators are not RibbonButtons, so they only follow the visibility set below.
        if (auto *button = dynamic_cast<RibbonButton *>(item))
            button->SetIconOnly(aLayout == TLayout::Icons);
        item->setVisible(!dropDown);
    }
    if (dropDown) {
        // The group's caption and its first command's icon stand for the group.
        FDropDown->setText(TwoLineCaption(FCaption->text()));
        FDropDown->setToolTip(FCaption->text());
        for (QToolButton *button : findChildren<QToolButton *>())
            if (button != FDropDown && !button->icon().isNull()) {
                FDropDown->setIcon(button->icon());
                break;
            }
    }
    FDropDown->setVisible(dropDown);
    FCaption->setVisible(!dropDown);
    // Both layouts are invalidated and the geometry updated, so the sizeHint that FitGroupsToWidth
    // reads right after each change already reflects the new layout.
    FItems->invalidate();
    layout()->invalidate();
    updateGeometry();
}

// Mirrors the row in order. Separators become menu separators, and action buttons add their own
// action, so its state stays current. Menu buttons become a submenu entry with the button's icon,
// its caption on one line and its enabled state at this moment.
void TRibbonGroup::FillDropDownMenu()
{
    FDropDownMenu->clear();
    for (int i = 0; i < FItems->count(); ++i) {
        QWidget *item = FItems->itemAt(i)->widget();
        if (!item || item == FDropDown)
            continue;
        if (qobject_cast<QFrame *>(item)) {
            FDropDownMenu->addSeparator();
        } else if (auto *button = qobject_cast<QToolButton *>(item)) {
            if (button->defaultAction()) {
                FDropDownMenu->addAction(button->defaultAction());
            } else if (button->menu()) {
                QAction *sub = FDropDownMenu->addAction(
                    button->icon(), button->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
                sub->setMenu(button->menu());
                sub->setEnabled(button->isEnabled());
            }
        }
    }
}

QToolButton *TRibbonGroup::AddLargeButton(QAction *aAction)
{
    QToolButton *button = MakeLargeButton(this);
    button->setDefaultAction(aAction);
    // The caption is set after setDefaultAction, which gives the button the action's one-line
    // text.
    button->setText(TwoLineCaption(aAction->text()));
    // Example: an action named "Open" gives a button named "btnOpen".
    button->setObjectName(QStringLiteral("btn") + aAction->objectName());
    FItems->insertWidget(FItems->indexOf(FDropDown), button);
    return button;
}

QToolButton *TRibbonGroup::AddLargeSubItem(const QString &aCaption, const QIcon &aIcon, QMenu *aMenu)
{
    QToolButton *button = MakeLargeButton(this);
    button->setText(aCaption);
    button->setIcon(aIcon);
    button->setMenu(aMenu);
    // InstantPopup opens the menu on any press, because the button has no action of its own to
    // trigger.
    button->setPopupMode(QToolButton::InstantPopup);
    FItems->insertWidget(FItems->indexOf(FDropDown), button);
    return button;
}

void TRibbonGroup::AddSeparator()
{
    // FillDropDownMenu turns each of these frames into a menu separator.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("RibbonSeparator"));
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(9);
    FItems->insertWidget(FItems->indexOf(FDropDown), line);
}

// A Qt::Popup window, so Qt closes it on a press outside it and hideEvent then reports Closed. Its
// column stays empty until ShowDropDown moves the ribbon's pages into it.
TRibbonDropDown::TRibbonDropDown(TRibbon *aRibbon) : QFrame(aRibbon, Qt::Popup), FRibbon(aRibbon)
{
    setObjectName(QStringLiteral("RibbonDropDown"));
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
}

// Setting WA_NoMouseReplay from the answer of DropDownClosedAt decides, press by press, whether Qt
// replays the closing press to the widget beneath.
void TRibbonDropDown::mousePressEvent(QMouseEvent *aEvent)
{
    // A press outside closes the drop-down and is passed on to what lies below,
    // except on the tab whose groups it shows: that press only closes it.
    if (!rect().contains(aEvent->position().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay, FRibbon->DropDownClosedAt(aEvent->globalPosition().toPoint()));
    QFrame::mousePressEvent(aEvent);
}

void TRibbonDropDown::hideEvent(QHideEvent *aEvent)
{
    QFrame::hideEvent(aEvent);
    // Emitted on every hide, so TakeBackPages returns the pages to the ribbon however the popup
    // was closed.
    emit Closed();
}

TRibbon::TRibbon(QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("MainRibbon"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header row holds the application button, the tabs at their natural width and a stretch,
    // so the tabs stay on the left.
    auto *header = new QWidget(this);
    FHeader = header;
    header->setObjectName(QStringLiteral("RibbonHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    FAppButton = new RibbonButton(header);
    FAppButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    FAppButton->setFocusPolicy(Qt::NoFocus);
    FAppButton->setText(QStringLiteral("&Soubor"));
    FAppButton->setPopupMode(QToolButton::InstantPopup);
    FAppMenu = new QMenu(FAppButton);
    FAppMenu->setObjectName(QStringLiteral("RibbonApplicationMenu"));
    FAppButton->setMenu(FAppMenu);
    row->addWidget(FAppButton);
    FTabs = new RibbonTabBar(header);
    FTabs->setObjectName(QStringLiteral("RibbonTabs"));
    FTabs->setFocusPolicy(Qt::NoFocus);
    FTabs->setDrawBase(false);
    FTabs->setExpanding(false);
    FTabs->setUsesScrollButtons(false);
    FTabs->setElideMode(Qt::ElideNone);
    FTabs->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(FTabs);
    row->addStretch(1);
    FTabs->setMinimumWidth(200);
    column->addWidget(header);

    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("RibbonPages"));
    // The groups adapt to the width (FitGroupsToWidth); they never hold the window wide.
    FPages->setMinimumWidth(1);
    column->addWidget(FPages, 1);

    // One drop-down serves every tab, and its Closed signal puts the pages back.
    FDropDown = new TRibbonDropDown(this);
    connect(FDropDown, &TRibbonDropDown::Closed, this, &TRibbon::TakeBackPages);

    // Tabs and pages share their indexes, because AddTab adds one of each.
    connect(FTabs, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);
    // A click on a tab of a minimised ribbon shows its groups as a drop-down; a
    // double-click on a tab minimises the ribbon or brings it back.
    connect(FTabs, &QTabBar::tabBarClicked, this, &TRibbon::TabClicked);
    // Minimising and restoring is driven both from here and from the context menu, and both go
    // through SetMinimized.
    connect(FTabs, &QTabBar::tabBarDoubleClicked, this, [this] {
        SetMinimized(!FMinimized);
        // The tab bar reports the double-click as a click too, right after this.
        FIgnoreNextClick = true;
    });
    // The ribbon's height is always fixed: this value when expanded, and a smaller one when
    // minimised.
    setFixedHeight(kExpandedHeight);
    // A filter on the whole application sees key events before any widget does, which the keyboard
    // route needs. eventFilter then limits itself to this ribbon's window.
    qApp->installEventFilter(this);
}

// Each page's row ends in a stretch, and AddGroup inserts before it, so groups pack to the left in
// the order they are added.
int TRibbon::AddTab(const QString &aCaption)
{
    auto *page = new QWidget(FPages);
    page->setObjectName(QStringLiteral("RibbonPage"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);
    row->addStretch(1);
    FPages->addWidget(page);
    return FTabs->addTab(aCaption);
}

TRibbonGroup *TRibbon::AddGroup(int aTab, const QString &aCaption)
{
    QWidget *page = FPages->widget(aTab);
    // aTab must be a valid page index, and the static_cast relies on the page having the
    // QHBoxLayout that AddTab gave it.
    auto *row = static_cast<QHBoxLayout *>(page->layout());
    auto *group = new TRibbonGroup(aCaption, page);
    row->insertWidget(row->count() - 1, group);
    return group;
}

void TRibbon::SetActiveTab(int aTab)
{
    FTabs->setCurrentIndex(aTab);
}

int TRibbon::ActiveTab() const
{
    return FTabs->currentIndex();
}

void TRibbon::TabClicked(int aTab)
{
    // std::exchange reads and clears the flag in one step, so only the click that comes with a
    // double-click is dropped.
    if (std::exchange(FIgnoreNextClick, false))
        return;
    // tabBarClicked reports -1 for a click beside the tabs, and such a click opens nothing.
    if (FMinimized && aTab >= 0)
        ShowDropDown(aTab);
}

void TRibbon::ShowDropDown(int aTab)
{
    if (!FMinimized)
        return;
    FTabs->setCurrentIndex(aTab);
    FPages->setCurrentIndex(aTab);
    // A command chosen in the drop-down closes it, as a menu closes.
    for (QToolButton *button : FPages->findChildren<QToolButton *>())
        connect(button, &QToolButton::triggered, this, &TRibbon::CloseDropDown, Qt::UniqueConnection);
    // The pages are moved into the popup only when they are not already there. addWidget takes
    // them out of the ribbon's column, and TakeBackPages puts them back.
    if (FDropDown->layout()->indexOf(FPages) < 0)
        FDropDown->layout()->addWidget(FPages);
    FPages->show();
    // Example: with a 30-pixel header the drop-down is 94 pixels high, the height of the expanded
    // ribbon's pages area, and as wide as the ribbon, placed just below the tabs.
    const int height = kExpandedHeight - FHeader->height();
    FDropDown->setGeometry(QRect(mapToGlobal(QPoint(0, FHeader->height())), QSize(width(), height)));
    // Started here so that DropDownClosedAt can tell the second click of a double-click from a
    // later click.
    FDropDownShown.start();
    FDropDown->show();
}

void TRibbon::CloseDropDown()
{
    if (FDropDown->isVisible())
        FDropDown->close();
}

bool TRibbon::DropDownClosedAt(const QPoint &aGlobal)
{
    const int tab = FTabs->tabAt(FTabs->mapFromGlobal(aGlobal));
    // A press beside the tabs or on another tab is replayed, so the tab bar receives it as a
    // click.
    if (tab < 0 || tab != FTabs->currentIndex())
        return false;
    // The second click of a double-click on the tab brings the ribbon back.
    if (FDropDownShown.isValid() && FDropDownShown.elapsed() <= QApplication::doubleClickInterval())
        QMetaObject::invokeMethod(
            this, [this] { SetMinimized(false); }, Qt::QueuedConnection);
    return true;
}

void TRibbon::TakeBackPages()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // The pages are put back at the end of the column with stretch 1, as in the constructor. They
    // are shown only if the ribbon was restored in the meantime.
    if (column->indexOf(FPages) < 0)
        column->addWidget(FPages, 1);
    FPages->setVisible(!FMinimized);
}

void TRibbon::SetMinimized(bool aMinimized)
{
    // Closing first runs TakeBackPages through Closed, so the pages are back in the ribbon before
    // their visibility is set.
    CloseDropDown();
    FMinimized = aMinimized;
    FPages->setVisible(!aMinimized);
    if (aMinimized)
        setFixedHeight(FAppButton->sizeHint().height() + 2);
    else
        setFixedHeight(kExpandedHeight);
}

void TRibbon::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    FitGroupsToWidth();
}

void TRibbon::FitGroupsToWidth()
{
    // Every tab's page is fitted, not only the shown one, so switching tabs needs no new layout.
    for (int tab = 0; tab < FPages->count(); ++tab) {
        QWidget *page = FPages->widget(tab);
        const QList<TRibbonGroup *> groups = page->findChildren<TRibbonGroup *>(Qt::FindDirectChildrenOnly);
        const QMargins margins = page->layout()->contentsMargins();
        // Compares the page margins plus the groups' preferred widths with the ribbon's width.
        // Example: margins of 4 and 4 with groups of 300, 250 and 200 need 758 pixels.
        const auto fits = [&] {
            int needed = margins.left() + margins.right();
            for (const TRibbonGroup *group : groups)
                needed += group->sizeHint().width();
            return needed <= width();
        };
        // Starting from Full on every pass lets groups grow back when the ribbon widens.
        for (TRibbonGroup *group : groups)
            group->SetLayout(TRibbonGroup::TLayout::Full);
        // Groups shrink to icons one at a time from the right until the row fits, so the first
        // groups keep their captions the longest.
        for (qsizetype i = groups.size() - 1; i >= 0 && !fits(); --i)
            groups[i]->SetLayout(TRibbonGroup::TLayout::Icons);
        // Only when icons everywhere still do not fit do groups become drop-downs, again from the
        // right. If the row is still too wide after that, it is left as it is, and the pages'
        // minimum width keeps it from widening the window.
        for (qsizetype i = groups.size() - 1; i >= 0 && !fits(); --i) {
            // A drop-down only where it is narrower than the icons (not for one button).
            const int icons = groups[i]->sizeHint().width();
            groups[i]->SetLayout(TRibbonGroup::TLayout::DropDown);
            if (groups[i]->sizeHint().width() >= icons)
                groups[i]->SetLayout(TRibbonGroup::TLayout::Icons);
        }
    }
}

bool TRibbon::InKeyboardRoute() const
{
    // isAncestorOf counts only widgets in the ribbon's own window, so focus inside the drop-down
    // popup does not put the ribbon in the route.
    QWidget *focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

void TRibbon::EnterKeyboardRoute()
{
    if (InKeyboardRoute())
        return;
    // Kept in a QPointer, which becomes null if that widget is deleted before the route is left.
    FFocusBefore = QApplication::focusWidget();
    FTabs->setFocus(Qt::ShortcutFocusReason);
}

void TRibbon::LeaveKeyboardRoute()
{
    if (!InKeyboardRoute())
        return;
    // If the earlier focus widget is gone or hidden, the window takes the focus.
    if (FFocusBefore && FFocusBefore->isVisible())
        FFocusBefore->setFocus(Qt::ShortcutFocusReason);
    else
        window()->setFocus(Qt::ShortcutFocusReason);
    if (InKeyboardRoute()) // nothing else took it
        QApplication::focusWidget()->clearFocus();
}

// The stops are the application button at index 0 and the tabs at index 1, followed by the shown
// page's visible, enabled buttons sorted by their left edge. A minimised ribbon has only the first
// two stops.
QList<QWidget *> TRibbon::RouteStops() const
{
    QList<QWidget *> stops{FAppButton, FTabs};
    if (FMinimized)
        return stops;
    QList<QToolButton *> controls;
    for (QToolButton *button : FPages->currentWidget()->findChildren<QToolButton *>())
        if (button->isVisible() && button->isEnabled())
            controls << button;
    std::sort(controls.begin(), controls.end(), [this](QWidget *aLeft, QWidget *aRight) {
        return aLeft->mapTo(this, QPoint(0, 0)).x() < aRight->mapTo(this, QPoint(0, 0)).x();
    });
    for (QToolButton *button : controls)
        stops << button;
    return stops;
}

bool TRibbon::RouteKey(QWidget *aFocus, const QKeyEvent *aEvent)
{
    const QList<QWidget *> stops = RouteStops();
    const qsizetype at = stops.indexOf(aFocus);
    // The index wraps in both directions: from stop 0, Left goes to the last control, and from the
    // last control, Right goes to stop 0.
    const auto focusAt = [&stops](qsizetype aIndex) {
        stops[(aIndex + stops.size()) % stops.size()]->setFocus(Qt::TabFocusReason);
    };
    auto *button = qobject_cast<QToolButton *>(aFocus);
    switch (aEvent->key()) {
    case Qt::Key_Escape:
        LeaveKeyboardRoute();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        // On the tabs, Left and Right first change the tab, and leave the tab bar only past the
        // first or last tab.
        if (aFocus == FTabs && FTabs->currentIndex() > 0)
            FTabs->setCurrentIndex(FTabs->currentIndex() - 1);
        else
            focusAt(at - 1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Tab:
        if (aFocus == FTabs && FTabs->currentIndex() < FTabs->count() - 1)
            FTabs->setCurrentIndex(FTabs->currentIndex() + 1);
        else
            focusAt(at + 1);
        return true;
    case Qt::Key_Up:
        // From a page control, Up returns to the tabs; on the application button or on the tabs it
        // does nothing.
        if (at > 1)
            FTabs->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Down:
        // Down from the application button or the tabs goes to the first page control. On a
        // control with a menu, it opens that menu.
        if (at <= 1 && stops.size() > 2)
            focusAt(2);
        else if (button && button->menu())
            button->showMenu();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // On the tabs, these keys go down into the page. A button with a menu and no action opens
        // its menu, and any other button is clicked, which triggers its action.
        if (aFocus == FTabs) {
            if (stops.size() > 2)
                focusAt(2);
        } else if (button && button->menu() && !button->defaultAction()) {
            button->showMenu();
        } else if (button) {
            button->click();
        }
        return true;
    default:
        // Every other key goes on to the focused widget as usual.
        return false;
    }
}

bool TRibbon::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    const QEvent::Type type = aEvent->type();
    // Alt held for a mouse action (a window manager's Alt+drag) is no route key either.
    if (type == QEvent::WindowDeactivate || type == QEvent::FocusOut || type == QEvent::MouseButtonPress)
        FAltAlone = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A key event reaches the focus widget first and then, unhandled, its parents:
    // only the first delivery, and only in this ribbon's window, counts.
    auto *widget = qobject_cast<QWidget *>(aWatched);
    QWidget *focus = QApplication::focusWidget();
    // When nothing has focus, the window itself is the first receiver.
    if (!widget || widget->window() != window() || (focus ? widget != focus : widget != window()))
        return false;
    const auto *key = static_cast<QKeyEvent *>(aEvent);
    if (type == QEvent::KeyRelease) {
        // Alt counts only if FAltAlone is still set from its press, so no other key, mouse press
        // or focus change came in between. An auto-repeated release never counts.
        if (key->key() == Qt::Key_Alt && std::exchange(FAltAlone, false) && !key->isAutoRepeat()) {
            InKeyboardRoute() ? LeaveKeyboardRoute() : EnterKeyboardRoute();
            return true;
        }
        return false;
    }
    // Alt alone, pressed and let go with no other key between, is the route's key.
    FAltAlone = key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == 0;
    // F10 with no modifiers toggles the route whether or not Alt was used.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        InKeyboardRoute() ? LeaveKeyboardRoute() : EnterKeyboardRoute();
        return true;
    }
    // In the route, keys are handled only with no modifier, or with Shift or Keypad alone, so
    // Shift+Tab and keypad Enter work while Ctrl and Alt shortcuts pass on.
    if (InKeyboardRoute() && (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0)
        return RouteKey(focus, key);
    return false;
}

void TRibbon::contextMenuEvent(QContextMenuEvent *aEvent)
{
    // The menu runs modally on the stack, and toggling its one checkable entry minimises or
    // restores the ribbon through SetMinimized.
    QMenu menu(this);
    QAction *minimize = menu.addAction(UiLanguage::Tr(QStringLiteral("Minimalizovat pás karet")));
    minimize->setCheckable(true);
    minimize->setChecked(FMinimized);
    connect(minimize, &QAction::toggled, this, &TRibbon::SetMinimized);
    menu.exec(aEvent->globalPos());
}
