/*
 * Sends Delphi text to the Delphi lexer and text of any other language value to the C# lexer.
 */
#include "reader/CodeLexer.h"
#include "reader/CSharpLexer.h"
#include "reader/DelphiLexer.h"

namespace QuodraEngine {

std::vector<CodeToken> LexCode(std::u16string_view aText, CodeLanguage aLanguage)
{
    return aLanguage == CodeLanguage::Delphi ? CodeReading::LexDelphi(aText) : CodeReading::LexCSharp(aText);
}

} // namespace QuodraEngine
