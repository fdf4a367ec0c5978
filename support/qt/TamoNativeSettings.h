#pragma once

// The platform's own settings store for a key path such as
// "Software\VORBIX software\VORBIX Quodra 2020". Each platform has its own file
// (TamoNativeSettingsPosix.cpp, TamoNativeSettingsWindows.cpp); CMake builds one.

#include <QSettings>
#include <QString>

#include <memory>

namespace Tamo {

/// Windows: the registry key below HKEY_CURRENT_USER. Elsewhere: the native file
/// <config folder>/<organisation>/<application>.conf named by the last two components.
std::unique_ptr<QSettings> OpenNativeSettings(const QString &aKeyPath);

} // namespace Tamo
