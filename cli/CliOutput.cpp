/*
 * Writes to standard output and turns UTF-16 text into UTF-8 for it. WriteOut and FinishOutput
 * report any failure by throwing WriteFailed with errno. Utf8Writer encodes a text in slices of
 * 32768 units into one reused byte buffer, writes each slice at once, and writes every line break
 * as FLineEnd.
 */
#include "CliOutput.h"
#include "TamoBulkText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace QuodraCli {

void WriteOut(const char *aData, std::size_t aSize)
{
    // An empty write makes no fwrite call and so can never fail.
    if (aSize > 0 && std::fwrite(aData, 1, aSize, stdout) != aSize)
        throw WriteFailed{errno};
}

void FinishOutput()
{
    // Flushing forces buffered bytes out now, so that a failed write surfaces as WriteFailed here
    // and not unseen at exit.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw WriteFailed{errno};
}

void Utf8Writer::Write(std::u16string_view aText)
{
    constexpr std::size_t kSlice = 1 << 15;
    std::size_t from = 0;
    while (from < aText.size()) {
        // A slice that would end on a high surrogate or on CR takes one unit more. If unit 32767
        // is CR and the next is LF, the slice is 32769 units, and Encode sizes the buffer for that
        // slice.
        std::size_t to = std::min(aText.size(), from + kSlice);
        // A slice keeps a surrogate pair and a CR LF whole.
        if (to < aText.size() &&
            ((aText[to - 1] >= 0xD800 && aText[to - 1] <= 0xDBFF) || aText[to - 1] == u'\r'))
            ++to;
        WriteOut(FBytes.data(), Encode(aText.substr(from, to - from)));
        from = to;
    }
}

std::size_t Utf8Writer::Encode(std::u16string_view aText)
{
    // At most three bytes a unit: a lone CR may become CR LF. Grown only, so that
    // the buffer is not cleared again for every slice.
    if (FBytes.size() < aText.size() * 3)
        FBytes.resize(aText.size() * 3);
    char *o = FBytes.data();
    const std::size_t n = aText.size();
    std::size_t i = 0;
    while (i < n) {
        // Copies a run of plain ASCII units as bytes and returns how many it took. Whatever it
        // stops at, the unit at i, is handled one at a time below.
        const std::size_t plain = Tamo::NarrowPlainAsciiRun(aText.data() + i, n - i, o);
        o += plain;
        i += plain;
        if (i == n)
            break;
        char32_t cp = aText[i];
        if (cp < 0x80 && cp != u'\r' && cp != u'\n') {
            *o++ = static_cast<char>(cp);
            ++i;
            continue;
        }
        if (cp == u'\r' || cp == u'\n') {
            // CR LF, a lone CR and a lone LF each become one FLineEnd, so the output's line breaks
            // do not depend on those of the input.
            i += cp == u'\r' && i + 1 < n && aText[i + 1] == u'\n' ? 2 : 1;
            std::memcpy(o, FLineEnd.data(), FLineEnd.size());
            o += FLineEnd.size();
            continue;
        }
        ++i;
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i < n && aText[i] >= 0xDC00 && aText[i] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (aText[i] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // Code points below 0x800 take two bytes, those below 0x10000 three, and the rest four.
        if (cp < 0x800) {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // The number of bytes written, which is what WriteOut is given.
    return static_cast<std::size_t>(o - FBytes.data());
}

} // namespace QuodraCli
