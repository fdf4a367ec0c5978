#pragma once

// A splitter with an open/closed state and the position it reopens at, and the
// persistence of that state below "Settings\<splitter name>".

#include <QSplitter>

namespace Tamo {

class SettingsStore;

enum TcxSplitterAlign
{
    salBottom = 0,
    salLeft = 1,
    salRight = 2,
    salTop = 3
};

/// A QSplitter of two panes whose pane on the aligned side (bottom, left, right, top)
/// can be closed and reopened; optionally bound to a control whose size it sets.
/// A closed pane is collapsed to nothing while the splitter bar stays, so that the
/// user can drag it open again (or double-click the bar); dragging the pane shut
/// closes it, remembering the size it had before the drag.
class CxSplitter : public QSplitter
{
    Q_OBJECT
public:
    CxSplitter(TcxSplitterAlign aAlign, QWidget *aParent);
    /// Bottom-aligned, as a form designer creates it.
    explicit CxSplitter(QWidget *aParent = nullptr);

    TcxSplitterAlign AlignSplitter() const { return FAlign; }
    /// The bound control (resized on restore), or null.
    QWidget *Control() const { return FControl; }
    void SetControl(QWidget *aControl) { FControl = aControl; }

    /// 0 opened, 1 closed; setting it closes or reopens the aligned pane.
    int State() const;
    void SetState(int aState);
    /// Where the splitter reopens; set without side effects.
    int FPositionBeforeClose = 0;

    /// The splitter bar's own left and top within the splitter.
    int Left() const;
    int Top() const;

protected:
    QSplitterHandle *createHandle() override;

private:
    friend class CxSplitterHandle;
    // A drag of the bar starts: the pane's size now is the one to reopen at.
    void DragStarted();
    // The bar was moved by the user: a pane dragged to nothing is closed, one
    // dragged open again is opened.
    void SyncStateWithPane();
    // Index of the pane on the aligned side: the second for bottom and right.
    int AlignedIndex() const;
    QWidget *AlignedPane() const;
    void SetAlignedPaneSize(int aSize);

    TcxSplitterAlign FAlign;
    QWidget *FControl = nullptr;
    bool FClosed = false;
    int FSizeAtDragStart = 0;
};

void SaveSplitterState(SettingsStore &aRegIni, CxSplitter *aSplitter);
void RestoreSplitterState(SettingsStore &aRegIni, CxSplitter *aSplitter);

} // namespace Tamo
