#include "reader/CodeTokenStream.h"
#include "reader/CSharpLexer.h"
#include "reader/DelphiLexer.h"

namespace QuodraEngine::CodeReading {

CodeTokenStream::CodeTokenStream(std::u16string_view aText, CodeLanguage aLanguage)
    : FScanner(aLanguage == CodeLanguage::Delphi ? MakeDelphiScanner(aText) : MakeCSharpScanner(aText))
{}

} // namespace QuodraEngine::CodeReading
