#pragma once

// How text is written inside the string literals of the generated code, shared by
// the concat conversion and the styles that keep line breaks.

#include <cstddef>
#include <string>
#include <string_view>

namespace QuodraEngine {

/// Longest content of a Delphi string literal the Delphi compiler accepts.
constexpr std::size_t kMaxDelphiLiteral = 255;

inline bool IsHighSurrogate(char16_t aChar)
{
    return aChar >= 0xD800 && aChar <= 0xDBFF;
}

inline bool IsLowSurrogate(char16_t aChar)
{
    return aChar >= 0xDC00 && aChar <= 0xDFFF;
}

/// Appends aText escaped for a regular C# literal: the backslash, the double quote,
/// and the three characters C# takes for line ends written as \u escapes.
void AppendCSharpEscaped(std::u16string &aOut, std::u16string_view aText);

/// Appends aValue in decimal digits (a Delphi #n code).
void AppendDecimal(std::u16string &aOut, unsigned aValue);

} // namespace QuodraEngine
