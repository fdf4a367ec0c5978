#include "TamoAppUpdateHelpers.h"

#include "TamoAppUpdate.h"
#include "TamoVersionText.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QWidget>

namespace Tamo::AppUpdateHelpers {

QWidget *applicationMainWindow()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets)
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    return nullptr;
}

bool hasGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

WaitCursor::WaitCursor() : FActive(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (FActive)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    if (FActive)
        QGuiApplication::restoreOverrideCursor();
}

double todayValue(const QDate &aToday)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(aToday));
}

bool isBeta(const QString &aVersion)
{
    return Tamo::IsBetaVersion(aVersion.toStdU16String());
}

void postOffer(const QPointer<QObject> &aFallback, int aWParam)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [aFallback, aWParam] {
            QObject *target = applicationMainWindow();
            if (!target)
                target = aFallback.data();
            if (target)
                QCoreApplication::postEvent(target, new UpdateOfferEvent(aWParam));
        },
        Qt::QueuedConnection);
}

QByteArray readWhole(const QString &aFileName)
{
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace Tamo::AppUpdateHelpers
