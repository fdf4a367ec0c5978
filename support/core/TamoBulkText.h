#pragma once

// Text handled many characters at a time: the runs of ASCII that are the bulk of
// decoding and encoding UTF-8, and the search for the few characters that end a
// run in the code readers. SSE2 where the compiler has it, plain loops elsewhere.

#include <array>
#include <cstddef>
#include <string_view>

namespace Tamo {

/// Copies the ASCII bytes at the start of aIn (at most aCount) to aOut as UTF-16
/// units; returns how many it copied.
std::size_t WidenAsciiRun(const unsigned char *aIn, std::size_t aCount, char16_t *aOut);

/// Copies the units at the start of aIn (at most aCount) that are ASCII from U+000E on
/// (no line break, no control character that needs care) to aOut as bytes; returns
/// how many it copied. aOut holds aCount bytes: those after the copied ones may be
/// written too.
std::size_t NarrowPlainAsciiRun(const char16_t *aIn, std::size_t aCount, char *aOut);

/// The offset of the first unit of aText from aFrom on that is aBound or above, or the
/// size of aText when none is: the rare characters of a text mostly below them.
std::size_t FindUnitAtLeast(std::u16string_view aText, std::size_t aFrom, char16_t aBound);

/// A few code units searched for together.
class UnitSet
{
public:
    /// At most eight units.
    explicit UnitSet(std::u16string_view aUnits);

    /// The offset of the first unit of aText from aFrom on that is in the set, or the
    /// size of aText when none is.
    std::size_t FindIn(std::u16string_view aText, std::size_t aFrom) const;

private:
    std::array<char16_t, 8> FUnits{};
    std::size_t FCount = 0;
    // Every unit eight times over, as the bulk search compares them.
    alignas(16) std::array<char16_t, 64> FSpread{};
};

/// The offset of the first CR or LF of aText from aFrom on, or the size of aText.
std::size_t FindLineBreak(std::u16string_view aText, std::size_t aFrom);

} // namespace Tamo
