#include "StayOnTop.h"

#include <QWidget>
#include <QWindow>

bool IsStayOnTop(const QWidget *aWindow)
{
    return aWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetStayOnTop(QWidget *aWindow, bool aOnTop)
{
    if (IsStayOnTop(aWindow) == aOnTop)
        return;
    const Qt::WindowFlags flags = aWindow->windowFlags().setFlag(Qt::WindowStaysOnTopHint, aOnTop);
    if (QWindow *window = aWindow->windowHandle()) {
        // A native window takes the new flag in place; setWindowFlags would hide it.
        aWindow->overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        aWindow->setWindowFlags(flags);
    }
}
