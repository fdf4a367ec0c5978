#include "TamoDataFiles.h"

#include <filesystem>
#include <system_error>

namespace Tamo {

const char *const InstalledDataFolder = "../share/quodra/";

std::string FindDataFile(const std::string &aFolder, const std::string &aName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string beside = aFolder + aName;
    if (fs::exists(beside, ec))
        return beside;
    // Normalised, so that messages and tests show /usr/share/quodra/ and not /usr/bin/../.
    const std::string installed =
        (fs::path(aFolder) / InstalledDataFolder / aName).lexically_normal().string();
    if (fs::exists(installed, ec))
        return installed;
    return beside;
}

} // namespace Tamo
