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
    EventKind Kind = EventKind::Text;
    std::size_t Pos = 0;
    LiteralText Text;    // Text: the content; Param: the expression, as a key
    std::u16string Name; // Param: the suggested name
    int Chain = 0;       // Text, Param: the chain of operands it comes from
    bool Added = false;  // Param: an expression added to a text on its own (sb.Append(x), s += x),
                         // SQL only between two pieces of SQL
};

using Events = std::list<Event>;

// A line break of the code outside literals and comments.
struct CodeBreak
{
    std::size_t Pos = 0;
    bool BlankLine = false; // the line it ends holds nothing but blanks
};

// A comment of the code, kept as SQL; its texts are views into the code.
struct CodeComment
{
    std::size_t Pos = 0;
    std::u16string_view Text;
    std::u16string_view Indent;
    bool LineComment = false;
    bool InChain = false;   // inside a chain of literals a comment line's indentation is the SQL's
    bool OpenAtEnd = false; // a block comment the text ends in, without a line break after it
};

} // namespace QuodraEngine::CodeReading
