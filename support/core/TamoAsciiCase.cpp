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

} // namespace Tamo
