#pragma once

// The code-aware reading of string-building code: what SQL does a piece of Delphi or
// C# code build at run time? Every string literal is read by its own rules, the code
// around the literals is dropped, expressions spliced between literals become named
// parameters and code comments become SQL comments. Pure functions, linear in the
// length of the code.

#include "CodeLexer.h"
#include "CodeRecognition.h" // the recognition of such code, which callers use with the reading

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

/// The same lines, given one by one to aLine; the reading holds no more than a few
/// statements of the code at a time, besides the lines it writes.
void ReadSqlFromCode(std::u16string_view aCode, CodeLanguage aLanguage, bool aRemoveComments,
                     const std::function<void(std::u16string_view)> &aLine);

} // namespace QuodraEngine
