#pragma once

// SQL texts that once caught converters out, and seeded random texts built from
// hostile fragments, shared by the tests that check generated code.

#include <string>
#include <vector>

namespace StyleTests {

using Lines = std::vector<std::u16string>;

/// A few real statements and 1200 random texts (the same on every run). No line ends
/// in a blank and the last line is not empty, so every style must build the text
/// exactly.
std::vector<Lines> HostileSqlTexts();

/// An SQL text built from known pieces, and what is left of it when its comments are
/// cut out: lines that held only comments go, a block comment leaves one space between
/// two non-blank characters and joins the lines it spans, trailing blanks outside
/// quotes are cut.
struct CommentedText
{
    Lines Sql;
    Lines WithoutComments;
};

/// 400 random texts of code, literals, quoted identifiers and comments, each holding
/// the others' markers (the same on every run).
std::vector<CommentedText> CommentedSqlTexts();

} // namespace StyleTests
