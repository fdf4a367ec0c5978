#include "Conversion.h"

#include "CodeReader.h"
#include "CommentStash.h"
#include "SqlLexer.h"
#include "StyleRenderer.h"

#include <algorithm>
#include <string_view>

namespace QuodraEngine {

namespace {

const std::u16string kPascalQuote = u"'";
const std::u16string kPascalEscapedQuote = u"''";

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
    if (aOptions.ChytreCteni)
        return ClassifyCode(aText);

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
        // concat lexes the text into its own lines; the other styles keep the SQL lines.
        std::vector<SqlLine> sql;
        bool lexed = false;
        const auto code = [&](TProgramovaciJazyk aLanguage, TCodeStyle aStyle, const std::u16string &aCall) {
            if (aStyle == csConcat || !IsStyleAvailable(aStyle, aLanguage)) {
                if (!lexed)
                    sql = LexSql(JoinLines(lines), aOptions.OdstranitKomentare);
                lexed = true;
                return SqlToLanguage(sql, aLanguage, aOptions);
            }
            TStyleOptions style;
            style.Style = aStyle;
            style.OdstranitKomentare = aOptions.OdstranitKomentare;
            style.PridavatPlusNaZacatek = aOptions.PridavatPlusNaZacatek;
            style.Call = aCall;
            return RenderCodeStyle(lines, aLanguage, style);
        };
        result.CilDelphi = code(plPascal, aOptions.DelphiStyle, aOptions.DelphiCall);
        result.CilCSharp = code(plCSharp, aOptions.CSharpStyle, aOptions.CSharpCall);
        result.Cil = result.CilCSharp;
        break;
    }
    case skDelphi2SQL:
    case skCSharp2SQL:
        if (aOptions.ChytreCteni)
            result.CilSQL = ReadSqlFromCode(
                JoinLines(lines), kind == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp,
                aOptions.OdstranitKomentare);
        else
            result.CilSQL =
                LanguageToSql(JoinLines(lines), kind == skDelphi2SQL ? plPascal : plCSharp, aOptions);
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

// Code of either language that builds SQL is that language's code; everything else,
// plain SQL with string literals included, is SQL. Typographic quotes count as the
// straight ones, as they will once the conversion normalises them.
TSmerKonverze SqlConverter::ClassifyCode(const std::u16string &aText) const
{
    const bool typographic = std::any_of(aText.begin(), aText.end(), [](char16_t c) {
        return c == u'\u2018' || c == u'\u2019' || c == u'\u201C' || c == u'\u201D';
    });
    const auto language =
        RecogniseSqlBuildingCode(typographic ? JoinLines(NormalizeQuotes(SplitLines(aText))) : aText);
    if (!language)
        return skSQL2Language;
    return *language == CodeLanguage::Delphi ? skDelphi2SQL : skCSharp2SQL;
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

namespace {

// Delphi rejects a string literal of more than 255 elements.
constexpr std::size_t kMaxPascalLiteral = 255;

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Appends aContent escaped for a Delphi literal whose opening quote is already written,
// closing and reopening the literal (' + ') wherever it would grow beyond 255 elements.
void appendPascalContent(std::u16string &aOut, std::u16string_view aContent)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < aContent.size();) {
        const char16_t c = aContent[i];
        const std::size_t take =
            isHighSurrogate(c) && i + 1 < aContent.size() && isLowSurrogate(aContent[i + 1]) ? 2 : 1;
        const std::size_t width = c == u'\'' ? 2 : take;
        if (used + width > kMaxPascalLiteral) {
            aOut += u"' + '";
            used = 0;
        }
        if (c == u'\'')
            aOut += u"''";
        else
            aOut.append(aContent.substr(i, take));
        used += width;
        i += take;
    }
}

// Appends aContent escaped for a C# literal: the backslash, the double quote and the
// three characters C# takes for line ends.
void appendCSharpContent(std::u16string &aOut, std::u16string_view aContent)
{
    for (const char16_t c : aContent) {
        switch (c) {
        case u'\\':
            aOut += u"\\\\";
            break;
        case u'"':
            aOut += u"\\\"";
            break;
        case u'\u0085':
            aOut += u"\\u0085";
            break;
        case u'\u2028':
            aOut += u"\\u2028";
            break;
        case u'\u2029':
            aOut += u"\\u2029";
            break;
        default:
            aOut += c;
        }
    }
}

// A block comment between two literals: the first literal is open before, the next
// one is open after.
void appendComment(std::u16string &aOut, const std::u16string &aBody, bool aPascal)
{
    if (aPascal && aBody.starts_with(u'$')) {
        // "(*$" and "{$" open a compiler directive, not a comment.
        appendComment(aOut, u" " + aBody, aPascal);
        return;
    }
    if (!aPascal) {
        aOut += u"\" /*";
        aOut += aBody;
        aOut += u"*/ +\"";
    } else if (aBody.find(u"*)") == std::u16string::npos) {
        aOut += u"' (*";
        aOut += aBody;
        aOut += u"*) +'";
    } else if (aBody.find(u'}') == std::u16string::npos) {
        aOut += u"' {"; // "*)" would end the (* *) comment early
        aOut += aBody;
        aOut += u"} +'";
    } else {
        aOut += u"' (*";
        aOut += ReplaceAllText(aBody, u"*)", u"* )");
        aOut += u"*) +'";
    }
}

} // namespace

Lines SqlConverter::SqlToLanguage(const std::vector<SqlLine> &aLines, TProgramovaciJazyk aLanguage,
                                  const ConversionOptions &aOptions) const
{
    int codeLines = 0;
    for (const auto &line : aLines)
        codeLines += line.HasCode();
    const int last = codeLines - 1;

    std::u16string converted;
    int index = 0;
    for (const auto &line : aLines) {
        const bool hasCode = line.HasCode();
        const TLineRole role = hasCode ? LineRole(index, last) : lrMiddle;
        SqlLineToCode(converted, line, hasCode, role, codeLines == 1, hasCode && index == last, aLanguage,
                      aOptions);
        converted += u"\r\n";
        index += hasCode;
    }
    // A restored comment that held line breaks makes several lines here.
    return SplitLines(converted);
}

void SqlConverter::SqlLineToCode(std::u16string &aOut, const SqlLine &aLine, bool aHasCode, TLineRole aRole,
                                 bool aSingleLine, bool aLastCodeLine, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::u16string comment;
    if (!aLine.lineComment.empty() && !aOptions.OdstranitKomentare) {
        comment = ReplaceAllText(TrimmedRight(aLine.lineComment), u"--", u"//");
        if (!pascal) {
            // C# ends a line comment at these characters too; written as escapes they stay comment text.
            comment = ReplaceAllText(comment, u"\u0085", uR"(\u0085)");
            comment = ReplaceAllText(comment, u"\u2028", uR"(\u2028)");
            comment = ReplaceAllText(comment, u"\u2029", uR"(\u2029)");
        }
    }

    if (!aHasCode) {
        // Only white space: it stays, and so does the comment's indentation.
        for (const auto &piece : aLine.code)
            aOut += piece.text;
        aOut += comment;
        return;
    }

    const char16_t quote = pascal ? u'\'' : u'"';
    if (aOptions.PridavatPlusNaZacatek && aRole != lrFirst)
        aOut += u"+ ";
    aOut += quote;
    std::u16string content;
    for (std::size_t i = 0; i < aLine.code.size(); ++i) {
        const SqlLine::Piece &piece = aLine.code[i];
        if (piece.comment) {
            if (pascal)
                appendPascalContent(aOut, content);
            else
                appendCSharpContent(aOut, content);
            content.clear();
            appendComment(aOut, piece.text, pascal);
        } else {
            // The code part ends with its last character that is not white space.
            content +=
                i + 1 == aLine.code.size() ? TrimmedRight(piece.text) : std::u16string_view(piece.text);
        }
    }
    content += u' '; // every line literal ends with one space
    if (pascal)
        appendPascalContent(aOut, content);
    else
        appendCSharpContent(aOut, content);
    aOut += quote;
    if (!aOptions.PridavatPlusNaZacatek && aRole != lrLast && !aSingleLine)
        aOut += u" +";
    if (aLastCodeLine)
        aOut += u';';
    if (!comment.empty()) {
        aOut += u' ';
        aOut += comment;
    }
}

// ---- code to SQL ----

Lines SqlConverter::LanguageToSql(const std::u16string &aText, TProgramovaciJazyk aLanguage,
                                  const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::vector<std::u16string> bodies;
    const std::u16string text = StashCodeComments(aText, pascal, aOptions.OdstranitKomentare, bodies);
    std::u16string converted;
    converted.reserve(text.size() + 16);
    ForEachLine(text, [&](std::u16string_view aLine, int) {
        converted += CodeLineToSql(aLine, aLanguage, aOptions);
        converted += u"\r\n";
    });
    return SplitLines(RestoreCodeComments(converted, bodies));
}

namespace {

// The position of the line comment of a code line: its first "//" outside the
// language's string literals; the line's length when it has none. For Delphi the
// literal joins ' + ' that long lines were cut with are left out of aCode.
std::size_t splitCodeLine(std::u16string_view aLine, bool aPascal, std::u16string &aCode)
{
    const char16_t quote = aPascal ? u'\'' : u'"';
    const std::size_t n = aLine.size();
    bool literal = false;
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = aLine[i];
        if (!literal) {
            if (c == u'/' && i + 1 < n && aLine[i + 1] == u'/')
                return i;
            literal = c == quote;
        } else if (!aPascal && c == u'\\' && i + 1 < n) {
            aCode += c; // the escaped character cannot end the literal
            ++i;
        } else if (c == quote && aPascal && i + 1 < n && aLine[i + 1] == quote) {
            aCode += c;
            ++i;
        } else if (c == quote) {
            if (aPascal && aLine.substr(i, 5) == u"' + '") {
                i += 5; // one literal, cut in two for its length
                continue;
            }
            literal = false;
        }
        aCode += aLine[i];
        ++i;
    }
    return n;
}

// Undoes C#'s escapes of the backslash, the double quote and the three line-end
// characters, in one pass from the left; any other backslash stays. The line-end
// characters stay marked (stash mark and a letter) until the literal is found, since
// the extraction pattern does not match across a line end.
std::u16string unescapeCSharp(std::u16string_view aText)
{
    std::u16string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i];
        if (c == kStashMark && i + 1 < aText.size()) {
            out += c; // a doubled mark or a placeholder: copied whole below
            out += aText[++i];
            continue;
        }
        if (c == u'\\' && i + 1 < aText.size()) {
            const char16_t next = aText[i + 1];
            if (next == u'\\' || next == u'"') {
                out += next;
                ++i;
                continue;
            }
            const std::u16string_view code = aText.substr(i + 1, 5);
            if (code == u"u0085" || code == u"u2028" || code == u"u2029") {
                out += kStashMark;
                out += code == u"u0085" ? u'a' : code == u"u2028" ? u'b' : u'c';
                i += 5;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Turns the marked line-end characters into the characters.
std::u16string decodeLineEnds(std::u16string aText)
{
    if (aText.find(kStashMark) == std::u16string::npos)
        return aText;
    std::u16string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i];
        if (c == kStashMark && i + 1 < aText.size()) {
            const char16_t next = aText[++i];
            if (next == u'a' || next == u'b' || next == u'c') {
                out += next == u'a' ? u'\u0085' : next == u'b' ? u'\u2028' : u'\u2029';
            } else {
                out += c;
                out += next;
            }
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

std::u16string SqlConverter::CodeLineToSql(std::u16string_view aLine, TProgramovaciJazyk aLanguage,
                                           const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::u16string code;
    code.reserve(aLine.size());
    const std::size_t cut = splitCodeLine(aLine, pascal, code);
    code = pascal ? ReplaceAllText(code, kPascalEscapedQuote, kPascalQuote) : unescapeCSharp(code);
    code = (pascal ? FPascalLiteral : FCSharpLiteral).ReplaceAllByGroup(std::move(code), 1);
    if (!pascal)
        code = decodeLineEnds(std::move(code));
    if (!aOptions.OdstranitKomentare)
        code += ReplaceAllText(aLine.substr(cut), u"//", u"--");
    return code;
}

} // namespace QuodraEngine
