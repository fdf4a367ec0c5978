/*
 * Joins lines with CR LF after each one, reserving the exact final size first so the appends never
 * reallocate.
 */
#include "TamoLines.h"

namespace Tamo {

std::u16string JoinLines(const std::vector<std::u16string> &aLines)
{
    std::size_t size = 0;
    for (const auto &line : aLines)
        size += line.size() + 2;
    std::u16string text;
    text.reserve(size);
    for (const auto &line : aLines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

} // namespace Tamo
