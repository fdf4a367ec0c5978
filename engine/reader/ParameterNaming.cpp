/*
 * Events are named and have their quotes stripped before they reach the SqlLineWriter. Add keeps
 * added expressions in a waiting list until a later SQL piece confirms them, or until the limit or
 * Finish drops them. Every other event goes through Hold into a three-slot ring, where a parameter
 * is judged once text is held on both sides of it. HandOn then names the oldest event and gives it
 * to the writer.
 */
#include "reader/ParameterNaming.h"

#include <unordered_map>
#include <unordered_set>

namespace QuodraEngine::CodeReading {

namespace {

// The value's decimal digits, most significant first; the do-while gives "0" for zero.
std::u16string ToText(int aValue)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + aValue % 10));
        aValue /= 10;
    } while (aValue > 0);
    return digits;
}

// aFrom moved into aTo field by field: an empty name (all but parameters) is not moved,
// which would cost a call to copy its terminator.
void MoveEvent(Event &aTo, Event &&aFrom)
{
    aTo.Kind = aFrom.Kind;
    aTo.Pos = aFrom.Pos;
    aTo.Text = std::move(aFrom.Text);
    if (aFrom.Name.empty())
        aTo.Name.clear();
    else
        aTo.Name = std::move(aFrom.Name);
    aTo.Chain = aFrom.Chain;
    aTo.Added = aFrom.Added;
}

} // namespace

ParameterPass::ParameterPass(CodeLanguage aLanguage, SqlLineWriter &aWriter, std::size_t aWaitLimit)
    : FPrefix(aLanguage == CodeLanguage::Delphi ? u":" : u"@"), FWriter(aWriter), FWaitLimit(aWaitLimit)
{}

void ParameterPass::Add(Event &&aEvent)
{
    if (aEvent.Added || (!FWaiting.empty() && aEvent.Kind == EventKind::Break)) {
        if (aEvent.Added && !FSqlBefore)
            return; // no SQL before it: code
        FWaiting.push_back(std::move(aEvent));
        // Past the limit, the added expressions count as code and only the waiting breaks are
        // held.
        if (FWaiting.size() > FWaitLimit)
            EndWait(false);
        return;
    }
    if (!FWaiting.empty())
        EndWait(true);
    if (aEvent.Kind != EventKind::Break)
        FSqlBefore = true;
    Hold(std::move(aEvent));
}

void ParameterPass::EndWait(bool aKeep)
{
    for (Event &e : FWaiting)
        if (aKeep || !e.Added)
            Hold(std::move(e));
    FWaiting.clear();
}

void ParameterPass::Hold(Event &&aEvent)
{
    MoveEvent(Held(FCount++), std::move(aEvent));
    if (FCount < FHeld.size())
        return;
    // The parameter in the middle now has both neighbours.
    Event &before = Held(0);
    const Event &it = Held(1);
    Event &after = Held(2);
    if (it.Kind == EventKind::Param && before.Kind == EventKind::Text && after.Kind == EventKind::Text &&
        !before.Text.Empty() && !after.Text.Empty()) {
        // If before ends with "= '" and after starts with "' AND", both quotes go and the
        // parameter stands bare in the SQL.
        const char16_t quote = before.Text.Back();
        if ((quote == u'\'' || quote == u'"') && after.Text.Front() == quote) {
            before.Text.RemoveSuffix(1);
            after.Text.RemovePrefix(1);
        }
    }
    // Only the oldest event goes on, so two stay held for the next parameter's check.
    HandOn();
}

void ParameterPass::Finish()
{
    // Added expressions still waiting have no SQL after them, so they are dropped as code.
    EndWait(false);
    while (FCount > 0)
        HandOn();
}

void ParameterPass::HandOn()
{
    Event &event = Held(0);
    if (event.Kind == EventKind::Param)
        Name(event);
    FWriter.Piece(event);
    FFirst = FFirst + 1 == FHeld.size() ? 0 : FFirst + 1;
    --FCount;
}

void ParameterPass::Name(Event &aEvent)
{
    const std::u16string expression(aEvent.Text.View());
    // The same expression text always gets the name it got the first time.
    const auto known = FByExpression.find(expression);
    if (known != FByExpression.end()) {
        aEvent.Name = FPrefix + known->second;
        return;
    }
    std::u16string name = aEvent.Name;
    if (name.empty()) {
        // Generated names skip any name already used, so p1 is not repeated if an expression
        // suggested it.
        do
            name = u"p" + ToText(++FUnnamed);
        while (FUsed.count(name));
    } else if (FUsed.count(name)) {
        // A second, different expression suggesting id gets id_2, and a third gets id_3.
        int suffix = 2;
        while (FUsed.count(name + u"_" + ToText(suffix)))
            ++suffix;
        name += u"_" + ToText(suffix);
    }
    // FUsed and FByExpression hold the bare name; only the event gets the prefix.
    FUsed.insert(name);
    FByExpression.emplace(expression, name);
    aEvent.Name = FPrefix + name;
}

} // namespace QuodraEngine::CodeReading
