/*
 * Splits a text at every occurrence of a delimiter into a string list and trims each part. A blank
 * text leaves the list empty, and empty pieces are kept.
 */
#include "TamoSplitText.h"

#include "TStringList.h"
#include "TamoTrim.h"

namespace Tamo {

void SplitText(const std::u16string &aText, const std::u16string &aDelimiter, TStringList &aList)
{
    aList.Clear();
    if (Trim(aText).empty())
        return;
    if (aDelimiter.empty()) {
        aList.Add(Trim(aText));
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = aText.find(aDelimiter, start);
        if (found == std::u16string::npos) {
            aList.Add(Trim(std::u16string_view(aText).substr(start)));
            return;
        }
        aList.Add(Trim(std::u16string_view(aText).substr(start, found - start)));
        // Example: " a ,, b" split at "," gives "a", "" and "b"; a trailing delimiter adds a final
        // empty part.
        start = found + aDelimiter.size();
    }
}

} // namespace Tamo
