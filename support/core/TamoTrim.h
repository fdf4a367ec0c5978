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

/// Removes leading and trailing characters with codes up to U+0020.
std::u16string Trim(std::u16string_view aText);

} // namespace Tamo
