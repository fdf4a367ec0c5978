#pragma once

// Reading the input of quodra-convert within its size limit.

#include <cstdint>
#include <cstdio>
#include <string>

namespace QuodraCli {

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
ReadOutcome readText(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint,
                     std::u16string &aText);

} // namespace QuodraCli
