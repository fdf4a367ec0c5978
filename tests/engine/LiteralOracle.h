#pragma once

// The comment stash, restore and keyword steps written as plainly as they read, used
// to check the fast engine against. Slow on purpose. The stash is the plain marker
// loop: it agrees with the engine wherever the markers stand only in code (not
// inside a literal or a line comment) and no comment is empty.

#include "TStringList.h"
#include "TamoAsciiCase.h"
#include "TamoDelimitedText.h"
#include "classic/CommentStash.h"

#include <string>
#include <vector>

namespace Oracle {

inline std::u16string Stash(std::u16string aText, const std::u16string &aStart, const std::u16string &aEnd,
                            bool aRemove, std::vector<std::u16string> &aStash)
{
    while (Tamo::LowerAscii(aText).find(Tamo::LowerAscii(aStart)) != std::u16string::npos) {
        const std::u16string stretch = Tamo::TextBetween(aText, aStart, aEnd, 0, false);
        const std::u16string replacement =
            aRemove ? std::u16string() : QuodraEngine::CommentPlaceholder(aStash.size());
        if (!Tamo::ReplaceBetween(aText, replacement, aStart, aEnd, true, 0, false))
            break;
        aStash.push_back(stretch);
    }
    return aText;
}

inline std::u16string Restore(std::u16string aText, const std::vector<std::u16string> &aStash)
{
    for (std::size_t n = 0; n < aStash.size(); ++n)
        aText = QuodraEngine::ReplaceAllText(aText, QuodraEngine::CommentPlaceholder(n),
                                             u"/*" + aStash[n] + u"*/");
    return aText;
}

inline bool ContainsSqlKeywords(const std::u16string &aText, const TStringList &aKeywords)
{
    const std::u16string text = Tamo::LowerAscii(aText);
    int hits = 0;
    for (const auto &line : aKeywords.Lines()) {
        if (line.empty())
            continue;
        const std::size_t at = text.find(Tamo::LowerAscii(line));
        if (at == std::u16string::npos || at == 0)
            continue;
        if (text[at - 1] >= u'a' && text[at - 1] <= u'z')
            continue;
        ++hits;
    }
    return hits >= 2;
}

} // namespace Oracle
