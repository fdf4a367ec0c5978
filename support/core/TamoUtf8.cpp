/*
 * Converts between UTF-8 and UTF-16. Decoding goes from Utf8ToUtf16 through AppendUtf8AsUtf16 into
 * DecodeUtf8. DecodeUtf8 widens ASCII runs in bulk, decodes everything else one sequence at a
 * time, and writes one U+FFFD for each invalid prefix. Unless the call is marked final, a valid
 * sequence cut off by the end of the bytes is left undecoded and not counted as used, so a stream
 * can be decoded in pieces. Encoding walks the UTF-16 units, joins surrogate pairs and writes one
 * to four bytes per code point.
 */
#include "TamoUtf8.h"
#include "TamoBulkText.h"

#include <cstdint>

namespace Tamo {

std::u16string Utf8ToUtf16(std::string_view aBytes)
{
    std::u16string out;
    AppendUtf8AsUtf16(aBytes, true, out);
    return out;
}

std::size_t AppendUtf8AsUtf16(std::string_view aBytes, bool aFinal, std::u16string &aOut)
{
    // Grown once for the worst case (one unit per byte) and written through a pointer.
    const std::size_t start = aOut.size();
    // No byte ever yields more than one unit (a four-byte sequence gives two units), so this size
    // is enough before shrinking to what was written.
    aOut.resize(start + aBytes.size());
    std::size_t units = 0;
    const std::size_t used = DecodeUtf8(aBytes, aFinal, aOut.data() + start, units);
    aOut.resize(start + units);
    return used;
}

std::size_t DecodeUtf8(std::string_view aBytes, bool aFinal, char16_t *aOut, std::size_t &aUnits)
{
    // Runs of ASCII, the common case, are copied without further tests.
    char16_t *o = aOut;
    const auto *s = reinterpret_cast<const unsigned char *>(aBytes.data());
    const std::size_t n = aBytes.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t ascii = WidenAsciiRun(s + i, n - i, o);
        o += ascii;
        i += ascii;
        if (i == n)
            break;
        const unsigned char b = s[i];
        int len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // Lead bytes C0, C1, F5 and above, and any continuation byte met here, leave len at 0. min
        // rejects overlong forms: for example, E0 80 80 decodes to 0, which is below 0x800.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
            min = 0x10000;
        }
        std::size_t j = 1;
        if (len > 0) {
            for (; j < static_cast<std::size_t>(len) && i + j < n; ++j) {
                const unsigned char c = s[i + j];
                if ((c & 0xC0) != 0x80)
                    break;
                cp = (cp << 6) | (c & 0x3F);
            }
            // Cut off by the end of these bytes: decoded with those that follow.
            if (!aFinal && j < static_cast<std::size_t>(len) && i + j == n)
                break;
        }
        if (len == 0 || j != static_cast<std::size_t>(len) || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            // One replacement character per maximal invalid prefix (at least one byte).
            *o++ = u'\uFFFD';
            // A bad lead byte skips one byte. Otherwise the lead byte and the continuation bytes
            // read so far are skipped, so the byte that broke the sequence is read next as a fresh
            // start.
            i += (len == 0) ? 1 : j;
            continue;
        }
        if (cp >= 0x10000) {
            // Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair D83D DE00.
            cp -= 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(len);
    }
    aUnits = static_cast<std::size_t>(o - aOut);
    return i;
}

std::string Utf16ToUtf8(std::u16string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    const std::size_t n = aText.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = aText[i];
        // A high surrogate joins only a following low one. Either half standing alone falls to the
        // next branch and becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && aText[i + 1] >= 0xDC00 && aText[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (aText[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace Tamo
