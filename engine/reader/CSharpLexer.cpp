#include "reader/CSharpLexer.h"
#include "TamoBulkText.h"
#include "reader/CodeCharacters.h"
#include "reader/CodeScanner.h"
#include "reader/InterpolationHoles.h"

#include <array>
#include <cstdint>

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

class CSharpLexer final : public CodeScanner
{
public:
    explicit CSharpLexer(std::u16string_view aText) : CodeScanner(aText, CodeLanguage::CSharp) {}

private:
    void Token(bool aFirstOnLine) override
    {
        if (T[i] == u'#' && aFirstOnLine) {
            // A preprocessor line (#region, #if ...) says nothing about the SQL.
            while (i < n && !IsLineBreak(T[i]))
                ++i;
            return;
        }
        CSharpToken();
    }

    void CSharpToken()
    {
        const char16_t c = T[i];
        if (c == u'/' && At(i + 1) == u'*') {
            BlockComment(2, u"*/");
            return;
        }
        if (c == u'"' || c == u'$' || (c == u'@' && (At(i + 1) == u'"' || At(i + 1) == u'$'))) {
            if (CSharpString())
                return;
        }
        if (c == u'\'') {
            CSharpCharacter();
        } else if (IsIdentStart(c) || (c == u'@' && IsIdentStart(At(i + 1)))) {
            const std::size_t start = i;
            const std::size_t from = c == u'@' ? i + 1 : i;
            i = IdentifierEnd(from);
            const std::u16string_view name = T.substr(from, i - from);
            if (name == u"Environment" && T.substr(i, 8) == u".NewLine" && !IsIdentChar(At(i + 8))) {
                i += 8;
                LineBreakConstant(start);
            } else {
                Push(CodeTokenKind::Identifier, start).text = name;
            }
        } else if (IsDigit(c)) {
            Number();
        } else {
            static constexpr std::array<std::u16string_view, 17> pairs{
                u"?\?=", u"+=", u"-=", u"*=", u"/=", u"==", u"!=", u"<=", u">=",
                u"=>",   u"&&", u"||", u"??", u"::", u"->", u"++", u"--"};
            Symbol(pairs.data(), pairs.size());
        }
    }

    // A character literal is text like a one-character string; one of several
    // characters is no C# at all (but is Delphi's string).
    void CSharpCharacter()
    {
        const std::size_t start = i;
        ++i;
        std::u16string s;
        bool closed = false;
        while (i < n && !IsLineBreak(T[i])) {
            if (T[i] == u'\'') {
                closed = true;
                ++i;
                break;
            }
            if (T[i] == u'\\') {
                Escape(s);
                continue;
            }
            s += T[i++];
        }
        const bool single = s.size() == 1 || (s.size() == 2 && s[0] >= 0xD800 && s[0] <= 0xDBFF);
        if (closed && single) {
            CodeToken &t = Push(CodeTokenKind::String, start);
            t.segments.push_back({false, LiteralText(std::move(s))});
            return;
        }
        CodeToken &t = Push(CodeTokenKind::Other, start);
        t.text = T.substr(start, i - start);
        t.malformed = true;
    }

    // A string literal of any C# kind starting at i; false when what stands there is
    // not one (a lone "$" or "@").
    bool CSharpString()
    {
        const std::size_t start = i;
        std::size_t k = i;
        int dollars = 0;
        bool verbatim = false;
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
        std::size_t quotes = 0;
        while (k + quotes < n && T[k + quotes] == u'"')
            ++quotes;

        CodeToken &token = Push(CodeTokenKind::String, start);
        token.special = verbatim || dollars > 0;
        if (!verbatim && quotes >= 3) {
            token.special = true;
            RawString(k, quotes, dollars, token);
        } else {
            i = k + 1;
            QuotedString(verbatim, dollars > 0, token);
        }
        return true;
    }

    void RawString(std::size_t aOpen, std::size_t aQuotes, int aDollars, CodeToken &aToken)
    {
        std::u16string content;
        bool malformed = false;
        i = aOpen;
        if (RestOfLineBlank(aOpen + aQuotes)) {
            malformed = !MultiLine(aQuotes, u'"', content);
            aToken.multiLine = true;
        } else {
            std::size_t k = aOpen + aQuotes;
            for (;;) {
                if (k >= n || IsLineBreak(T[k])) {
                    malformed = true;
                    break;
                }
                if (T[k] == u'"') {
                    std::size_t run = 0;
                    while (k + run < n && T[k + run] == u'"')
                        ++run;
                    if (run >= aQuotes) {
                        content.append(T.substr(aOpen + aQuotes, k - aOpen - aQuotes));
                        k += aQuotes;
                        break;
                    }
                    k += run;
                    continue;
                }
                ++k;
            }
            if (malformed)
                content.append(T.substr(aOpen + aQuotes, k - aOpen - aQuotes));
            i = k;
        }
        SplitRawHoles(content, aDollars, malformed, aToken);
        aToken.malformed = malformed;
    }

    // A regular or verbatim literal, interpolated or not; i stands after the opening quote.
    void QuotedString(bool aVerbatim, bool aInterpolated, CodeToken &aToken)
    {
        LiteralText s;
        for (;;) {
            if (i >= n || (!aVerbatim && IsLineBreak(T[i]))) {
                aToken.malformed = true;
                break;
            }
            const char16_t c = T[i];
            if (c == u'"') {
                if (aVerbatim && At(i + 1) == u'"') {
                    s.AppendSource(T.substr(i, 1));
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (aInterpolated && (c == u'{' || c == u'}')) {
                if (At(i + 1) == c) {
                    s.AppendSource(T.substr(i, 1));
                    i += 2;
                    continue;
                }
                if (c == u'}') {
                    s.AppendSource(T.substr(i, 1));
                    ++i;
                    continue;
                }
                std::size_t exprEnd = npos;
                const std::size_t end = FindHoleEnd(T, i + 1, 1, aVerbatim, exprEnd);
                if (end == npos) {
                    aToken.malformed = true;
                    s.AppendSource(T.substr(i, 1));
                    ++i;
                    continue;
                }
                if (!s.Empty())
                    aToken.AddSegment(false, UnbrokenIfRegular(std::move(s), aVerbatim));
                s.Clear();
                aToken.AddSegment(true, LiteralText(T.substr(i + 1, exprEnd - i - 1)));
                i = end;
                continue;
            }
            if (c == u'\\' && !aVerbatim) {
                Escape(s.Own());
                continue;
            }
            // The run of plain characters up to the next one that means something.
            static const Tamo::UnitSet regular(u"\"\\\r\n");
            static const Tamo::UnitSet regularInterpolated(u"\"\\\r\n{}");
            static const Tamo::UnitSet verbatim(u"\"");
            static const Tamo::UnitSet verbatimInterpolated(u"\"{}");
            const Tamo::UnitSet &meaning = aVerbatim ? (aInterpolated ? verbatimInterpolated : verbatim)
                                                     : (aInterpolated ? regularInterpolated : regular);
            const std::size_t end = meaning.FindIn(T, i + 1);
            s.AppendSource(T.substr(i, end - i));
            i = end;
        }
        if (!s.Empty() || (aToken.segments.empty() && !aToken.overfull))
            aToken.AddSegment(false, UnbrokenIfRegular(std::move(s), aVerbatim));
    }

    // A regular literal ends at a line break: as long as no escape made its text its
    // own, that text holds none.
    static LiteralText &&UnbrokenIfRegular(LiteralText &&aText, bool aVerbatim)
    {
        if (!aVerbatim && aText.IsView())
            aText.MarkNoLineBreak();
        return std::move(aText);
    }

    // One escape sequence of a regular literal; i stands at the backslash.
    void Escape(std::u16string &aOut)
    {
        const char16_t e = At(i + 1);
        i += 2;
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
            while (digits < most && HexValue(At(i)) >= 0) {
                value = value * 16 + static_cast<std::uint32_t>(HexValue(At(i)));
                ++i;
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
                --i;
            return;
        }
    }
};

} // namespace

std::vector<CodeToken> LexCSharp(std::u16string_view aText)
{
    return CSharpLexer(aText).Run();
}

std::unique_ptr<CodeScanner> MakeCSharpScanner(std::u16string_view aText)
{
    return std::make_unique<CSharpLexer>(aText);
}

} // namespace QuodraEngine::CodeReading
