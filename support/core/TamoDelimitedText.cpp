#include "TamoDelimitedText.h"

#include "TamoAsciiCase.h"

namespace Tamo {

namespace {

// The stretch between the markers as 0-based offsets: the start marker begins at
// start, the stretch itself is [start + start marker length, end).
struct Stretch
{
    bool found = false;
    std::size_t start = 0;
    std::size_t end = 0;
};

Stretch LocateStretch(const std::u16string &aText, const std::u16string &aStart, const std::u16string &aEnd,
                      int aStartPos, bool aEndAfterStart)
{
    Stretch result;
    if (aStart.empty() || aEnd.empty())
        return result;
    // Lowering moves no position, so offsets found in the lowered copy cut the original.
    const std::u16string text = LowerAscii(aText);
    const std::u16string startMarker = LowerAscii(aStart);
    const std::u16string endMarker = LowerAscii(aEnd);

    const std::size_t from = aStartPos > 0 ? static_cast<std::size_t>(aStartPos) - 1 : 0;
    if (from >= text.size())
        return result;
    const std::size_t s = text.find(startMarker, from);
    if (s == std::u16string::npos)
        return result;
    const std::size_t e =
        aEndAfterStart ? text.find(endMarker, s + startMarker.size()) : text.find(endMarker);
    if (e == std::u16string::npos || e <= s + startMarker.size())
        return result; // covers E before S, overlapping markers and the empty stretch
    result.found = true;
    result.start = s;
    result.end = e;
    return result;
}

} // namespace

std::u16string TextBetween(const std::u16string &aText, const std::u16string &aStart,
                           const std::u16string &aEnd, int aStartPos, bool aEndAfterStart)
{
    const Stretch stretch = LocateStretch(aText, aStart, aEnd, aStartPos, aEndAfterStart);
    if (!stretch.found)
        return {};
    const std::size_t from = stretch.start + aStart.size();
    return aText.substr(from, stretch.end - from);
}

bool ReplaceBetween(std::u16string &aText, const std::u16string &aNewText, const std::u16string &aStart,
                    const std::u16string &aEnd, bool aReplaceMarkers, int aStartPos, bool aEndAfterStart)
{
    const Stretch stretch = LocateStretch(aText, aStart, aEnd, aStartPos, aEndAfterStart);
    if (!stretch.found)
        return false;
    if (aReplaceMarkers)
        aText.replace(stretch.start, stretch.end + aEnd.size() - stretch.start, aNewText);
    else
        aText.replace(stretch.start + aStart.size(), stretch.end - stretch.start - aStart.size(), aNewText);
    return true;
}

} // namespace Tamo
