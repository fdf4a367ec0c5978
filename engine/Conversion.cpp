#include "engine/Conversion.h"

#include "TamoBulkText.h"
#include "classic/KeywordMatcher.h"
#include "classic/Pcre16Regex.h"
#include "reader/CodeReader.h"
#include "recognition/StatementRecognition.h"
#include "styles/StyleRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace QuodraEngine {

TLineRole LineRole(int aIndex, int aLastIndex)
{
    if (aIndex == 0)
        return lrFirst;
    if (aIndex == aLastIndex)
        return lrLast;
    return lrMiddle;
}

SqlConverter::SqlConverter(const TStringList &aKeywords)
    : FKeywordMatcher(std::make_unique<KeywordMatcher>(aKeywords)),
      // Compiled once; every conversion reuses them.
      FPascalLiteral(std::make_unique<Pcre16Regex>(u"\\+? ?'(.{0,})' ?\\+?")),
      FCSharpLiteral(std::make_unique<Pcre16Regex>(u"\\+? ?\"(.{0,})\" ?\\+?"))
{}

SqlConverter::~SqlConverter() = default;

bool SqlConverter::ContainsSqlKeywords(std::u16string_view aText) const
{
    return FKeywordMatcher->CountHits(aText, 2) >= 2;
}

namespace {

// The trimmed line aLine starts with the quote aQuote, or with a plus, blanks and aQuote.
bool StartsLikeStringBuilding(std::u16string_view aLine, char16_t aQuote)
{
    if (aLine.starts_with(u'+'))
        aLine = Trimmed(aLine.substr(1));
    return aLine.starts_with(aQuote);
}

} // namespace

TSmerKonverze SqlConverter::Classify(std::u16string_view aText, const ConversionOptions &aOptions) const
{
    // Smart reading recognises statements by their shape instead of counting keywords.
    if (aOptions.RozpoznavatSQL && aOptions.ChytreCteni)
        return ClassifyBySmartReading(aText);
    if (aOptions.RozpoznavatSQL && !ContainsSqlKeywords(aText))
        return skNone;
    if (aOptions.ChytreCteni)
        return ClassifyCode(aText);

    constexpr std::u16string_view kPlusQuote = u"+ '";
    constexpr std::u16string_view kQuotePlus = u"' +";
    constexpr std::u16string_view kPlusDouble = u"+ \"";
    constexpr std::u16string_view kDoublePlus = u"\" +";
    long long delphi = 0;
    long long csharp = 0;
    long long lines = 0;
    bool delphiStart = false;
    bool csharpStart = false;
    ForEachLine(aText, [&](std::u16string_view aLine, int) {
        ++lines;
        const std::u16string_view t = Trimmed(aLine);
        if (t.empty())
            return;
        delphi +=
            (t.front() == u'\'') + (t.back() == u'\'') + t.starts_with(kPlusQuote) + t.ends_with(kQuotePlus);
        csharp +=
            (t.front() == u'"') + (t.back() == u'"') + t.starts_with(kPlusDouble) + t.ends_with(kDoublePlus);
        delphiStart = delphiStart || StartsLikeStringBuilding(t, u'\'');
        csharpStart = csharpStart || StartsLikeStringBuilding(t, u'"');
    });
    // At least 1: a text without a single quote mark is never taken for code. And a
    // text none of whose lines starts with a literal is SQL whatever its lines end in:
    // SQL ends lines in literals ("WHERE status = 'active'"), every form of string-
    // building code starts some line with one.
    const long long threshold = std::max(1LL, lines * 4 / 5);
    if (delphiStart && delphi >= threshold)
        return skDelphi2SQL;
    if (csharpStart && csharp >= threshold)
        return skCSharp2SQL;
    return skSQL2Language;
}

namespace {

bool IsCurlyQuote(char16_t aChar)
{
    // One range test for the common case.
    return static_cast<char16_t>(aChar - u'\u2018') <= 5 && aChar != u'\u201A' && aChar != u'\u201B';
}

bool ContainsCurlyQuote(std::u16string_view aText)
{
    // Only the units from the first curly quote on are looked at one by one.
    for (std::size_t k = Tamo::FindUnitAtLeast(aText, 0, u'\u2018'); k < aText.size();
         k = Tamo::FindUnitAtLeast(aText, k + 1, u'\u2018'))
        if (IsCurlyQuote(aText[k]))
            return true;
    return false;
}

// The working text of a conversion: the source without its trailing blank lines, with
// curly quotes made straight. A view of the source itself unless it held curly quotes.
std::u16string_view WorkingText(std::u16string_view aText, std::u16string &aCopy)
{
    std::size_t last = aText.size();
    while (last > 0 && Tamo::IsTrimmable(aText[last - 1]))
        --last;
    if (last == 0)
        return {};
    // The line of the last character that is not blank ends at the next line break.
    std::size_t end = last;
    while (end < aText.size() && aText[end] != u'\r' && aText[end] != u'\n')
        ++end;
    const std::u16string_view text = aText.substr(0, end);
    if (!ContainsCurlyQuote(text))
        return text;
    aCopy.assign(text);
    for (char16_t &c : aCopy) {
        if (c == u'\u2018' || c == u'\u2019')
            c = u'\'';
        else if (c == u'\u201C' || c == u'\u201D')
            c = u'"';
    }
    return aCopy;
}

// aText with curly quotes made straight, split into lines and joined again: the text
// as the classic conversion steps passed it on.
std::u16string StraightJoined(std::u16string_view aText)
{
    std::u16string text(aText);
    for (char16_t &c : text) {
        if (c == u'\u2018' || c == u'\u2019')
            c = u'\'';
        else if (c == u'\u201C' || c == u'\u201D')
            c = u'"';
    }
    return JoinLines(SplitLines(text));
}

// Collects what a conversion writes into lines.
class LineCollector
{
public:
    TextSink Sink()
    {
        return [this](std::u16string_view aPiece) {
            FText.append(aPiece);
        };
    }
    Lines Take() { return SplitLines(FText); }

private:
    std::u16string FText;
};

} // namespace

// Code of either language that builds SQL is that language's code; everything else,
// plain SQL with string literals included, is SQL. Typographic quotes count as the
// straight ones, as they will once the conversion normalises them.
// A huge text is judged by its beginning (RecognisedPart).
TSmerKonverze SqlConverter::ClassifyCode(std::u16string_view aText)
{
    const std::u16string_view part = RecognisedPart(aText);
    const bool typographic = ContainsCurlyQuote(part);
    const auto language =
        RecogniseSqlBuildingCode(typographic ? std::u16string_view(StraightJoined(part)) : part);
    if (!language)
        return skSQL2Language;
    return *language == CodeLanguage::Delphi ? skDelphi2SQL : skCSharp2SQL;
}

TSmerKonverze ClassifyBySmartReading(std::u16string_view aText)
{
    // SQL that holds literals is SQL; code is read as code only when it is no other
    // language's code or data.
    if (IsSqlStatementText(aText))
        return skSQL2Language;
    const TSmerKonverze code = SqlConverter::ClassifyCode(aText);
    if (code == skSQL2Language || IsDataOrOtherCode(aText))
        return skNone;
    // Code whose literals hold no SQL at all (messages, formats) builds no SQL to recognise.
    const std::u16string_view part = RecognisedPart(aText);
    const bool holdsSql =
        LiteralsHoldSql(ContainsCurlyQuote(part) ? std::u16string_view(StraightJoined(part)) : part,
                        code == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp);
    return holdsSql ? code : skNone;
}

namespace {

// The style of the code written in aLanguage; concat also where the language lacks the style.
TCodeStyle StyleFor(TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions)
{
    const TCodeStyle style = aLanguage == plPascal ? aOptions.DelphiStyle : aOptions.CSharpStyle;
    return IsStyleAvailable(style, aLanguage) ? style : csConcat;
}

StyleOptions StyleOptionsFor(TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions)
{
    StyleOptions style;
    style.Style = StyleFor(aLanguage, aOptions);
    style.OdstranitKomentare = aOptions.OdstranitKomentare;
    style.PridavatPlusNaZacatek = aOptions.PridavatPlusNaZacatek;
    style.Call = aLanguage == plPascal ? aOptions.DelphiCall : aOptions.CSharpCall;
    return style;
}

} // namespace

Lines SqlConverter::SqlToCode(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                              const ConversionOptions &aOptions) const
{
    // concat lexes the text into its own lines; the other styles keep the SQL lines.
    if (StyleFor(aLanguage, aOptions) != csConcat) {
        CollectRows rows;
        RenderCodeStyle(aText, aLanguage, StyleOptionsFor(aLanguage, aOptions), rows);
        return rows.Take();
    }
    LineCollector code;
    SqlToLanguage(aText, aLanguage, aOptions, code.Sink());
    return code.Take();
}

ConversionResult SqlConverter::Convert(std::u16string_view aText, TSmerKonverze aKind,
                                       const ConversionOptions &aOptions) const
{
    ConversionResult result;
    if (aText.empty())
        return result;

    // Classification sees the text before the quotes are normalised and the
    // trailing blank lines dropped.
    TSmerKonverze kind = aKind == skAuto ? Classify(aText, aOptions) : aKind;
    std::u16string copy;
    const std::u16string_view text = WorkingText(aText, copy);

    switch (kind) {
    case skSQL2Language: {
        result.CilDelphi = SqlToCode(text, plPascal, aOptions);
        result.CilCSharp = SqlToCode(text, plCSharp, aOptions);
        result.Cil = result.CilCSharp;
        break;
    }
    case skDelphi2SQL:
    case skCSharp2SQL: {
        if (aOptions.ChytreCteni) {
            result.CilSQL =
                ReadSqlFromCode(text, kind == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp,
                                aOptions.OdstranitKomentare);
        } else {
            LineCollector sql;
            LanguageToSql(text, kind == skDelphi2SQL ? plPascal : plCSharp, aOptions, sql.Sink());
            result.CilSQL = sql.Take();
        }
        result.Cil = result.CilSQL;
        break;
    }
    case skNone:
    case skAuto:
        kind = skNone;
        result.Cil = SplitLines(text);
        break;
    }
    result.Kind = kind;
    return result;
}

Lines SqlConverter::WriteCode(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                              const ConversionOptions &aOptions) const
{
    if (aText.empty())
        return {};
    std::u16string copy;
    return SqlToCode(WorkingText(aText, copy), aLanguage, aOptions);
}

TSmerKonverze SqlConverter::ConvertText(std::u16string_view aText, TSmerKonverze aKind,
                                        TProgramovaciJazyk aTarget, const ConversionOptions &aOptions,
                                        const TextSink &aSink) const
{
    if (aText.empty())
        return skNone;
    const TSmerKonverze kind = aKind == skAuto ? Classify(aText, aOptions) : aKind;
    std::u16string copy;
    const std::u16string_view text = WorkingText(aText, copy);
    switch (kind) {
    case skSQL2Language:
        if (StyleFor(aTarget, aOptions) == csConcat) {
            SqlToLanguage(text, aTarget, aOptions, aSink);
        } else {
            SinkRows rows(aSink);
            RenderCodeStyle(text, aTarget, StyleOptionsFor(aTarget, aOptions), rows);
            rows.Flush();
        }
        return kind;
    case skDelphi2SQL:
    case skCSharp2SQL:
        if (aOptions.ChytreCteni) {
            // The lines go on in pieces as the reader gives them, without a list of them all.
            SinkRows rows(aSink);
            ReadSqlFromCode(text, kind == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp,
                            aOptions.OdstranitKomentare, [&](std::u16string_view aLine) { rows.Row(aLine); });
            rows.Flush();
        } else {
            LanguageToSql(text, kind == skDelphi2SQL ? plPascal : plCSharp, aOptions, aSink);
        }
        return kind;
    case skNone:
    case skAuto:
        break;
    }
    return skNone;
}

} // namespace QuodraEngine
