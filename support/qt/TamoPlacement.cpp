#include "TamoPlacement.h"

#include "TamoSettings.h"

#include <climits>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Tamo {

namespace {

const QString kSection = QStringLiteral("Settings");

constexpr int kStateNormal = 0, kStateMinimised = 1, kStateMaximised = 2;
// Where a window that lies off its monitor is put, from the monitor's top-left corner.
constexpr int kFallbackOffset = 100;

class RealScreens : public IScreenInfo
{
public:
    QRect PrimaryGeometry() const override
    {
        const QScreen *primary = QGuiApplication::primaryScreen();
        return primary ? primary->geometry() : QRect();
    }
    int MonitorCount() const override { return static_cast<int>(QGuiApplication::screens().size()); }
    QRect MonitorGeometry(int aIndex) const override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        return aIndex >= 0 && aIndex < screens.size() ? screens[aIndex]->geometry() : PrimaryGeometry();
    }
    int MonitorOf(const QWidget *aWindow) const override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        // The monitor under the window's centre, else the one Qt has placed it on.
        const QScreen *screen =
            QGuiApplication::screenAt(aWindow->geometry().marginsAdded(FrameMargins(aWindow)).center());
        if (!screen)
            screen = aWindow->screen();
        const qsizetype index = screens.indexOf(const_cast<QScreen *>(screen));
        return index < 0 ? 0 : static_cast<int>(index);
    }
};

QString ValuePrefix(const QString &aPrefix, const QWidget *aForm)
{
    const QString prefix = aPrefix.trimmed();
    return (prefix.isEmpty() ? QString() : prefix + QLatin1Char('_')) + aForm->objectName();
}

int StateOf(const QWidget *aForm)
{
    const Qt::WindowStates state = aForm->windowState();
    if (state & Qt::WindowMinimized)
        return kStateMinimised;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return kStateMaximised;
    return kStateNormal;
}

bool IsNormal(const QWidget *aWindow)
{
    return !(aWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void ApplyPlan(QWidget *aWindow, const FramePlan &aPlan, const QMargins &aMargins)
{
    const QRect frame = aPlan(aMargins);
    const QSize client(std::max(frame.width() - aMargins.left() - aMargins.right(), 1),
                       std::max(frame.height() - aMargins.top() - aMargins.bottom(), 1));
    aWindow->setGeometry(QRect(frame.topLeft() + QPoint(aMargins.left(), aMargins.top()), client));
}

// True when the window is shown on the screen (an unshown window has no frame yet).
bool IsExposed(const QWidget *aWindow)
{
    const QWindow *window = aWindow->windowHandle();
    return window && window->isExposed();
}

// Applies the plan once more when the window manager has framed the window. Before
// that the frame margins read as zero, and asking for them early can make the
// platform keep those zeros, so they are read only once the window is exposed. A
// window manager that draws no frame leaves them zero, and the first placement
// stands. Should the window have been moved or resized by then, it stays where it is.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *aWindow, FramePlan aPlan)
        : QObject(aWindow), FWindow(aWindow), FPlan(std::move(aPlan)), FApplied(aWindow->geometry())
    {
        setObjectName(QStringLiteral("TamoFrameWatcher"));
        aWindow->installEventFilter(this);
        Attach();
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aWatched == FWindow) {
            if (aEvent->type() == QEvent::Show || aEvent->type() == QEvent::WinIdChange)
                Attach();
            return false;
        }
        switch (aEvent->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            break;
        default:
            return false;
        }
        // A maximised or minimised window keeps its plan for when it is normal again.
        if (!IsExposed(FWindow) || !IsNormal(FWindow))
            return false;
        const QMargins margins = FrameMargins(FWindow);
        if (margins.isNull())
            return false;
        Finish(margins);
        return false;
    }

private:
    void Attach()
    {
        QWindow *window = FWindow->windowHandle();
        if (!window || window == FAttached)
            return;
        if (FAttached)
            FAttached->removeEventFilter(this);
        FAttached = window;
        window->installEventFilter(this);
    }
    void Finish(const QMargins &aMargins)
    {
        FWindow->removeEventFilter(this);
        if (FAttached)
            FAttached->removeEventFilter(this);
        // The window manager keeps the client where it was asked to be; anything
        // else is the user's doing, which wins.
        if (FWindow->geometry() == FApplied)
            ApplyPlan(FWindow, FPlan, aMargins);
        deleteLater();
    }

    QWidget *FWindow;
    FramePlan FPlan;
    QRect FApplied;
    QPointer<QWindow> FAttached;
};

} // namespace

const IScreenInfo &QtScreenInfo()
{
    static const RealScreens screens;
    return screens;
}

QMargins FrameMargins(const QWidget *aWindow)
{
    // While the window is on the screen the native window knows its frame best: the
    // widget keeps a copy that only the next move or resize brings up to date, and
    // the frame may come after those. Once the window is hidden (as it is when it is
    // being destroyed) the frame is gone, and the widget's copy is the last one known.
    const QWindow *window = aWindow->windowHandle();
    const QMargins margins = window && window->isExposed()
                                 ? window->frameMargins()
                                 : QMargins(aWindow->geometry().left() - aWindow->frameGeometry().left(),
                                            aWindow->geometry().top() - aWindow->frameGeometry().top(),
                                            aWindow->frameGeometry().right() - aWindow->geometry().right(),
                                            aWindow->frameGeometry().bottom() - aWindow->geometry().bottom());
    return QMargins(std::max(margins.left(), 0), std::max(margins.top(), 0), std::max(margins.right(), 0),
                    std::max(margins.bottom(), 0));
}

void PlaceFrame(QWidget *aWindow, FramePlan aPlan)
{
    // A later placement replaces an earlier one that is still waiting for the frame.
    const QObjectList children = aWindow->children();
    for (QObject *child : children)
        if (child->objectName() == QLatin1String("TamoFrameWatcher"))
            delete child;
    // A created window that is not on the screen yet has no frame to ask about.
    const QMargins margins = IsExposed(aWindow) ? FrameMargins(aWindow) : QMargins();
    ApplyPlan(aWindow, aPlan, margins);
    if (margins.isNull())
        new FrameWatcher(aWindow, std::move(aPlan));
}

void SaveFormPlacement(SettingsStore &aRegIni, QWidget *aForm, bool aWithSize, const QString &aPrefix,
                       const IScreenInfo &aScreens)
{
    const QString name = ValuePrefix(aPrefix, aForm);
    const int monitor = aScreens.MonitorOf(aForm);
    const int state = StateOf(aForm);
    aRegIni.WriteInteger(kSection, name + QStringLiteral("_Monitor"), monitor);
    aRegIni.WriteInteger(kSection, name + QStringLiteral("_WindowState"), state);
    if (state == kStateNormal) {
        // Absolute virtual-screen coordinates of the frame; the edges are judged
        // against the window's own monitor, so that a window hanging over the
        // monitor's left or top edge (a snapped window at -8) keeps its earlier values.
        const QRect frame = aForm->geometry().marginsAdded(FrameMargins(aForm));
        const QRect area = aScreens.MonitorGeometry(monitor);
        if (frame.left() >= area.left())
            aRegIni.WriteInteger(kSection, name + QStringLiteral("_Left"), frame.left());
        if (frame.top() >= area.top() && frame.top() < area.top() + area.height())
            aRegIni.WriteInteger(kSection, name + QStringLiteral("_Top"), frame.top());
        if (aWithSize) {
            aRegIni.WriteInteger(kSection, name + QStringLiteral("_Width"), frame.width());
            aRegIni.WriteInteger(kSection, name + QStringLiteral("_Height"), frame.height());
        }
    }
    aRegIni.WriteBool(kSection, name + QStringLiteral("_FirstTime"), true);
}

bool RestoreFormPlacement(SettingsStore &aRegIni, QWidget *aForm, bool aWithSize, const QString &aPrefix,
                          const IScreenInfo &aScreens)
{
    const QString name = ValuePrefix(aPrefix, aForm);
    const QRect primary = aScreens.PrimaryGeometry();
    // Everything is judged by the frame: the client area as designed plus the
    // window manager's margins, which the plan gets when they are known.
    const QSize client = aForm->size();
    const auto centred = [primary](int aFrameWidth, int aFrameHeight) {
        return QPoint(primary.left() + (primary.width() - aFrameWidth) / 2,
                      primary.top() + (primary.height() - aFrameHeight) / 2);
    };

    if (!aRegIni.ReadBool(kSection, name + QStringLiteral("_FirstTime"), false)) {
        PlaceFrame(aForm, [client, centred](const QMargins &aMargins) {
            const QSize frame = client.grownBy(aMargins);
            return QRect(centred(frame.width(), frame.height()), frame);
        });
        return false;
    }

    int monitor = aRegIni.ReadInteger(kSection, name + QStringLiteral("_Monitor"), 0);
    if (monitor < 0 || monitor > aScreens.MonitorCount() - 1)
        monitor = 0;
    const QRect area = aScreens.MonitorGeometry(monitor);
    // Values that are missing or no number read as "not stored" here and get their
    // defaults in the plan, where the frame's size is known.
    constexpr int kNone = INT_MIN;
    const int storedWidth = aRegIni.ReadInteger(kSection, name + QStringLiteral("_Width"), 800);
    const int storedHeight = aRegIni.ReadInteger(kSection, name + QStringLiteral("_Height"), 600);
    const int storedLeft = aRegIni.ReadInteger(kSection, name + QStringLiteral("_Left"), kNone);
    const int storedTop = aRegIni.ReadInteger(kSection, name + QStringLiteral("_Top"), kNone);

    PlaceFrame(aForm, [=](const QMargins &aMargins) {
        QSize frame = client.grownBy(aMargins);
        if (aWithSize) {
            // A width or height that does not fit the monitor becomes 60 % of it; a
            // value that is no size at all reads as the default.
            int width = storedWidth > 0 ? storedWidth : 800;
            if (area.width() < width)
                width = static_cast<int>(area.width() * 0.6);
            int height = storedHeight > 0 ? storedHeight : 600;
            if (area.height() < height)
                height = static_cast<int>(area.height() * 0.6);
            frame = QSize(width, height);
        }
        // Stored positions are absolute; one outside the chosen monitor comes back
        // 100 pixels from that monitor's top-left corner.
        const QPoint middle = centred(frame.width(), frame.height());
        int left = storedLeft == kNone ? middle.x() : storedLeft;
        if (left - area.left() < 0 || left - area.left() >= area.width())
            left = area.left() + kFallbackOffset;
        int top = storedTop == kNone ? middle.y() : storedTop;
        if (top - area.top() < 0 || top - area.top() >= area.height())
            top = area.top() + kFallbackOffset;
        return QRect(QPoint(left, top), frame);
    });

    // A minimised state is never applied; an unknown one reads as normal.
    int state = aRegIni.ReadInteger(kSection, name + QStringLiteral("_WindowState"), kStateNormal);
    if (state < kStateNormal || state > kStateMaximised)
        state = kStateNormal;
    if (state == kStateMaximised)
        aForm->setWindowState((aForm->windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                              Qt::WindowMaximized);
    else if (state == kStateNormal)
        aForm->setWindowState(aForm->windowState() &
                              ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    return true;
}

} // namespace Tamo
