#pragma once

// Splits Delphi or C# source text into the tokens the code reader needs: string
// literals already unescaped (with their interpolation holes), identifiers, symbols,
// comments and line breaks. One pass, linear in the length of the text.

#include "engine/CodeLanguage.h"
#include "reader/LiteralText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

enum class CodeTokenKind
{
    String,     // a literal, a run of Delphi literals and character codes, or a line-break constant
    Identifier, // a name or keyword
    Symbol,     // an operator or punctuation: "+", ":=", "(", ...
    Other,      // a number or a C# character literal
    Comment,    // text holds the body without its markers
    Newline     // a line break of the code outside literals and comments
};

/// The most pieces (texts and interpolation holes) a literal keeps; no code a person
/// writes comes near it. A literal of more keeps none and is marked overfull, so that
/// a literal of millions of holes costs no more memory than its characters.
inline constexpr std::size_t kLiteralPieceLimit = 100000;

/// A piece of a string literal: literal text, or an interpolation hole whose text is
/// the expression (without its format part).
struct StringSegment
{
    bool Hole = false;
    LiteralText Text;
};

struct CodeToken
{
    CodeTokenKind Kind = CodeTokenKind::Other;
    std::size_t Pos = 0;                 // offset of the token in the source text
    std::u16string_view Text;            // identifier, symbol, comment body, number: a view into the source
    std::vector<StringSegment> Segments; // String: the unescaped content
    bool Special = false;                // String: a form plain SQL never has (verbatim, raw, interpolated,
                                         // character codes, multi-line, line-break constant)
    bool Malformed = false;     // String: unterminated; Other: a C# character literal of many characters
    bool MultiLine = false;     // String: a Delphi ''' or C# raw string spanning lines
    bool LineComment = false;   // Comment: the "//" form, running to the end of the line
    std::u16string_view Indent; // Comment: the blanks before it when it opens its line
    bool Directive = false;     // Comment: a compiler directive such as {$R *.dfm}
    bool OpenAtEnd = false;     // Comment: a block comment still open where the text ends, without a line
                                // break after its last line
    bool BlankLine = false;     // Newline: the line it ends holds nothing but blanks
    bool Overfull = false;      // String: more pieces than kLiteralPieceLimit; it keeps none

    /// Adds a segment, its text moved in place; none past kLiteralPieceLimit.
    void AddSegment(bool aHole, LiteralText &&aText)
    {
        if (Overfull)
            return;
        if (Segments.size() == kLiteralPieceLimit) {
            Overfull = true;
            std::vector<StringSegment>().swap(Segments);
            return;
        }
        StringSegment &segment = Segments.emplace_back();
        segment.Hole = aHole;
        segment.Text = std::move(aText);
    }

    /// A fresh token of aKind at aPos that keeps the room of the segments it held.
    void Reset(CodeTokenKind aKind, std::size_t aPos)
    {
        Segments.clear();
        Kind = aKind;
        Pos = aPos;
        Text = {};
        Special = false;
        Malformed = false;
        MultiLine = false;
        LineComment = false;
        Indent = {};
        Directive = false;
        OpenAtEnd = false;
        BlankLine = false;
        Overfull = false;
    }
};

/// The tokens of aText read as aLanguage. Never fails: text that is not valid code
/// still gives tokens, with malformed literals marked. The tokens' texts are views
/// into aText, which must outlive them.
std::vector<CodeToken> LexCode(std::u16string_view aText, CodeLanguage aLanguage);

} // namespace QuodraEngine
