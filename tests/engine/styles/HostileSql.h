#pragma once

// SQL texts that once caught converters out, and seeded random texts built from
// hostile fragments, shared by the tests that check generated code.

#include <string>
#include <vector>

namespace StyleTests {

using Lines = std::vector<std::u16string>;

/// A few real statements and 1200 random texts (the same on every run). No line ends
/// in a blank and the last line is not empty, so every style must build the text
/// exactly.
std::vector<Lines> HostileSqlTexts();

} // namespace StyleTests
