/*
 * Names the parameters spliced into SQL while events pass through to the SqlLineWriter. Add keeps
 * a window of the last three events, strips the quotes a parameter sits between, and hands the
 * oldest event on, naming it first if it is a parameter. Finish must run after the last Add to
 * hand on the events still held.
 */
#include "ParameterNaming.h"

#include <unordered_map>
#include <unordered_set>

namespace QuodraEngine::CodeReading {

namespace {

// Decimal digits, most significant first; 0 gives "0".
std::u16string toText(int aValue)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + aValue % 10));
        aValue /= 10;
    } while (aValue > 0);
    return digits;
}

} // namespace

ParameterPass::ParameterPass(CodeLanguage aLanguage, SqlLineWriter &aWriter)
    : FPrefix(aLanguage == CodeLanguage::Delphi ? u":" : u"@"), FWriter(aWriter)
{}

void ParameterPass::Add(Event &&aEvent)
{
    FHeld.push_back(std::move(aEvent));
    if (FHeld.size() < 3)
        return;
    // The parameter in the middle now has both neighbours.
    Event &before = FHeld[FHeld.size() - 3];
    const Event &it = FHeld[FHeld.size() - 2];
    Event &after = FHeld.back();
    if (it.kind == EventKind::Param && before.kind == EventKind::Text && after.kind == EventKind::Text &&
        !before.text.empty() && !after.text.empty()) {
        const char16_t quote = before.text.back();
        // Example: "id = '", x, "'" become "id = ", x and an empty text, so the parameter no
        // longer stands inside a literal.
        if ((quote == u'\'' || quote == u'"') && after.text.front() == quote) {
            before.text.pop_back();
            after.text.erase(0, 1);
        }
    }
    // Must come after the stripping: handOn moves out the front event, which is the before text
    // just trimmed.
    handOn();
}

void ParameterPass::Finish()
{
    while (!FHeld.empty())
        handOn();
}

void ParameterPass::handOn()
{
    Event &event = FHeld.front();
    if (event.kind == EventKind::Param)
        name(event);
    FWriter.Piece(std::move(event));
    FHeld.pop_front();
}

void ParameterPass::name(Event &e)
{
    const auto known = FByExpression.find(e.text);
    if (known != FByExpression.end()) {
        e.name = FPrefix + known->second;
        return;
    }
    std::u16string name = e.name;
    if (name.empty()) {
        // The numbers skip names already taken: if an expression named p1 came first, the next
        // unnamed one becomes p2.
        do
            name = u"p" + toText(++FUnnamed);
        while (FUsed.count(name));
    } else if (FUsed.count(name)) {
        int suffix = 2;
        while (FUsed.count(name + u"_" + toText(suffix)))
            ++suffix;
        name += u"_" + toText(suffix);
    }
    FUsed.insert(name);
    FByExpression.emplace(e.text, name);
    e.name = FPrefix + name;
}

} // namespace QuodraEngine::CodeReading
