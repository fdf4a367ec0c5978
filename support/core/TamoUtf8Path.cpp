/*
 * Moves file names between UTF-8 strings and paths through char8_t strings, so no ANSI code page
 * is involved.
 */
#include "TamoUtf8Path.h"

namespace Tamo {

std::filesystem::path Utf8Path(const std::string &aName)
{
    return std::filesystem::path(std::u8string(aName.begin(), aName.end()));
}

std::string PathUtf8(const std::filesystem::path &aPath)
{
    const std::u8string name = aPath.u8string();
    return std::string(name.begin(), name.end());
}

} // namespace Tamo
