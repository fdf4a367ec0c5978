#pragma once

// Text whose line breaks are all CR LF: the code reader reads C# in this form where the
// form of its line breaks would change the reading.

#include <string>
#include <string_view>

namespace QuodraEngine {

/// aText with every line break (CR LF, LF or CR) written as CR LF and a CR LF after a
/// last line that has none: JoinLines(SplitLines(aText)) in one copy.
std::u16string WithCrLfLineBreaks(std::u16string_view aText);

} // namespace QuodraEngine
