#pragma once

// The tokens of Delphi or C# code one at a time, so that a reader of a large text
// never holds all of them.

#include "reader/CodeLexer.h"
#include "reader/CodeScanner.h"

#include <memory>
#include <string_view>

namespace QuodraEngine::CodeReading {

class CodeTokenStream
{
public:
    CodeTokenStream(std::u16string_view aText, CodeLanguage aLanguage);

    /// The next token, the caller's to change or move from until the following call;
    /// nullptr at the end of the text.
    CodeToken *Next()
    {
        if (FAt >= FScanner->Made()) {
            if (!FScanner->Step())
                return nullptr;
            FAt = 0;
        }
        return &FScanner->Tokens()[FAt++];
    }

private:
    std::unique_ptr<CodeScanner> FScanner;
    std::size_t FAt = 0;
};

} // namespace QuodraEngine::CodeReading
