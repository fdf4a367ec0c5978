/*
 * Hands out Delphi or C# tokens one at a time from the batches a language scanner makes.
 */
#include "CodeTokenStream.h"
#include "CSharpLexer.h"
#include "DelphiLexer.h"

namespace QuodraEngine::CodeReading {

CodeTokenStream::CodeTokenStream(std::u16string_view aText, CodeLanguage aLanguage)
    : FScanner(aLanguage == CodeLanguage::Delphi ? MakeDelphiScanner(aText) : MakeCSharpScanner(aText))
{}

CodeToken *CodeTokenStream::Next()
{
    // Once the batch is used up, step makes another and FAt restarts at zero; a false step ends
    // the stream.
    if (FAt >= FScanner->made()) {
        if (!FScanner->step())
            return nullptr;
        FAt = 0;
    }
    return &FScanner->tokens()[FAt++];
}

} // namespace QuodraEngine::CodeReading
