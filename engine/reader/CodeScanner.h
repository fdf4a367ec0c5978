#pragma once

// What the Delphi and the C# lexer share: the walk over the text that finds line
// breaks, blanks and line comments, and the tokens both languages have (comments,
// symbols, numbers, line-break constants, strings spanning lines). A language adds
// its own tokens.

#include "reader/CodeLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

class CodeScanner
{
public:
    CodeScanner(std::u16string_view aText, CodeLanguage aLanguage)
        : FText(aText), FSize(aText.size()), FLanguage(aLanguage)
    {}
    virtual ~CodeScanner() = default;

    /// All the tokens of the text.
    std::vector<CodeToken> Run();
    /// Reads on until a few tokens are made or the text ends; false when none was made,
    /// at the end. The tokens made are the first Made() of Tokens() until the next step.
    bool Step();
    std::vector<CodeToken> &Tokens() { return FTokens; }
    /// Reads on until aWant tokens are made or the text ends, into the front of
    /// aTokens, whose tokens' room is used again; how many were made, 0 at the end.
    std::size_t Fill(std::vector<CodeToken> &aTokens, std::size_t aWant);
    std::size_t Made() const { return FUsed; }
    /// The token that starts at aPos, read again for a reader that keeps only where its
    /// tokens stand; valid until the next call.
    const CodeToken *TokenAt(std::size_t aPos);

protected:
    std::u16string_view FText;
    std::size_t FSize;
    CodeLanguage FLanguage;
    std::size_t FAt = 0;
    bool FLineHasContent = false;
    // The tokens of the current step are the first FUsed ones; those after them are
    // kept for the next steps, so that their room is used again.
    std::vector<CodeToken> FTokens;
    std::size_t FUsed = 0;

    /// Reads the token at FAt, which is no blank, line break or line comment.
    virtual void Token(bool aFirstOnLine) = 0;
    // Reads what stands at FAt: a line break, a blank or a token.
    void Advance();

    char16_t At(std::size_t aPos) const { return aPos < FSize ? FText[aPos] : char16_t(0); }

    // The blanks between the start of the line and aPos.
    std::u16string_view IndentBefore(std::size_t aPos) const;
    CodeToken &Push(CodeTokenKind aKind, std::size_t aPos)
    {
        if (FUsed == FTokens.size())
            FTokens.emplace_back();
        CodeToken &t = FTokens[FUsed++];
        t.Reset(aKind, aPos);
        return t;
    }
    void Newline();
    bool RestOfLineBlank(std::size_t aPos) const;
    // Past the end of the current line and its line break.
    std::size_t NextLine(std::size_t aPos) const;
    void LineComment();
    void BlockComment(std::size_t aOpen, std::u16string_view aClose);
    // An operator of two or three characters from aPairs, else of one; the second
    // characters of the pairs are among = > & | : + - ? .
    void Symbol(std::u16string_view const *aPairs, std::size_t aCount);
    void Number();
    std::size_t IdentifierEnd(std::size_t aPos) const;
    void LineBreakConstant(std::size_t aPos);
    // A string spanning lines, shared by Delphi's ''' strings and C#'s raw strings: FAt
    // stands at the opening quotes.
    bool MultiLine(std::size_t aQuotes, char16_t aQuote, std::u16string &aOut);
};

} // namespace QuodraEngine::CodeReading
