#include "TStringList.h"
#include "TamoPlatform.h"
#include "TamoUtf8.h"

#include "TamoException.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

std::u16string TStringList::Text() const
{
    std::size_t size = 0;
    for (const auto &line : FLines)
        size += line.size() + 2;
    std::u16string result;
    result.reserve(size);
    for (const auto &line : FLines) {
        result += line;
        result += u"\r\n";
    }
    return result;
}

void TStringList::SetText(const std::u16string &aText)
{
    // Lines already held are overwritten in place, so that re-assigning a text of a
    // similar shape (as every whole-text step does) reuses their storage.
    const std::size_t n = aText.size();
    const char16_t *data = aText.data();
    std::size_t count = 0;
    std::size_t start = 0;
    const auto addLine = [&](std::size_t aEnd) {
        if (count < FLines.size())
            FLines[count].assign(data + start, aEnd - start);
        else
            FLines.emplace_back(data + start, aEnd - start);
        ++count;
    };
    std::size_t i = 0;
    while (i < n) {
        // Both line-break characters are below 14, so one comparison skips the rest.
        while (i < n && (data[i] > u'\r' || (data[i] != u'\r' && data[i] != u'\n')))
            ++i;
        if (i == n)
            break;
        addLine(i);
        if (data[i] == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        ++i;
        start = i;
    }
    if (start < n)
        addLine(n);
    FLines.resize(count);
}

namespace {

std::u16string decodeUtf16(const std::string &aBytes, std::size_t aOffset, bool aBigEndian)
{
    std::u16string out;
    out.reserve((aBytes.size() - aOffset) / 2 + 1);
    std::size_t i = aOffset;
    for (; i + 1 < aBytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(aBytes[i]);
        const auto b1 = static_cast<unsigned char>(aBytes[i + 1]);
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
    const auto at = [&](std::size_t i) {
        return static_cast<unsigned char>(aBytes[i]);
    };
    if (aBytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return Tamo::Utf8ToUtf16(std::string_view(aBytes).substr(3));
    if (aBytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE)
        return decodeUtf16(aBytes, 2, false);
    if (aBytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF)
        return decodeUtf16(aBytes, 2, true);
    return Tamo::Platform::DecodeAnsiCodePage(aBytes);
}

void TStringList::LoadFromFile(const std::string &aFileName)
{
    std::ifstream in(aFileName, std::ios::binary);
    if (!in)
        throw Tamo::EFileError("Cannot open file \"" + aFileName + "\"");
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception &) {
        // A directory or a failing device makes the stream buffer throw.
        throw Tamo::EFileError("Cannot read file \"" + aFileName + "\"");
    }
    if (in.bad())
        throw Tamo::EFileError("Cannot read file \"" + aFileName + "\"");
    SetText(DecodeBytes(bytes));
}
