#pragma once

// From events to SQL lines: the events written with the comments and the code's line
// breaks merged in by position.

#include "CodeEvents.h"

#include <string>
#include <vector>

namespace QuodraEngine::CodeReading {

/// A line break of the code between two pieces is one line break of the SQL (one
/// more for every blank code line); line breaks the pieces themselves bring at that
/// place (a literal's "\r\n", sLineBreak, AppendLine) count towards it. Every line
/// loses its trailing blanks; blank lines at both ends and indentation common to all
/// lines go.
std::vector<std::u16string> WriteSqlLines(const Events &aEvents, const CodeLayout &aLayout,
                                          CodeLanguage aLanguage);

} // namespace QuodraEngine::CodeReading
