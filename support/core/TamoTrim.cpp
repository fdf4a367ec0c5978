/*
 * Trims characters up to U+0020 from both ends and returns views into the caller's text; only Trim
 * makes a copy.
 */
#include "TamoTrim.h"

namespace Tamo {

std::u16string_view Trimmed(std::u16string_view aText)
{
    std::size_t from = 0;
    while (from < aText.size() && IsTrimmable(aText[from]))
        ++from;
    // Leading characters are removed first, so a text made only of blanks reaches TrimmedRight
    // already empty.
    return TrimmedRight(aText.substr(from));
}

std::u16string_view TrimmedRight(std::u16string_view aText)
{
    std::size_t to = aText.size();
    while (to > 0 && IsTrimmable(aText[to - 1]))
        --to;
    return aText.substr(0, to);
}

std::u16string Trim(std::u16string_view aText)
{
    return std::u16string(Trimmed(aText));
}

} // namespace Tamo
