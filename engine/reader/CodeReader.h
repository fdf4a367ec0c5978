#pragma once

// The smart reading of string-building code: what SQL does a piece of Delphi or
// C# code build at run time? Every string literal is read by its own rules, the code
// around the literals is dropped, expressions spliced between literals become named
// parameters and code comments become SQL comments. Pure functions, linear in the
// length of the code.

#include "reader/CodeLexer.h"
#include "reader/CodeRecognition.h" // the recognition of such code, which callers use with the reading

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

/// The lines of the SQL that aCode builds, read as aLanguage code. Comments between
/// and after the literals come back as SQL comments unless aRemoveComments is set.
/// Every line has lost its trailing blanks; blank lines before the first and after
/// the last line of SQL are dropped, and indentation common to all lines is removed.
std::vector<std::u16string> ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage,
                                            bool aRemoveComments);

/// How many events (pieces of text, spliced expressions, line breaks) the reading
/// holds at most while it cannot yet tell whether a chain of operands builds SQL
/// (about 150 bytes each). Real code holds far fewer: at most 38 in the reader's
/// corpus, 10,808 in the Free Pascal sources (an include file that holds a source
/// file as an array of string constants). Past the limit the open chains are taken
/// for plain code: they give nothing, and what they held is let go.
inline constexpr std::size_t kHeldEventLimit = 100000;

/// The same lines, given one by one to aLine; the reading holds no more than a few
/// statements of the code at a time (at most aHeldLimit events), besides the lines it writes.
void ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments,
                     const std::function<void(std::u16string_view)> &aLine,
                     std::size_t aHeldLimit = kHeldEventLimit);

} // namespace QuodraEngine
