#include "reader/FormFileReader.h"
#include "reader/CodeWords.h"

namespace QuodraEngine::CodeReading {

namespace {

// What the reader remembers of a token before a list: enough to see "…Strings = (".
struct Mark
{
    CodeTokenKind Kind = CodeTokenKind::Other;
    std::u16string_view Text;
    std::size_t Pos = 0;
};

bool IsListName(const Mark &aMark)
{
    return aMark.Kind == CodeTokenKind::Identifier && aMark.Text.size() >= 7 &&
           Tamo::EqualsIgnoreAsciiCase(aMark.Text.substr(aMark.Text.size() - 7), u"Strings");
}

bool IsSymbolMark(const Mark &aMark, std::u16string_view aText)
{
    return aMark.Kind == CodeTokenKind::Symbol && aMark.Text == aText;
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
            } else if (token.Kind == CodeTokenKind::String) {
                if (!continued)
                    aEvent(Event{EventKind::Break, token.Pos, {}, {}});
                for (StringSegment &segment : token.Segments)
                    aEvent(Event{EventKind::Text, token.Pos, std::move(segment.Text), {}});
                continued = false;
            } else if (IsSymbol(&token, u"+")) {
                continued = true;
            }
            continue;
        }
        if (seen >= 2 && IsListName(marks[0]) && IsSymbolMark(marks[1], u"=") && IsSymbol(&token, u"(")) {
            if (!first) {
                aEvent(Event{EventKind::Break, marks[0].Pos, {}, {}});
                aEvent(Event{EventKind::Break, marks[0].Pos, {}, {}});
            }
            first = false;
            inList = true;
            continued = true;
            continue;
        }
        marks[0] = marks[1];
        marks[1] = Mark{token.Kind, token.Text, token.Pos};
        ++seen;
    }
}

} // namespace QuodraEngine::CodeReading
