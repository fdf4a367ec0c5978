#pragma once

// The SQL lines as the styles that keep line breaks write them, read with the SQL
// lexer: comments stay in the text as they are, or with aRemoveComments are cut out
// (a block comment leaves one space where it stood between two non-blank characters,
// and joins the lines it spans; a line that held only comments goes). Trailing blanks
// of a line are cut unless the line ends inside quotes, and blank lines at the end go.

#include <cstddef>
#include <string_view>

namespace QuodraEngine {

/// What the styles must know before their first line.
struct StyledLinesShape
{
    /// Lines up to the last one that is not blank.
    std::size_t Count = 0;
    /// The longest run of double quotes in any line, when asked for.
    std::size_t LongestDoubleQuoteRun = 0;
};

/// Reads the lines of aSql once to measure them; the quote runs only with
/// aCountDoubleQuotes.
StyledLinesShape MeasureStyledLines(std::u16string_view aSql, bool aRemoveComments, bool aCountDoubleQuotes);

/// The longest run of aQuote in aText.
std::size_t LongestRun(std::u16string_view aText, char16_t aQuote);

/// Calls aVisit(line, index) for the first aCount lines of aSql; each line is valid
/// only during its call.
template <typename Visit>
void ForEachStyledLine(std::u16string_view aSql, bool aRemoveComments, std::size_t aCount, Visit aVisit);

namespace Detail {
void VisitStyledLines(std::u16string_view aSql, bool aRemoveComments, std::size_t aCount,
                      void (*aVisit)(void *, std::u16string_view, std::size_t), void *aContext);
} // namespace Detail

template <typename Visit>
void ForEachStyledLine(std::u16string_view aSql, bool aRemoveComments, std::size_t aCount, Visit aVisit)
{
    Detail::VisitStyledLines(
        aSql, aRemoveComments, aCount,
        [](void *aContext, std::u16string_view aLine, std::size_t aIndex) {
            (*static_cast<Visit *>(aContext))(aLine, aIndex);
        },
        &aVisit);
}

} // namespace QuodraEngine
