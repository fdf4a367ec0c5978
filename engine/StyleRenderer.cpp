#include "StyleRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuodraEngine {

namespace {

bool isBlank(char16_t aChar)
{
    return aChar <= u' ';
}

bool isHighSurrogate(char16_t aChar)
{
    return aChar >= 0xD800 && aChar <= 0xDBFF;
}

bool isLowSurrogate(char16_t aChar)
{
    return aChar >= 0xDC00 && aChar <= 0xDFFF;
}

// One line of the SQL as the styles write it.
struct StyledLine
{
    std::u16string text;
    bool endsInQuotes = false; // the line break belongs to a literal or quoted identifier
    bool lostComment = false;  // a comment was cut out of it
};

// Scans the SQL once as standard SQL does: '...' and "..." (a doubled quote inside
// belongs to them) may span lines and an unterminated one runs to the end; /* runs to
// the next */ and is plain text when no */ follows; -- runs to the end of its line;
// markers inside literals, identifiers and comments are text. With aRemoveComments the
// comments are cut out: a block comment leaves one space where it stood between two
// non-blank characters, and its line breaks go with it. Trailing blanks of a line are
// cut unless the line ends inside quotes.
std::vector<StyledLine> prepareLines(const std::vector<std::u16string> &aLines, bool aRemoveComments)
{
    // Offset (in the text joined with one break per line) of the last "*/": a "/*"
    // opens a comment only when a "*/" starts at least two characters after it.
    std::size_t lastClose = 0;
    bool anyClose = false;
    {
        std::size_t offset = 0;
        for (const auto &line : aLines) {
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                if (line[i] == u'*' && line[i + 1] == u'/') {
                    lastClose = offset + i;
                    anyClose = true;
                }
            }
            offset += line.size() + 1;
        }
    }

    enum class State
    {
        Code,
        Quoted,
        Block
    };
    State state = State::Code;
    char16_t quote = 0;
    std::size_t blockStart = 0; // length of current.text where the removed comment began

    std::vector<StyledLine> result;
    result.reserve(aLines.size());
    StyledLine current;
    std::size_t offset = 0;
    for (const auto &line : aLines) {
        const std::size_t n = line.size();
        if (current.text.empty())
            current.text.reserve(n);
        std::size_t i = 0;
        while (i < n) {
            const char16_t c = line[i];
            const char16_t next = i + 1 < n ? line[i + 1] : u'\0';
            switch (state) {
            case State::Code:
                if (c == u'\'' || c == u'"') {
                    state = State::Quoted;
                    quote = c;
                    current.text += c;
                    ++i;
                } else if (c == u'-' && next == u'-') {
                    if (aRemoveComments)
                        current.lostComment = true;
                    else
                        current.text.append(line, i, n - i);
                    i = n;
                } else if (c == u'/' && next == u'*' && anyClose && lastClose >= offset + i + 2) {
                    state = State::Block;
                    blockStart = current.text.size();
                    if (!aRemoveComments)
                        current.text += u"/*";
                    i += 2;
                } else {
                    current.text += c;
                    ++i;
                }
                break;
            case State::Quoted:
                current.text += c;
                ++i;
                if (c == quote) {
                    if (next == quote) {
                        current.text += next;
                        ++i;
                    } else {
                        state = State::Code;
                    }
                }
                break;
            case State::Block:
                if (c == u'*' && next == u'/') {
                    state = State::Code;
                    i += 2;
                    if (aRemoveComments) {
                        current.lostComment = true;
                        const bool textBefore = blockStart > 0 && !isBlank(current.text[blockStart - 1]);
                        const bool textAfter = i < n && !isBlank(line[i]);
                        if (textBefore && textAfter)
                            current.text += u' ';
                    } else {
                        current.text += u"*/";
                    }
                } else {
                    if (!aRemoveComments)
                        current.text += c;
                    ++i;
                }
                break;
            }
        }
        offset += n + 1;
        // A removed block comment joins the lines it spans.
        if (state == State::Block && aRemoveComments)
            continue;
        current.endsInQuotes = state == State::Quoted;
        if (!current.endsInQuotes) {
            std::size_t end = current.text.size();
            while (end > 0 && isBlank(current.text[end - 1]))
                --end;
            current.text.resize(end);
        }
        // A line that held nothing but comments goes with them; blank lines stay.
        if (!(current.lostComment && current.text.empty()))
            result.push_back(std::move(current));
        current = StyledLine();
    }

    // As the engine does before any conversion: no blank lines at the end.
    while (!result.empty()) {
        const auto &text = result.back().text;
        bool blank = true;
        for (const char16_t c : text)
            blank = blank && isBlank(c);
        if (!blank)
            break;
        result.pop_back();
    }
    return result;
}

// Cuts aText into pieces of at most aMax code units, each as long as possible; a
// cut never falls inside a surrogate pair, nor inside a quote the escape doubles.
std::vector<std::u16string_view> cutPieces(std::u16string_view aText, std::size_t aMax, char16_t aDoubled)
{
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    std::size_t length = 0; // escaped length of the current piece
    std::size_t i = 0;
    while (i < aText.size()) {
        std::size_t units = 1;
        std::size_t weight = 1;
        if (aText[i] == aDoubled && aDoubled != 0) {
            weight = 2;
        } else if (isHighSurrogate(aText[i]) && i + 1 < aText.size() && isLowSurrogate(aText[i + 1])) {
            units = 2;
            weight = 2;
        }
        if (length + weight > aMax && length > 0) {
            pieces.push_back(aText.substr(start, i - start));
            start = i;
            length = 0;
        }
        length += weight;
        i += units;
    }
    pieces.push_back(aText.substr(start));
    return pieces;
}

// A Delphi expression for aText: one literal, or several of at most 255 elements
// joined by " + ". Control characters other than the tab are written as #n (the
// compilers take some of them, such as #0 and #26, for the end of the file); a
// literal made of quoted parts and #n is still one literal.
void appendDecimal(std::u16string &aOut, unsigned aValue)
{
    if (aValue >= 10)
        appendDecimal(aOut, aValue / 10);
    aOut += static_cast<char16_t>(u'0' + aValue % 10);
}

// One literal of a piece that fits: quoted runs and #n codes.
void appendDelphiPiece(std::u16string &out, std::u16string_view piece)
{
    bool quoted = false;
    for (const char16_t c : piece) {
        if (c < u' ' && c != u'\t') {
            if (quoted)
                out += u'\'';
            quoted = false;
            out += u'#';
            appendDecimal(out, c);
            continue;
        }
        if (!quoted)
            out += u'\'';
        quoted = true;
        out += c;
        if (c == u'\'')
            out += u'\'';
    }
    if (quoted)
        out += u'\'';
    else if (piece.empty())
        out += u"''";
}

void appendDelphiLiterals(std::u16string &out, std::u16string_view aText)
{
    // Every code unit weighs at most 2, so a short text is one piece: no cutting.
    if (aText.size() * 2 <= kMaxDelphiLiteral) {
        appendDelphiPiece(out, aText);
        return;
    }
    bool first = true;
    for (const auto piece : cutPieces(aText, kMaxDelphiLiteral, u'\'')) {
        if (!first)
            out += u" + ";
        first = false;
        appendDelphiPiece(out, piece);
    }
}

// A regular C# literal: backslash and double quote escaped, and the three characters
// C# takes for line ends written as \u escapes.
void appendCsharpLiteral(std::u16string &out, std::u16string_view aText)
{
    out.reserve(out.size() + aText.size() + 2);
    out += u'"';
    for (const char16_t c : aText) {
        switch (c) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'"':
            out += u"\\\"";
            break;
        case u'\u0085':
            out += u"\\u0085";
            break;
        case u'\u2028':
            out += u"\\u2028";
            break;
        case u'\u2029':
            out += u"\\u2029";
            break;
        default:
            out += c;
        }
    }
    out += u'"';
}

void appendLiteral(std::u16string &aOut, std::u16string_view aText, TProgramovaciJazyk aLanguage)
{
    if (aLanguage == plPascal)
        appendDelphiLiterals(aOut, aText);
    else
        appendCsharpLiteral(aOut, aText);
}

// The longest run of aQuote in the lines.
std::size_t longestRun(const std::vector<StyledLine> &aLines, char16_t aQuote)
{
    std::size_t longest = 0;
    for (const auto &line : aLines) {
        std::size_t run = 0;
        for (const char16_t c : line.text) {
            run = c == aQuote ? run + 1 : 0;
            if (run > longest)
                longest = run;
        }
    }
    return longest;
}

void renderBreaks(const std::vector<StyledLine> &aLines, TProgramovaciJazyk aLanguage, bool aPlusAtStart,
                  std::vector<std::u16string> &aOut)
{
    const std::u16string joiner = aLanguage == plPascal ? u"sLineBreak" : u"Environment.NewLine";
    const std::size_t last = aLines.size() - 1;
    bool written = false; // some term of the expression stands on an earlier row
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        // The row's terms in order: [joiner] [literal] [joiner], joined by " + ".
        const bool leadingJoiner = aPlusAtStart && i > 0;
        const bool hasLiteral = !aLines[i].text.empty() || (i == last && !leadingJoiner);
        const bool trailingJoiner = !aPlusAtStart && i < last;
        const bool anyTerm = leadingJoiner || hasLiteral || trailingJoiner;

        std::u16string row;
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
            appendLiteral(row, aLines[i].text, aLanguage);
        }
        if (trailingJoiner) {
            separate();
            row += joiner;
        }
        if (!aPlusAtStart && i < last)
            row += u" +";
        if (i == last)
            row += u';';
        written = written || anyTerm;
        aOut.push_back(std::move(row));
    }
}

void renderLines(const std::vector<StyledLine> &aLines, TProgramovaciJazyk aLanguage,
                 const std::u16string &aCall, std::vector<std::u16string> &aOut)
{
    const std::u16string call = aCall.empty() ? DefaultCall(aLanguage) : aCall;
    for (const auto &line : aLines) {
        std::u16string row;
        row.reserve(call.size() + line.text.size() + 4);
        row += call;
        appendLiteral(row, line.text, aLanguage);
        row += u");";
        aOut.push_back(std::move(row));
    }
}

void renderVerbatim(const std::vector<StyledLine> &aLines, std::vector<std::u16string> &aOut)
{
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        std::u16string row = i == 0 ? u"@\"" : u"";
        row.reserve(row.size() + aLines[i].text.size() + 2);
        for (const char16_t c : aLines[i].text) {
            row += c;
            if (c == u'"')
                row += u'"';
        }
        if (i + 1 == aLines.size())
            row += u"\";";
        aOut.push_back(std::move(row));
    }
}

// A C# 11 raw string: the delimiter has more quotes than the longest run in the text
// (three at least), and the closing delimiter stands in column 0, so no indentation
// is stripped and the lines keep theirs.
void renderRawString(const std::vector<StyledLine> &aLines, std::vector<std::u16string> &aOut)
{
    const std::u16string delimiter(std::max<std::size_t>(3, longestRun(aLines, u'"') + 1), u'"');
    aOut.push_back(delimiter);
    for (const auto &line : aLines)
        aOut.push_back(line.text);
    aOut.push_back(delimiter + u";");
}

bool isDelphiControl(char16_t aChar)
{
    return aChar < u' ' && aChar != u'\t';
}

// Delphi 12 ''' strings: the delimiter is an odd number of quotes, more than the
// longest run in the string (three at least); the closing one stands in column 0, so
// no indentation is stripped. Quotes inside are not doubled. A string whose content
// would pass 255 characters (a line break counted as CR LF) is cut into several,
// joined by "+ sLineBreak +" where a line break falls between them and by "+" where a
// line longer than 255 is cut; each gets its own delimiter, so a long run of quotes
// never makes every delimiter long. Control characters other than the tab stand
// between the strings as #n codes, as in the other styles.
void renderDelphiMultiline(const std::vector<StyledLine> &aLines, std::vector<std::u16string> &aOut)
{
    constexpr std::size_t kBreakLength = 2;
    // The expression's terms: a ''' string (its rows), or a plain term (sLineBreak, #n).
    struct Term
    {
        std::vector<std::u16string_view> rows;
        std::size_t length = 0;
        std::u16string plain;
    };
    std::vector<Term> terms;
    bool open = false; // the last term is a ''' string the next line may join
    const auto addPlain = [&](std::u16string aPlain) {
        terms.push_back(Term{{}, 0, std::move(aPlain)});
        open = false;
    };
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const std::u16string_view line = aLines[i].text;
        bool lineStart = true;
        std::size_t at = 0;
        do {
            // Text up to the next control character, then the run of control characters.
            std::size_t end = at;
            while (end < line.size() && !isDelphiControl(line[end]))
                ++end;
            if (end > at || line.empty()) {
                for (const auto piece : cutPieces(line.substr(at, end - at), kMaxDelphiLiteral, 0)) {
                    if (lineStart && i > 0) {
                        if (open && terms.back().length + kBreakLength + piece.size() <= kMaxDelphiLiteral) {
                            terms.back().rows.push_back(piece);
                            terms.back().length += kBreakLength + piece.size();
                            lineStart = false;
                            continue;
                        }
                        addPlain(u"sLineBreak");
                    }
                    lineStart = false;
                    terms.push_back(Term{{piece}, piece.size(), {}});
                    open = true;
                }
            }
            at = end;
            std::u16string codes;
            std::size_t count = 0;
            while (at < line.size() && isDelphiControl(line[at])) {
                if (lineStart && i > 0)
                    addPlain(u"sLineBreak");
                lineStart = false;
                if (count == kMaxDelphiLiteral) {
                    addPlain(std::move(codes));
                    codes.clear();
                    count = 0;
                }
                codes += u'#';
                appendDecimal(codes, line[at]);
                ++count;
                ++at;
            }
            if (!codes.empty())
                addPlain(std::move(codes));
        } while (at < line.size());
    }

    for (std::size_t t = 0; t < terms.size(); ++t) {
        const Term &term = terms[t];
        if (!term.plain.empty()) {
            if (t == 0)
                aOut.push_back(term.plain);
            else
                aOut.back() += u" + " + term.plain;
        } else {
            if (t > 0)
                aOut.back() += u" +";
            std::size_t longest = 0;
            for (const auto row : term.rows) {
                std::size_t run = 0;
                for (const char16_t ch : row) {
                    run = ch == u'\'' ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
            }
            std::size_t count = std::max<std::size_t>(3, longest + 1);
            if (count % 2 == 0)
                ++count;
            const std::u16string delimiter(count, u'\'');
            aOut.push_back(delimiter);
            for (const auto row : term.rows)
                aOut.push_back(std::u16string(row));
            aOut.push_back(delimiter);
        }
    }
    aOut.back() += u';';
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

std::vector<std::u16string> RenderCodeStyle(const std::vector<std::u16string> &aSql,
                                            TProgramovaciJazyk aLanguage, const TStyleOptions &aOptions)
{
    if (aOptions.Style == csConcat)
        throw std::invalid_argument("the concat style is the engine's own conversion");
    if (!IsStyleAvailable(aOptions.Style, aLanguage))
        throw std::invalid_argument("Delphi has no verbatim strings");

    std::vector<std::u16string> out;
    const auto lines = prepareLines(aSql, aOptions.OdstranitKomentare);
    if (lines.empty())
        return out;
    switch (aOptions.Style) {
    case csBreaks:
        renderBreaks(lines, aLanguage, aOptions.PridavatPlusNaZacatek, out);
        break;
    case csLines:
        renderLines(lines, aLanguage, aOptions.Call, out);
        break;
    case csMultiline:
        if (aLanguage == plPascal)
            renderDelphiMultiline(lines, out);
        else
            renderRawString(lines, out);
        break;
    case csVerbatim:
        renderVerbatim(lines, out);
        break;
    case csConcat:
        break;
    }
    return out;
}

} // namespace QuodraEngine
