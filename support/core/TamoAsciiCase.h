#pragma once

// Case folding for the markers and keywords, which are ASCII.

#include <string>

namespace Tamo {

/// Lowers ASCII A to Z only; every other character, and every position, stays.
std::u16string LowerAscii(const std::u16string &aText);

} // namespace Tamo
