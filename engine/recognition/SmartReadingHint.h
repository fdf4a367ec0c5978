#pragma once

// When to suggest the smart reading: the clipboard holds Delphi or C# code that
// builds SQL, and the classic reading would leave code in the SQL (or take the code
// for SQL and wrap it in more quotes). Linear in the text, cheap enough for every
// clipboard change.

#include "engine/Conversion.h"
#include "reader/CodeLexer.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace QuodraEngine {

/// Longer texts are not examined: code copied from an editor is far shorter, and the
/// clipboard of a huge text is not slowed down for a suggestion.
constexpr std::size_t kLongestExaminedText = 1 << 20;

/// The language of aText when it is SQL-building code the classic reading, which
/// classified it as aClassicKind, does not read cleanly; otherwise nothing.
std::optional<CodeLanguage> CodeTheClassicReadingSpoils(std::u16string_view aText,
                                                        TSmerKonverze aClassicKind);

/// The smart reading's verdict on aText, with SQL recognition on, when it differs from
/// the classic verdict aClassicKind: SQL the keyword test misses or reads as code, ordinary
/// text it takes for SQL, code it does not read as code. Otherwise nothing.
std::optional<TSmerKonverze> SmartVerdictDiffering(std::u16string_view aText, TSmerKonverze aClassicKind);

/// True when some line of aText has more than the classic reading knows: text other
/// than a leading plus before the first literal, anything but blanks between literals,
/// or anything but a plus, a semicolon and a comment after the last one; for C#, also
/// an escape sequence inside a literal.
bool HasCodeOutsideLiterals(std::u16string_view aText, CodeLanguage aLanguage);

} // namespace QuodraEngine
