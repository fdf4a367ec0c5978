#pragma once

// The engine's pure interface: classify a text and convert it, with the options
// passed in and every result returned. No clipboard, no files, no state between
// calls; TSqlManager, the window and the command line are built on it.

#include "TStringList.h"
#include "engine/ConversionOptions.h"
#include "engine/RowOutput.h"
#include "engine/TextLines.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Pcre16Regex;

namespace QuodraEngine {

class KeywordMatcher;
struct SqlLineView;

/// What one conversion gives.
struct ConversionResult
{
    /// The kind performed; never skAuto.
    TSmerKonverze Kind = skNone;
    /// The working text the conversion left: the C# code after SQL to code, the SQL after
    /// code to SQL, the normalised source for skNone, nothing for an empty source.
    Lines Cil;
    /// Filled by SQL to code.
    Lines CilDelphi;
    Lines CilCSharp;
    /// Filled by code to SQL.
    Lines CilSQL;
};

/// Classifies and converts; holds only the keyword list and compiled patterns, so one
/// converter serves every call. The patterns share match data: one thread at a time.
class SqlConverter
{
public:
    /// Uses the lines of aKeywords for the keyword test.
    explicit SqlConverter(const TStringList &aKeywords);
    ~SqlConverter();

    SqlConverter(const SqlConverter &) = delete;
    SqlConverter &operator=(const SqlConverter &) = delete;

    /// The kind of aText: skNone when recognition is on and the text holds fewer than
    /// two keywords, otherwise what the quote marks at the line edges say (with
    /// ChytreCteni: whether the text is Delphi or C# code that builds SQL, else SQL).
    TSmerKonverze Classify(std::u16string_view aText, const ConversionOptions &aOptions) const;
    /// Converts aText as aKind (skAuto: as Classify says). An empty text gives skNone.
    ConversionResult Convert(std::u16string_view aText, TSmerKonverze aKind,
                             const ConversionOptions &aOptions) const;
    /// Converts aText as Convert does, but gives only one output, to aSink as it is made:
    /// the code in aTarget after SQL to code, the SQL after code to SQL, nothing for
    /// skNone. Besides aText it holds about one line at a time. Returns the kind performed.
    TSmerKonverze ConvertText(std::u16string_view aText, TSmerKonverze aKind, TProgramovaciJazyk aTarget,
                              const ConversionOptions &aOptions, const TextSink &aSink) const;

    /// The code of the SQL aText in aLanguage alone, as Convert writes it for skSQL2Language.
    Lines WriteCode(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                    const ConversionOptions &aOptions) const;

    /// True when aText holds at least two keywords (first occurrences not at the very
    /// start and not right after an ASCII letter).
    bool ContainsSqlKeywords(std::u16string_view aText) const;

    /// With ChytreCteni: Delphi or C# when aText is code that builds SQL, else SQL.
    static TSmerKonverze ClassifyCode(std::u16string_view aText);

private:
    struct Scratch;
    Lines SqlToCode(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                    const ConversionOptions &aOptions) const;
    void SqlToLanguage(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                       const ConversionOptions &aOptions, const TextSink &aSink) const;
    void SqlLineToCode(std::u16string &aOut, std::u16string &aContent, const SqlLineView &aLine,
                       bool aHasCode, TLineRole aRole, bool aSingleLine, bool aLastCodeLine,
                       TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions) const;
    void LanguageToSql(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                       const ConversionOptions &aOptions, const TextSink &aSink) const;
    /// Turns the code line aLine into its SQL, in place; its line comment goes to aScratch.
    void CodeLineToSql(Scratch &aScratch, std::u16string &aLine, TProgramovaciJazyk aLanguage,
                       const ConversionOptions &aOptions) const;

    std::unique_ptr<const KeywordMatcher> FKeywordMatcher;
    // Compiled once; every conversion reuses them.
    std::unique_ptr<const Pcre16Regex> FPascalLiteral;
    std::unique_ptr<const Pcre16Regex> FCSharpLiteral;
};

/// The verdict with ChytreCteni and RozpoznavatSQL on: Delphi or C# for code that builds
/// SQL, SQL for text that reads as SQL statements (IsSqlStatementText), else skNone.
TSmerKonverze ClassifyBySmartReading(std::u16string_view aText);

/// The role of line aIndex among lines 0 to aLastIndex.
TLineRole LineRole(int aIndex, int aLastIndex);

} // namespace QuodraEngine
