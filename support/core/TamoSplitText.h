#pragma once

// Splitting a text at a delimiter into trimmed parts.

#include <string>

class TStringList;

namespace Tamo {

/// Clears aList and fills it with the trimmed parts of aText split at aDelimiter.
void SplitText(const std::u16string &aText, const std::u16string &aDelimiter, TStringList &aList);

} // namespace Tamo
