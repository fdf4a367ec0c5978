/*
 * Looks for a data file first beside the given folder, then in the installed data folder below it.
 * When neither exists it falls back to the first place, so callers can report that path.
 */
#include "TamoDataFiles.h"

#include "TamoUtf8Path.h"

#include <filesystem>
#include <system_error>

namespace Tamo {

const char *const kInstalledDataFolder = "../share/quodra/";

std::string FindDataFile(const std::string &aFolder, const std::string &aName)
{
    namespace fs = std::filesystem;
    // The error code keeps exists() from throwing, so a failed check counts as not found.
    std::error_code ec;
    const std::string beside = aFolder + aName;
    if (fs::exists(Utf8Path(beside), ec))
        return beside;
    // Normalised, so that messages and tests show /usr/share/quodra/ and not /usr/bin/../.
    const fs::path installed =
        (Utf8Path(aFolder) / kInstalledDataFolder / Utf8Path(aName)).lexically_normal();
    if (fs::exists(installed, ec))
        return PathUtf8(installed);
    return beside;
}

} // namespace Tamo
