// The update's configured values: its bounds, where the descriptor lives and the key
// its signatures are checked with; the environment may replace the last two.

#include "TamoAppUpdate.h"

#include "QuodraConfig.h"

TUpdateLimits TUpdateLimits::Configured()
{
    TUpdateLimits limits;
    limits.DescriptorBytes = QUODRA_UPDATE_MAX_DESCRIPTOR_BYTES;
    limits.ArchiveBytes = QUODRA_UPDATE_MAX_ARCHIVE_BYTES;
    limits.UnpackedBytes = QUODRA_UPDATE_MAX_UNPACKED_BYTES;
    limits.DescriptorTimeMs = QUODRA_UPDATE_DESCRIPTOR_SECONDS * 1000LL;
    limits.ArchiveTimeMs = QUODRA_UPDATE_ARCHIVE_SECONDS * 1000LL;
    limits.StallSeconds = QUODRA_UPDATE_STALL_SECONDS;
    return limits;
}

QString UpdateDescriptorUrl()
{
    const QString fromEnvironment = qEnvironmentVariable("QUODRA_UPDATE_URL");
    return fromEnvironment.isEmpty() ? QStringLiteral(QUODRA_UPDATE_URL) : fromEnvironment;
}

QByteArray UpdatePublicKey()
{
    const QByteArray fromEnvironment = qgetenv("QUODRA_UPDATE_PUBLIC_KEY").trimmed();
    return fromEnvironment.isEmpty() ? QByteArray(QUODRA_UPDATE_PUBLIC_KEY) : fromEnvironment;
}
