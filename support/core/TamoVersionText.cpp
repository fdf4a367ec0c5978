#include "TamoVersionText.h"

#include "TStringList.h"
#include "TamoSplitText.h"

#include <cstdint>
#include <limits>

namespace Tamo {

namespace {

// A 32-bit signed decimal number with an optional sign; the whole part must be
// digits (blanks were trimmed by the split), anything else or an overflow fails.
bool ToInt32(const std::u16string &aText, std::int32_t &aValue)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < aText.size() && (aText[pos] == u'-' || aText[pos] == u'+')) {
        negative = aText[pos] == u'-';
        ++pos;
    }
    if (pos == aText.size())
        return false;
    std::int64_t value = 0;
    for (; pos < aText.size(); ++pos) {
        const char16_t c = aText[pos];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return false;
    aValue = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

bool IsBetaVersion(const std::u16string &aVersion)
{
    const std::size_t n = aVersion.size();
    const std::u16string tail = n < 2 ? aVersion : aVersion.substr(n - 2);
    return tail != u".0";
}

unsigned CompareVersions(const std::u16string &aFirst, const std::u16string &aSecond)
{
    if (aFirst.empty())
        return 3;
    if (aSecond.empty())
        return 4;
    TStringList first;
    TStringList second;
    SplitText(aFirst, u".", first);
    SplitText(aSecond, u".", second);
    unsigned result = 1;
    for (int i = 0; i < 4; ++i) {
        // A missing part or one that is not a number ends the comparison with 4,
        // whatever an earlier part decided.
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (i >= first.Count() || !ToInt32(first[i], a))
            return 4;
        if (i >= second.Count() || !ToInt32(second[i], b))
            return 4;
        if (a < b)
            return 0;
        if (a > b)
            return 2;
        result = 1;
    }
    return result;
}

} // namespace Tamo
