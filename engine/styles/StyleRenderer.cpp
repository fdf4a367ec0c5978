#include "styles/StyleRenderer.h"

#include "styles/CodeEscaping.h"
#include "styles/StyleLines.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuodraEngine {

namespace {

// Cuts aText into pieces of at most aMax code units, each as long as possible, and
// calls aVisit(piece) for each; a cut never falls inside a surrogate pair, nor inside
// a quote the escape doubles. An empty text is one empty piece.
template <typename Visit>
void ForEachPiece(std::u16string_view aText, std::size_t aMax, char16_t aDoubled, Visit aVisit)
{
    // Without a doubled quote every code unit weighs one: a text that fits is one piece.
    if (aDoubled == 0 && aText.size() <= aMax) {
        aVisit(aText);
        return;
    }
    std::size_t start = 0;
    std::size_t length = 0; // escaped length of the current piece
    std::size_t i = 0;
    while (i < aText.size()) {
        std::size_t units = 1;
        std::size_t weight = 1;
        if (aText[i] == aDoubled && aDoubled != 0) {
            weight = 2;
        } else if (IsHighSurrogate(aText[i]) && i + 1 < aText.size() && IsLowSurrogate(aText[i + 1])) {
            units = 2;
            weight = 2;
        }
        if (length + weight > aMax && length > 0) {
            aVisit(aText.substr(start, i - start));
            start = i;
            length = 0;
        }
        length += weight;
        i += units;
    }
    aVisit(aText.substr(start));
}

bool IsDelphiControl(char16_t aChar)
{
    return aChar < u' ' && aChar != u'\t';
}

// One Delphi literal of a piece that fits: quoted runs and #n codes. Control
// characters other than the tab are written as #n (the compilers take some of them,
// such as #0 and #26, for the end of the file); a literal made of quoted parts and #n
// is still one literal.
void AppendDelphiPiece(std::u16string &aOut, std::u16string_view aPiece)
{
    bool quoted = false;
    std::size_t i = 0;
    while (i < aPiece.size()) {
        if (IsDelphiControl(aPiece[i])) {
            if (quoted)
                aOut += u'\'';
            quoted = false;
            aOut += u'#';
            AppendDecimal(aOut, aPiece[i]);
            ++i;
            continue;
        }
        if (!quoted)
            aOut += u'\'';
        quoted = true;
        // A run up to the next quote or control character is copied whole.
        std::size_t end = i;
        while (end < aPiece.size() && aPiece[end] != u'\'' && !IsDelphiControl(aPiece[end]))
            ++end;
        aOut.append(aPiece.substr(i, end - i));
        i = end;
        if (i < aPiece.size() && aPiece[i] == u'\'') {
            aOut += u"''";
            ++i;
        }
    }
    if (quoted)
        aOut += u'\'';
    else if (aPiece.empty())
        aOut += u"''";
}

// A Delphi expression for aText: one literal, or several of at most 255 elements
// joined by " + ".
void AppendDelphiLiterals(std::u16string &aOut, std::u16string_view aText)
{
    // Every code unit weighs at most 2, so a short text is one piece: no cutting.
    if (aText.size() * 2 <= kMaxDelphiLiteral) {
        AppendDelphiPiece(aOut, aText);
        return;
    }
    bool first = true;
    ForEachPiece(aText, kMaxDelphiLiteral, u'\'', [&](std::u16string_view aPiece) {
        if (!first)
            aOut += u" + ";
        first = false;
        AppendDelphiPiece(aOut, aPiece);
    });
}

void AppendLiteral(std::u16string &aOut, std::u16string_view aText, TProgramovaciJazyk aLanguage)
{
    if (aLanguage == plPascal) {
        AppendDelphiLiterals(aOut, aText);
    } else {
        aOut += u'"';
        AppendCSharpEscaped(aOut, aText);
        aOut += u'"';
    }
}

// The rendering of one style, fed the styled lines in order.
struct Render
{
    std::u16string_view Sql;
    bool RemoveComments = false;
    StyledLinesShape Shape;
    RowOutput &Out;

    template <typename Visit> void Lines(Visit aVisit) const
    {
        ForEachStyledLine(Sql, RemoveComments, Shape.Count, aVisit);
    }
};

void RenderBreaks(const Render &aRender, TProgramovaciJazyk aLanguage, bool aPlusAtStart)
{
    const std::u16string_view joiner = aLanguage == plPascal ? u"sLineBreak" : u"Environment.NewLine";
    const std::size_t last = aRender.Shape.Count - 1;
    bool written = false; // some term of the expression stands on an earlier row
    aRender.Lines([&](std::u16string_view aLine, std::size_t aIndex) {
        // The row's terms in order: [joiner] [literal] [joiner], joined by " + ".
        const bool leadingJoiner = aPlusAtStart && aIndex > 0;
        const bool hasLiteral = !aLine.empty() || (aIndex == last && !leadingJoiner);
        const bool trailingJoiner = !aPlusAtStart && aIndex < last;
        const bool anyTerm = leadingJoiner || hasLiteral || trailingJoiner;

        std::u16string &row = aRender.Out.Text();
        if (aPlusAtStart && written && anyTerm)
            row += u"+ ";
        bool firstTerm = true;
        const auto separate = [&] {
            if (!firstTerm)
                row += u" + ";
            firstTerm = false;
        };
        if (leadingJoiner) {
            separate();
            row += joiner;
        }
        if (hasLiteral) {
            separate();
            AppendLiteral(row, aLine, aLanguage);
        }
        if (trailingJoiner) {
            separate();
            row += joiner;
        }
        if (!aPlusAtStart && aIndex < last)
            row += u" +";
        if (aIndex == last)
            row += u';';
        written = written || anyTerm;
        aRender.Out.EndRow();
    });
}

void RenderLines(const Render &aRender, TProgramovaciJazyk aLanguage, const std::u16string &aCall)
{
    const std::u16string call = aCall.empty() ? DefaultCall(aLanguage) : aCall;
    aRender.Lines([&](std::u16string_view aLine, std::size_t) {
        std::u16string &row = aRender.Out.Text();
        row += call;
        AppendLiteral(row, aLine, aLanguage);
        row += u");";
        aRender.Out.EndRow();
    });
}

void RenderVerbatim(const Render &aRender)
{
    const std::size_t last = aRender.Shape.Count - 1;
    aRender.Lines([&](std::u16string_view aLine, std::size_t aIndex) {
        std::u16string &row = aRender.Out.Text();
        if (aIndex == 0)
            row += u"@\"";
        std::size_t from = 0;
        for (std::size_t at = aLine.find(u'"'); at != std::u16string_view::npos;
             at = aLine.find(u'"', at + 1)) {
            row.append(aLine.substr(from, at + 1 - from));
            row += u'"';
            from = at + 1;
        }
        row.append(aLine.substr(from));
        if (aIndex == last)
            row += u"\";";
        aRender.Out.EndRow();
    });
}

// A C# 11 raw string: the delimiter has more quotes than the longest run in the text
// (three at least), and the closing delimiter stands in column 0, so no indentation
// is stripped and the lines keep theirs.
void RenderRawString(const Render &aRender)
{
    const std::u16string delimiter(std::max<std::size_t>(3, aRender.Shape.LongestDoubleQuoteRun + 1), u'"');
    aRender.Out.Text() += delimiter;
    aRender.Out.EndRow();
    aRender.Lines([&](std::u16string_view aLine, std::size_t) {
        aRender.Out.Text() += aLine;
        aRender.Out.EndRow();
    });
    aRender.Out.Text() += delimiter;
    aRender.Out.Text() += u';';
    aRender.Out.EndRow();
}

// Delphi 12 ''' strings: the delimiter is an odd number of quotes, more than the
// longest run in the string (three at least); the closing one stands in column 0, so
// no indentation is stripped. Quotes inside are not doubled. A string whose content
// would pass 255 characters (a line break counted as CR LF) is cut into several,
// joined by "+ sLineBreak +" where a line break falls between them and by "+" where a
// line longer than 255 is cut; each gets its own delimiter, so a long run of quotes
// never makes every delimiter long. Control characters other than the tab stand
// between the strings as #n codes, as in the other styles.
//
// The expression's terms are written as they close: a ''' string (its rows, at most
// 255 characters) is held until the next term starts; a plain term (sLineBreak, #n)
// goes onto the row before it, which stays open until then.
class DelphiMultiline
{
public:
    explicit DelphiMultiline(RowOutput &aOut) : FOut(aOut) {}

    void AddLine(std::u16string_view aLine, std::size_t aIndex)
    {
        bool lineStart = true;
        std::size_t at = 0;
        do {
            // Text up to the next control character, then the run of control characters.
            std::size_t end = at;
            while (end < aLine.size() && !IsDelphiControl(aLine[end]))
                ++end;
            if (end > at || aLine.empty()) {
                ForEachPiece(
                    aLine.substr(at, end - at), kMaxDelphiLiteral, 0, [&](std::u16string_view aPiece) {
                        if (lineStart && aIndex > 0) {
                            lineStart = false;
                            if (FOpen && FLength + kBreakLength + aPiece.size() <= kMaxDelphiLiteral) {
                                FRows.emplace_back(aPiece);
                                FLength += kBreakLength + aPiece.size();
                                return;
                            }
                            AddPlain(u"sLineBreak");
                        }
                        lineStart = false;
                        StartString(aPiece);
                    });
            }
            at = end;
            std::size_t count = 0;
            while (at < aLine.size() && IsDelphiControl(aLine[at])) {
                if (lineStart && aIndex > 0)
                    AddPlain(u"sLineBreak");
                lineStart = false;
                if (count == kMaxDelphiLiteral)
                    count = 0; // a new term: " + " and the next codes
                if (count == 0) {
                    StartPlain();
                    FTerms = true;
                }
                FOut.Text() += u'#';
                AppendDecimal(FOut.Text(), aLine[at]);
                ++count;
                ++at;
            }
        } while (at < aLine.size());
    }

    void Finish()
    {
        CloseString();
        FOut.Text() += u';';
        FOut.EndRow();
    }

private:
    static constexpr std::size_t kBreakLength = 2;

    // Writes the ''' string held, if any; its closing delimiter's row stays open.
    void CloseString()
    {
        if (!FOpen)
            return;
        FOpen = false;
        if (FTerms) {
            FOut.Text() += u" +";
            FOut.EndRow();
        }
        FTerms = true;
        std::size_t longest = 0;
        for (const auto &row : FRows)
            longest = std::max(longest, LongestRun(row, u'\''));
        std::size_t count = std::max<std::size_t>(3, longest + 1);
        if (count % 2 == 0)
            ++count;
        FOut.Text().append(count, u'\'');
        FOut.EndRow();
        for (const auto &row : FRows) {
            FOut.Text() += row;
            FOut.EndRow();
        }
        FOut.Text().append(count, u'\'');
    }

    void StartString(std::u16string_view aPiece)
    {
        CloseString();
        FRows.clear();
        FRows.emplace_back(aPiece);
        FLength = aPiece.size();
        FOpen = true;
    }

    // Begins a plain term on the open row: " + " after an earlier term.
    void StartPlain()
    {
        CloseString();
        if (FTerms)
            FOut.Text() += u" + ";
    }

    void AddPlain(std::u16string_view aPlain)
    {
        StartPlain();
        FOut.Text() += aPlain;
        FTerms = true;
    }

    RowOutput &FOut;
    bool FTerms = false; // some term is written
    bool FOpen = false;  // a ''' string is held; the next line may join it
    std::vector<std::u16string> FRows;
    std::size_t FLength = 0;
};

void RenderDelphiMultiline(const Render &aRender)
{
    DelphiMultiline multiline(aRender.Out);
    aRender.Lines([&](std::u16string_view aLine, std::size_t aIndex) { multiline.AddLine(aLine, aIndex); });
    multiline.Finish();
}

} // namespace

bool IsStyleAvailable(TCodeStyle aStyle, TProgramovaciJazyk aLanguage)
{
    return !(aStyle == csVerbatim && aLanguage == plPascal);
}

std::u16string DefaultCall(TProgramovaciJazyk aLanguage)
{
    return aLanguage == plPascal ? u"SQL.Add(" : u"sb.AppendLine(";
}

void RenderCodeStyle(std::u16string_view aSql, TProgramovaciJazyk aLanguage, const StyleOptions &aOptions,
                     RowOutput &aOutput)
{
    if (aOptions.Style == csConcat)
        throw std::invalid_argument("the concat style is the engine's own conversion");
    if (!IsStyleAvailable(aOptions.Style, aLanguage))
        throw std::invalid_argument("Delphi has no verbatim strings");

    const bool rawString = aOptions.Style == csMultiline && aLanguage == plCSharp;
    const Render render{aSql, aOptions.OdstranitKomentare,
                        MeasureStyledLines(aSql, aOptions.OdstranitKomentare, rawString), aOutput};
    if (render.Shape.Count == 0)
        return;
    switch (aOptions.Style) {
    case csBreaks:
        RenderBreaks(render, aLanguage, aOptions.PridavatPlusNaZacatek);
        break;
    case csLines:
        RenderLines(render, aLanguage, aOptions.Call);
        break;
    case csMultiline:
        if (aLanguage == plPascal)
            RenderDelphiMultiline(render);
        else
            RenderRawString(render);
        break;
    case csVerbatim:
        RenderVerbatim(render);
        break;
    case csConcat:
        break;
    }
}

std::vector<std::u16string> RenderCodeStyle(const std::vector<std::u16string> &aSql,
                                            TProgramovaciJazyk aLanguage, const StyleOptions &aOptions)
{
    std::u16string text;
    for (std::size_t i = 0; i < aSql.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += aSql[i];
    }
    CollectRows rows;
    RenderCodeStyle(text, aLanguage, aOptions, rows);
    return rows.Take();
}

} // namespace QuodraEngine
