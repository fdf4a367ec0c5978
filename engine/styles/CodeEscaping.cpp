/*
 * Writes text for generated string literals: the C# escaper copies runs that need no escape whole
 * and splices each escape in, and a recursive writer gives the decimal digits of Delphi #n codes.
 */
#include "styles/CodeEscaping.h"

namespace QuodraEngine {

void AppendCSharpEscaped(std::u16string &aOut, std::u16string_view aText)
{
    // Runs that need no escape are copied whole.
    std::size_t from = 0;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i];
        // Only the backslash, the quote and U+0085 or above reach the switch; the default case
        // leaves any other high character in the current run.
        if (c != u'\\' && c != u'"' && c < u'\u0085')
            continue;
        const char16_t *escape = nullptr;
        switch (c) {
        case u'\\':
            escape = u"\\\\";
            break;
        case u'"':
            escape = u"\\\"";
            break;
        case u'\u0085':
            escape = u"\\u0085";
            break;
        case u'\u2028':
            escape = u"\\u2028";
            break;
        case u'\u2029':
            escape = u"\\u2029";
            break;
        default:
            continue;
        }
        aOut.append(aText.substr(from, i - from));
        aOut += escape;
        from = i + 1;
    }
    aOut.append(aText.substr(from));
}

void AppendDecimal(std::u16string &aOut, unsigned aValue)
{
    // Higher digits come first through recursion: 123 appends 1, then 2, then 3.
    if (aValue >= 10)
        AppendDecimal(aOut, aValue / 10);
    aOut += static_cast<char16_t>(u'0' + aValue % 10);
}

} // namespace QuodraEngine
