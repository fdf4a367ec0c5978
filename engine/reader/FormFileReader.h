#pragma once

// Delphi form files: the SQL of list properties, SQL.Strings = ( '...' '...' ).

#include "reader/CodeEvents.h"
#include "reader/CodeTokenStream.h"

#include <functional>

namespace QuodraEngine::CodeReading {

/// Each item of a list property is a line; "+" continues an item that the form
/// designer split over several lines of the file. Lists follow one another with a
/// blank line between them. The events go to aEvent as the tokens are read.
void ReadFormFile(CodeTokenStream &aTokens, const std::function<void(Event &&)> &aEvent);

} // namespace QuodraEngine::CodeReading
