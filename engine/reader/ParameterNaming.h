#pragma once

// The names spliced expressions get in the SQL, and the SQL quotes around them that go.

#include "reader/CodeEvents.h"
#include "reader/SqlLineWriter.h"

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace QuodraEngine::CodeReading {

/// Takes the events in source order and hands them on to the writer, each once its
/// neighbours are known:
/// - '...''' + x + '''...' : the quotes around a parameter go, so that it stays a parameter;
/// - the same expression keeps its name; different expressions that suggest the same
///   name get a number; expressions that suggest none are p1, p2 and so on. The name
///   carries the language's parameter marker (":" in Delphi, "@" in C#);
/// - an expression added to a text on its own is a parameter only between two pieces
///   of SQL; before the first and after the last it is code.
class ParameterPass
{
public:
    /// aWaitLimit: how many added expressions (and the line breaks after them) wait at
    /// most for the next piece; past it they are taken for code.
    ParameterPass(CodeLanguage aLanguage, SqlLineWriter &aWriter, std::size_t aWaitLimit);

    void Add(Event &&aEvent);
    /// Hands on the events still held.
    void Finish();

private:
    std::u16string FPrefix;
    SqlLineWriter &FWriter;
    // The last events, which a parameter after them may still change: a ring whose
    // oldest is at FFirst.
    std::array<Event, 3> FHeld;
    std::size_t FFirst = 0;
    std::size_t FCount = 0;
    std::unordered_map<std::u16string, std::u16string> FByExpression;
    std::unordered_set<std::u16string> FUsed;
    int FUnnamed = 0;
    // Added expressions, and the line breaks after them, waiting for the next piece.
    std::vector<Event> FWaiting;
    std::size_t FWaitLimit;
    bool FSqlBefore = false; // a piece of SQL came before

    // Both below the ring's size: the sum wraps with one subtraction, no division.
    Event &Held(std::size_t aIndex)
    {
        const std::size_t at = FFirst + aIndex;
        return FHeld[at >= FHeld.size() ? at - FHeld.size() : at];
    }
    void Hold(Event &&aEvent);
    /// Hands the waiting events on; the added expressions among them only if aKeep.
    void EndWait(bool aKeep);
    void HandOn();
    void Name(Event &aEvent);
};

} // namespace QuodraEngine::CodeReading
