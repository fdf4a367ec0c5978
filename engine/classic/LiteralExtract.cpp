#include "classic/LiteralExtract.h"

#include <algorithm>

namespace QuodraEngine {

// What the literal pattern (an optional plus, an optional space, the quote, any
// characters, the quote, an optional space, an optional plus) does to a line, done
// in place without the pattern engine: the text from the first to the last quote
// mark is replaced by what lies between them, together with the plus and space
// standing right before or after them. Only for a line whose every character the
// pattern's "." matches (no line-end character, no surrogate); false for any other
// line, which then goes to the pattern.
bool ExtractLiteral(std::u16string &aLine, char16_t aQuote)
{
    const std::size_t n = aLine.size();
    std::size_t first = std::u16string::npos;
    std::size_t last = std::u16string::npos;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = aLine[i];
        if (c == aQuote) {
            if (first == std::u16string::npos)
                first = i;
            last = i;
        } else if (c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029' ||
                   (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
    }
    if (first == std::u16string::npos || first == last)
        return true; // no match: the line stays as it is
    std::size_t start = first;
    if (start >= 2 && aLine[start - 2] == u'+' && aLine[start - 1] == u' ')
        start -= 2;
    else if (start >= 1 && (aLine[start - 1] == u'+' || aLine[start - 1] == u' '))
        start -= 1;
    std::size_t end = last + 1;
    if (end < n && aLine[end] == u' ')
        ++end;
    if (end < n && aLine[end] == u'+')
        ++end;
    // Group first+1..last moves to start, the tail after end follows it.
    const std::size_t group = last - first - 1;
    std::copy(aLine.begin() + first + 1, aLine.begin() + last, aLine.begin() + start);
    std::copy(aLine.begin() + end, aLine.end(), aLine.begin() + start + group);
    aLine.resize(start + group + (n - end));
    return true;
}

} // namespace QuodraEngine
