#include "UpdateScheduler.h"

#include <QTimer>

TUpdateScheduler::TUpdateScheduler(QObject *aParent) : QObject(aParent), FTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("UpdateScheduler"));
    FTimer->setObjectName(QStringLiteral("Timer1"));
    FTimer->setInterval(FirstInterval);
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
    if (FTimer->interval() == FirstInterval) {
        FTimer->setInterval(LongInterval);
        return;
    }
    emit InstallDue();
}
