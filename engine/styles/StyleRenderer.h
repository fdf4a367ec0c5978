#pragma once

// The code styles that keep the SQL's line breaks: each SQL line stays a line of the
// built string. `concat` (one literal per line, a space where each break was) is the
// engine's own conversion and is not rendered here.
//
//   breaks     literals joined by "+ sLineBreak +" / "+ Environment.NewLine +"
//   lines      one call per line: SQL.Add('...'); / sb.AppendLine("...");
//   multiline  a Delphi 12 ''' string / a C# 11 raw """ string
//   verbatim   a C# @"..." string (C# only)
//
// SQL comments stay inside the text, where the database reads them on their own
// lines; with OdstranitKomentare they are cut out by an SQL lexer. Every Delphi literal
// holds at most 255 characters.

#include "engine/CodeStyle.h"
#include "engine/ConversionOptions.h"
#include "engine/RowOutput.h"
#include "styles/CodeEscaping.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

struct StyleOptions
{
    TCodeStyle Style = csBreaks;
    /// Cut the SQL comments out of the text instead of keeping them in it.
    bool OdstranitKomentare = false;
    /// For `breaks`: the plus starts the next line instead of ending the line.
    bool PridavatPlusNaZacatek = false;
    /// For `lines`: the text written before each literal; ");" follows it. Empty
    /// means the language's default (DefaultCall).
    std::u16string Call;
};

/// Whether aLanguage has the style; only `verbatim` is missing, in Delphi.
bool IsStyleAvailable(TCodeStyle aStyle, TProgramovaciJazyk aLanguage);
/// "SQL.Add(" for Delphi, "sb.AppendLine(" for C#.
std::u16string DefaultCall(TProgramovaciJazyk aLanguage);

/// Renders the SQL text aSql (the engine's working text: typographic quotes normalised,
/// trailing blank lines dropped; lines end at CR LF, lone CR or lone LF) as aLanguage
/// code in aOptions.Style, row by row into aOutput, holding about one line at a time
/// besides aSql. An empty text gives no rows. Throws std::invalid_argument for
/// `concat` and for a style aLanguage does not have.
void RenderCodeStyle(std::u16string_view aSql, TProgramovaciJazyk aLanguage, const StyleOptions &aOptions,
                     RowOutput &aOutput);

/// RenderCodeStyle over the lines aSql, giving the rows as lines.
std::vector<std::u16string> RenderCodeStyle(const std::vector<std::u16string> &aSql,
                                            TProgramovaciJazyk aLanguage, const StyleOptions &aOptions);

} // namespace QuodraEngine
