#include "TamoNativeSettings.h"

#include "TamoSettingsRepair.h"

#include <QStringList>

namespace Tamo {

std::unique_ptr<QSettings> OpenNativeSettings(const QString &aKeyPath)
{
    // "Software\<organisation>\<application>": the last two components name the
    // file <config folder>/<organisation>/<application>.conf.
    QStringList parts = aKeyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString application = parts.isEmpty() ? QStringLiteral("Quodra") : parts.takeLast();
    const QString organisation = parts.isEmpty() ? QString() : parts.takeLast();
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
    // A file the toolkit could not read whole is mended first (its damaged copy kept
    // beside), so that the settings after a damaged line are read, and kept on writing.
    if (RepairSettingsFile(settings->fileName())) {
        settings.reset();
        settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                               application);
    }
    return settings;
}

} // namespace Tamo
