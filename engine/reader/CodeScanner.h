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
    CodeScanner(std::u16string_view aText, CodeLanguage aLanguage) : T(aText), n(aText.size()), L(aLanguage)
    {}
    virtual ~CodeScanner() = default;

    /// All the tokens of the text.
    std::vector<CodeToken> run();
    /// Reads on until a few tokens are made or the text ends; false when none was made,
    /// at the end. The tokens made are the first made() of tokens() until the next step.
    bool step();
    std::vector<CodeToken> &tokens() { return out; }
    std::size_t made() const { return used; }
    /// The token that starts at aPos, read again for a reader that keeps only where its
    /// tokens stand; valid until the next call.
    const CodeToken *tokenAt(std::size_t aPos);

protected:
    std::u16string_view T;
    std::size_t n;
    CodeLanguage L;
    std::size_t i = 0;
    bool lineHasContent = false;
    // The tokens of the current step are the first used ones; those after them are
    // kept for the next steps, so that their room is used again.
    std::vector<CodeToken> out;
    std::size_t used = 0;

    /// Reads the token at i, which is no blank, line break or line comment.
    virtual void token(bool aFirstOnLine) = 0;
    // Reads what stands at i: a line break, a blank or a token.
    void advance();

    char16_t at(std::size_t k) const { return k < n ? T[k] : char16_t(0); }

    // The blanks between the start of the line and aPos.
    std::u16string_view indentBefore(std::size_t aPos) const;
    CodeToken &push(CodeTokenKind aKind, std::size_t aPos)
    {
        if (used == out.size())
            out.emplace_back();
        CodeToken &t = out[used++];
        t.Reset(aKind, aPos);
        return t;
    }
    void newline();
    bool restOfLineBlank(std::size_t k) const;
    // Past the end of the current line and its line break.
    std::size_t nextLine(std::size_t k) const;
    void lineComment();
    void blockComment(std::size_t aOpen, std::u16string_view aClose);
    // An operator of two or three characters from aPairs, else of one; the second
    // characters of the pairs are among = > & | : + - ? .
    void symbol(std::u16string_view const *aPairs, std::size_t aCount);
    void number();
    std::size_t identifierEnd(std::size_t k) const;
    void lineBreakConstant(std::size_t aPos);
    // A string spanning lines, shared by Delphi's ''' strings and C#'s raw strings: i
    // stands at the opening quotes.
    bool multiLine(std::size_t aQuotes, char16_t aQuote, std::u16string &aOut);
};

} // namespace QuodraEngine::CodeReading
