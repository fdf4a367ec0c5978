#include "TamoExecutable.h"

#include "TamoPlatform.h"

#include <filesystem>

namespace Tamo {

std::string ExecutablePath()
{
    return Platform::ExecutablePath();
}

std::string ExecutableFolder()
{
    const std::filesystem::path exe(ExecutablePath());
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != static_cast<char>(std::filesystem::path::preferred_separator))
        folder += static_cast<char>(std::filesystem::path::preferred_separator);
    return folder;
}

} // namespace Tamo
