#pragma once

// The engine's names for the shared line splitter and trim of the support library.
// Lines split as a string list splits an assigned text: at CR LF, lone CR and lone
// LF, with no empty line after a final break. Trimming removes the characters up to
// U+0020.

#include "TamoLines.h"
#include "TamoTrim.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

using Lines = std::vector<std::u16string>;

using Tamo::ForEachLine;
using Tamo::JoinLines;
using Tamo::Trimmed;
using Tamo::TrimmedRight;

/// The lines of aText.
Lines SplitLines(std::u16string_view aText);

/// True when nothing is left of aText after trimming.
inline bool IsBlank(std::u16string_view aText)
{
    return Trimmed(aText).empty();
}

} // namespace QuodraEngine
