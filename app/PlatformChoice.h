#pragma once

// Which Qt platform the window runs on. On a Wayland session with XWayland the window
// runs through XWayland: there Qt can place it, keep it on top and see the clipboard
// in the background, none of which native Wayland allows a client.

#include <QByteArray>

#include <functional>

/// The platform to ask Qt for before the application object exists, or empty to leave
/// Qt's own choice: "xcb" when the session is Wayland (WAYLAND_DISPLAY, or
/// XDG_SESSION_TYPE "wayland") and XWayland is there (DISPLAY), unless the user chose a
/// platform (QT_QPA_PLATFORM, or -platform / --platform on the command line).
QByteArray ChoosePlatform(const std::function<QByteArray(const char *aName)> &aEnvironment, int aArgc,
                          const char *const *aArgv);

/// ChoosePlatform on the process's environment, applied by setting QT_QPA_PLATFORM.
void ApplyPlatformChoice(int aArgc, const char *const *aArgv);
