#pragma once

// Runs of ASCII copied between UTF-8 bytes and UTF-16 units many at a time: most
// text converted is ASCII, and these runs are the bulk of decoding and encoding it.

#include <cstddef>

namespace Tamo {

/// Copies the ASCII bytes at the start of aIn (at most aCount) to aOut as UTF-16
/// units; returns how many it copied.
std::size_t WidenAsciiRun(const unsigned char *aIn, std::size_t aCount, char16_t *aOut);

/// Copies the units at the start of aIn (at most aCount) that are ASCII from U+000E on
/// (no line break, no control character that needs care) to aOut as bytes; returns
/// how many it copied.
std::size_t NarrowPlainAsciiRun(const char16_t *aIn, std::size_t aCount, char *aOut);

} // namespace Tamo
