#include "classic/CrLfText.h"

namespace QuodraEngine {

std::u16string WithCrLfLineBreaks(std::u16string_view aText)
{
    // Room for the most the text can become; memory that is never written costs nothing.
    std::u16string text;
    text.reserve(2 * aText.size() + 2);
    const std::size_t n = aText.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = aText[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        text.append(aText.substr(start, i - start));
        text += u"\r\n";
        if (c == u'\r' && i + 1 < n && aText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        text.append(aText.substr(start));
        text += u"\r\n";
    }
    return text;
}

} // namespace QuodraEngine
