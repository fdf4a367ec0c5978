#pragma once

// The character classes of Delphi and C# source text that the code lexers and the
// parameter namer share.

#include <cstdint>
#include <string>

namespace QuodraEngine::CodeReading {

inline bool IsAsciiLetter(char16_t aChar)
{
    return (aChar >= u'a' && aChar <= u'z') || (aChar >= u'A' && aChar <= u'Z');
}

inline bool IsDigit(char16_t aChar)
{
    return aChar >= u'0' && aChar <= u'9';
}

inline int HexValue(char16_t aChar)
{
    if (IsDigit(aChar))
        return aChar - u'0';
    if (aChar >= u'a' && aChar <= u'f')
        return aChar - u'a' + 10;
    if (aChar >= u'A' && aChar <= u'F')
        return aChar - u'A' + 10;
    return -1;
}

inline bool IsLineBreak(char16_t aChar)
{
    return aChar == u'\r' || aChar == u'\n';
}

// Blanks inside a line: everything up to U+0020 but the line breaks, and the no-break space.
inline bool IsBlank(char16_t aChar)
{
    return (aChar <= u' ' && !IsLineBreak(aChar)) || aChar == u'\u00A0';
}

// Letters of identifiers: ASCII letters, the underscore and, generously, every character
// from U+00C0 on except general punctuation (typographic quotes among it).
inline bool IsIdentStart(char16_t aChar)
{
    return IsAsciiLetter(aChar) || aChar == u'_' ||
           (aChar >= 0xC0 && !(aChar >= 0x2000 && aChar <= 0x206F) && aChar != 0x3000);
}

inline bool IsIdentChar(char16_t aChar)
{
    return IsIdentStart(aChar) || IsDigit(aChar);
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
