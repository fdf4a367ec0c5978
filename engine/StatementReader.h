#pragma once

// Reads the statements of code: which chains of operands joined by "+" hold literals,
// what calls, conditions and assignments around them mean, and which expressions are
// spliced into the text.

#include "CodeEvents.h"

#include <vector>

namespace QuodraEngine::CodeReading {

/// The events of the statements in aTokens; aLayout gets the code line breaks and
/// the comments (none when aRemoveComments is set).
Events ReadStatements(const std::vector<CodeToken> &aTokens, CodeLanguage aLanguage, bool aRemoveComments,
                      CodeLayout &aLayout);

} // namespace QuodraEngine::CodeReading
