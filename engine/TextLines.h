#pragma once

// The engine's one line splitter and one trim. Lines split as a string list
// splits an assigned text: at CR LF, lone CR and lone LF, with no empty line
// after a final break. Trimming removes the characters up to U+0020.

#include "TamoTrim.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

using Lines = std::vector<std::u16string>;

/// Calls aVisit(line, index) for every line of aText, the line as a view into aText.
template <typename Visit> void ForEachLine(std::u16string_view aText, Visit aVisit)
{
    const std::size_t n = aText.size();
    std::size_t start = 0;
    int index = 0;
    for (std::size_t i = 0; i < n; ++i) {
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

/// The lines of aText.
Lines SplitLines(std::u16string_view aText);
/// The lines joined, each followed by CR LF.
std::u16string JoinLines(const Lines &aLines);

/// aText without its leading and trailing characters up to U+0020.
std::u16string_view Trimmed(std::u16string_view aText);
/// aText without its trailing characters up to U+0020.
std::u16string_view TrimmedRight(std::u16string_view aText);
/// True when nothing is left of aText after trimming.
inline bool IsBlank(std::u16string_view aText)
{
    return Trimmed(aText).empty();
}

} // namespace QuodraEngine
