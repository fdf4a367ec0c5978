#pragma once

// The character classes of Delphi and C# source text that the code lexers and the
// parameter namer share.

#include <cstdint>
#include <string>

namespace QuodraEngine::CodeReading {

inline bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

inline bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Blanks inside a line: everything up to U+0020 but the line breaks, and the no-break space.
inline bool IsBlank(char16_t c)
{
    return (c <= u' ' && !IsLineBreak(c)) || c == u'\u00A0';
}

// Letters of identifiers: ASCII letters, the underscore and, generously, every character
// from U+00C0 on except general punctuation (typographic quotes among it).
inline bool IsIdentStart(char16_t c)
{
    return IsAsciiLetter(c) || c == u'_' || (c >= 0xC0 && !(c >= 0x2000 && c <= 0x206F) && c != 0x3000);
}

inline bool IsIdentChar(char16_t c)
{
    return IsIdentStart(c) || IsDigit(c);
}

inline void AppendCodePoint(std::u16string &aOut, std::uint32_t aCode)
{
    if (aCode > 0x10FFFF)
        aCode = 0xFFFD;
    if (aCode >= 0x10000) {
        aCode -= 0x10000;
        aOut += static_cast<char16_t>(0xD800 + (aCode >> 10));
        aOut += static_cast<char16_t>(0xDC00 + (aCode & 0x3FF));
    } else {
        aOut += static_cast<char16_t>(aCode);
    }
}

} // namespace QuodraEngine::CodeReading
