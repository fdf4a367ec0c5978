#pragma once

// Is a clipboard text SQL? Decided by the shape of statements rather than by counting
// listed words: every statement must open as a statement of the common dialects does,
// and the words after its opening must read as a statement rather than a sentence.

#include <cstddef>
#include <string_view>

namespace QuodraEngine {

/// Texts longer than this are judged by their beginning, cut at a line break: the
/// verdict on a huge text costs no more than that on a long one.
constexpr std::size_t kLongestRecognisedText = 64 * 1024;

/// The first part of aText a recogniser examines: all of it up to
/// kLongestRecognisedText, else its lines that begin within that length.
std::u16string_view RecognisedPart(std::u16string_view aText);

/// True when aText reads as SQL statements. Leading comments and blank lines are
/// skipped; literals, quoted names and comments are read as SQL reads them. Each
/// statement (after ";", a batch separator such as GO or "/", or a terminator chosen
/// by SET TERM or DELIMITER) must open with a statement of a dialect (queries, DML,
/// DDL, calls, blocks, session and admin statements, PRAGMA, WITH), fit that
/// statement's first words (UPDATE has SET, CREATE names what it creates …), and the
/// text must not read as prose: function words of English or Czech, sentence ends,
/// contractions, words with accents, "word: " labels outside the literals. The text
/// is read once; nothing is allocated.
bool IsSqlStatementText(std::u16string_view aText);

/// True when aText is data (JSON, XML, HTML) or code of a language other than Delphi and
/// C# (Python, Go, JavaScript and TypeScript, PHP, shell), told by how its lines open:
/// def, import, package, func, export, const x =, $x =, #! and the like. Such text may
/// build SQL in string literals too, but it is not the code Quodra reads.
bool IsDataOrOtherCode(std::u16string_view aText);

} // namespace QuodraEngine
