/*
 * Implements TStringList's whole-text operations: Text joins the held lines, SetText splits a text
 * back into them while reusing line storage, and LoadFromFile reads raw bytes, lets DecodeBytes
 * choose the encoding from a byte order mark and passes the result to SetText.
 */
#include "TStringList.h"
#include "TamoLines.h"
#include "TamoPlatform.h"
#include "TamoUtf8.h"
#include "TamoUtf8Path.h"

#include "TamoException.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

std::u16string TStringList::Text() const
{
    return Tamo::JoinLines(FLines);
}

void TStringList::SetText(const std::u16string &aText)
{
    // Lines already held are overwritten in place, so that re-assigning a text of a
    // similar shape (as every whole-text step does) reuses their storage.
    std::size_t count = 0;
    Tamo::ForEachLine(aText, [&](std::u16string_view aLine, int) {
        if (count < FLines.size())
            FLines[count].assign(aLine);
        else
            FLines.emplace_back(aLine);
        ++count;
    });
    // Drops lines left over from a longer previous text; holding five lines and assigning a
    // three-line text leaves three.
    FLines.resize(count);
}

namespace {

std::u16string DecodeUtf16(const std::string &aBytes, std::size_t aOffset, bool aBigEndian)
{
    std::u16string out;
    // One unit per byte pair after the offset, plus room for a possible U+FFFD.
    out.reserve((aBytes.size() - aOffset) / 2 + 1);
    std::size_t i = aOffset;
    for (; i + 1 < aBytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(aBytes[i]);
        const auto b1 = static_cast<unsigned char>(aBytes[i + 1]);
        // For FF FE 41 00, the pair at offset 2 gives b0 = 0x41, b1 = 0x00, so little-endian
        // yields (0x00 << 8) | 0x41 = U+0041.
        out.push_back(aBigEndian ? static_cast<char16_t>((b0 << 8) | b1)
                                 : static_cast<char16_t>((b1 << 8) | b0));
    }
    if (i < aBytes.size())
        out.push_back(u'\uFFFD'); // an odd trailing byte is not lost silently
    return out;
}

} // namespace

std::u16string TStringList::DecodeBytes(const std::string &aBytes)
{
    const auto at = [&](std::size_t aIndex) {
        return static_cast<unsigned char>(aBytes[aIndex]);
    };
    // The size checks keep at() inside the bytes; two bytes EF BB fall through to the code-page
    // decoding.
    if (aBytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return Tamo::Utf8ToUtf16(std::string_view(aBytes).substr(3));
    if (aBytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE)
        return DecodeUtf16(aBytes, 2, false);
    if (aBytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF)
        return DecodeUtf16(aBytes, 2, true);
    return Tamo::Platform::DecodeAnsiCodePage(aBytes);
}

void TStringList::LoadFromFile(const std::string &aFileName)
{
    // Binary mode keeps CR LF bytes unchanged, so SetText sees the file's own line breaks.
    std::ifstream in(Tamo::Utf8Path(aFileName), std::ios::binary);
    if (!in)
        throw Tamo::EFileError("Cannot open file \"" + aFileName + "\"");
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception &) {
        // A directory or a failing device makes the stream buffer throw.
        throw Tamo::EFileError("Cannot read file \"" + aFileName + "\"");
    }
    // Catches a read error that sets badbit without throwing.
    if (in.bad())
        throw Tamo::EFileError("Cannot read file \"" + aFileName + "\"");
    SetText(DecodeBytes(bytes));
}
