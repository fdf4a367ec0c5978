#pragma once

// Delphi source text as tokens: quoted strings with their character codes, ''' strings,
// the three comment forms and the line-break constants.

#include "reader/CodeLexer.h"
#include "reader/CodeScanner.h"

#include <memory>

#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

std::vector<CodeToken> LexDelphi(std::u16string_view aText);

/// A scanner that gives the tokens step by step.
std::unique_ptr<CodeScanner> MakeDelphiScanner(std::u16string_view aText);

} // namespace QuodraEngine::CodeReading
