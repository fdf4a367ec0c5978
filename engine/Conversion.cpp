#include "Conversion.h"

#include "CodeReader.h"
#include "CommentStash.h"
#include "CrLfText.h"
#include "LiteralExtract.h"
#include "SqlLexer.h"
#include "StyleRenderer.h"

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

SqlConverter::SqlConverter(const TStringList &aKeywords) : FKeywordMatcher(aKeywords) {}

bool SqlConverter::ContainsSqlKeywords(std::u16string_view aText) const
{
    return FKeywordMatcher.CountHits(aText, 2) >= 2;
}

TSmerKonverze SqlConverter::Classify(std::u16string_view aText, const ConversionOptions &aOptions) const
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

namespace {

bool isCurlyQuote(char16_t c)
{
    // One range test for the common case.
    return static_cast<char16_t>(c - u'\u2018') <= 5 && c != u'\u201A' && c != u'\u201B';
}

// The working text of a conversion: the source without its trailing blank lines, with
// curly quotes made straight. A view of the source itself unless it held curly quotes.
std::u16string_view workingText(std::u16string_view aText, std::u16string &aCopy)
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
    // Four units at a time while none is from U+2000 on, where the curly quotes are.
    std::size_t i = 0;
    while (i + 4 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0xE000E000E000E000ULL)
            break;
        i += 4;
    }
    if (std::none_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), isCurlyQuote))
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
std::u16string straightJoined(std::u16string_view aText)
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

// A sink's piece is passed on once it holds this many characters.
constexpr std::size_t kPieceSize = 1 << 15;

// Passes whole lines on, each ended by CR LF, in pieces of about kPieceSize.
void sinkLines(const std::vector<std::u16string> &aLines, const TextSink &aSink)
{
    std::u16string piece;
    for (const auto &line : aLines) {
        piece += line;
        piece += u"\r\n";
        if (piece.size() >= kPieceSize) {
            aSink(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        aSink(piece);
}

} // namespace

// Code of either language that builds SQL is that language's code; everything else,
// plain SQL with string literals included, is SQL. Typographic quotes count as the
// straight ones, as they will once the conversion normalises them.
TSmerKonverze SqlConverter::ClassifyCode(std::u16string_view aText) const
{
    const bool typographic = std::any_of(aText.begin(), aText.end(), isCurlyQuote);
    const auto language =
        RecogniseSqlBuildingCode(typographic ? std::u16string_view(straightJoined(aText)) : aText);
    if (!language)
        return skSQL2Language;
    return *language == CodeLanguage::Delphi ? skDelphi2SQL : skCSharp2SQL;
}

namespace {

// The style of the code written in aLanguage; concat also where the language lacks the style.
TCodeStyle styleFor(TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions)
{
    const TCodeStyle style = aLanguage == plPascal ? aOptions.DelphiStyle : aOptions.CSharpStyle;
    return IsStyleAvailable(style, aLanguage) ? style : csConcat;
}

TStyleOptions styleOptions(TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions)
{
    TStyleOptions style;
    style.Style = styleFor(aLanguage, aOptions);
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
    if (styleFor(aLanguage, aOptions) != csConcat)
        return RenderCodeStyle(SplitLines(aText), aLanguage, styleOptions(aLanguage, aOptions));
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
    const std::u16string_view text = workingText(aText, copy);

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
                ReadSqlFromCode(JoinLines(SplitLines(text)),
                                kind == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp,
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

TSmerKonverze SqlConverter::ConvertText(std::u16string_view aText, TSmerKonverze aKind,
                                        TProgramovaciJazyk aTarget, const ConversionOptions &aOptions,
                                        const TextSink &aSink) const
{
    if (aText.empty())
        return skNone;
    const TSmerKonverze kind = aKind == skAuto ? Classify(aText, aOptions) : aKind;
    std::u16string copy;
    const std::u16string_view text = workingText(aText, copy);
    switch (kind) {
    case skSQL2Language:
        if (styleFor(aTarget, aOptions) == csConcat) {
            SqlToLanguage(text, aTarget, aOptions, aSink);
        } else {
            sinkLines(RenderCodeStyle(SplitLines(text), aTarget, styleOptions(aTarget, aOptions)), aSink);
        }
        return kind;
    case skDelphi2SQL:
    case skCSharp2SQL:
        if (aOptions.ChytreCteni) {
            // The lines go on in pieces as the reader gives them, without a list of them all.
            std::u16string piece;
            ReadSqlFromCode(WithCrLfLineBreaks(text),
                            kind == skDelphi2SQL ? CodeLanguage::Delphi : CodeLanguage::CSharp,
                            aOptions.OdstranitKomentare, [&](std::u16string_view aLine) {
                                if (aLine.size() >= kPieceSize) {
                                    // A long line goes on as it is, not copied.
                                    if (!piece.empty())
                                        aSink(piece);
                                    aSink(aLine);
                                    piece = u"\r\n";
                                    return;
                                }
                                piece += aLine;
                                piece += u"\r\n";
                                if (piece.size() >= kPieceSize) {
                                    aSink(piece);
                                    piece.clear();
                                }
                            });
            if (!piece.empty())
                aSink(piece);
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
void appendComment(std::u16string &aOut, std::u16string_view aBody, bool aPascal)
{
    if (aPascal && aBody.starts_with(u'$')) {
        // "(*$" and "{$" open a compiler directive, not a comment.
        appendComment(aOut, u" " + std::u16string(aBody), aPascal);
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

namespace {

// Appends a SQL line comment as a code line comment: "--" becomes "//", and for C#
// the characters that would end the comment early are written as escapes.
void appendLineComment(std::u16string &aOut, std::u16string_view aComment, bool aPascal)
{
    const std::size_t n = aComment.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = aComment[i];
        if (c == u'-' && i + 1 < n && aComment[i + 1] == u'-') {
            aOut += u"//";
            ++i;
        } else if (!aPascal && c == u'\u0085') {
            aOut += uR"(\u0085)";
        } else if (!aPascal && c == u'\u2028') {
            aOut += uR"(\u2028)";
        } else if (!aPascal && c == u'\u2029') {
            aOut += uR"(\u2029)";
        } else {
            aOut += c;
        }
    }
}

} // namespace

void SqlConverter::SqlToLanguage(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions, const TextSink &aSink) const
{
    // The last line with code ends the statement, so the lines with code are counted first.
    const bool drop = aOptions.OdstranitKomentare;
    int codeLines = 0;
    ForEachSqlLine(aText, drop, [&](const SqlLineView &aLine) { codeLines += aLine.HasCode(); });
    const int last = codeLines - 1;

    std::u16string converted;
    std::u16string content;
    int index = 0;
    ForEachSqlLine(aText, drop, [&](const SqlLineView &aLine) {
        const bool hasCode = aLine.HasCode();
        const TLineRole role = hasCode ? LineRole(index, last) : lrMiddle;
        SqlLineToCode(converted, content, aLine, hasCode, role, codeLines == 1, hasCode && index == last,
                      aLanguage, aOptions);
        converted += u"\r\n";
        index += hasCode;
        if (converted.size() >= kPieceSize) {
            aSink(converted);
            converted.clear();
        }
    });
    if (!converted.empty())
        aSink(converted);
}

void SqlConverter::SqlLineToCode(std::u16string &aOut, std::u16string &aContent, const SqlLineView &aLine,
                                 bool aHasCode, TLineRole aRole, bool aSingleLine, bool aLastCodeLine,
                                 TProgramovaciJazyk aLanguage, const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    const std::u16string_view comment =
        aOptions.OdstranitKomentare ? std::u16string_view() : TrimmedRight(aLine.lineComment);

    if (!aHasCode) {
        // Only white space: it stays, and so does the comment's indentation.
        for (const auto &piece : aLine.code)
            aOut += piece.text;
        appendLineComment(aOut, comment, pascal);
        return;
    }

    const char16_t quote = pascal ? u'\'' : u'"';
    if (aOptions.PridavatPlusNaZacatek && aRole != lrFirst)
        aOut += u"+ ";
    aOut += quote;
    std::u16string &content = aContent;
    content.clear();
    for (const auto &piece : aLine.code) {
        if (piece.comment) {
            if (pascal)
                appendPascalContent(aOut, content);
            else
                appendCSharpContent(aOut, content);
            content.clear();
            appendComment(aOut, piece.text, pascal);
        } else {
            content += piece.text;
        }
    }
    // The code part ends with its last character that is not white space.
    if (!aLine.code.empty() && !aLine.code.back().comment)
        content.resize(TrimmedRight(content).size());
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
        appendLineComment(aOut, comment, pascal);
    }
}

// ---- code to SQL ----

// Buffers a conversion reuses from line to line.
struct SqlConverter::Scratch
{
    std::u16string comment;
    std::u16string work;
};

void SqlConverter::LanguageToSql(std::u16string_view aText, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions, const TextSink &aSink) const
{
    const bool pascal = aLanguage == plPascal;
    Scratch scratch;
    std::u16string converted;
    // Passed on in pieces even within a line, so that a line of any length costs no more
    // than its own text and its code.
    const auto restore = [&](std::u16string_view aText, const std::vector<std::u16string_view> &aBodies) {
        std::size_t at = 0;
        while (at < aText.size()) {
            at = AppendRestoredComments(converted, aText, aBodies, at, kPieceSize);
            if (converted.size() >= kPieceSize) {
                aSink(converted);
                converted.clear();
            }
        }
    };
    ForEachStashedLine(aText, pascal, aOptions.OdstranitKomentare,
                       [&](std::u16string &aLine, const std::vector<std::u16string_view> &aBodies) {
                           CodeLineToSql(scratch, aLine, aLanguage, aOptions);
                           restore(aLine, aBodies);
                           restore(scratch.comment, aBodies);
                           converted += u"\r\n";
                           if (converted.size() >= kPieceSize) {
                               aSink(converted);
                               converted.clear();
                           }
                       });
    if (!converted.empty())
        aSink(converted);
}

namespace {

// Cuts a code line at its line comment: its first "//" outside the language's string
// literals. Returns where that starts (the line's length when it has none) and leaves
// the code before it at the start of aLine, with the literal joins ' + ' that long
// Delphi lines were cut with taken out; what follows the code is left as it was.
std::size_t splitCodeLine(std::u16string &aLine, bool aPascal, std::size_t &aCodeLength)
{
    const char16_t quote = aPascal ? u'\'' : u'"';
    const std::size_t n = aLine.size();
    bool literal = false;
    std::size_t copied = 0; // aLine up to here is in place
    std::size_t w = 0;
    const auto keep = [&](std::size_t aEnd) {
        if (w != copied)
            std::copy(aLine.begin() + copied, aLine.begin() + aEnd, aLine.begin() + w);
        w += aEnd - copied;
    };
    std::size_t i = 0;
    while (i < n) {
        // Runs of characters that change nothing are passed over whole.
        if (literal) {
            while (i < n && aLine[i] != quote && aLine[i] != u'\\')
                ++i;
        } else {
            while (i < n && aLine[i] != quote && aLine[i] != u'/')
                ++i;
        }
        if (i == n)
            break;
        const char16_t c = aLine[i];
        if (!literal) {
            if (c == u'/' && i + 1 < n && aLine[i + 1] == u'/') {
                keep(i);
                aCodeLength = w;
                return i;
            }
            literal = c == quote;
        } else if (!aPascal && c == u'\\' && i + 1 < n) {
            ++i; // the escaped character cannot end the literal
        } else if (c == quote && aPascal && i + 1 < n && aLine[i + 1] == quote) {
            ++i;
        } else if (c == quote) {
            if (aPascal && std::u16string_view(aLine).substr(i, 5) == u"' + '") {
                keep(i);
                i += 5; // one literal, cut in two for its length
                copied = i;
                continue;
            }
            literal = false;
        }
        ++i;
    }
    keep(n);
    aCodeLength = w;
    return n;
}

// Undoes Delphi's doubled quotes, left to right, in place.
void unescapePascal(std::u16string &aText)
{
    const std::size_t n = aText.size();
    std::size_t w = aText.find(u"''");
    if (w == std::u16string::npos)
        return;
    for (std::size_t i = w; i < n;) {
        const char16_t c = aText[i];
        aText[w++] = c;
        i += c == u'\'' && i + 1 < n && aText[i + 1] == u'\'' ? 2 : 1;
    }
    aText.resize(w);
}

// Undoes C#'s escapes of the backslash, the double quote and the three line-end
// characters, in one pass from the left, in place; any other backslash stays. The
// line-end characters stay marked (stash mark and a letter) until the literal is
// found, since the extraction pattern does not match across a line end.
void unescapeCSharp(std::u16string &aText)
{
    const std::size_t n = aText.size();
    std::size_t i = 0;
    while (i < n && aText[i] != kStashMark && aText[i] != u'\\')
        ++i; // nothing to undo before the first mark or backslash
    std::size_t w = i;
    while (i < n) {
        const char16_t c = aText[i];
        if (c != kStashMark && c != u'\\') {
            aText[w++] = c;
            ++i;
            continue;
        }
        if (c == kStashMark && i + 1 < n) {
            aText[w++] = c; // a doubled mark or a placeholder: copied whole below
            aText[w++] = aText[i + 1];
            i += 2;
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            const char16_t next = aText[i + 1];
            if (next == u'\\' || next == u'"') {
                aText[w++] = next;
                i += 2;
                continue;
            }
            const std::u16string_view code = std::u16string_view(aText).substr(i + 1, 5);
            if (code == u"u0085" || code == u"u2028" || code == u"u2029") {
                const char16_t letter = code == u"u0085" ? u'a' : code == u"u2028" ? u'b' : u'c';
                aText[w++] = kStashMark;
                aText[w++] = letter;
                i += 6;
                continue;
            }
        }
        aText[w++] = c;
        ++i;
    }
    aText.resize(w);
}

// Turns the marked line-end characters into the characters, in place.
void decodeLineEnds(std::u16string &aText)
{
    std::size_t w = aText.find(kStashMark);
    if (w == std::u16string::npos)
        return;
    const std::size_t n = aText.size();
    for (std::size_t i = w; i < n; ++i) {
        const char16_t c = aText[i];
        if (c == kStashMark && i + 1 < n) {
            const char16_t next = aText[++i];
            if (next == u'a' || next == u'b' || next == u'c') {
                aText[w++] = next == u'a' ? u'\u0085' : next == u'b' ? u'\u2028' : u'\u2029';
            } else {
                aText[w++] = c;
                aText[w++] = next;
            }
            continue;
        }
        aText[w++] = c;
    }
    aText.resize(w);
}

} // namespace

void SqlConverter::CodeLineToSql(Scratch &aScratch, std::u16string &aLine, TProgramovaciJazyk aLanguage,
                                 const ConversionOptions &aOptions) const
{
    const bool pascal = aLanguage == plPascal;
    std::size_t codeLength = 0;
    const std::size_t cut = splitCodeLine(aLine, pascal, codeLength);
    aScratch.comment.clear();
    if (!aOptions.OdstranitKomentare && cut < aLine.size())
        aScratch.comment = ReplaceAllText(std::u16string_view(aLine).substr(cut), u"//", u"--");
    aLine.resize(codeLength);
    if (pascal)
        unescapePascal(aLine);
    else
        unescapeCSharp(aLine);
    std::u16string &work = aScratch.work;
    work.clear();
    if (!ExtractLiteral(aLine, pascal ? u'\'' : u'"') &&
        (pascal ? FPascalLiteral : FCSharpLiteral).AppendReplacedByGroup(work, aLine, 1))
        aLine.swap(work);
    if (!pascal)
        decodeLineEnds(aLine);
}

} // namespace QuodraEngine
