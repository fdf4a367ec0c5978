#include "UpdateScheduler.h"

#include <QTimer>

TUpdateScheduler::TUpdateScheduler(QObject *aParent) : QObject(aParent), FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("UpdateScheduler"));
    FTimer->setObjectName(QStringLiteral("Timer1"));
    FTimer->setInterval(kFirstInterval);
}

void TUpdateScheduler::Start()
{
    FTimer->start();
}

void TUpdateScheduler::Stop()
{
    FTimer->stop();
}

void TUpdateScheduler::Tick()
{
    if (FTimer->interval() == kFirstInterval) {
        FTimer->setInterval(kLongInterval);
        return;
    }
    emit InstallDue();
}
