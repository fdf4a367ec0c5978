#pragma once

// Standard output of quodra-convert: converted text written as UTF-8, and every
// failed write reported, so that a full disk or a closed pipe is never taken for success.

#include <cstddef>
#include <string>
#include <string_view>

namespace QuodraCli {

// Thrown when the output cannot be written.
struct WriteFailed
{
    int Error;
};

// Writes to standard output, failing loudly: a full disk or a closed pipe is an error.
void WriteOut(const char *aData, std::size_t aSize);
void FinishOutput();

// Encodes converted UTF-16 text as UTF-8 in slices, every line break (CR LF, CR or
// LF) written as aLineEnd, and passes each slice on.
class Utf8Writer
{
public:
    explicit Utf8Writer(std::string_view aLineEnd) : FLineEnd(aLineEnd) {}

    void Write(std::u16string_view aText);

private:
    // Encodes aText into FBytes; returns the number of bytes.
    std::size_t Encode(std::u16string_view aText);

    std::string_view FLineEnd;
    std::string FBytes;
};

} // namespace QuodraCli
