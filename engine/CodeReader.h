#pragma once

// The code-aware reading of string-building code: what SQL does a piece of Delphi or
// C# code build at run time? Every string literal is read by its own rules, the code
// around the literals is dropped, expressions spliced between literals become named
// parameters and code comments become SQL comments. Pure functions, linear in the
// length of the code.

#include "CodeLexer.h"

#include <optional>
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

/// True when aText reads as aLanguage code that builds SQL: its string literals are
/// well formed, hold more SQL words than the code around them (or no SQL word stands
/// outside them at all), and are joined or used as code does it (concatenation, call
/// arguments, assignments, forms only code has). Plain SQL that merely contains
/// string literals is not code.
bool IsSqlBuildingCode(std::u16string_view aText, CodeLanguage aLanguage);

/// The language of the SQL-building code aText holds, or nothing when it is no such
/// code. When both languages would fit, the one whose literals hold more SQL wins.
std::optional<CodeLanguage> RecogniseSqlBuildingCode(std::u16string_view aText);

} // namespace QuodraEngine
