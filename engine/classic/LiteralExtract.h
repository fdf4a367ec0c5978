#pragma once

// The common case of code to SQL's literal pattern, without the pattern engine.

#include <string>

namespace QuodraEngine {

/// Does to aLine in place what replacing every match of the pattern
/// \+? ?Q(.{0,})Q ?\+? (Q the quote aQuote, "." not matching line-end characters) by
/// its group does, and returns true; returns false, aLine untouched, when aLine holds a
/// character for which that needs the pattern engine (a line-end character other than
/// CR and LF, or a surrogate).
bool ExtractLiteral(std::u16string &aLine, char16_t aQuote);

} // namespace QuodraEngine
