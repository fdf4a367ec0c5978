#include "reader/CodeScanner.h"
#include "TamoBulkText.h"
#include "reader/CodeCharacters.h"

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

} // namespace

std::vector<CodeToken> CodeScanner::Run()
{
    while (i < n)
        Advance();
    out.resize(used);
    return std::move(out);
}

bool CodeScanner::Step()
{
    // A few tokens a step: the reader takes them one by one at less cost.
    constexpr std::size_t kTokensAStep = 32;
    used = 0;
    while (i < n && used < kTokensAStep)
        Advance();
    return used > 0;
}

std::size_t CodeScanner::Fill(std::vector<CodeToken> &aTokens, std::size_t aWant)
{
    out.swap(aTokens);
    used = 0;
    while (i < n && used < aWant)
        Advance();
    out.swap(aTokens);
    return used;
}

const CodeToken *CodeScanner::TokenAt(std::size_t aPos)
{
    // A token opens its line when only blanks stand before it there.
    std::size_t from = aPos;
    while (from > 0 && IsBlank(T[from - 1]))
        --from;
    lineHasContent = from > 0 && !IsLineBreak(T[from - 1]);
    used = 0;
    i = aPos;
    if (i < n)
        Advance();
    return used > 0 ? &out[0] : nullptr;
}

void CodeScanner::Advance()
{
    const char16_t c = T[i];
    if (IsLineBreak(c)) {
        Newline();
        return;
    }
    if (IsBlank(c)) {
        ++i;
        while (i < n && IsBlank(T[i]))
            ++i;
        return;
    }
    const bool firstOnLine = !lineHasContent;
    lineHasContent = true;
    const std::size_t before = used;
    if (c == u'/' && At(i + 1) == u'/') {
        LineComment();
    } else {
        Token(firstOnLine);
    }
    if (firstOnLine && used > before && out[before].kind == CodeTokenKind::Comment)
        out[before].indent = IndentBefore(out[before].pos);
}

std::u16string_view CodeScanner::IndentBefore(std::size_t aPos) const
{
    std::size_t from = aPos;
    while (from > 0 && IsBlank(T[from - 1]))
        --from;
    return T.substr(from, aPos - from);
}

void CodeScanner::Newline()
{
    CodeToken &t = Push(CodeTokenKind::Newline, i);
    t.blankLine = !lineHasContent;
    i += (T[i] == u'\r' && At(i + 1) == u'\n') ? 2 : 1;
    lineHasContent = false;
}

bool CodeScanner::RestOfLineBlank(std::size_t k) const
{
    while (k < n && IsBlank(T[k]))
        ++k;
    return k >= n || IsLineBreak(T[k]);
}

std::size_t CodeScanner::NextLine(std::size_t k) const
{
    while (k < n && !IsLineBreak(T[k]))
        ++k;
    if (k < n)
        k += (T[k] == u'\r' && At(k + 1) == u'\n') ? 2 : 1;
    return k;
}

void CodeScanner::LineComment()
{
    const std::size_t start = i;
    i += 2;
    const std::size_t from = i;
    i = Tamo::FindLineBreak(T, i);
    CodeToken &t = Push(CodeTokenKind::Comment, start);
    t.text = T.substr(from, i - from);
    t.lineComment = true;
}

void CodeScanner::BlockComment(std::size_t aOpen, std::u16string_view aClose)
{
    const std::size_t start = i;
    const std::size_t from = i + aOpen;
    const std::size_t end = T.find(aClose, from);
    const std::size_t to = end == npos ? n : end;
    i = end == npos ? n : end + aClose.size();
    CodeToken &t = Push(CodeTokenKind::Comment, start);
    t.text = T.substr(from, to - from);
    t.directive = L == CodeLanguage::Delphi && !t.text.empty() && t.text[0] == u'$';
    t.openAtEnd = end == npos && (n == 0 || !IsLineBreak(T[n - 1]));
}

void CodeScanner::Symbol(std::u16string_view const *aPairs, std::size_t aCount)
{
    const char16_t first = T[i];
    // Most symbols stand alone: what follows them is no second character of any pair.
    switch (At(i + 1)) {
    case u'=':
    case u'>':
    case u'&':
    case u'|':
    case u':':
    case u'+':
    case u'-':
    case u'?':
    case u'.':
        break;
    default:
        aCount = 0;
    }
    for (std::size_t k = 0; k < aCount; ++k) {
        // Most symbols are single characters: the first character rules out most pairs.
        if (aPairs[k][0] == first && T.substr(i, aPairs[k].size()) == aPairs[k]) {
            Push(CodeTokenKind::Symbol, i).text = T.substr(i, aPairs[k].size());
            i += aPairs[k].size();
            return;
        }
    }
    Push(CodeTokenKind::Symbol, i).text = T.substr(i, 1);
    ++i;
}

void CodeScanner::Number()
{
    const std::size_t start = i;
    ++i;
    while (i < n && (IsIdentChar(T[i]) || (T[i] == u'.' && IsDigit(At(i + 1)))))
        ++i;
    Push(CodeTokenKind::Other, start).text = T.substr(start, i - start);
}

std::size_t CodeScanner::IdentifierEnd(std::size_t k) const
{
    while (k < n && IsIdentChar(T[k]))
        ++k;
    return k;
}

void CodeScanner::LineBreakConstant(std::size_t aPos)
{
    CodeToken &t = Push(CodeTokenKind::String, aPos);
    t.segments.push_back({false, LiteralText(std::u16string_view(u"\n"))});
    t.special = true;
}

bool CodeScanner::MultiLine(std::size_t aQuotes, char16_t aQuote, std::u16string &aOut)
{
    std::size_t k = NextLine(i + aQuotes);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    while (k < n) {
        std::size_t first = k;
        while (first < n && IsBlank(T[first]))
            ++first;
        std::size_t run = 0;
        while (first + run < n && T[first + run] == aQuote)
            ++run;
        if (run >= aQuotes) {
            const std::u16string_view indent = T.substr(k, first - k);
            for (std::size_t line = 0; line < lines.size(); ++line) {
                std::u16string_view text =
                    T.substr(lines[line].first, lines[line].second - lines[line].first);
                if (text.starts_with(indent)) {
                    text.remove_prefix(indent.size());
                } else {
                    std::size_t drop = 0;
                    while (drop < text.size() && drop < indent.size() && IsBlank(text[drop]))
                        ++drop;
                    text.remove_prefix(drop);
                }
                if (line > 0)
                    aOut += u'\n';
                aOut.append(text);
            }
            i = first + aQuotes;
            return true;
        }
        std::size_t end = k;
        while (end < n && !IsLineBreak(T[end]))
            ++end;
        lines.emplace_back(k, end);
        k = NextLine(k);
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

} // namespace QuodraEngine::CodeReading
