/*
 * Chooses the Qt platform before Qt starts. ChoosePlatform reads the environment only through the
 * function it is given, and ApplyPlatformChoice passes it qgetenv and sets QT_QPA_PLATFORM only
 * when the choice is not empty.
 */
#include "PlatformChoice.h"

#include <QtGlobal>

#include <cstring>

QByteArray ChoosePlatform(const std::function<QByteArray(const char *aName)> &aEnvironment, int aArgc,
                          const char *const *aArgv)
{
    if (!aEnvironment("QT_QPA_PLATFORM").isEmpty())
        return {};
    for (int i = 1; i < aArgc; ++i) {
        const char *arg = aArgv[i];
        // 10 and 11 are the lengths of the prefixes that end in '=', so "-platform=xcb" counts as
        // a choice too.
        if (std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0 ||
            std::strncmp(arg, "-platform=", 10) == 0 || std::strncmp(arg, "--platform=", 11) == 0)
            return {};
    }
    const bool wayland =
        !aEnvironment("WAYLAND_DISPLAY").isEmpty() || aEnvironment("XDG_SESSION_TYPE") == "wayland";
    if (wayland && !aEnvironment("DISPLAY").isEmpty())
        return "xcb";
    return {};
}

void ApplyPlatformChoice(int aArgc, const char *const *aArgv)
{
    const QByteArray platform =
        ChoosePlatform([](const char *aName) { return qgetenv(aName); }, aArgc, aArgv);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
