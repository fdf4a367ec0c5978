#include "classic/CommentStash.h"

#include <algorithm>
#include <string>

namespace QuodraEngine {

namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;
constexpr char16_t kMark = kStashMark;
constexpr char16_t kMarkEnd = u'\uFDD1'; // closes a placeholder

struct CommentForm
{
    std::u16string_view Start; // the closing quote, a space and the comment opener
    std::u16string_view Close; // the comment closer
    std::u16string_view After; // what follows the closer: a space, a plus, the opening quote
    std::size_t NextClose = 0; // cached position of the next closer
    // False until the first search; after that the closer is searched again only once the cached
    // one lies before the body, so each form's searches move forward through the text.
    bool Searched = false;
};

} // namespace

std::u16string ReplaceAllText(std::u16string_view aText, std::u16string_view aFrom, std::u16string_view aTo)
{
    std::u16string result;
    // An empty aFrom would match at every position, so the text comes back unchanged.
    if (aFrom.empty()) {
        result.assign(aText);
        return result;
    }
    result.reserve(aText.size());
    std::size_t copied = 0;
    // Searching resumes after the replaced match, so replaced text is never rescanned; "///" with
    // "//" to "--" gives "--/".
    for (std::size_t at = aText.find(aFrom); at != kNpos; at = aText.find(aFrom, copied)) {
        result.append(aText.substr(copied, at - copied));
        result.append(aTo);
        copied = at + aFrom.size();
    }
    result.append(aText.substr(copied));
    return result;
}

std::u16string CommentPlaceholder(std::size_t aIndex)
{
    // Index 12 gives the mark, '1', '2' and the end mark.
    std::u16string placeholder(1, kMark);
    const std::string digits = std::to_string(aIndex);
    placeholder.append(digits.begin(), digits.end());
    placeholder += kMarkEnd;
    return placeholder;
}

namespace {

// The stash's one scan. Appends the stashed text to aOut; at every line break it
// calls aBreak(break) with the break's characters instead of copying them.
template <typename Break>
void StashScan(std::u16string_view aText, bool aPascal, bool aRemove,
               std::vector<std::u16string_view> &aBodies, std::u16string &aOut, Break aBreak)
{
    CommentForm forms[2];
    std::size_t formCount = 0;
    if (aPascal) {
        forms[formCount++] = {u"' (*", u"*)", u" +'"};
        forms[formCount++] = {u"' {", u"}", u" +'"};
    } else {
        forms[formCount++] = {u"\" /*", u"*/", u" +\""};
    }
    const char16_t quote = aPascal ? u'\'' : u'"';
    const std::size_t n = aText.size();
    std::u16string &out = aOut;
    // A mark already in the input is doubled, so restoring can tell it from a placeholder.
    const auto copy = [&](char16_t aChar) {
        out += aChar;
        if (aChar == kMark)
            out += kMark;
    };
    // At a closing quote: a comment of one of the forms standing there is stashed, and
    // the scan goes on inside the literal that its last quote opens.
    const auto stash = [&](std::size_t aQuote) -> std::size_t {
        for (std::size_t f = 0; f < formCount; ++f) {
            CommentForm &form = forms[f];
            if (aText.substr(aQuote, form.Start.size()) != form.Start)
                continue;
            const std::size_t bodyFrom = aQuote + form.Start.size();
            if (!form.Searched || (form.NextClose != kNpos && form.NextClose < bodyFrom)) {
                form.NextClose = aText.find(form.Close, bodyFrom);
                form.Searched = true;
            }
            const std::size_t close = form.NextClose;
            // A closer counts only when the After text follows it; otherwise the next form is
            // tried, and failing all, the quote ends the literal as usual.
            if (close == kNpos || aText.substr(close + form.Close.size(), form.After.size()) != form.After)
                continue;
            // When removing, the body is still collected and no placeholder is written, so later
            // indices still equal aBodies.size().
            if (!aRemove)
                out += CommentPlaceholder(aBodies.size());
            aBodies.push_back(aText.substr(bodyFrom, close - bodyFrom));
            // For 'a' (*x*) +'b' the quote at 2 gives a body from 6, a closer at 7 and a return of
            // 7 + 2 + 3 = 12, at 'b'. Neither quote is copied, so the output joins the two
            // literals around the placeholder and stays inside a literal.
            return close + form.Close.size() + form.After.size();
        }
        return kNpos;
    };

    // Characters that need a look; runs of any others are copied whole.
    const auto plain = [&](char16_t aChar) {
        return aChar != quote && aChar != u'\r' && aChar != u'\n' && aChar != u'/' && aChar != u'\\' &&
               aChar != kMark;
    };
    bool literal = false;
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = i;
        while (run < n && plain(aText[run]))
            ++run;
        if (run > i) {
            out.append(aText.substr(i, run - i));
            i = run;
            continue;
        }
        const char16_t c = aText[i];
        if (c == u'\r' || c == u'\n') {
            literal = false; // a literal of code ends with its line
            // CR LF counts as one break, not two.
            const std::size_t width = c == u'\r' && i + 1 < n && aText[i + 1] == u'\n' ? 2 : 1;
            aBreak(aText.substr(i, width));
            i += width;
        } else if (!literal) {
            // A line comment is copied as it is up to the line end, so quotes inside it open no
            // literal.
            if (c == u'/' && i + 1 < n && aText[i + 1] == u'/') {
                while (i < n && aText[i] != u'\r' && aText[i] != u'\n')
                    copy(aText[i++]);
            } else {
                literal = c == quote;
                copy(c);
                ++i;
            }
        } else if (!aPascal && c == u'\\' && i + 1 < n && aText[i + 1] != u'\r' && aText[i + 1] != u'\n') {
            copy(c);
            copy(aText[i + 1]);
            i += 2;
        } else if (c == quote && aPascal && i + 1 < n && aText[i + 1] == quote) {
            // A doubled Delphi quote stays inside the literal.
            out += u"''";
            i += 2;
        } else if (c == quote) {
            const std::size_t next = stash(i);
            if (next != kNpos) {
                i = next;
            } else {
                literal = false;
                out += c;
                ++i;
            }
        } else {
            copy(c);
            ++i;
        }
    }
}

// Copies aText from aFrom into aOut until aOut's whole size reaches aEnough or the text ends, and
// returns where to resume.
template <typename Body>
std::size_t AppendRestored(std::u16string &aOut, std::u16string_view aText, const std::vector<Body> &aBodies,
                           std::size_t aFrom, std::size_t aEnough)
{
    const std::size_t n = aText.size();
    std::size_t i = aFrom;
    while (i < n && aOut.size() < aEnough) {
        const std::size_t mark = std::min(aText.find(kMark, i), n);
        if (mark > i) {
            // The run up to the next mark, as much of it as is wanted.
            std::size_t end = aEnough - aOut.size() < mark - i ? i + (aEnough - aOut.size()) : mark;
            // A cut that would end on a high surrogate takes one character more.
            if (end < mark && aText[end - 1] >= 0xD800 && aText[end - 1] <= 0xDBFF)
                ++end; // a surrogate pair stays whole
            aOut.append(aText.substr(i, end - i));
            i = end;
            continue;
        }
        const char16_t c = aText[i];
        if (i + 1 < n && aText[i + 1] == kMark) {
            aOut += kMark;
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t index = 0;
        // Digits stop counting once the index passes the body count, so the value cannot overflow
        // and the placeholder is rejected.
        while (end < n && aText[end] >= u'0' && aText[end] <= u'9' && index <= aBodies.size())
            index = index * 10 + static_cast<std::size_t>(aText[end++] - u'0');
        // At least one digit, the end mark and a valid index are needed; otherwise the mark alone
        // is copied and the digits follow as plain text.
        if (end < n && end > i + 1 && aText[end] == kMarkEnd && index < aBodies.size()) {
            aOut += u"/*";
            aOut += aBodies[index];
            aOut += u"*/";
            i = end + 1;
        } else {
            aOut += c; // cannot come from the stash; kept as it is
            ++i;
        }
    }
    // aOut may pass aEnough by one whole comment, since a comment is never split.
    return i;
}

} // namespace

std::u16string StashCodeComments(std::u16string_view aText, bool aPascal, bool aRemove,
                                 std::vector<std::u16string> &aBodies)
{
    std::vector<std::u16string_view> bodies;
    std::u16string out;
    out.reserve(aText.size() + 16);
    // Breaks are kept as they are, and indices run over the whole text.
    StashScan(aText, aPascal, aRemove, bodies, out, [&](std::u16string_view aBreak) { out.append(aBreak); });
    // The views become owned strings, so the bodies outlive aText.
    aBodies.assign(bodies.begin(), bodies.end());
    return out;
}

void ForEachStashedLine(
    std::u16string_view aText, bool aPascal, bool aRemove,
    const std::function<void(std::u16string &, const std::vector<std::u16string_view> &)> &aVisit)
{
    std::vector<std::u16string_view> bodies;
    std::u16string line;
    // The break's characters are dropped; the line and its bodies are cleared after each visit, so
    // every line's indices start at 0.
    StashScan(aText, aPascal, aRemove, bodies, line, [&](std::u16string_view) {
        aVisit(line, bodies);
        line.clear();
        bodies.clear();
    });
    // A text that ends with a break gives no extra empty line.
    if (!line.empty())
        aVisit(line, bodies);
}

std::size_t AppendRestoredComments(std::u16string &aOut, std::u16string_view aText,
                                   const std::vector<std::u16string_view> &aBodies, std::size_t aFrom,
                                   std::size_t aEnough)
{
    return AppendRestored(aOut, aText, aBodies, aFrom, aEnough);
}

std::u16string RestoreCodeComments(std::u16string_view aText, const std::vector<std::u16string> &aBodies)
{
    std::u16string out;
    out.reserve(aText.size() + 16);
    // kNpos as the limit restores the whole text in one call.
    AppendRestored(out, aText, aBodies, 0, kNpos);
    return out;
}

} // namespace QuodraEngine
