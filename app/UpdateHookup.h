#pragma once

// The main window's update hook-up: the background check requested once the window is
// first shown, the offer that check posts back to the window, and the timer that
// installs a release older than a week. The window forwards its update handlers here.

#include <QObject>

#include <functional>

class IAppUpdate;
class QWidget;
class TUpdateScheduler;

class TUpdateHookup : public QObject
{
    Q_OBJECT
public:
    /// Watches aWindow's update messages; aAppUpdate gives the update object, or null
    /// while there is none.
    TUpdateHookup(QWidget *aWindow, std::function<IAppUpdate *()> aAppUpdate);

    TUpdateScheduler *Scheduler() const { return FScheduler; }
    /// Posts the request for the background check to the window.
    void RequestCheck();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QWidget *FWindow;
    std::function<IAppUpdate *()> FAppUpdate;
    TUpdateScheduler *FScheduler;
};
