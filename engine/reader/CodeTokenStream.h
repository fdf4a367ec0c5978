#pragma once

// The tokens of Delphi or C# code one at a time, so that a reader of a large text
// never holds all of them.

#include "reader/CodeLexer.h"
#include "reader/CodeScanner.h"

#include <memory>
#include <string_view>

namespace QuodraEngine::CodeReading {

class TokensAhead;

class CodeTokenStream
{
public:
    /// From this many code units on the text is lexed ahead.
    static constexpr std::size_t kAheadFrom = std::size_t(1) << 18;

    enum class Lexing
    {
        BySize, // ahead for a text of kAheadFrom units or more
        Inline,
        Ahead
    };

    CodeTokenStream(std::u16string_view aText, CodeLanguage aLanguage, Lexing aLexing = Lexing::BySize);
    ~CodeTokenStream();

    /// The next token, the caller's to change or move from until the following call;
    /// nullptr at the end of the text. Rethrows what the lexing ahead failed with.
    CodeToken *Next()
    {
        if (FAt >= FMade && !Refill())
            return nullptr;
        return &FTokens[FAt++];
    }

private:
    std::unique_ptr<CodeScanner> FScanner;
    std::unique_ptr<TokensAhead> FAhead;
    CodeToken *FTokens = nullptr;
    std::size_t FMade = 0;
    std::size_t FAt = 0;

    bool Refill();
};

} // namespace QuodraEngine::CodeReading
