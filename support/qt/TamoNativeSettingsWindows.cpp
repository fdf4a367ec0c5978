/*
 * Opens the user's settings as the registry key of the given path below HKEY_CURRENT_USER.
 */
#include "TamoNativeSettings.h"

namespace Tamo {

std::unique_ptr<QSettings> OpenNativeSettings(const QString &aKeyPath)
{
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + aKeyPath,
                                       QSettings::NativeFormat);
}

} // namespace Tamo
