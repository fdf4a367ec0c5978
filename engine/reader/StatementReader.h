#pragma once

// Reads the statements of code: which chains of operands joined by "+" hold literals,
// what calls, conditions and assignments around them mean, and which expressions are
// spliced into the text.

#include "reader/CodeTokenStream.h"
#include "reader/ParameterNaming.h"
#include "reader/SqlLineWriter.h"

namespace QuodraEngine::CodeReading {

/// Reads the statements of aTokens, handing the events on to aEvents as they are
/// known and the code's line breaks and comments (none when aRemoveComments is set)
/// to aWriter. False, having stopped early, when the text turns out to be a form
/// file, which is read otherwise. Past aHeldLimit events held while chains are
/// undecided, the open chains are taken for plain code and let go of them.
bool ReadStatements(CodeTokenStream &aTokens, CodeLanguage aLanguage, bool aRemoveComments,
                    SqlLineWriter &aWriter, ParameterPass &aEvents, std::size_t aHeldLimit);

} // namespace QuodraEngine::CodeReading
