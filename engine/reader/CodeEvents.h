#pragma once

// What the code contributes to the SQL, in source order: text, spliced expressions
// and line breaks the calls ask for; and where the code's own line breaks and
// comments stand.

#include "reader/CodeLexer.h"
#include "reader/LiteralText.h"

#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

enum class EventKind
{
    Text,
    Param,
    Break
};

struct Event
{
    EventKind kind = EventKind::Text;
    std::size_t pos = 0;
    LiteralText text;    // Text: the content; Param: the expression, as a key
    std::u16string name; // Param: the suggested name
    int chain = 0;       // Text, Param: the chain of operands it comes from
    bool added = false;  // Param: an expression added to a text on its own (sb.Append(x), s += x),
                         // SQL only between two pieces of SQL
};

using Events = std::list<Event>;

// A line break of the code outside literals and comments.
struct CodeBreak
{
    std::size_t pos = 0;
    bool blankLine = false; // the line it ends holds nothing but blanks
};

// A comment of the code, kept as SQL; its texts are views into the code.
struct CodeComment
{
    std::size_t pos = 0;
    std::u16string_view text;
    std::u16string_view indent;
    bool lineComment = false;
    bool inChain = false;   // inside a chain of literals a comment line's indentation is the SQL's
    bool openAtEnd = false; // a block comment the text ends in, without a line break after it
};

} // namespace QuodraEngine::CodeReading
