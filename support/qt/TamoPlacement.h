#pragma once

// Persists a top-level window's monitor, state and bounds below the section
// "Settings" of a settings store.

#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace Tamo {

class SettingsStore;

/// The screens as the placement sees them (full monitor rectangles, virtual-screen coordinates).
class IScreenInfo
{
public:
    virtual ~IScreenInfo() = default;
    virtual QRect PrimaryGeometry() const = 0;
    virtual int MonitorCount() const = 0;
    virtual QRect MonitorGeometry(int aIndex) const = 0;
    /// Index of the monitor nearest to the window.
    virtual int MonitorOf(const QWidget *aWindow) const = 0;
};
/// The real screens through QGuiApplication.
const IScreenInfo &QtScreenInfo();

/// Where a window's frame goes, given the margins the window manager draws around
/// its client area (all zero where it draws none).
using FramePlan = std::function<QRect(const QMargins &aFrameMargins)>;
/// Gives the top-level window the frame rectangle of the plan. The margins are not
/// known before the window manager has framed a newly shown window, so the plan is
/// applied at once with the margins known now and once more, with the real ones, as
/// soon as the framed window is exposed in the normal state.
void PlaceFrame(QWidget *aWindow, FramePlan aPlan);
/// The frame margins the window has now.
QMargins FrameMargins(const QWidget *aWindow);

/// Writes the window's placement (its frame); value names are prefix + objectName() + suffix.
void SaveFormPlacement(SettingsStore &aRegIni, QWidget *aForm, bool aWithSize, const QString &aPrefix,
                       const IScreenInfo &aScreens = QtScreenInfo());
/// Applies a stored placement to the window's frame and returns true, or centres the
/// frame on the primary screen and returns false.
bool RestoreFormPlacement(SettingsStore &aRegIni, QWidget *aForm, bool aWithSize, const QString &aPrefix,
                          const IScreenInfo &aScreens = QtScreenInfo());

} // namespace Tamo
