#include "UpdateHookup.h"

#include "AppUpdateLink.h"
#include "TamoAppUpdate.h"
#include "UpdateScheduler.h"

#include <QCoreApplication>
#include <QWidget>

TUpdateHookup::TUpdateHookup(QWidget *aWindow, std::function<IAppUpdate *()> aAppUpdate)
    : QObject(aWindow), FWindow(aWindow), FAppUpdate(std::move(aAppUpdate)),
      FScheduler(new TUpdateScheduler(aWindow))
{
    aWindow->installEventFilter(this);
    connect(FScheduler, &TUpdateScheduler::InstallDue, this, [this] {
        if (IAppUpdate *update = FAppUpdate())
            update->InstallWhenOlderThan(7); // counted off the GUI thread
    });
}

void TUpdateHookup::RequestCheck()
{
    QCoreApplication::postEvent(FWindow, new QEvent(WM_UPDATECHECK));
}

bool TUpdateHookup::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched != FWindow || (aEvent->type() != WM_UPDATECHECK && aEvent->type() != WM_UPDATEOFFER))
        return QObject::eventFilter(aWatched, aEvent);
    if (IAppUpdate *update = FAppUpdate()) {
        if (aEvent->type() == WM_UPDATECHECK)
            update->AktualizaceParalel(true);
        else
            update->StahnoutASpustitAktualizaci(true, false);
    }
    return true;
}
