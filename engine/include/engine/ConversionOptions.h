#pragma once

// What every part of the program that converts shares: the kinds of conversion, the
// languages, and the one set of options a conversion reads. The window's option table,
// the command line and TSqlManager all fill this same struct.

#include "engine/CodeStyle.h"

#include <string>

enum TSmerKonverze
{
    skNone,
    skAuto,
    skSQL2Language,
    skDelphi2SQL,
    skCSharp2SQL
};
enum TProgramovaciJazyk
{
    plPascal,
    plCSharp
};
enum TLineRole
{
    lrFirst,
    lrMiddle,
    lrLast
};

namespace QuodraEngine {

/// The options a conversion reads.
struct ConversionOptions
{
    /// Drop comments instead of carrying them over.
    bool OdstranitKomentare = false;
    /// Put the concatenation plus at the start of the next line instead of the end of the line.
    bool PridavatPlusNaZacatek = false;
    /// Accept a text only when it contains SQL keywords.
    bool RozpoznavatSQL = false;
    /// The smart reading: read code with the code reader (CodeReader.h), every literal
    /// form of the language, the code around the literals dropped, spliced expressions
    /// as parameters; and classify by recognising such code. Off: the classic reading.
    bool ChytreCteni = false;
    /// The shape of the code written from SQL, for each language. A style the language
    /// does not have (verbatim in Delphi) writes concat.
    TCodeStyle DelphiStyle = csConcat;
    TCodeStyle CSharpStyle = csConcat;
    /// What the `lines` style writes before each literal; empty: "SQL.Add(" in Delphi,
    /// "sb.AppendLine(" in C#.
    std::u16string DelphiCall;
    std::u16string CSharpCall;
};

} // namespace QuodraEngine
