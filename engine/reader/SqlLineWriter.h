#pragma once

// From events to SQL lines: the events written with the comments and the code's line
// breaks merged in by position, as they arrive.

#include "reader/CodeEvents.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace QuodraEngine::CodeReading {

class CodeScanner;
class LineBuilder;

/// A line break of the code between two pieces is one line break of the SQL (one
/// more for every blank code line); line breaks the pieces themselves bring at that
/// place (a literal's "\r\n", sLineBreak, AppendLine) count towards it. Every line
/// loses its trailing blanks; blank lines at both ends and indentation common to all
/// lines go, so the lines come out at the end.
class SqlLineWriter
{
public:
    /// aSizeHint: about how many code units the SQL will have (untouched room costs no
    /// memory). Every line goes to aLine; with aEarly, lines may go before Finish once
    /// it is sure that no indentation is common to all of them.
    SqlLineWriter(std::u16string_view aCode, CodeLanguage aLanguage, std::size_t aSizeHint,
                  const std::function<void(std::u16string_view)> &aLine, bool aEarly);
    ~SqlLineWriter();

    void Newline(const CodeBreak &aBreak);
    /// Takes back the last aCount line breaks given.
    void DropLastNewlines(std::size_t aCount);
    /// A comment token of the code; aInChain: it stands inside a chain of literals,
    /// where a comment line's indentation is the SQL's.
    void Comment(const CodeToken &aComment, bool aInChain);
    /// An event, its parameter named; events come in source order.
    void Piece(const Event &aEvent);
    /// Writes what is left and gives the lines not given yet.
    void Finish();

private:
    std::unique_ptr<LineBuilder> FLines;
    // Line breaks and comments wait for the next event in one queue, in the order of
    // the code, as few bytes each as can be: code with no literal for long may hold
    // millions of them. Position and flags in one number; a comment also where its text
    // stands, unless that text is too long for the number: such a comment is read again
    // from the code when it is written.
    std::u16string_view FCode;
    std::deque<std::uint64_t> FWaiting;
    std::vector<std::uint64_t> FKept; // comments kept while line breaks are taken back
    std::unique_ptr<CodeScanner> FCommentReader;

    // Writes the line breaks and comments that stand before aPos.
    void WriteBefore(std::size_t aPos);
};

} // namespace QuodraEngine::CodeReading
