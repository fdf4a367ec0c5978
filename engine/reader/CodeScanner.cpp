/*
 * Turns source text into tokens in one forward pass: Advance reads one step at FAt, handling line
 * breaks, blanks and line comments itself and leaving everything else to Token. Run lexes the
 * whole text. Step and Fill lex in batches that restart the token vector at its start, so each
 * batch overwrites the last. TokenAt lexes a single step at any offset. FLineHasContent is shared
 * by every step and tells whether anything but blanks stood before FAt on its line; it sets the
 * blank-line flag of line breaks and the indentation of comments that open their line.
 */
#include "reader/CodeScanner.h"
#include "TamoBulkText.h"
#include "reader/CodeCharacters.h"

namespace QuodraEngine::CodeReading {

namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;

} // namespace

std::vector<CodeToken> CodeScanner::Run()
{
    while (FAt < FSize)
        Advance();
    // The vector is cut to the tokens of this run, dropping leftover entries, and handed to the
    // caller.
    FTokens.resize(FUsed);
    return std::move(FTokens);
}

bool CodeScanner::Step()
{
    // A few tokens a step: the reader takes them one by one at less cost.
    constexpr std::size_t kTokensAStep = 32;
    // Restarting at zero lets this batch overwrite the previous one. False comes only once FAt has
    // reached the end without a token.
    FUsed = 0;
    while (FAt < FSize && FUsed < kTokensAStep)
        Advance();
    return FUsed > 0;
}

std::size_t CodeScanner::Fill(std::vector<CodeToken> &aTokens, std::size_t aWant)
{
    // The caller's vector stands in for FTokens during the batch, so its room is reused and the
    // tokens land in it. Entries past the returned count are left over from earlier use.
    FTokens.swap(aTokens);
    FUsed = 0;
    while (FAt < FSize && FUsed < aWant)
        Advance();
    FTokens.swap(aTokens);
    return FUsed;
}

const CodeToken *CodeScanner::TokenAt(std::size_t aPos)
{
    // A token opens its line when only blanks stand before it there.
    std::size_t from = aPos;
    while (from > 0 && IsBlank(FText[from - 1]))
        --from;
    // Example: for "  // x" at offset 2 the walk back reaches offset 0, so the line has no content
    // and the comment gets "  " as its indent.
    FLineHasContent = from > 0 && !IsLineBreak(FText[from - 1]);
    FUsed = 0;
    FAt = aPos;
    // One step at most: a blank, or a position at the end, yields nullptr, and a line break yields
    // a Newline token.
    if (FAt < FSize)
        Advance();
    return FUsed > 0 ? &FTokens[0] : nullptr;
}

void CodeScanner::Advance()
{
    const char16_t c = FText[FAt];
    if (IsLineBreak(c)) {
        Newline();
        return;
    }
    if (IsBlank(c)) {
        ++FAt;
        while (FAt < FSize && IsBlank(FText[FAt]))
            ++FAt;
        return;
    }
    const bool firstOnLine = !FLineHasContent;
    FLineHasContent = true;
    const std::size_t before = FUsed;
    if (c == u'/' && At(FAt + 1) == u'/') {
        LineComment();
    } else {
        Token(firstOnLine);
    }
    // Only the first token this step pushed is checked, and only when nothing but blanks preceded
    // it on its line.
    if (firstOnLine && FUsed > before && FTokens[before].Kind == CodeTokenKind::Comment)
        FTokens[before].Indent = IndentBefore(FTokens[before].Pos);
}

std::u16string_view CodeScanner::IndentBefore(std::size_t aPos) const
{
    std::size_t from = aPos;
    while (from > 0 && IsBlank(FText[from - 1]))
        --from;
    return FText.substr(from, aPos - from);
}

void CodeScanner::Newline()
{
    CodeToken &t = Push(CodeTokenKind::Newline, FAt);
    t.BlankLine = !FLineHasContent;
    // CR LF counts as a single break; a lone CR or LF counts as one too.
    FAt += (FText[FAt] == u'\r' && At(FAt + 1) == u'\n') ? 2 : 1;
    FLineHasContent = false;
}

bool CodeScanner::RestOfLineBlank(std::size_t aPos) const
{
    while (aPos < FSize && IsBlank(FText[aPos]))
        ++aPos;
    return aPos >= FSize || IsLineBreak(FText[aPos]);
}

// Returns the position just past the break that ends aPos's line, or FSize on the last line.
std::size_t CodeScanner::NextLine(std::size_t aPos) const
{
    while (aPos < FSize && !IsLineBreak(FText[aPos]))
        ++aPos;
    if (aPos < FSize)
        aPos += (FText[aPos] == u'\r' && At(aPos + 1) == u'\n') ? 2 : 1;
    return aPos;
}

void CodeScanner::LineComment()
{
    const std::size_t start = FAt;
    FAt += 2;
    const std::size_t from = FAt;
    FAt = Tamo::FindLineBreak(FText, FAt);
    CodeToken &t = Push(CodeTokenKind::Comment, start);
    // The body excludes both slashes and the line break, which Newline reads afterwards.
    t.Text = FText.substr(from, FAt - from);
    t.LineComment = true;
}

void CodeScanner::BlockComment(std::size_t aOpen, std::u16string_view aClose)
{
    const std::size_t start = FAt;
    const std::size_t from = FAt + aOpen;
    const std::size_t end = FText.find(aClose, from);
    // An unclosed comment takes the rest of the text.
    const std::size_t to = end == kNpos ? FSize : end;
    FAt = end == kNpos ? FSize : end + aClose.size();
    CodeToken &t = Push(CodeTokenKind::Comment, start);
    t.Text = FText.substr(from, to - from);
    t.Directive = FLanguage == CodeLanguage::Delphi && !t.Text.empty() && t.Text[0] == u'$';
    // Set for an unclosed comment unless the text ends in a line break; empty text sets it as
    // well.
    t.OpenAtEnd = end == kNpos && (FSize == 0 || !IsLineBreak(FText[FSize - 1]));
}

void CodeScanner::Symbol(std::u16string_view const *aPairs, std::size_t aCount)
{
    const char16_t first = FText[FAt];
    // Most symbols stand alone: what follows them is no second character of any pair.
    switch (At(FAt + 1)) {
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
        if (aPairs[k][0] == first && FText.substr(FAt, aPairs[k].size()) == aPairs[k]) {
            Push(CodeTokenKind::Symbol, FAt).Text = FText.substr(FAt, aPairs[k].size());
            FAt += aPairs[k].size();
            return;
        }
    }
    Push(CodeTokenKind::Symbol, FAt).Text = FText.substr(FAt, 1);
    ++FAt;
}

void CodeScanner::Number()
{
    const std::size_t start = FAt;
    ++FAt;
    // Identifier characters keep suffixes and hex digits inside the number. A dot joins only
    // before a digit, so "1.5" is one token while "1..5" stops before the dots.
    while (FAt < FSize && (IsIdentChar(FText[FAt]) || (FText[FAt] == u'.' && IsDigit(At(FAt + 1)))))
        ++FAt;
    Push(CodeTokenKind::Other, start).Text = FText.substr(start, FAt - start);
}

std::size_t CodeScanner::IdentifierEnd(std::size_t aPos) const
{
    while (aPos < FSize && IsIdentChar(FText[aPos]))
        ++aPos;
    return aPos;
}

void CodeScanner::LineBreakConstant(std::size_t aPos)
{
    CodeToken &t = Push(CodeTokenKind::String, aPos);
    // The value is a single LF; FAt is left for the caller to move.
    t.Segments.push_back({false, LiteralText(std::u16string_view(u"\n"))});
    t.Special = true;
}

bool CodeScanner::MultiLine(std::size_t aQuotes, char16_t aQuote, std::u16string &aOut)
{
    // Content starts on the line after the opening quotes; the rest of that line is not read here.
    std::size_t k = NextLine(FAt + aQuotes);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    while (k < FSize) {
        std::size_t first = k;
        while (first < FSize && IsBlank(FText[first]))
            ++first;
        std::size_t run = 0;
        while (first + run < FSize && FText[first + run] == aQuote)
            ++run;
        // A line whose first non-blank characters are at least aQuotes quotes closes the string,
        // and its leading blanks are the indent removed from every content line.
        if (run >= aQuotes) {
            const std::u16string_view indent = FText.substr(k, first - k);
            for (std::size_t line = 0; line < lines.size(); ++line) {
                std::u16string_view text =
                    FText.substr(lines[line].first, lines[line].second - lines[line].first);
                if (text.starts_with(indent)) {
                    text.remove_prefix(indent.size());
                } else {
                    // A line lacking the full indent loses only leading blanks, at most as many as
                    // the indent is long. Example: with a four-space indent, "\tx" becomes "x".
                    std::size_t drop = 0;
                    while (drop < text.size() && drop < indent.size() && IsBlank(text[drop]))
                        ++drop;
                    text.remove_prefix(drop);
                }
                // Lines join with LF whatever breaks the source used; the break before the closing
                // line is not kept.
                if (line > 0)
                    aOut += u'\n';
                aOut.append(text);
            }
            // Quotes of the closing run beyond aQuotes are left for the next token.
            FAt = first + aQuotes;
            return true;
        }
        std::size_t end = k;
        while (end < FSize && !IsLineBreak(FText[end]))
            ++end;
        lines.emplace_back(k, end);
        k = NextLine(k);
    }
    // Never closed: everything up to the end is the string.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (line > 0)
            aOut += u'\n';
        aOut.append(FText.substr(lines[line].first, lines[line].second - lines[line].first));
    }
    FAt = FSize;
    return false;
}

} // namespace QuodraEngine::CodeReading
