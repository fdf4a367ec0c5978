#include "reader/InterpolationHoles.h"
#include "reader/CodeCharacters.h"

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;

} // namespace

// The offset just past the closing braces of an interpolation hole that starts at
// aFrom (after its opening braces), or npos when the hole does not close. aExprEnd
// gets where the expression ends: at its format or alignment part, or at the braces.
std::size_t FindHoleEnd(std::u16string_view aText, std::size_t aFrom, int aBraces, bool aMultiLine,
                        std::size_t &aExprEnd)
{
    int depth = 0;
    aExprEnd = kNpos;
    std::size_t k = aFrom;
    const std::size_t n = aText.size();
    while (k < n) {
        const char16_t c = aText[k];
        if (!aMultiLine && IsLineBreak(c))
            return kNpos;
        if (c == u'"' || c == u'\'') {
            // A literal inside the hole: skip it so that its braces do not count.
            ++k;
            while (k < n && aText[k] != c && !IsLineBreak(aText[k]))
                k += aText[k] == u'\\' ? 2 : 1;
            ++k;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (depth > 0)
                --depth;
        } else if (c == u'}') {
            if (depth > 0) {
                --depth;
            } else {
                int run = 0;
                while (k + run < n && aText[k + run] == u'}' && run < aBraces)
                    ++run;
                if (run == aBraces) {
                    if (aExprEnd == kNpos)
                        aExprEnd = k;
                    return k + aBraces;
                }
            }
        } else if (depth == 0 && (c == u':' || c == u',') && aExprEnd == kNpos) {
            aExprEnd = k;
        }
        ++k;
    }
    return kNpos;
}

// Splits the already unescaped content of a raw string into text and holes; aBraces
// is the number of braces that open a hole.
void SplitRawHoles(const std::u16string &aContent, int aBraces, bool &aMalformed, CodeToken &aToken)
{
    aToken.Segments.clear();
    std::u16string text;
    std::size_t k = 0;
    const std::size_t n = aContent.size();
    while (k < n) {
        if (aBraces > 0 && aContent[k] == u'{') {
            std::size_t run = 0;
            while (k + run < n && aContent[k + run] == u'{')
                ++run;
            if (run < static_cast<std::size_t>(aBraces)) {
                text.append(run, u'{');
                k += run;
                continue;
            }
            text.append(run - aBraces, u'{');
            const std::size_t from = k + run;
            std::size_t exprEnd = kNpos;
            const std::size_t end = FindHoleEnd(aContent, from, aBraces, true, exprEnd);
            if (end == kNpos) {
                aMalformed = true;
                text.append(aContent, k, kNpos);
                break;
            }
            if (!text.empty())
                aToken.AddSegment(false, LiteralText(std::move(text)));
            text.clear();
            if (!aToken.Overfull)
                aToken.AddSegment(true, LiteralText(aContent.substr(from, exprEnd - from)));
            k = end;
            continue;
        }
        text += aContent[k++];
    }
    if (!text.empty() || (aToken.Segments.empty() && !aToken.Overfull))
        aToken.AddSegment(false, LiteralText(std::move(text)));
}

} // namespace QuodraEngine::CodeReading
