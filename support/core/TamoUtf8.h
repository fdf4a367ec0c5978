#pragma once

// Conversions between UTF-8 bytes and UTF-16 text.

#include <string>
#include <string_view>

namespace Tamo {

/// Decodes UTF-8; every invalid or truncated sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view aBytes);
/// Encodes UTF-16 as UTF-8; a lone surrogate is written as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view aText);

} // namespace Tamo
