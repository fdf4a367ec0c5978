#include "TamoNativeSettings.h"

#include <QStringList>

namespace Tamo {

std::unique_ptr<QSettings> OpenNativeSettings(const QString &aKeyPath)
{
    // "Software\<organisation>\<application>": the last two components name the
    // file <config folder>/<organisation>/<application>.conf.
    QStringList parts = aKeyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString application = parts.isEmpty() ? QStringLiteral("Quodra") : parts.takeLast();
    const QString organisation = parts.isEmpty() ? QString() : parts.takeLast();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                       application);
}

} // namespace Tamo
