/*
 * Cuts a path down to its last component and drops everything from that component's last dot on.
 */
#include "TamoFileName.h"

#include "TamoPlatform.h"

namespace Tamo {

std::u16string FileNameWithoutExt(const std::u16string &aPath)
{
    std::size_t begin = aPath.size();
    while (begin > 0 && !Platform::IsPathSeparator(aPath[begin - 1]))
        --begin;
    const std::u16string name = aPath.substr(begin);
    const std::size_t dot = name.rfind(u'.');
    // Example: "dir/a.tar.gz" gives "a.tar", and a name without a dot comes back whole.
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

} // namespace Tamo
