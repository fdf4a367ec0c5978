/*
 * Builds the line list, the CR LF join and the trims on the header's ForEachLine and
 * Tamo::IsTrimmable. Trimmed strips the left side, then hands the rest to TrimmedRight.
 */
#include "TextLines.h"

namespace QuodraEngine {

Lines SplitLines(std::u16string_view aText)
{
    Lines lines;
    ForEachLine(aText, [&](std::u16string_view aLine, int) { lines.emplace_back(aLine); });
    return lines;
}

std::u16string JoinLines(const Lines &aLines)
{
    // Each line counts its own length plus two for CR LF, so the reserve covers the result; e.g.
    // "ab" and "" need 4 + 2 = 6.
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

std::u16string_view Trimmed(std::u16string_view aText)
{
    std::size_t from = 0;
    while (from < aText.size() && Tamo::IsTrimmable(aText[from]))
        ++from;
    return TrimmedRight(aText.substr(from));
}

std::u16string_view TrimmedRight(std::u16string_view aText)
{
    std::size_t to = aText.size();
    while (to > 0 && Tamo::IsTrimmable(aText[to - 1]))
        --to;
    return aText.substr(0, to);
}

} // namespace QuodraEngine
