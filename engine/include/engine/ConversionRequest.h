#pragma once

// One conversion as a value: a request (the text, taken once, what to do with it and
// the options) gives an outcome (the verdict, the kind, the texts for the three editors,
// the suggestion for the strip). The window, TSqlManager and the command line convert
// through Run and nothing else, so that all three give the same results.

#include "engine/CodeLanguage.h"
#include "engine/Conversion.h"
#include "engine/ConversionOptions.h"
#include "engine/RowOutput.h"
#include "engine/TextLines.h"

#include <optional>
#include <string>
#include <string_view>

namespace QuodraEngine {

struct ConversionRequest
{
    /// The text as it was taken, once: the clipboard's snapshot, a file, standard input.
    /// The caller keeps it while Run runs.
    std::u16string_view Text;
    /// Give the verdict on the trimmed text, the rule of the strip and of --classify.
    bool Classify = false;
    /// Convert the text; off, only the verdict is given.
    bool Convert = true;
    /// The kind to convert as. skAuto: as the verdict when Classify is on, otherwise as
    /// the whole text classifies (TSqlManager::Convert's rule).
    TSmerKonverze Kind = skAuto;
    /// SQL to code: the languages written.
    bool WriteDelphi = true;
    bool WriteCSharp = true;
    /// Code to SQL: write that SQL as the other language's code too.
    bool OtherLanguage = false;
    ConversionOptions Options;
    /// When set, the one output (the code in SinkLanguage, or the SQL) goes here piece by
    /// piece as it is made, and the outcome holds none of the texts.
    TextSink Sink;
    TProgramovaciJazyk SinkLanguage = plPascal;
};

/// With the smart reading off: why the strip suggests it.
struct SmartReadingSuggestion
{
    /// The text is code of this language that the classic reading does not read cleanly.
    std::optional<CodeLanguage> SpoiledCode;
    /// Otherwise, with SQL recognition on: the smart reading's verdict, which differs.
    std::optional<TSmerKonverze> SmartVerdict;

    bool Any() const { return SpoiledCode || SmartVerdict; }
};

struct ConversionOutcome
{
    /// The verdict on the trimmed text (with Classify); skNone for a text of blanks.
    TSmerKonverze Verdict = skNone;
    /// Whether the text was converted.
    bool Converted = false;
    /// The kind performed; never skAuto.
    TSmerKonverze Kind = skNone;
    /// The working text the conversion left (TSqlManager's Cil).
    Lines Cil;
    /// After code to SQL: the SQL.
    Lines Sql;
    /// After SQL to code: the code in the languages written. After code to SQL with
    /// OtherLanguage: the SQL as the other language's code.
    Lines Delphi;
    Lines CSharp;
    /// With Classify and the smart reading off.
    SmartReadingSuggestion Suggestion;
};

/// Classifies and converts as aRequest says, with aConverter (one thread at a time).
ConversionOutcome Run(const SqlConverter &aConverter, const ConversionRequest &aRequest);

} // namespace QuodraEngine
