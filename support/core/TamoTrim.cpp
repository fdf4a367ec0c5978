#include "TamoTrim.h"

namespace Tamo {

std::u16string Trim(std::u16string_view aText)
{
    std::size_t first = 0;
    std::size_t last = aText.size();
    while (first < last && IsTrimmable(aText[first]))
        ++first;
    while (last > first && IsTrimmable(aText[last - 1]))
        --last;
    return std::u16string(aText.substr(first, last - first));
}

} // namespace Tamo
