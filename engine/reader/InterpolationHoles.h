#pragma once

// Interpolation holes of C# strings: where a hole ends, and the holes of a raw
// string's content.

#include "reader/CodeLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

// The offset just past the closing braces of an interpolation hole that starts at
// aFrom (after its opening braces), or npos when the hole does not close. aExprEnd
// gets where the expression ends: at its format or alignment part, or at the braces.
std::size_t FindHoleEnd(std::u16string_view aText, std::size_t aFrom, int aBraces, bool aMultiLine,
                        std::size_t &aExprEnd);

// Splits the already unescaped content of a raw string into text and holes, the
// segments of aToken; aBraces is the number of braces that open a hole.
void SplitRawHoles(const std::u16string &aContent, int aBraces, bool &aMalformed, CodeToken &aToken);

} // namespace QuodraEngine::CodeReading
