#include "reader/DelphiLexer.h"
#include "TamoAsciiCase.h"
#include "TamoBulkText.h"
#include "reader/CodeCharacters.h"
#include "reader/CodeScanner.h"

#include <array>
#include <cstdint>

namespace QuodraEngine::CodeReading {

namespace {

class DelphiLexer final : public CodeScanner
{
public:
    explicit DelphiLexer(std::u16string_view aText) : CodeScanner(aText, CodeLanguage::Delphi) {}

private:
    void Token(bool) override { DelphiToken(); }

    void DelphiToken()
    {
        const char16_t c = T[i];
        if (c == u'{') {
            BlockComment(1, u"}");
        } else if (c == u'(' && At(i + 1) == u'*') {
            BlockComment(2, u"*)");
        } else if (c == u'\'' ||
                   (c == u'#' && (IsDigit(At(i + 1)) || (At(i + 1) == u'$' && HexValue(At(i + 2)) >= 0)))) {
            DelphiString();
        } else if (IsIdentStart(c) || (c == u'&' && IsIdentStart(At(i + 1)))) {
            const std::size_t start = i;
            const std::size_t from = c == u'&' ? i + 1 : i;
            i = IdentifierEnd(from);
            const std::u16string_view name = T.substr(from, i - from);
            if (c != u'&' && (Tamo::EqualsIgnoreAsciiCase(name, u"sLineBreak") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"CRLF") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"LineEnding")))
                LineBreakConstant(start);
            else
                Push(CodeTokenKind::Identifier, start).text = name;
        } else if (IsDigit(c) || (c == u'$' && HexValue(At(i + 1)) >= 0)) {
            Number();
        } else {
            static constexpr std::array<std::u16string_view, 9> pairs{u":=", u"<>", u"<=", u">=", u"+=",
                                                                      u"-=", u"*=", u"/=", u".."};
            Symbol(pairs.data(), pairs.size());
        }
    }

    // A run of quoted pieces and character codes with nothing between them, which
    // Delphi reads as one string.
    void DelphiString()
    {
        const std::size_t start = i;
        LiteralText s;
        bool special = false;
        bool malformed = false;
        bool spansLines = false;
        while (i < n && !malformed) {
            if (T[i] == u'\'') {
                std::size_t quotes = 0;
                while (i + quotes < n && T[i + quotes] == u'\'')
                    ++quotes;
                if (quotes >= 3 && quotes % 2 == 1 && RestOfLineBlank(i + quotes)) {
                    malformed = !DelphiMultiLine(quotes, s.Own());
                    special = true;
                    spansLines = true;
                    break;
                }
                ++i;
                for (;;) {
                    if (i >= n || IsLineBreak(T[i])) {
                        malformed = true;
                        break;
                    }
                    if (T[i] == u'\'') {
                        if (At(i + 1) == u'\'') {
                            s.AppendSource(T.substr(i, 1));
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    static const Tamo::UnitSet ends(u"'\r\n");
                    const std::size_t end =
                        ends.FindIn(T, i + 1); // the run up to the next quote or line break
                    s.AppendSource(T.substr(i, end - i));
                    i = end;
                }
            } else if (T[i] == u'#' &&
                       (IsDigit(At(i + 1)) || (At(i + 1) == u'$' && HexValue(At(i + 2)) >= 0))) {
                ++i;
                std::uint32_t value = 0;
                if (T[i] == u'$') {
                    ++i;
                    while (i < n && HexValue(T[i]) >= 0) {
                        value = value > 0x10FFFF ? value
                                                 : value * 16 + static_cast<std::uint32_t>(HexValue(T[i]));
                        ++i;
                    }
                } else {
                    while (i < n && IsDigit(T[i])) {
                        value =
                            value > 0x10FFFF ? value : value * 10 + static_cast<std::uint32_t>(T[i] - u'0');
                        ++i;
                    }
                }
                AppendCodePoint(s.Own(), value);
                special = true;
            } else {
                break;
            }
        }
        // Quoted pieces end at a line break: as long as no character code or join made
        // the text its own, it holds none.
        if (s.IsView())
            s.MarkNoLineBreak();
        CodeToken &t = Push(CodeTokenKind::String, start);
        t.AddSegment(false, std::move(s));
        t.special = special;
        t.malformed = malformed;
        t.multiLine = spansLines;
    }

    // A multi-line string: aQuotes quotes closing the line, then lines up to one that
    // holds only blanks and the same number of quotes. The blanks before the closing
    // quotes are the indentation every line loses; the last line break is not part of
    // the string.
    bool DelphiMultiLine(std::size_t aQuotes, std::u16string &aOut)
    {
        return MultiLine(aQuotes, u'\'', aOut);
    }
};

} // namespace

std::vector<CodeToken> LexDelphi(std::u16string_view aText)
{
    return DelphiLexer(aText).Run();
}

std::unique_ptr<CodeScanner> MakeDelphiScanner(std::u16string_view aText)
{
    return std::make_unique<DelphiLexer>(aText);
}

} // namespace QuodraEngine::CodeReading
