/*
 * Folds only ASCII A to Z by adding the fixed distance from 'A' to 'a', so non-ASCII letters stay
 * as they are.
 */
#include "TamoAsciiCase.h"

namespace Tamo {

std::u16string LowerAscii(const std::u16string &aText)
{
    std::u16string result(aText);
    for (auto &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
    }
    return result;
}

bool EqualsIgnoreAsciiCase(std::u16string_view aLeft, std::u16string_view aRight)
{
    const auto lower = [](char16_t aChar) {
        return aChar >= u'A' && aChar <= u'Z' ? static_cast<char16_t>(aChar + (u'a' - u'A')) : aChar;
    };
    // Folding keeps lengths, so texts of different length never match.
    if (aLeft.size() != aRight.size())
        return false;
    for (std::size_t k = 0; k < aLeft.size(); ++k) {
        if (lower(aLeft[k]) != lower(aRight[k]))
            return false;
    }
    return true;
}

} // namespace Tamo
