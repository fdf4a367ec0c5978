#pragma once

// Finds the comments of a SQL text the way SQL itself does, in one pass from the
// start: a literal '...' and a quoted identifier "..." (each with its quote doubled
// inside) may span lines and an unterminated one runs to the end; a block comment
// runs from /* to the next */ (a /* with no */ after it is text); a line comment
// runs from -- to the end of its line. Markers inside any of these are text.

#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

/// One line of SQL once its block comments are lifted out: a block comment that
/// spans lines joins them into one.
struct SqlLine
{
    struct Piece
    {
        bool Comment = false; // a block comment standing here
        std::u16string Text;  // the SQL text, or the comment's body (CR LF inside kept)
    };
    /// The line before its line comment: text and block comments in order.
    std::vector<Piece> Code;
    /// The line comment from its "--" to the end of the line; empty when there is none.
    std::u16string LineComment;

    /// True when the code part, trimmed, is not empty (a block comment counts).
    bool HasCode() const;
};

/// A line as ForEachSqlLine gives it: every piece a view into the lexed text. Two text
/// pieces may follow each other where a dropped block comment stood between them.
struct SqlLineView
{
    struct Piece
    {
        bool Comment = false;
        std::u16string_view Text;
    };
    std::vector<Piece> Code;
    std::u16string_view LineComment;
    /// The whole line as it stands in the lexed text, without its line break; it holds
    /// the breaks of a block comment that joins lines.
    std::u16string_view Text;
    /// The line's break falls inside a literal or a quoted identifier.
    bool EndsInQuotes = false;

    bool HasCode() const;
};

/// The lines of aText (lines end at CR LF, lone CR or lone LF). With aDropBlockComments
/// the block comments vanish together with their markers instead of becoming pieces.
std::vector<SqlLine> LexSql(std::u16string_view aText, bool aDropBlockComments);

/// Lexes aText as LexSql does and calls aVisit(line) for every line, without holding
/// more than the current line; the line's views point into aText.
template <typename Visit>
void ForEachSqlLine(std::u16string_view aText, bool aDropBlockComments, Visit aVisit);

namespace Detail {
// The lexer behind ForEachSqlLine: calls aVisit through a plain function pointer so
// that it is compiled once.
void LexSqlLines(std::u16string_view aText, bool aDropBlockComments,
                 void (*aVisit)(void *, const SqlLineView &), void *aContext);
} // namespace Detail

template <typename Visit>
void ForEachSqlLine(std::u16string_view aText, bool aDropBlockComments, Visit aVisit)
{
    Detail::LexSqlLines(
        aText, aDropBlockComments,
        [](void *aContext, const SqlLineView &aLine) { (*static_cast<Visit *>(aContext))(aLine); }, &aVisit);
}

} // namespace QuodraEngine
