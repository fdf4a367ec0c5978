#pragma once

// Is a text code that builds SQL, and of which language? Decided by the SQL words in
// its literals against those around them, and by how the literals are used.

#include "reader/CodeLexer.h"

#include <optional>
#include <string_view>

namespace QuodraEngine {

/// True when aText reads as aLanguage code that builds SQL: its string literals are
/// well formed, hold more SQL words than the code around them (or no SQL word stands
/// outside them at all), and are joined or used as code does it (concatenation, call
/// arguments, assignments, forms only code has). Plain SQL that merely contains
/// string literals is not code.
bool IsSqlBuildingCode(std::u16string_view aText, CodeLanguage aLanguage);

/// True when the string literals of aText, read as aLanguage code, hold SQL's own words
/// or parameter markers (not only words prose shares with SQL).
bool LiteralsHoldSql(std::u16string_view aText, CodeLanguage aLanguage);

/// The language of the SQL-building code aText holds, or nothing when it is no such
/// code. When both languages would fit, the one whose literals hold more SQL wins.
std::optional<CodeLanguage> RecogniseSqlBuildingCode(std::u16string_view aText);

} // namespace QuodraEngine
