#include "reader/FormFileReader.h"
#include "reader/CodeWords.h"

namespace QuodraEngine::CodeReading {

namespace {

// What the reader remembers of a token before a list: enough to see "…Strings = (".
struct Mark
{
    CodeTokenKind kind = CodeTokenKind::Other;
    std::u16string_view text;
    std::size_t pos = 0;
};

bool IsListName(const Mark &aMark)
{
    return aMark.kind == CodeTokenKind::Identifier && aMark.text.size() >= 7 &&
           Tamo::EqualsIgnoreAsciiCase(aMark.text.substr(aMark.text.size() - 7), u"Strings");
}

bool IsSymbolMark(const Mark &aMark, std::u16string_view aText)
{
    return aMark.kind == CodeTokenKind::Symbol && aMark.text == aText;
}

} // namespace

// Each item of a list property is a line; "+" continues an item that the form
// designer split over several lines of the file. Lists follow one another with a
// blank line between them.
void ReadFormFile(CodeTokenStream &aTokens, const std::function<void(Event &&)> &aEvent)
{
    Mark marks[2]; // the two tokens before this one, outside lists
    std::size_t seen = 0;
    bool inList = false;
    bool first = true;
    bool continued = true;
    for (CodeToken *next = aTokens.Next(); next; next = aTokens.Next()) {
        CodeToken &token = *next;
        if (inList) {
            if (IsSymbol(&token, u")")) {
                inList = false;
                seen = 0;
            } else if (token.kind == CodeTokenKind::String) {
                if (!continued)
                    aEvent(Event{EventKind::Break, token.pos, {}, {}});
                for (StringSegment &segment : token.segments)
                    aEvent(Event{EventKind::Text, token.pos, std::move(segment.text), {}});
                continued = false;
            } else if (IsSymbol(&token, u"+")) {
                continued = true;
            }
            continue;
        }
        if (seen >= 2 && IsListName(marks[0]) && IsSymbolMark(marks[1], u"=") && IsSymbol(&token, u"(")) {
            if (!first) {
                aEvent(Event{EventKind::Break, marks[0].pos, {}, {}});
                aEvent(Event{EventKind::Break, marks[0].pos, {}, {}});
            }
            first = false;
            inList = true;
            continued = true;
            continue;
        }
        marks[0] = marks[1];
        marks[1] = Mark{token.kind, token.text, token.pos};
        ++seen;
    }
}

} // namespace QuodraEngine::CodeReading
