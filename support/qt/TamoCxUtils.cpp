/*
 * A splitter whose aligned pane can be closed and reopened, plus saving and restoring its state in
 * settings. The handle reports when a drag starts and toggles the state on double-click. After
 * each move, SyncStateWithPane records the drag-start size as the size to reopen to when a drag
 * shuts the pane. SetState closes or restores the pane through setSizes. The save and restore
 * functions keep State, Position and PositionBeforeClose under a section named after the
 * splitter's objectName.
 */
#include "TamoCxUtils.h"

#include "TamoSettings.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace Tamo {

namespace {

bool IsVertical(TcxSplitterAlign aAlign)
{
    return aAlign == salBottom || aAlign == salTop;
}

} // namespace

// The bar between the panes: tells the splitter when a drag starts, and a
// double-click closes or reopens the aligned pane.
class CxSplitterHandle : public QSplitterHandle
{
public:
    CxSplitterHandle(Qt::Orientation aOrientation, CxSplitter *aSplitter)
        : QSplitterHandle(aOrientation, aSplitter), FSplitter(aSplitter)
    {}

protected:
    void mousePressEvent(QMouseEvent *aEvent) override
    {
        // The pane size is recorded before the drag moves anything, so a drag that shuts the pane
        // can still reopen to that size.
        if (aEvent->button() == Qt::LeftButton)
            FSplitter->DragStarted();
        QSplitterHandle::mousePressEvent(aEvent);
    }
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override
    {
        if (aEvent->button() == Qt::LeftButton)
            FSplitter->SetState(FSplitter->State() == 0 ? 1 : 0);
        QSplitterHandle::mouseDoubleClickEvent(aEvent);
    }

private:
    CxSplitter *FSplitter;
};

CxSplitter::CxSplitter(TcxSplitterAlign aAlign, QWidget *aParent)
    : QSplitter(IsVertical(aAlign) ? Qt::Vertical : Qt::Horizontal, aParent), FAlign(aAlign)
{
    // Panes cannot be collapsed by dragging until SetState first closes the aligned pane and makes
    // it collapsible.
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, &CxSplitter::SyncStateWithPane);
}

CxSplitter::CxSplitter(QWidget *aParent) : CxSplitter(salBottom, aParent) {}

QSplitterHandle *CxSplitter::createHandle()
{
    return new CxSplitterHandle(orientation(), this);
}

void CxSplitter::DragStarted()
{
    FSizeAtDragStart = count() >= 2 ? sizes().value(AlignedIndex()) : 0;
}

void CxSplitter::SyncStateWithPane()
{
    if (count() < 2)
        return;
    const int size = sizes().value(AlignedIndex());
    // A pane dragged to zero counts as closed and keeps the drag-start size to reopen to; dragging
    // it open again clears the flag.
    if (size == 0 && !FClosed) {
        if (FSizeAtDragStart > 0)
            FPositionBeforeClose = FSizeAtDragStart;
        FClosed = true;
    } else if (size > 0 && FClosed) {
        FClosed = false;
    }
}

int CxSplitter::AlignedIndex() const
{
    // Bottom and right panes are the second widget; top and left panes are the first.
    return FAlign == salBottom || FAlign == salRight ? 1 : 0;
}

QWidget *CxSplitter::AlignedPane() const
{
    return count() >= 2 ? widget(AlignedIndex()) : nullptr;
}

int CxSplitter::State() const
{
    return FClosed ? 1 : 0;
}

void CxSplitter::SetState(int aState)
{
    const bool close = aState != 0;
    // The flag changes even with fewer than two panes, so State reports it before both panes
    // exist, although no sizes change then.
    if (close == FClosed)
        return;
    FClosed = close;
    if (count() < 2)
        return;
    if (close) {
        // Remember the pane's size so that reopening brings it back.
        const int size = sizes().value(AlignedIndex());
        if (size > 0)
            FPositionBeforeClose = size;
        setCollapsible(AlignedIndex(), true);
        QList<int> current = sizes();
        // The other of the first two panes takes the closed pane's size, so the total stays the
        // same.
        current[1 - AlignedIndex()] += current[AlignedIndex()];
        current[AlignedIndex()] = 0;
        setSizes(current);
        return;
    }
    QWidget *pane = AlignedPane();
    const int hint = IsVertical(FAlign) ? pane->sizeHint().height() : pane->sizeHint().width();
    // Reopens to the remembered size, or else to the pane's size hint, at least 1 so that
    // SetAlignedPaneSize acts.
    SetAlignedPaneSize(FPositionBeforeClose > 0 ? FPositionBeforeClose : std::max(hint, 1));
}

void CxSplitter::SetAlignedPaneSize(int aSize)
{
    if (count() < 2 || aSize <= 0)
        return;
    QList<int> current = sizes();
    int total = 0;
    for (int size : current)
        total += size;
    // Before layout all sizes may be 0, so the splitter's own extent stands in for the total.
    if (total <= 0)
        total = IsVertical(FAlign) ? height() : width();
    // Each pane keeps at least 1 pixel. Example: with a total of 300 and a request of 500, the
    // panes get 299 and 1.
    const int pane = std::min(aSize, std::max(total - 1, 1));
    current[AlignedIndex()] = pane;
    current[1 - AlignedIndex()] = std::max(total - pane, 1);
    setSizes(current);
}

int CxSplitter::Left() const
{
    // handle(1) is the bar between the first two panes, so its position is the splitter's
    // position.
    return count() >= 2 ? handle(1)->x() : 0;
}

int CxSplitter::Top() const
{
    return count() >= 2 ? handle(1)->y() : 0;
}

void SaveSplitterState(SettingsStore &aRegIni, CxSplitter *aSplitter)
{
    const QWidget *control = aSplitter->Control();
    int position = -1;
    switch (aSplitter->AlignSplitter()) {
    case salBottom:
        position = control ? control->height() : aSplitter->Top();
        break;
    case salLeft:
        position = aSplitter->Left();
        break;
    case salRight:
        // Without a control the top is stored, as it always was; it is never applied.
        position = control ? control->width() : aSplitter->Top();
        break;
    case salTop:
        position = aSplitter->Top();
        break;
    }
    // The value stays -1 only for an align value outside the four cases, and then nothing is
    // written.
    if (position == -1)
        return;
    const QString section = QStringLiteral("Settings\\") + aSplitter->objectName();
    aRegIni.WriteInteger(section, QStringLiteral("State"), aSplitter->State());
    aRegIni.WriteInteger(section, QStringLiteral("Position"), position);
    aRegIni.WriteInteger(section, QStringLiteral("PositionBeforeClose"), aSplitter->FPositionBeforeClose);
}

void RestoreSplitterState(SettingsStore &aRegIni, CxSplitter *aSplitter)
{
    const QString section = QStringLiteral("Settings\\") + aSplitter->objectName();
    if (!aRegIni.SectionExists(section))
        return;
    // Only 1 closes; anything else stored reads as opened.
    aSplitter->SetState(aRegIni.ReadInteger(section, QStringLiteral("State"), 0) == 1 ? 1 : 0);
    const int position = aRegIni.ReadInteger(section, QStringLiteral("Position"), 0);
    // This is read after SetState, so the stored size, not the one SetState records while closing,
    // is what a later reopen uses.
    aSplitter->FPositionBeforeClose = aRegIni.ReadInteger(section, QStringLiteral("PositionBeforeClose"), 0);
    QWidget *control = aSplitter->Control();
    if (!control)
        return;
    const bool vertical = IsVertical(aSplitter->AlignSplitter());
    // A pane of the splitter gets its size through the splitter, whose layout would
    // otherwise undo the resize; any other control is resized directly.
    const qsizetype index = aSplitter->indexOf(control);
    if (index >= 0) {
        QList<int> sizes = aSplitter->sizes();
        int total = 0;
        for (int size : sizes)
            total += size;
        // Applied only with two panes and a positive position; the control's share is capped so
        // the other pane keeps at least 1.
        if (sizes.size() == 2 && position > 0) {
            sizes[index] = std::min(position, std::max(total - 1, 1));
            sizes[1 - index] = std::max(total - sizes[index], 1);
            aSplitter->setSizes(sizes);
        }
        return;
    }
    if (vertical)
        control->resize(control->width(), position);
    else
        control->resize(position, control->height());
}

} // namespace Tamo
