#pragma once

// Reading the input of quodra-convert within its size limit.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "TamoRawBuffer.h"
#include <memory>
#include <string>
#include <string_view>

namespace QuodraCli {

// The text read, held once in UTF-16. Its room is taken without being filled first (as
// a string's would be, with zeros), so that the units of a large input are written once.
class InputText
{
public:
    std::u16string_view View() const { return FText.View(); }

    /// Room for at least aCount units; a large room is held in large pages where the
    /// system has them.
    void Reserve(std::size_t aCount);
    /// The room after the text for aCount more units, to be written and then added with
    /// Grow().
    char16_t *RoomFor(std::size_t aCount);
    void Grow(std::size_t aCount) { FText.Grow(aCount); }
    void Assign(std::u16string_view aText);

private:
    Tamo::RawBuffer<char16_t> FText;
};

enum class ReadOutcome
{
    Read,
    Unreadable,
    TooLarge
};

// Reads a whole stream as text: a byte-order mark selects UTF-8, UTF-16 LE or BE, and
// without one the bytes are UTF-8 on every platform (the window's file loading reads the
// ANSI code page on Windows; the command line's output must not depend on it). Gives up once
// more than aLimit bytes came, so that an endless input cannot exhaust the memory.
// aSizeHint: the size of a regular file (0 when unknown); one above aLimit is refused
// unread. UTF-8 is decoded block by block as it is read, so that the bytes are never
// held all at once beside the text.
ReadOutcome ReadText(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint, InputText &aText);

} // namespace QuodraCli
