#include "styles/StyleLines.h"

#include "classic/SqlLexer.h"
#include "engine/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace QuodraEngine {

namespace {

bool IsBlank(char16_t aChar)
{
    return aChar <= u' ';
}

std::u16string_view TrimmedUnlessQuoted(std::u16string_view aLine, bool aEndsInQuotes)
{
    return aEndsInQuotes ? aLine : TrimmedRight(aLine);
}

// The LFs in aText, counted four code units at a time; and whether it holds a CR.
std::size_t CountLineFeeds(std::u16string_view aText, bool &aAnyCr)
{
    constexpr std::uint64_t kOnes = 0x0001000100010001ULL;
    constexpr std::uint64_t kLow = 0x7FFF7FFF7FFF7FFFULL;
    constexpr std::uint64_t kHigh = 0x8000800080008000ULL;
    // The high bit of every 16-bit lane of aWord that is zero, and no other bit.
    const auto zeroLanes = [](std::uint64_t aWord) {
        return ~(((aWord & kLow) + kLow) | aWord) & kHigh;
    };
    std::size_t count = 0;
    std::uint64_t crs = 0;
    std::size_t i = 0;
    for (; i + 4 <= aText.size(); i += 4) {
        std::uint64_t word;
        std::memcpy(&word, aText.data() + i, sizeof word);
        // The lanes' flags summed into the top lane: no popcount instruction needed.
        count += static_cast<std::size_t>(((zeroLanes(word ^ (kOnes * u'\n')) >> 15) * kOnes) >> 48);
        crs |= zeroLanes(word ^ (kOnes * u'\r'));
    }
    aAnyCr = crs != 0;
    for (; i < aText.size(); ++i) {
        count += aText[i] == u'\n';
        aAnyCr = aAnyCr || aText[i] == u'\r';
    }
    return count;
}

// Every styled line of aSql in order, trailing blank lines included.
template <typename Visit> void ForEachLine(std::u16string_view aSql, bool aRemoveComments, Visit aVisit)
{
    std::u16string kept; // a line with its comments cut out
    ForEachSqlLine(aSql, false, [&](const SqlLineView &aLine) {
        if (!aRemoveComments) {
            // The lexer joins the lines a block comment spans; here they stay lines,
            // each ending inside the comment, so each is trimmed.
            const std::u16string_view text = aLine.Text;
            const bool joined = std::any_of(aLine.Code.begin(), aLine.Code.end(), [](const auto &aPiece) {
                return aPiece.Comment && aPiece.Text.find_first_of(u"\r\n") != std::u16string_view::npos;
            });
            if (!joined) {
                aVisit(TrimmedUnlessQuoted(text, aLine.EndsInQuotes));
                return;
            }
            std::size_t start = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] != u'\r' && text[i] != u'\n')
                    continue;
                aVisit(TrimmedRight(text.substr(start, i - start)));
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
            aVisit(TrimmedUnlessQuoted(text.substr(start), aLine.EndsInQuotes));
            return;
        }
        kept.clear();
        bool lostComment = !aLine.LineComment.empty();
        const char16_t *const textEnd = aSql.data() + aSql.size();
        for (const auto &piece : aLine.Code) {
            if (!piece.Comment) {
                kept.append(piece.Text);
                continue;
            }
            lostComment = true;
            // The character after the closing "*/", on the same line.
            const char16_t *after = piece.Text.data() + piece.Text.size() + 2;
            const bool textBefore = !kept.empty() && !IsBlank(kept.back());
            const bool textAfter = after < textEnd && !IsBlank(*after);
            if (textBefore && textAfter)
                kept += u' ';
        }
        const std::u16string_view text = TrimmedUnlessQuoted(kept, aLine.EndsInQuotes);
        if (!(lostComment && text.empty()))
            aVisit(text);
    });
}

} // namespace

std::size_t LongestRun(std::u16string_view aText, char16_t aQuote)
{
    std::size_t longest = 0;
    for (std::size_t at = aText.find(aQuote); at != std::u16string_view::npos; at = aText.find(aQuote, at)) {
        const std::size_t end = std::min(aText.find_first_not_of(aQuote, at), aText.size());
        longest = std::max(longest, end - at);
        at = end;
    }
    return longest;
}

StyledLinesShape MeasureStyledLines(std::u16string_view aSql, bool aRemoveComments, bool aCountDoubleQuotes)
{
    StyledLinesShape shape;
    if (!aRemoveComments) {
        // Every line of the text is a styled line, cut only of trailing blanks: they run
        // up to the line of the last character that is not blank.
        std::size_t last = aSql.size();
        while (last > 0 && IsBlank(aSql[last - 1]))
            --last;
        if (last == 0)
            return shape;
        // Breaks: every LF, and every CR not followed by an LF.
        const std::u16string_view text = aSql.substr(0, last);
        bool anyCr = false;
        std::size_t breaks = CountLineFeeds(text, anyCr);
        if (anyCr) {
            for (std::size_t i = 0; i < last; ++i)
                breaks += text[i] == u'\r' && !(i + 1 < aSql.size() && aSql[i + 1] == u'\n');
        }
        shape.Count = breaks + 1;
        if (aCountDoubleQuotes)
            shape.LongestDoubleQuoteRun = LongestRun(aSql, u'"');
        return shape;
    }
    std::size_t index = 0;
    ForEachLine(aSql, aRemoveComments, [&](std::u16string_view aLine) {
        ++index;
        if (!TrimmedRight(aLine).empty())
            shape.Count = index;
        if (aCountDoubleQuotes)
            shape.LongestDoubleQuoteRun = std::max(shape.LongestDoubleQuoteRun, LongestRun(aLine, u'"'));
    });
    return shape;
}

namespace Detail {

void VisitStyledLines(std::u16string_view aSql, bool aRemoveComments, std::size_t aCount,
                      void (*aVisit)(void *, std::u16string_view, std::size_t), void *aContext)
{
    std::size_t index = 0;
    ForEachLine(aSql, aRemoveComments, [&](std::u16string_view aLine) {
        if (index < aCount)
            aVisit(aContext, aLine, index);
        ++index;
    });
}

} // namespace Detail

} // namespace QuodraEngine
