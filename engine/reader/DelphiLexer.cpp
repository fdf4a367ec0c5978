/*
 * Delphi source is split into tokens on top of CodeScanner. The scanner's walk handles blanks,
 * line breaks and line comments and calls Token at each other token start. DelphiToken then
 * chooses by the first one or two characters among block comments, strings, identifiers or
 * line-break constants, numbers and symbols. A string token gathers adjacent quoted pieces and
 * #codes. It keeps a view into the source while the characters stand there unchanged, and owns a
 * copy once a code, a doubled quote or a gap changes them. LexDelphi lexes a whole text at once;
 * MakeDelphiScanner hands out a scanner that a stream drives step by step.
 */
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
    // The first-on-line flag is ignored, since no Delphi token read here depends on it.
    void Token(bool) override { DelphiToken(); }

    void DelphiToken()
    {
        const char16_t c = FText[FAt];
        // "(" is taken as a comment only when "*" follows it; otherwise it falls through to the
        // symbols.
        if (c == u'{') {
            BlockComment(1, u"}");
        } else if (c == u'(' && At(FAt + 1) == u'*') {
            BlockComment(2, u"*)");
        } else if (c == u'\'' || (c == u'#' && (IsDigit(At(FAt + 1)) ||
                                                (At(FAt + 1) == u'$' && HexValue(At(FAt + 2)) >= 0)))) {
            DelphiString();
        } else if (IsIdentStart(c) || (c == u'&' && IsIdentStart(At(FAt + 1)))) {
            const std::size_t start = FAt;
            const std::size_t from = c == u'&' ? FAt + 1 : FAt;
            FAt = IdentifierEnd(from);
            const std::u16string_view name = FText.substr(from, FAt - from);
            // Matched without regard to ASCII case, so SLINEBREAK and crlf are constants too.
            if (c != u'&' && (Tamo::EqualsIgnoreAsciiCase(name, u"sLineBreak") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"CRLF") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"LineEnding")))
                LineBreakConstant(start);
            else
                Push(CodeTokenKind::Identifier, start).Text = name;
        } else if (IsDigit(c) || (c == u'$' && HexValue(At(FAt + 1)) >= 0)) {
            Number();
        } else {
            static constexpr std::array<std::u16string_view, 9> kPairs{u":=", u"<>", u"<=", u">=", u"+=",
                                                                       u"-=", u"*=", u"/=", u".."};
            Symbol(kPairs.data(), kPairs.size());
        }
    }

    // A run of quoted pieces and character codes with nothing between them, which
    // Delphi reads as one string.
    void DelphiString()
    {
        const std::size_t start = FAt;
        LiteralText s;
        bool special = false;
        bool malformed = false;
        bool spansLines = false;
        while (FAt < FSize && !malformed) {
            if (FText[FAt] == u'\'') {
                std::size_t quotes = 0;
                while (FAt + quotes < FSize && FText[FAt + quotes] == u'\'')
                    ++quotes;
                // Only an odd run of three or more quotes with nothing but blanks after it opens a
                // multi-line string. An even run such as '''' is read as a quoted piece holding
                // one quote.
                if (quotes >= 3 && quotes % 2 == 1 && RestOfLineBlank(FAt + quotes)) {
                    // A multi-line string ends the run at once, so no piece or #code after it is
                    // joined. It is marked special and spanning lines even when MultiLine fails.
                    malformed = !DelphiMultiLine(quotes, s.Own());
                    special = true;
                    spansLines = true;
                    break;
                }
                ++FAt;
                for (;;) {
                    if (FAt >= FSize || IsLineBreak(FText[FAt])) {
                        malformed = true;
                        break;
                    }
                    if (FText[FAt] == u'\'') {
                        // A doubled quote appends the first quote from the source. In 'It''s',
                        // "It" and the quote stand side by side, so the view grows; the following
                        // "s" does not follow on, so AppendSource makes the text owned.
                        if (At(FAt + 1) == u'\'') {
                            s.AppendSource(FText.substr(FAt, 1));
                            FAt += 2;
                            continue;
                        }
                        ++FAt;
                        break;
                    }
                    static const Tamo::UnitSet kEnds(u"'\r\n");
                    const std::size_t end =
                        kEnds.FindIn(FText, FAt + 1); // the run up to the next quote or line break
                    s.AppendSource(FText.substr(FAt, end - FAt));
                    FAt = end;
                }
            } else if (FText[FAt] == u'#' &&
                       (IsDigit(At(FAt + 1)) || (At(FAt + 1) == u'$' && HexValue(At(FAt + 2)) >= 0))) {
                ++FAt;
                // Once value passes 0x10FFFF it stops growing, so a long digit run cannot
                // overflow. For #99999999, it reaches 9999999 and keeps that value.
                std::uint32_t value = 0;
                if (FText[FAt] == u'$') {
                    ++FAt;
                    while (FAt < FSize && HexValue(FText[FAt]) >= 0) {
                        value = value > 0x10FFFF
                                    ? value
                                    : value * 16 + static_cast<std::uint32_t>(HexValue(FText[FAt]));
                        ++FAt;
                    }
                } else {
                    while (FAt < FSize && IsDigit(FText[FAt])) {
                        value = value > 0x10FFFF ? value
                                                 : value * 10 + static_cast<std::uint32_t>(FText[FAt] - u'0');
                        ++FAt;
                    }
                }
                // A character code always makes the text owned and the token special.
                AppendCodePoint(s.Own(), value);
                special = true;
            } else {
                // Anything else ends the run, a blank included, so 'a' 'b' gives two tokens.
                break;
            }
        }
        // Quoted pieces end at a line break: as long as no character code or join made
        // the text its own, it holds none.
        if (s.IsView())
            s.MarkNoLineBreak();
        CodeToken &t = Push(CodeTokenKind::String, start);
        t.AddSegment(false, std::move(s));
        t.Special = special;
        t.Malformed = malformed;
        t.MultiLine = spansLines;
    }

    // A multi-line string: aQuotes quotes closing the line, then lines up to one that
    // holds only blanks and the same number of quotes. The blanks before the closing
    // quotes are the indentation every line loses; the last line break is not part of
    // the string.
    bool DelphiMultiLine(std::size_t aQuotes, std::u16string &aOut)
    {
        // The Delphi form passes the single quote as the quote character to the shared reading.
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
