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

// Reads a whole stream in blocks, giving up once it holds more than aLimit bytes, so
// that an endless input cannot exhaust the memory. aSizeHint sizes the first block.
ReadOutcome readAll(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint, std::string &aBytes);

} // namespace QuodraCli
