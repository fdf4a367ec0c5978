#pragma once

// Case folding for the markers and keywords, which are ASCII.

#include <string>
#include <string_view>

namespace Tamo {

/// Lowers ASCII A to Z only; every other character, and every position, stays.
std::u16string LowerAscii(const std::u16string &aText);
/// Compares two texts with ASCII A to Z folded to lower case.
bool EqualsIgnoreAsciiCase(std::u16string_view aLeft, std::u16string_view aRight);

} // namespace Tamo
