/*
 * Gathers every line ForEachLine yields from a text into a Lines vector.
 */
#include "engine/TextLines.h"

namespace QuodraEngine {

Lines SplitLines(std::u16string_view aText)
{
    Lines lines;
    ForEachLine(aText, [&](std::u16string_view aLine, int) { lines.emplace_back(aLine); });
    return lines;
}

} // namespace QuodraEngine
