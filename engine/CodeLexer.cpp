/*
 * Splits Delphi or C# source text into CodeTokens: strings with their decoded content, comments,
 * identifiers, numbers, symbols and newlines. LexCode builds a Lexer that walks the text once with
 * the index i and picks a scanner from the current character and the language; each token records
 * the offset where it starts. String tokens carry segments, either plain text or the expression of
 * an interpolation hole, together with the flags special, malformed and multiLine. The line-break
 * constants sLineBreak, CRLF, LineEnding and Environment.NewLine become string tokens holding
 * "\n". ParameterNamer and ParameterNameOf pick a parameter name out of an expression that is
 * spliced into a string.
 */
#include "CodeLexer.h"
#include "TamoAsciiCase.h"

#include <array>
#include <cstdint>

namespace QuodraEngine {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Gives the value 0 to 15 of a hex digit, or -1; callers use the same function both to test for a
// digit and to read it.
int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool isLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Blanks inside a line: everything up to U+0020 but the line breaks, and the no-break space.
bool isBlank(char16_t c)
{
    // Tabs and other control characters therefore count as blanks, but CR and LF never do.
    return (c <= u' ' && !isLineBreak(c)) || c == u'\u00A0';
}

// Letters of identifiers: ASCII letters, the underscore and, generously, every character
// from U+00C0 on except general punctuation (typographic quotes among it).
bool isIdentStart(char16_t c)
{
    // For example, U+00E9 can start an identifier, while U+201C and the ideographic space U+3000
    // cannot.
    return isAsciiLetter(c) || c == u'_' || (c >= 0xC0 && !(c >= 0x2000 && c <= 0x206F) && c != 0x3000);
}

bool isIdentChar(char16_t c)
{
    return isIdentStart(c) || isDigit(c);
}

// Appends one code point as UTF-16, turning values above U+10FFFF into U+FFFD. For example,
// 0x1F600 becomes 0xF600 after the subtraction, which gives the pair D83D DE00.
void appendCodePoint(std::u16string &aOut, std::uint32_t aCode)
{
    if (aCode > 0x10FFFF)
        aCode = 0xFFFD;
    if (aCode >= 0x10000) {
        aCode -= 0x10000;
        aOut += static_cast<char16_t>(0xD800 + (aCode >> 10));
        aOut += static_cast<char16_t>(0xDC00 + (aCode & 0x3FF));
    } else {
        aOut += static_cast<char16_t>(aCode);
    }
}

// The offset just past the closing braces of an interpolation hole that starts at
// aFrom (after its opening braces), or npos when the hole does not close. aExprEnd
// gets where the expression ends: at its format or alignment part, or at the braces.
std::size_t findHoleEnd(std::u16string_view aText, std::size_t aFrom, int aBraces, bool aMultiLine,
                        std::size_t &aExprEnd)
{
    // depth counts brackets opened inside the hole, so a '}' that closes a nested brace does not
    // end the hole.
    int depth = 0;
    aExprEnd = npos;
    std::size_t k = aFrom;
    const std::size_t n = aText.size();
    while (k < n) {
        const char16_t c = aText[k];
        // A hole in a single-line literal fails at the first line break.
        if (!aMultiLine && isLineBreak(c))
            return npos;
        if (c == u'"' || c == u'\'') {
            // A literal inside the hole: skip it so that its braces do not count.
            ++k;
            while (k < n && aText[k] != c && !isLineBreak(aText[k]))
                k += aText[k] == u'\\' ? 2 : 1;
            ++k;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']') {
            if (depth > 0)
                --depth;
        } else if (c == u'}') {
            if (depth > 0) {
                --depth;
            } else {
                // At depth zero the hole closes only on aBraces braces in a row; a shorter run
                // belongs to the expression. With aBraces 2, "x}}" closes at the first '}' and the
                // result points past both braces.
                int run = 0;
                while (k + run < n && aText[k + run] == u'}' && run < aBraces)
                    ++run;
                if (run == aBraces) {
                    if (aExprEnd == npos)
                        aExprEnd = k;
                    return k + aBraces;
                }
            }
        } else if (depth == 0 && (c == u':' || c == u',') && aExprEnd == npos) {
            aExprEnd = k;
        }
        ++k;
    }
    return npos;
}

// Splits the already unescaped content of a raw string into text and holes; aBraces
// is the number of braces that open a hole.
std::vector<StringSegment> splitRawHoles(const std::u16string &aContent, int aBraces, bool &aMalformed)
{
    std::vector<StringSegment> segments;
    std::u16string text;
    std::size_t k = 0;
    const std::size_t n = aContent.size();
    while (k < n) {
        // aBraces is 0 when the string had no '$', and then every brace is plain text.
        if (aBraces > 0 && aContent[k] == u'{') {
            std::size_t run = 0;
            while (k + run < n && aContent[k + run] == u'{')
                ++run;
            // Fewer braces than aBraces are literal text. With more, the extra ones are text and
            // the last aBraces open the hole: with aBraces 2, "{{{x}}" gives the text "{" and the
            // hole "x".
            if (run < static_cast<std::size_t>(aBraces)) {
                text.append(run, u'{');
                k += run;
                continue;
            }
            text.append(run - aBraces, u'{');
            const std::size_t from = k + run;
            std::size_t exprEnd = npos;
            const std::size_t end = findHoleEnd(aContent, from, aBraces, true, exprEnd);
            if (end == npos) {
                // For a hole that never closes, everything from its braces to the end stays text
                // and the token is marked malformed.
                aMalformed = true;
                text.append(aContent, k, npos);
                break;
            }
            if (!text.empty())
                segments.push_back({false, std::move(text)});
            text.clear();
            segments.push_back({true, aContent.substr(from, exprEnd - from)});
            k = end;
            continue;
        }
        text += aContent[k++];
    }
    // Empty content still yields one empty text segment, so a string token never has zero
    // segments.
    if (!text.empty() || segments.empty())
        segments.push_back({false, std::move(text)});
    return segments;
}

// Used once per text by LexCode: run moves the token vector out.
class Lexer
{
public:
    Lexer(std::u16string_view aText, CodeLanguage aLanguage) : T(aText), n(aText.size()), L(aLanguage) {}

    std::vector<CodeToken> run()
    {
        while (i < n) {
            const char16_t c = T[i];
            if (isLineBreak(c)) {
                newline();
                continue;
            }
            if (isBlank(c)) {
                ++i;
                continue;
            }
            // Captured before lineHasContent is set; it decides whether '#' starts a C#
            // preprocessor line and whether a comment records its indentation.
            const bool firstOnLine = !lineHasContent;
            lineHasContent = true;
            const std::size_t tokens = out.size();
            if (c == u'/' && at(i + 1) == u'/') {
                lineComment();
            } else if (L == CodeLanguage::Delphi) {
                delphiToken();
            } else if (c == u'#' && firstOnLine) {
                // A preprocessor line (#region, #if ...) says nothing about the SQL.
                while (i < n && !isLineBreak(T[i]))
                    ++i;
            } else {
                csharpToken();
            }
            // A comment that opens its line records the blanks before it.
            if (firstOnLine && out.size() > tokens && out[tokens].kind == CodeTokenKind::Comment)
                out[tokens].indent = indentBefore(out[tokens].pos);
        }
        return std::move(out);
    }

private:
    std::u16string_view T;
    std::size_t n;
    CodeLanguage L;
    std::size_t i = 0;
    bool lineHasContent = false;
    std::vector<CodeToken> out;

    // Returns 0 past the end, so lookahead needs no bounds check; a real NUL in the text reads the
    // same way.
    char16_t at(std::size_t k) const { return k < n ? T[k] : char16_t(0); }

    // The blanks between the start of the line and aPos.
    std::u16string_view indentBefore(std::size_t aPos) const
    {
        std::size_t from = aPos;
        while (from > 0 && isBlank(T[from - 1]))
            --from;
        return T.substr(from, aPos - from);
    }

    CodeToken &push(CodeTokenKind aKind, std::size_t aPos)
    {
        out.emplace_back();
        out.back().kind = aKind;
        out.back().pos = aPos;
        return out.back();
    }

    void newline()
    {
        CodeToken &t = push(CodeTokenKind::Newline, i);
        // blankLine is true when nothing but blanks stood on the line this break ends; CR LF
        // counts as one break.
        t.blankLine = !lineHasContent;
        i += (T[i] == u'\r' && at(i + 1) == u'\n') ? 2 : 1;
        lineHasContent = false;
    }

    bool restOfLineBlank(std::size_t k) const
    {
        while (k < n && isBlank(T[k]))
            ++k;
        return k >= n || isLineBreak(T[k]);
    }

    // Past the end of the current line and its line break.
    std::size_t nextLine(std::size_t k) const
    {
        while (k < n && !isLineBreak(T[k]))
            ++k;
        if (k < n)
            k += (T[k] == u'\r' && at(k + 1) == u'\n') ? 2 : 1;
        return k;
    }

    void lineComment()
    {
        const std::size_t start = i;
        i += 2;
        const std::size_t from = i;
        while (i < n && !isLineBreak(T[i]))
            ++i;
        // The token's position is at the "//", while its text leaves out the marker and the line
        // break.
        CodeToken &t = push(CodeTokenKind::Comment, start);
        t.text = T.substr(from, i - from);
        t.lineComment = true;
    }

    void blockComment(std::size_t aOpen, std::u16string_view aClose)
    {
        const std::size_t start = i;
        const std::size_t from = i + aOpen;
        // A block comment that never closes runs to the end of the text without a malformed flag.
        // In Delphi, a comment whose text starts with '$' is a compiler directive and is flagged
        // as one.
        const std::size_t end = T.find(aClose, from);
        const std::size_t to = end == npos ? n : end;
        i = end == npos ? n : end + aClose.size();
        CodeToken &t = push(CodeTokenKind::Comment, start);
        t.text = T.substr(from, to - from);
        t.directive = L == CodeLanguage::Delphi && !t.text.empty() && t.text[0] == u'$';
    }

    void symbol(std::u16string_view const *aPairs, std::size_t aCount)
    {
        // The pairs are tried in order and the first match wins, so a longer operator must come
        // before a shorter one with the same start. Any other character becomes a one-character
        // symbol.
        for (std::size_t k = 0; k < aCount; ++k) {
            if (T.substr(i, aPairs[k].size()) == aPairs[k]) {
                push(CodeTokenKind::Symbol, i).text = T.substr(i, aPairs[k].size());
                i += aPairs[k].size();
                return;
            }
        }
        push(CodeTokenKind::Symbol, i).text = T.substr(i, 1);
        ++i;
    }

    void number()
    {
        const std::size_t start = i;
        ++i;
        // After the first digit or '$' the number goes on over identifier characters, and over a
        // '.' only when a digit follows. So "1.5e3" is one token, while "1..5" stops before the
        // range.
        while (i < n && (isIdentChar(T[i]) || (T[i] == u'.' && isDigit(at(i + 1)))))
            ++i;
        push(CodeTokenKind::Other, start).text = T.substr(start, i - start);
    }

    std::size_t identifierEnd(std::size_t k) const
    {
        while (k < n && isIdentChar(T[k]))
            ++k;
        return k;
    }

    void lineBreakConstant(std::size_t aPos)
    {
        // A line-break constant is lexed as a special string token holding "\n", so it joins the
        // text like a literal.
        CodeToken &t = push(CodeTokenKind::String, aPos);
        t.segments.push_back({false, u"\n"});
        t.special = true;
    }

    // ---- Delphi ----

    void delphiToken()
    {
        const char16_t c = T[i];
        if (c == u'{') {
            blockComment(1, u"}");
        } else if (c == u'(' && at(i + 1) == u'*') {
            blockComment(2, u"*)");
        } else if (c == u'\'' ||
                   (c == u'#' && (isDigit(at(i + 1)) || (at(i + 1) == u'$' && hexValue(at(i + 2)) >= 0)))) {
            delphiString();
        } else if (isIdentStart(c) || (c == u'&' && isIdentStart(at(i + 1)))) {
            const std::size_t start = i;
            const std::size_t from = c == u'&' ? i + 1 : i;
            i = identifierEnd(from);
            const std::u16string_view name = T.substr(from, i - from);
            if (c != u'&' && (Tamo::EqualsIgnoreAsciiCase(name, u"sLineBreak") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"CRLF") ||
                              Tamo::EqualsIgnoreAsciiCase(name, u"LineEnding")))
                lineBreakConstant(start);
            else
                push(CodeTokenKind::Identifier, start).text = name;
        } else if (isDigit(c) || (c == u'$' && hexValue(at(i + 1)) >= 0)) {
            number();
        } else {
            static constexpr std::array<std::u16string_view, 9> pairs{u":=", u"<>", u"<=", u">=", u"+=",
                                                                      u"-=", u"*=", u"/=", u".."};
            symbol(pairs.data(), pairs.size());
        }
    }

    // A run of quoted pieces and character codes with nothing between them, which
    // Delphi reads as one string.
    void delphiString()
    {
        const std::size_t start = i;
        std::u16string s;
        bool special = false;
        bool malformed = false;
        bool spansLines = false;
        // Pieces such as 'a'#13#10'b' join into one token; a blank, or anything else that is
        // neither a quote nor a character code, ends the run.
        while (i < n && !malformed) {
            if (T[i] == u'\'') {
                std::size_t quotes = 0;
                while (i + quotes < n && T[i + quotes] == u'\'')
                    ++quotes;
                // An odd run of at least three quotes with only blanks after it on the line opens
                // a multi-line string. Other runs go through the ordinary loop: '''' is a string
                // holding one quote.
                if (quotes >= 3 && quotes % 2 == 1 && restOfLineBlank(i + quotes)) {
                    malformed = !delphiMultiLine(quotes, s);
                    special = true;
                    spansLines = true;
                    break;
                }
                ++i;
                for (;;) {
                    // A piece still open at the line break or at the end of the text makes the
                    // whole token malformed.
                    if (i >= n || isLineBreak(T[i])) {
                        malformed = true;
                        break;
                    }
                    if (T[i] == u'\'') {
                        if (at(i + 1) == u'\'') {
                            s += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    s += T[i++];
                }
            } else if (T[i] == u'#' &&
                       (isDigit(at(i + 1)) || (at(i + 1) == u'$' && hexValue(at(i + 2)) >= 0))) {
                ++i;
                std::uint32_t value = 0;
                if (T[i] == u'$') {
                    ++i;
                    while (i < n && hexValue(T[i]) >= 0) {
                        // Once above 0x10FFFF the value stops growing, which keeps it from
                        // overflowing; appendCodePoint then turns it into U+FFFD. For example, #13
                        // gives 13 and #$0A gives 10.
                        value = value > 0x10FFFF ? value
                                                 : value * 16 + static_cast<std::uint32_t>(hexValue(T[i]));
                        ++i;
                    }
                } else {
                    while (i < n && isDigit(T[i])) {
                        value =
                            value > 0x10FFFF ? value : value * 10 + static_cast<std::uint32_t>(T[i] - u'0');
                        ++i;
                    }
                }
                appendCodePoint(s, value);
                special = true;
            } else {
                break;
            }
        }
        CodeToken &t = push(CodeTokenKind::String, start);
        t.segments.push_back({false, std::move(s)});
        t.special = special;
        t.malformed = malformed;
        t.multiLine = spansLines;
    }

    // A multi-line string: aQuotes quotes closing the line, then lines up to one that
    // holds only blanks and the same number of quotes. The blanks before the closing
    // quotes are the indentation every line loses; the last line break is not part of
    // the string.
    bool delphiMultiLine(std::size_t aQuotes, std::u16string &aOut)
    {
        return multiLine(aQuotes, u'\'', aOut);
    }

    // Shared by Delphi's ''' strings and C#'s raw strings: i stands at the opening quotes.
    bool multiLine(std::size_t aQuotes, char16_t aQuote, std::u16string &aOut)
    {
        // The content starts on the line after the opening quotes.
        std::size_t k = nextLine(i + aQuotes);
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        while (k < n) {
            std::size_t first = k;
            while (first < n && isBlank(T[first]))
                ++first;
            std::size_t run = 0;
            while (first + run < n && T[first + run] == aQuote)
                ++run;
            // The closing line holds only blanks and then at least aQuotes quotes; the blanks
            // before them are the indentation.
            if (run >= aQuotes) {
                const std::u16string_view indent = T.substr(k, first - k);
                for (std::size_t line = 0; line < lines.size(); ++line) {
                    std::u16string_view text =
                        T.substr(lines[line].first, lines[line].second - lines[line].first);
                    // A line that does not start with the closing indentation loses only its
                    // leading blanks, at most as many as the indentation has. With the indentation
                    // "    ", the line "\tx" becomes "x".
                    if (text.starts_with(indent)) {
                        text.remove_prefix(indent.size());
                    } else {
                        std::size_t drop = 0;
                        while (drop < text.size() && drop < indent.size() && isBlank(text[drop]))
                            ++drop;
                        text.remove_prefix(drop);
                    }
                    // Lines are joined with LF whatever breaks the source had, and nothing follows
                    // the last line.
                    if (line > 0)
                        aOut += u'\n';
                    aOut.append(text);
                }
                // i moves past exactly aQuotes quotes; any further quotes are left for the next
                // token.
                i = first + aQuotes;
                return true;
            }
            std::size_t end = k;
            while (end < n && !isLineBreak(T[end]))
                ++end;
            lines.emplace_back(k, end);
            k = nextLine(k);
        }
        // Never closed: everything up to the end is the string.
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line > 0)
                aOut += u'\n';
            aOut.append(T.substr(lines[line].first, lines[line].second - lines[line].first));
        }
        i = n;
        return false;
    }

    // ---- C# ----

    void csharpToken()
    {
        const char16_t c = T[i];
        if (c == u'/' && at(i + 1) == u'*') {
            blockComment(2, u"*/");
            return;
        }
        // A '$' or "@$" not followed by a quote makes csharpString return false, and the character
        // is lexed below as usual.
        if (c == u'"' || c == u'$' || (c == u'@' && (at(i + 1) == u'"' || at(i + 1) == u'$'))) {
            if (csharpString())
                return;
        }
        if (c == u'\'') {
            csharpCharacter();
        } else if (isIdentStart(c) || (c == u'@' && isIdentStart(at(i + 1)))) {
            const std::size_t start = i;
            const std::size_t from = c == u'@' ? i + 1 : i;
            i = identifierEnd(from);
            const std::u16string_view name = T.substr(from, i - from);
            // The match is case-sensitive and exact: "Environment.NewLines" stays an identifier.
            if (name == u"Environment" && T.substr(i, 8) == u".NewLine" && !isIdentChar(at(i + 8))) {
                i += 8;
                lineBreakConstant(start);
            } else {
                push(CodeTokenKind::Identifier, start).text = name;
            }
        } else if (isDigit(c)) {
            number();
        } else {
            static constexpr std::array<std::u16string_view, 17> pairs{
                u"?\?=", u"+=", u"-=", u"*=", u"/=", u"==", u"!=", u"<=", u">=",
                u"=>",   u"&&", u"||", u"??", u"::", u"->", u"++", u"--"};
            symbol(pairs.data(), pairs.size());
        }
    }

    // A character literal is text like a one-character string; one of several
    // characters is no C# at all (but is Delphi's string).
    void csharpCharacter()
    {
        const std::size_t start = i;
        ++i;
        std::u16string s;
        bool closed = false;
        while (i < n && !isLineBreak(T[i])) {
            if (T[i] == u'\'') {
                closed = true;
                ++i;
                break;
            }
            if (T[i] == u'\\') {
                escape(s);
                continue;
            }
            s += T[i++];
        }
        // One UTF-16 unit, or a high surrogate followed by one more unit, makes a single
        // character.
        const bool single = s.size() == 1 || (s.size() == 2 && s[0] >= 0xD800 && s[0] <= 0xDBFF);
        if (closed && single) {
            CodeToken &t = push(CodeTokenKind::String, start);
            t.segments.push_back({false, std::move(s)});
            return;
        }
        // An unclosed literal, or one with several characters such as 'abc', becomes an Other
        // token with its raw text, marked malformed.
        CodeToken &t = push(CodeTokenKind::Other, start);
        t.text = T.substr(start, i - start);
        t.malformed = true;
    }

    // A string literal of any C# kind starting at i; false when what stands there is
    // not one (a lone "$" or "@").
    bool csharpString()
    {
        const std::size_t start = i;
        std::size_t k = i;
        int dollars = 0;
        bool verbatim = false;
        // Both "$@" and "@$" prefixes are accepted, and dollars are counted on either side of the
        // '@'.
        while (at(k) == u'$') {
            ++dollars;
            ++k;
        }
        if (at(k) == u'@') {
            verbatim = true;
            ++k;
            while (at(k) == u'$') {
                ++dollars;
                ++k;
            }
        }
        // i has not moved yet, so after false the caller lexes the same character again.
        if (at(k) != u'"')
            return false;
        std::size_t quotes = 0;
        while (k + quotes < n && T[k + quotes] == u'"')
            ++quotes;

        CodeToken token;
        token.kind = CodeTokenKind::String;
        token.pos = start;
        token.special = verbatim || dollars > 0;
        // Three or more quotes open a raw string. Two quotes are an empty regular literal:
        // quotedString closes at once on the second quote.
        if (!verbatim && quotes >= 3) {
            token.special = true;
            rawString(k, quotes, dollars, token);
        } else {
            i = k + 1;
            quotedString(verbatim, dollars > 0, token);
        }
        out.push_back(std::move(token));
        return true;
    }

    void rawString(std::size_t aOpen, std::size_t aQuotes, int aDollars, CodeToken &aToken)
    {
        std::u16string content;
        bool malformed = false;
        i = aOpen;
        // When only blanks follow the opening quotes, the raw string is multi-line and ends on a
        // line of its own.
        if (restOfLineBlank(aOpen + aQuotes)) {
            malformed = !multiLine(aQuotes, u'"', content);
            aToken.multiLine = true;
        } else {
            std::size_t k = aOpen + aQuotes;
            for (;;) {
                if (k >= n || isLineBreak(T[k])) {
                    malformed = true;
                    break;
                }
                if (T[k] == u'"') {
                    std::size_t run = 0;
                    while (k + run < n && T[k + run] == u'"')
                        ++run;
                    // A run shorter than aQuotes is content; the string closes at the first run of
                    // at least aQuotes quotes.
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
        // Holes are split out only after the content is complete, using the dollar count as the
        // number of braces that open a hole; with no '$' the braces all stay text.
        aToken.segments = splitRawHoles(content, aDollars, malformed);
        aToken.malformed = malformed;
    }

    // A regular or verbatim literal, interpolated or not; i stands after the opening quote.
    void quotedString(bool aVerbatim, bool aInterpolated, CodeToken &aToken)
    {
        std::u16string s;
        for (;;) {
            // A regular literal ending at a line break is malformed; a verbatim one may span
            // lines.
            if (i >= n || (!aVerbatim && isLineBreak(T[i]))) {
                aToken.malformed = true;
                break;
            }
            const char16_t c = T[i];
            if (c == u'"') {
                if (aVerbatim && at(i + 1) == u'"') {
                    s += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            if (aInterpolated && (c == u'{' || c == u'}')) {
                // A doubled brace is one literal brace, and a lone '}' is kept as text.
                if (at(i + 1) == c) {
                    s += c;
                    i += 2;
                    continue;
                }
                if (c == u'}') {
                    s += c;
                    ++i;
                    continue;
                }
                std::size_t exprEnd = npos;
                // A hole may cross lines only inside a verbatim literal.
                const std::size_t end = findHoleEnd(T, i + 1, 1, aVerbatim, exprEnd);
                // When the hole does not close, the '{' is kept as text, the token is marked
                // malformed, and scanning goes on after it.
                if (end == npos) {
                    aToken.malformed = true;
                    s += c;
                    ++i;
                    continue;
                }
                if (!s.empty())
                    aToken.segments.push_back({false, std::move(s)});
                s.clear();
                aToken.segments.push_back({true, std::u16string(T.substr(i + 1, exprEnd - i - 1))});
                i = end;
                continue;
            }
            if (c == u'\\' && !aVerbatim) {
                escape(s);
                continue;
            }
            s += c;
            ++i;
        }
        if (!s.empty() || aToken.segments.empty())
            aToken.segments.push_back({false, std::move(s)});
    }

    // One escape sequence of a regular literal; i stands at the backslash.
    void escape(std::u16string &aOut)
    {
        // When the backslash is the last character, e is 0 and i lands one past the end; the
        // default case steps i back to the end.
        const char16_t e = at(i + 1);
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
            while (digits < most && hexValue(at(i)) >= 0) {
                value = value * 16 + static_cast<std::uint32_t>(hexValue(at(i)));
                ++i;
                ++digits;
            }
            // With no hex digit, the backslash and the letter are kept as written.
            if (digits == 0) {
                aOut += u'\\';
                aOut += e;
                return;
            }
            appendCodePoint(aOut, value);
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

std::vector<CodeToken> LexCode(std::u16string_view aText, CodeLanguage aLanguage)
{
    return Lexer(aText, aLanguage).run();
}

namespace {

// Member names that only convert or read out a value, such as AsString or Trim; they are compared
// ignoring ASCII case.
bool isConversionName(std::u16string_view aName)
{
    static constexpr std::array<std::u16string_view, 22> names{
        u"ToString",   u"Trim",      u"TrimEnd",          u"TrimStart",
        u"ToUpper",    u"ToLower",   u"ToUpperInvariant", u"ToLowerInvariant",
        u"Value",      u"Text",      u"AsString",         u"AsInteger",
        u"AsLargeInt", u"AsFloat",   u"AsCurrency",       u"AsDateTime",
        u"AsBoolean",  u"AsVariant", u"AsWideString",     u"AsAnsiString",
        u"AsExtended", u"AsBCD"};
    for (const auto &name : names)
        if (Tamo::EqualsIgnoreAsciiCase(aName, name))
            return true;
    return false;
}

} // namespace

void ParameterNamer::Take(std::u16string_view aWord)
{
    static constexpr std::array<std::u16string_view, 9> ignored{u"new", u"this", u"null", u"true", u"false",
                                                                u"nil", u"not",  u"and",  u"or"};
    // Only a whole identifier counts; a quoted phrase such as 'a b' or a keyword on the list is
    // ignored.
    if (aWord.empty() || !isIdentStart(aWord[0]))
        return;
    for (const char16_t c : aWord)
        if (!isIdentChar(c))
            return;
    for (const auto &word : ignored)
        if (Tamo::EqualsIgnoreAsciiCase(aWord, word))
            return;
    // The last conversion name and the last other word are kept apart, each overwriting what came
    // before.
    if (isConversionName(aWord))
        FConversion.assign(aWord);
    else
        FBest.assign(aWord);
}

// The later namer's non-empty words replace this one's; its empty fields leave them as they are.
void ParameterNamer::Merge(const ParameterNamer &aLater)
{
    if (!aLater.FBest.empty())
        FBest = aLater.FBest;
    if (!aLater.FConversion.empty())
        FConversion = aLater.FConversion;
}

// Feeds each identifier and the content of each quoted string to a ParameterNamer, in order. For
// Query.FieldByName('Customer').AsString this leaves "Customer" as the best word and "AsString" as
// the conversion.
std::u16string ParameterNameOf(std::u16string_view aExpression)
{
    ParameterNamer namer;
    std::size_t k = 0;
    const std::size_t n = aExpression.size();
    while (k < n) {
        const char16_t c = aExpression[k];
        if (c == u'\'' || c == u'"') {
            // A quote that never closes takes the rest of the expression as its content.
            const std::size_t from = ++k;
            while (k < n && aExpression[k] != c)
                ++k;
            namer.Take(aExpression.substr(from, k - from));
            ++k;
        } else if (isIdentStart(c)) {
            const std::size_t from = k;
            while (k < n && isIdentChar(aExpression[k]))
                ++k;
            namer.Take(aExpression.substr(from, k - from));
        } else if (isDigit(c)) {
            // A run starting with a digit, such as 1e5, is skipped and never offered as a name.
            while (k < n && isIdentChar(aExpression[k]))
                ++k;
        } else {
            ++k;
        }
    }
    return namer.Name();
}

} // namespace QuodraEngine
