#include "Conversion.h"

#include "CommentStash.h"

#include <algorithm>
#include <string_view>

namespace QuodraEngine {

namespace {

// The pieces each language writes around a literal and a restored comment.
const std::u16string kPascalQuote = u"'";
const std::u16string kPascalEscapedQuote = u"''";
const std::u16string kCSharpQuote = u"\"";
const std::u16string kCSharpEscapedQuote = u"\\\"";
const std::u16string kPascalCommentStart = u"' (*";
const std::u16string kPascalCommentEnd = u"*) +'";
const std::u16string kCSharpCommentStart = u"\" /*";
const std::u16string kCSharpCommentEnd = u"*/ +\"";
const std::u16string kSqlCommentStart = u"/*";
const std::u16string kSqlCommentEnd = u"*/";

// Comment texts may hold placeholders themselves and so be restored many times
// over; the restored text is never allowed to grow beyond this.
std::size_t restoreLimit(const std::u16string &aText)
{
    return 8 * aText.size() + (std::size_t{1} << 20);
}

int countLines(std::u16string_view aText)
{
    int count = 0;
    ForEachLine(aText, [&](std::u16string_view, int) { ++count; });
    return count;
}

} // namespace

TLineRole LineRole(int aIndex, int aLastIndex)
{
    if (aIndex == 0)
        return lrFirst;
    if (aIndex == aLastIndex)
        return lrLast;
    return lrMiddle;
}

SqlConverter::SqlConverter(const TStringList &aKeywords) : FKeywordMatcher(aKeywords) {}

bool SqlConverter::ContainsSqlKeywords(const std::u16string &aText) const
{
    return FKeywordMatcher.CountHits(aText, 2) >= 2;
}

TSmerKonverze SqlConverter::Classify(const std::u16string &aText, const ConversionOptions &aOptions) const
{
    if (aOptions.RozpoznavatSQL && !ContainsSqlKeywords(aText))
        return skNone;

    constexpr std::u16string_view plusQuote = u"+ '";
    constexpr std::u16string_view quotePlus = u"' +";
    constexpr std::u16string_view plusDouble = u"+ \"";
    constexpr std::u16string_view doublePlus = u"\" +";
    long long delphi = 0;
    long long csharp = 0;
    long long lines = 0;
    ForEachLine(aText, [&](std::u16string_view aLine, int) {
        ++lines;
        const std::u16string_view t = Trimmed(aLine);
        if (t.empty())
            return;
        delphi +=
            (t.front() == u'\'') + (t.back() == u'\'') + t.starts_with(plusQuote) + t.ends_with(quotePlus);
        csharp +=
            (t.front() == u'"') + (t.back() == u'"') + t.starts_with(plusDouble) + t.ends_with(doublePlus);
    });
    // At least 1: a text without a single quote mark is never taken for code.
    const long long threshold = std::max(1LL, lines * 4 / 5);
    if (delphi >= threshold)
        return skDelphi2SQL;
    if (csharp >= threshold)
        return skCSharp2SQL;
    return skSQL2Language;
}

ConversionResult SqlConverter::Convert(const std::u16string &aText, TSmerKonverze aKind,
                                       const ConversionOptions &aOptions) const
{
    ConversionResult result;
    Lines lines = SplitLines(aText);
    if (lines.empty())
        return result;

    // Classification sees the text before the quotes are normalised and the
    // trailing blank lines dropped.
    TSmerKonverze kind = aKind == skAuto ? Classify(aText, aOptions) : aKind;
    lines = NormalizeQuotes(std::move(lines));
    while (!lines.empty() && IsBlank(lines.back()))
        lines.pop_back();

    switch (kind) {
    case skSQL2Language: {
        const std::u16string text = JoinLines(lines);
        result.CilDelphi = SqlToLanguage(text, plPascal, aOptions);
        result.CilCSharp = SqlToLanguage(text, plCSharp, aOptions);
        result.Cil = result.CilCSharp;
        break;
    }
    case skDelphi2SQL:
    case skCSharp2SQL:
        result.CilSQL = LanguageToSql(JoinLines(lines), kind == skDelphi2SQL ? plPascal : plCSharp, aOptions);
        result.Cil = result.CilSQL;
        break;
    case skNone:
    case skAuto:
        kind = skNone;
        result.Cil = std::move(lines);
        break;
    }
    result.Kind = kind;
    return result;
}

Lines SqlConverter::NormalizeQuotes(Lines aLines) const
{
    for (auto &line : aLines) {
        const bool any = std::any_of(line.begin(), line.end(), [](char16_t c) {
            return c == u'\u2018' || c == u'\u2019' || c == u'\u201C' || c == u'\u201D';
        });
        if (any)
            line = FDoubleQuotes.ReplaceAll(FSingleQuotes.ReplaceAll(std::move(line), u"'"), u"\"");
    }
    return aLines;
}

// ---- SQL to code ----

Lines SqlConverter::SqlToLanguage(const std::u16string &aText, TProgramovaciJazyk aLanguage,
                                  const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    TStringList stash;
    std::u16string text =
        StashBetweenMarkers(aText, kSqlCommentStart, kSqlCommentEnd, aOptions.OdstranitKomentare, stash);

    // "--" becomes "//" line by line: no match can span a line break.
    const int count = countLines(text);
    const int last = count - 1;
    std::u16string converted;
    converted.reserve(text.size() + text.size() / 4 + 16);
    ForEachLine(text, [&](std::u16string_view aLine, int aIndex) {
        converted += SqlLineToCode(FDoubleDash.ReplaceAll(std::u16string(aLine), u"//"),
                                   LineRole(aIndex, last), count == 1, aLanguage, aOptions);
        converted += u"\r\n";
    });
    text.clear();
    text.shrink_to_fit();

    Lines lines = SplitLines(
        RestorePlaceholders(converted, stash, pascal ? kPascalCommentStart : kCSharpCommentStart,
                            pascal ? kPascalCommentEnd : kCSharpCommentEnd, restoreLimit(converted)));

    // The final semicolon; a text without lines gets none and stays empty.
    if (!lines.empty()) {
        const std::u16string_view trimmed = Trimmed(lines.back());
        if (!trimmed.ends_with(u';'))
            lines.back() = std::u16string(trimmed) + u";";
    }
    return lines;
}

std::u16string SqlConverter::SqlLineToCode(const std::u16string &aLine, TLineRole aRole, bool aSingleLine,
                                           TProgramovaciJazyk aLanguage,
                                           const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    const std::size_t slashes = aLine.find(u"//");
    const std::size_t codeEnd = slashes == std::u16string::npos ? aLine.size() : slashes;
    std::size_t commentFrom = codeEnd;
    std::size_t commentTo = codeEnd;
    if (slashes != std::u16string::npos && !aOptions.OdstranitKomentare) {
        // The comment starts with "/", so only its end needs trimming.
        commentTo = commentFrom + TrimmedRight(std::u16string_view(aLine).substr(commentFrom)).size();
    }
    const std::size_t codeRight = TrimmedRight(std::u16string_view(aLine).substr(0, codeEnd)).size();
    const bool hasCode = codeRight > 0;

    std::u16string result;
    result.reserve(aLine.size() + 16);
    if (hasCode) {
        const char16_t quote = pascal ? u'\'' : u'"';
        if (aOptions.PridavatPlusNaZacatek && aRole != lrFirst)
            result += u"+ ";
        result += quote;
        for (std::size_t i = 0; i < codeRight; ++i) {
            if (aLine[i] == quote)
                result += pascal ? u'\'' : u'\\';
            result += aLine[i];
        }
        result += u' ';
        result += quote;
        if (!aOptions.PridavatPlusNaZacatek && aRole != lrLast && !aSingleLine)
            result += u" +";
        if (commentTo > commentFrom)
            result += u' ';
    } else {
        result.append(aLine, 0, codeEnd);
    }
    result.append(aLine, commentFrom, commentTo - commentFrom);
    return result;
}

// ---- code to SQL ----

Lines SqlConverter::LanguageToSql(const std::u16string &aText, TProgramovaciJazyk aLanguage,
                                  const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    TStringList stash;
    const std::u16string text = StashBetweenMarkers(aText, pascal ? kPascalCommentStart : kCSharpCommentStart,
                                                    pascal ? kPascalCommentEnd : kCSharpCommentEnd,
                                                    aOptions.OdstranitKomentare, stash);
    std::u16string converted;
    converted.reserve(text.size() + 16);
    ForEachLine(text, [&](std::u16string_view aLine, int) {
        converted += CodeLineToSql(std::u16string(aLine), aLanguage, aOptions);
        converted += u"\r\n";
    });
    return SplitLines(
        RestorePlaceholders(converted, stash, kSqlCommentStart, kSqlCommentEnd, restoreLimit(converted)));
}

std::u16string SqlConverter::CodeLineToSql(const std::u16string &aLine, TProgramovaciJazyk aLanguage,
                                           const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::u16string line = pascal ? ReplaceAllText(aLine, kPascalEscapedQuote, kPascalQuote)
                                 : ReplaceAllText(aLine, kCSharpEscapedQuote, kCSharpQuote);
    line = (pascal ? FPascalLiteral : FCSharpLiteral).ReplaceAllByGroup(std::move(line), 1);
    if (aOptions.OdstranitKomentare)
        line = FLineComment.ReplaceAll(std::move(line), std::u16string());
    else
        line = FDoubleSlash.ReplaceAll(std::move(line), u"--");
    return line;
}

} // namespace QuodraEngine
