/*
 * Turns C# source into CodeTokens for the code reader: the CodeScanner base's Run calls Token,
 * which consumes characters from FAt and pushes tokens. Preprocessor lines are skipped and block
 * comments go to the base. String literals of every C# form (regular, verbatim, interpolated, raw)
 * become String tokens whose Segments alternate text and hole expressions. A one-character literal
 * becomes a string, Environment.NewLine becomes a line-break constant, and the rest become
 * identifiers, numbers or symbols. Literals that do not close are kept but flagged Malformed.
 */
#include "reader/CSharpLexer.h"
#include "TamoBulkText.h"
#include "reader/CodeCharacters.h"
#include "reader/CodeScanner.h"
#include "reader/InterpolationHoles.h"

#include <array>
#include <cstdint>

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;

class CSharpLexer final : public CodeScanner
{
public:
    explicit CSharpLexer(std::u16string_view aText) : CodeScanner(aText, CodeLanguage::CSharp) {}

private:
    void Token(bool aFirstOnLine) override
    {
        // Only a # that is first on its line starts a directive; the line up to its break is
        // skipped and no token is pushed.
        if (FText[FAt] == u'#' && aFirstOnLine) {
            // A preprocessor line (#region, #if ...) says nothing about the SQL.
            while (FAt < FSize && !IsLineBreak(FText[FAt]))
                ++FAt;
            return;
        }
        CSharpToken();
    }

    void CSharpToken()
    {
        const char16_t c = FText[FAt];
        if (c == u'/' && At(FAt + 1) == u'*') {
            BlockComment(2, u"*/");
            return;
        }
        // A $ or @ may open a string; when CSharpString finds no quote after the prefixes it
        // returns false, and the character falls through to the identifier or symbol cases.
        if (c == u'"' || c == u'$' || (c == u'@' && (At(FAt + 1) == u'"' || At(FAt + 1) == u'$'))) {
            if (CSharpString())
                return;
        }
        if (c == u'\'') {
            CSharpCharacter();
        } else if (IsIdentStart(c) || (c == u'@' && IsIdentStart(At(FAt + 1)))) {
            const std::size_t start = FAt;
            const std::size_t from = c == u'@' ? FAt + 1 : FAt;
            FAt = IdentifierEnd(from);
            const std::u16string_view name = FText.substr(from, FAt - from);
            // Environment.NewLine followed by no identifier character is consumed whole as one
            // line-break constant, starting at the identifier.
            if (name == u"Environment" && FText.substr(FAt, 8) == u".NewLine" && !IsIdentChar(At(FAt + 8))) {
                FAt += 8;
                LineBreakConstant(start);
            } else {
                Push(CodeTokenKind::Identifier, start).Text = name;
            }
        } else if (IsDigit(c)) {
            Number();
        } else {
            static constexpr std::array<std::u16string_view, 17> kPairs{
                u"?\?=", u"+=", u"-=", u"*=", u"/=", u"==", u"!=", u"<=", u">=",
                u"=>",   u"&&", u"||", u"??", u"::", u"->", u"++", u"--"};
            Symbol(kPairs.data(), kPairs.size());
        }
    }

    // A character literal is text like a one-character string; one of several
    // characters is no C# at all (but is Delphi's string).
    void CSharpCharacter()
    {
        const std::size_t start = FAt;
        ++FAt;
        std::u16string s;
        bool closed = false;
        while (FAt < FSize && !IsLineBreak(FText[FAt])) {
            if (FText[FAt] == u'\'') {
                closed = true;
                ++FAt;
                break;
            }
            if (FText[FAt] == u'\\') {
                Escape(s);
                continue;
            }
            s += FText[FAt++];
        }
        // A surrogate pair counts as one character: two units whose first lies in D800 to DBFF.
        const bool single = s.size() == 1 || (s.size() == 2 && s[0] >= 0xD800 && s[0] <= 0xDBFF);
        if (closed && single) {
            CodeToken &t = Push(CodeTokenKind::String, start);
            t.Segments.push_back({false, LiteralText(std::move(s))});
            return;
        }
        // A literal that does not close, or that holds zero or several characters, e.g. '' or
        // 'ab', becomes an Other token holding its source, flagged Malformed.
        CodeToken &t = Push(CodeTokenKind::Other, start);
        t.Text = FText.substr(start, FAt - start);
        t.Malformed = true;
    }

    // A string literal of any C# kind starting at FAt; false when what stands there is
    // not one (a lone "$" or "@").
    bool CSharpString()
    {
        const std::size_t start = FAt;
        std::size_t k = FAt;
        int dollars = 0;
        bool verbatim = false;
        // Dollars are counted both before and after the @, so $@"..." and @$"..." are both
        // verbatim and interpolated.
        while (At(k) == u'$') {
            ++dollars;
            ++k;
        }
        if (At(k) == u'@') {
            verbatim = true;
            ++k;
            while (At(k) == u'$') {
                ++dollars;
                ++k;
            }
        }
        if (At(k) != u'"')
            return false;
        // The run of quotes after the prefixes: three or more open a raw literal unless @ came
        // first. Two, as in "", are an empty regular string that QuotedString closes at once.
        std::size_t quotes = 0;
        while (k + quotes < FSize && FText[k + quotes] == u'"')
            ++quotes;

        CodeToken &token = Push(CodeTokenKind::String, start);
        // Every literal with an @ or $ prefix is marked Special, and so is every raw one.
        token.Special = verbatim || dollars > 0;
        if (!verbatim && quotes >= 3) {
            token.Special = true;
            RawString(k, quotes, dollars, token);
        } else {
            FAt = k + 1;
            QuotedString(verbatim, dollars > 0, token);
        }
        return true;
    }

    void RawString(std::size_t aOpen, std::size_t aQuotes, int aDollars, CodeToken &aToken)
    {
        std::u16string content;
        bool malformed = false;
        FAt = aOpen;
        // When the opening quotes end the line, the literal is multi-line and the base's MultiLine
        // reads it up to the same number of quotes; otherwise it must close on this line.
        if (RestOfLineBlank(aOpen + aQuotes)) {
            malformed = !MultiLine(aQuotes, u'"', content);
            aToken.MultiLine = true;
        } else {
            std::size_t k = aOpen + aQuotes;
            for (;;) {
                if (k >= FSize || IsLineBreak(FText[k])) {
                    malformed = true;
                    break;
                }
                // A run of at least aQuotes quotes closes the literal: the content ends before the
                // run and k skips exactly aQuotes quotes, so with """ open, """" leaves one quote
                // for the next token. A shorter run is content.
                if (FText[k] == u'"') {
                    std::size_t run = 0;
                    while (k + run < FSize && FText[k + run] == u'"')
                        ++run;
                    if (run >= aQuotes) {
                        content.append(FText.substr(aOpen + aQuotes, k - aOpen - aQuotes));
                        k += aQuotes;
                        break;
                    }
                    k += run;
                    continue;
                }
                ++k;
            }
            // When it did not close on its line, everything after the opening quotes up to the
            // break or the end is kept as content.
            if (malformed)
                content.append(FText.substr(aOpen + aQuotes, k - aOpen - aQuotes));
            FAt = k;
        }
        SplitRawHoles(content, aDollars, malformed, aToken);
        aToken.Malformed = malformed;
    }

    // A regular or verbatim literal, interpolated or not; FAt stands after the opening quote.
    void QuotedString(bool aVerbatim, bool aInterpolated, CodeToken &aToken)
    {
        LiteralText s;
        for (;;) {
            // A regular literal may not cross a line break, and no literal may run past the end;
            // either case flags it Malformed and keeps what was read.
            if (FAt >= FSize || (!aVerbatim && IsLineBreak(FText[FAt]))) {
                aToken.Malformed = true;
                break;
            }
            const char16_t c = FText[FAt];
            if (c == u'"') {
                // In a verbatim literal "" stands for one quote: one is kept and both are skipped.
                if (aVerbatim && At(FAt + 1) == u'"') {
                    s.AppendSource(FText.substr(FAt, 1));
                    FAt += 2;
                    continue;
                }
                ++FAt;
                break;
            }
            if (aInterpolated && (c == u'{' || c == u'}')) {
                // Doubled braces stand for one brace, and a lone } is kept as text.
                if (At(FAt + 1) == c) {
                    s.AppendSource(FText.substr(FAt, 1));
                    FAt += 2;
                    continue;
                }
                if (c == u'}') {
                    s.AppendSource(FText.substr(FAt, 1));
                    ++FAt;
                    continue;
                }
                std::size_t exprEnd = kNpos;
                // FindHoleEnd, starting after the { at depth 1, gives the end of the hole and,
                // through exprEnd, the end of its expression. An unclosed { is kept as text and
                // flags the literal.
                const std::size_t end = FindHoleEnd(FText, FAt + 1, 1, aVerbatim, exprEnd);
                if (end == kNpos) {
                    aToken.Malformed = true;
                    s.AppendSource(FText.substr(FAt, 1));
                    ++FAt;
                    continue;
                }
                // The text gathered before the hole becomes one segment and the expression
                // another, marked true.
                if (!s.Empty())
                    aToken.AddSegment(false, UnbrokenIfRegular(std::move(s), aVerbatim));
                s.Clear();
                aToken.AddSegment(true, LiteralText(FText.substr(FAt + 1, exprEnd - FAt - 1)));
                FAt = end;
                continue;
            }
            if (c == u'\\' && !aVerbatim) {
                Escape(s.Own());
                continue;
            }
            // The run of plain characters up to the next one that means something.
            static const Tamo::UnitSet kRegular(u"\"\\\r\n");
            static const Tamo::UnitSet kRegularInterpolated(u"\"\\\r\n{}");
            static const Tamo::UnitSet kVerbatim(u"\"");
            static const Tamo::UnitSet kVerbatimInterpolated(u"\"{}");
            // Line breaks end a plain run only in regular literals, and braces only in
            // interpolated ones. The search starts at FAt + 1 because the character at FAt has
            // passed the checks above and is plain.
            const Tamo::UnitSet &meaning = aVerbatim ? (aInterpolated ? kVerbatimInterpolated : kVerbatim)
                                                     : (aInterpolated ? kRegularInterpolated : kRegular);
            const std::size_t end = meaning.FindIn(FText, FAt + 1);
            s.AppendSource(FText.substr(FAt, end - FAt));
            FAt = end;
        }
        // A literal left with no text and no segments still gets one empty text segment, unless
        // the token is Overfull.
        if (!s.Empty() || (aToken.Segments.empty() && !aToken.Overfull))
            aToken.AddSegment(false, UnbrokenIfRegular(std::move(s), aVerbatim));
    }

    // A regular literal ends at a line break: as long as no escape made its text its
    // own, that text holds none.
    static LiteralText &&UnbrokenIfRegular(LiteralText &&aText, bool aVerbatim)
    {
        // Only text that is still a view of the source gets the mark; once Escape has made it its
        // own, it may hold an \n or \r.
        if (!aVerbatim && aText.IsView())
            aText.MarkNoLineBreak();
        return std::move(aText);
    }

    // One escape sequence of a regular literal; FAt stands at the backslash.
    void Escape(std::u16string &aOut)
    {
        const char16_t e = At(FAt + 1);
        // FAt moves past both the backslash and e; when e is 0, the default case keeps only the
        // backslash and steps back one.
        FAt += 2;
        switch (e) {
        case u'\\':
        case u'"':
        case u'\'':
            aOut += e;
            return;
        case u'0':
            aOut += u'\0';
            return;
        case u'a':
            aOut += u'\a';
            return;
        case u'b':
            aOut += u'\b';
            return;
        case u'e':
            aOut += u'\x1B';
            return;
        case u'f':
            aOut += u'\f';
            return;
        case u'n':
            aOut += u'\n';
            return;
        case u'r':
            aOut += u'\r';
            return;
        case u't':
            aOut += u'\t';
            return;
        case u'v':
            aOut += u'\v';
            return;
        case u'u':
        case u'U':
        case u'x': {
            const std::size_t most = e == u'U' ? 8 : 4;
            std::uint32_t value = 0;
            std::size_t digits = 0;
            while (digits < most && HexValue(At(FAt)) >= 0) {
                value = value * 16 + static_cast<std::uint32_t>(HexValue(At(FAt)));
                ++FAt;
                ++digits;
            }
            if (digits == 0) {
                aOut += u'\\';
                aOut += e;
                return;
            }
            AppendCodePoint(aOut, value);
            return;
        }
        default:
            // Not an escape C# knows: keep it as written.
            aOut += u'\\';
            if (e != 0)
                aOut += e;
            else
                --FAt;
            return;
        }
    }
};

} // namespace

std::vector<CodeToken> LexCSharp(std::u16string_view aText)
{
    return CSharpLexer(aText).Run();
}

// Gives the lexer unrun, for a caller that drives the scan itself.
std::unique_ptr<CodeScanner> MakeCSharpScanner(std::u16string_view aText)
{
    return std::make_unique<CSharpLexer>(aText);
}

} // namespace QuodraEngine::CodeReading
