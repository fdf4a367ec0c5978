#pragma once

// C# source text as tokens: every string literal form with its escapes and
// interpolation holes, character literals, comments, preprocessor lines skipped, and
// Environment.NewLine.

#include "reader/CodeLexer.h"
#include "reader/CodeScanner.h"

#include <memory>

#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

std::vector<CodeToken> LexCSharp(std::u16string_view aText);

/// A scanner that gives the tokens step by step.
std::unique_ptr<CodeScanner> MakeCSharpScanner(std::u16string_view aText);

} // namespace QuodraEngine::CodeReading
