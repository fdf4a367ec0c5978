#include "TamoCopyright.h"

#include "TamoPlatform.h"

#include <charconv>

namespace Tamo {

namespace {

std::u16string Ascii(const char *aText)
{
    std::u16string result;
    for (; *aText; ++aText)
        result += static_cast<char16_t>(static_cast<unsigned char>(*aText));
    return result;
}

std::u16string Decimal(int aValue)
{
    char buffer[16];
    // to_chars writes no terminator, so the string is built from the range [buffer, end) that it
    // fills.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    (void)ec;
    return Ascii(std::string(buffer, end).c_str());
}

} // namespace

std::u16string CopyrightText(int aStartYear, const std::u16string &aHolder,
                             const std::u16string &aLeadingWord, std::optional<int> aCurrentYear)
{
    const int currentYear = aCurrentYear.value_or(Platform::CurrentLocalYear());
    std::u16string text = aLeadingWord + u" \u00A9 " + Decimal(aStartYear);
    if (aStartYear != currentYear)
        text += u"-" + Decimal(currentYear);
    return text + u" " + aHolder;
}

} // namespace Tamo
