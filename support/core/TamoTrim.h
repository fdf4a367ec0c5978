#pragma once

// Trimming: removing the leading and trailing characters with codes up to U+0020.
// Every part of the program trims with these.

#include <string>
#include <string_view>

namespace Tamo {

/// True for the characters that trimming removes: codes U+0000 to U+0020.
constexpr bool IsTrimmable(char16_t aChar)
{
    return aChar <= u' ';
}

/// aText without its leading and trailing characters up to U+0020, as a view into it.
std::u16string_view Trimmed(std::u16string_view aText);
/// aText without its trailing characters up to U+0020, as a view into it.
std::u16string_view TrimmedRight(std::u16string_view aText);
/// Removes leading and trailing characters with codes up to U+0020.
std::u16string Trim(std::u16string_view aText);

} // namespace Tamo
