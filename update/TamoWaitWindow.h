#pragma once

// The small borderless window that says "Čekejte prosím..." while the update archive
// downloads on a worker thread: it shows the progress and offers Cancel.

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace Tamo {

class TWaitWindow : public QWidget
{
    Q_OBJECT

public:
    TWaitWindow();

    /// Shows the window without a modal loop and calls aThen (in aContext) once it has
    /// been drawn, so that the text is on the screen before the work begins; a window
    /// the system never draws still gets aThen after a second.
    void ShowAndPaint(QObject *aContext, std::function<void()> aThen);

    QFrame *Panel() const { return FPanel; }
    QLabel *Caption() const { return FCaption; }
    QLabel *ProgressLabel() const { return FProgress; }
    QPushButton *CancelButton() const { return FCancel; }

    /// The bytes received, and the percentage when the size is known (aTotal > 0).
    static QString ProgressText(qint64 aReceived, qint64 aTotal);

public slots:
    void SetProgress(qint64 aReceived, qint64 aTotal);

signals:
    void CancelRequested();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QFrame *FPanel;
    QLabel *FCaption;
    QLabel *FProgress;
    QPushButton *FCancel;
    std::function<void()> FThen;
    bool FPainted = false;

    void RunThen();
};

} // namespace Tamo
