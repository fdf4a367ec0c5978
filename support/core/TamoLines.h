#pragma once

// Splitting a text into lines and joining lines into a text, by the rules of a string
// list: a text splits at CR LF, lone CR and lone LF, and a final line break adds no
// empty line; joined lines are each followed by CR LF. TStringList and the engine
// both split and join with these.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tamo {

/// Calls aVisit(line, index) for every line of aText, the line as a view into aText.
template <typename Visit> void ForEachLine(std::u16string_view aText, Visit aVisit)
{
    const std::size_t n = aText.size();
    std::size_t start = 0;
    int index = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Both line-break characters are below 14, so one comparison skips the rest.
        const char16_t c = aText[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        aVisit(aText.substr(start, i - start), index++);
        if (c == u'\r' && i + 1 < n && aText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        aVisit(aText.substr(start), index);
}

/// The lines joined, each followed by CR LF; no lines give the empty text.
std::u16string JoinLines(const std::vector<std::u16string> &aLines);

} // namespace Tamo
