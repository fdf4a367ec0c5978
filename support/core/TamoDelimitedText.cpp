#include "TamoDelimitedText.h"

#include "TamoAsciiCase.h"

namespace Tamo {

namespace {

// The stretch between the markers as 0-based offsets: the start marker begins at
// Start, the stretch itself is [Start + start marker length, End).
struct Stretch
{
    bool Found = false;
    std::size_t Start = 0;
    std::size_t End = 0;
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
    result.Found = true;
    result.Start = s;
    result.End = e;
    return result;
}

} // namespace

std::u16string TextBetween(const std::u16string &aText, const std::u16string &aStart,
                           const std::u16string &aEnd, int aStartPos, bool aEndAfterStart)
{
    const Stretch stretch = LocateStretch(aText, aStart, aEnd, aStartPos, aEndAfterStart);
    if (!stretch.Found)
        return {};
    const std::size_t from = stretch.Start + aStart.size();
    return aText.substr(from, stretch.End - from);
}

bool ReplaceBetween(std::u16string &aText, const std::u16string &aNewText, const std::u16string &aStart,
                    const std::u16string &aEnd, bool aReplaceMarkers, int aStartPos, bool aEndAfterStart)
{
    const Stretch stretch = LocateStretch(aText, aStart, aEnd, aStartPos, aEndAfterStart);
    if (!stretch.Found)
        return false;
    if (aReplaceMarkers)
        aText.replace(stretch.Start, stretch.End + aEnd.size() - stretch.Start, aNewText);
    else
        aText.replace(stretch.Start + aStart.size(), stretch.End - stretch.Start - aStart.size(), aNewText);
    return true;
}

} // namespace Tamo
