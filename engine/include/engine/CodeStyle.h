#pragma once

// The shapes the generated code can take. `concat` (one literal per SQL line, a space
// where each line break was) is the engine's own conversion; the others keep the SQL's
// line breaks and are written by StyleRenderer.

#include <optional>
#include <string_view>

enum TCodeStyle
{
    csConcat,    // '...' + lines, spaces between lines
    csBreaks,    // literals joined by a line break: + sLineBreak + / + Environment.NewLine +
    csLines,     // one call per line: SQL.Add('...'); / sb.AppendLine("...");
    csMultiline, // a Delphi 12 ''' string / a C# 11 raw """ string
    csVerbatim   // a C# @"..." string (C# only)
};

namespace QuodraEngine {

/// The name the command line and the settings use for aStyle ("concat", "breaks", ...).
std::string_view CodeStyleName(TCodeStyle aStyle);
/// The style named aName, or nothing for an unknown name.
std::optional<TCodeStyle> ParseCodeStyle(std::string_view aName);

} // namespace QuodraEngine
