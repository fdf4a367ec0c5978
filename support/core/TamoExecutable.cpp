/*
 * Gets the running executable's path from the platform layer and derives its folder, ending in a
 * separator.
 */
#include "TamoExecutable.h"

#include "TamoPlatform.h"
#include "TamoUtf8Path.h"

#include <filesystem>

namespace Tamo {

std::string ExecutablePath()
{
    return Platform::ExecutablePath();
}

std::string ExecutableFolder()
{
    std::string folder = PathUtf8(Utf8Path(ExecutablePath()).parent_path());
    // The separator is added only when it is missing, so a root folder such as "/" does not get a
    // second one.
    if (folder.empty() || folder.back() != static_cast<char>(std::filesystem::path::preferred_separator))
        folder += static_cast<char>(std::filesystem::path::preferred_separator);
    return folder;
}

} // namespace Tamo
