#pragma once

// Delphi form files: the SQL of list properties, SQL.Strings = ( '...' '...' ).

#include "CodeEvents.h"

#include <vector>

namespace QuodraEngine::CodeReading {

/// Each item of a list property is a line; "+" continues an item that the form
/// designer split over several lines of the file. Lists follow one another with a
/// blank line between them.
Events ReadFormFile(const std::vector<CodeToken> &aTokens);

} // namespace QuodraEngine::CodeReading
