#pragma once

// Conversions between UTF-8 bytes and UTF-16 text.

#include <cstddef>
#include <string>
#include <string_view>

namespace Tamo {

/// Decodes UTF-8; every invalid or truncated sequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view aBytes);
/// Decodes aBytes as Utf8ToUtf16 does onto the end of aOut; returns how many bytes it
/// decoded. Unless aFinal, a character cut off by the end of aBytes is left for the
/// caller to give again with the bytes that follow it.
std::size_t AppendUtf8AsUtf16(std::string_view aBytes, bool aFinal, std::u16string &aOut);
/// The same into the room at aOut, which holds at least aBytes.size() units; aUnits
/// gets how many units it wrote.
std::size_t DecodeUtf8(std::string_view aBytes, bool aFinal, char16_t *aOut, std::size_t &aUnits);
/// Encodes UTF-16 as UTF-8; a lone surrogate is written as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view aText);

} // namespace Tamo
