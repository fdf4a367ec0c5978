#include "FormFileReader.h"
#include "CodeWords.h"

namespace QuodraEngine::CodeReading {

// Each item of a list property is a line; "+" continues an item that the form
// designer split over several lines of the file. Lists follow one another with a
// blank line between them.
Events ReadFormFile(const std::vector<CodeToken> &aTokens)
{
    Events events;
    bool first = true;
    for (std::size_t k = 0; k + 2 < aTokens.size(); ++k) {
        const CodeToken &t = aTokens[k];
        if (!(t.kind == CodeTokenKind::Identifier && t.text.size() >= 7 &&
              Tamo::EqualsIgnoreAsciiCase(std::u16string_view(t.text).substr(t.text.size() - 7),
                                          u"Strings") &&
              isSymbol(&aTokens[k + 1], u"=") && isSymbol(&aTokens[k + 2], u"(")))
            continue;
        if (!first) {
            events.push_back(Event{EventKind::Break, t.pos, {}, {}});
            events.push_back(Event{EventKind::Break, t.pos, {}, {}});
        }
        first = false;
        k += 3;
        bool continued = true;
        for (; k < aTokens.size() && !isSymbol(&aTokens[k], u")"); ++k) {
            const CodeToken &item = aTokens[k];
            if (item.kind == CodeTokenKind::String) {
                if (!continued)
                    events.push_back(Event{EventKind::Break, item.pos, {}, {}});
                for (const StringSegment &segment : item.segments)
                    events.push_back(Event{EventKind::Text, item.pos, segment.text, {}});
                continued = false;
            } else if (isSymbol(&item, u"+")) {
                continued = true;
            }
        }
    }
    return events;
}

} // namespace QuodraEngine::CodeReading
