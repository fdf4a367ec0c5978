/*
 * Lifts out comments that sit between two string literals of code (a literal closed, a comment, a
 * plus, a literal opened), leaving numbered placeholders or nothing, and later turns placeholders
 * back into SQL block comments. StashCodeComments scans the text tracking whether it is inside a
 * literal and doubles every stash mark it copies, so RestoreCodeComments can tell a real mark from
 * a placeholder. The bodies vector links the two calls: a placeholder's digits index into it.
 */
#include "CommentStash.h"

#include <string>

namespace QuodraEngine {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;
constexpr char16_t kMark = kStashMark;
constexpr char16_t kMarkEnd = u'\uFDD1'; // closes a placeholder

// One way a comment can stand between two literals, matched exactly, single spaces included: "'a'
// (*x*) +'b'" matches, "'a'(*x*)+'b'" does not.
struct CommentForm
{
    std::u16string_view start; // the closing quote, a space and the comment opener
    std::u16string_view close; // the comment closer
    std::u16string_view after; // what follows the closer: a space, a plus, the opening quote
    // Once searched, a npos here stays valid: no closer lies past any later body start either.
    std::size_t nextClose = 0; // cached position of the next closer
    bool searched = false;
};

} // namespace

// An empty aFrom would match at every position, so the text comes back unchanged.
std::u16string ReplaceAllText(std::u16string_view aText, std::u16string_view aFrom, std::u16string_view aTo)
{
    std::u16string result;
    if (aFrom.empty()) {
        result.assign(aText);
        return result;
    }
    result.reserve(aText.size());
    std::size_t copied = 0;
    // The search resumes past each replaced occurrence, so with "aa" as aFrom the text "aaa" gets
    // one replacement and keeps its last "a".
    for (std::size_t at = aText.find(aFrom); at != npos; at = aText.find(aFrom, copied)) {
        result.append(aText.substr(copied, at - copied));
        result.append(aTo);
        copied = at + aFrom.size();
    }
    result.append(aText.substr(copied));
    return result;
}

// The mark, the index in decimal, then the end mark: index 12 gives mark, "12", end mark.
std::u16string CommentPlaceholder(std::size_t aIndex)
{
    std::u16string placeholder(1, kMark);
    const std::string digits = std::to_string(aIndex);
    placeholder.append(digits.begin(), digits.end());
    placeholder += kMarkEnd;
    return placeholder;
}

std::u16string StashCodeComments(std::u16string_view aText, bool aPascal, bool aRemove,
                                 std::vector<std::u16string> &aBodies)
{
    // Cleared so that placeholder indexes start at zero for this text.
    aBodies.clear();
    std::vector<CommentForm> forms;
    if (aPascal) {
        forms.push_back({u"' (*", u"*)", u" +'"});
        forms.push_back({u"' {", u"}", u" +'"});
    } else {
        forms.push_back({u"\" /*", u"*/", u" +\""});
    }
    const char16_t quote = aPascal ? u'\'' : u'"';
    const std::size_t n = aText.size();
    std::u16string out;
    out.reserve(n + 16);
    const auto copy = [&](char16_t c) {
        out += c;
        if (c == kMark)
            out += kMark;
    };
    // At a closing quote: a comment of one of the forms standing there is stashed, and
    // the scan goes on inside the literal that its last quote opens.
    const auto stash = [&](std::size_t aQuote) -> std::size_t {
        for (auto &form : forms) {
            if (aText.substr(aQuote, form.start.size()) != form.start)
                continue;
            const std::size_t bodyFrom = aQuote + form.start.size();
            // The closer is searched again only when the cached one lies before this body, which
            // keeps the scans of the text linear overall.
            if (!form.searched || (form.nextClose != npos && form.nextClose < bodyFrom)) {
                form.nextClose = aText.find(form.close, bodyFrom);
                form.searched = true;
            }
            const std::size_t close = form.nextClose;
            // Without the exact text after the closer, the next form is tried.
            if (close == npos || aText.substr(close + form.close.size(), form.after.size()) != form.after)
                continue;
            if (!aRemove)
                out += CommentPlaceholder(aBodies.size());
            aBodies.emplace_back(aText.substr(bodyFrom, close - bodyFrom));
            // Just past the opening quote of the next literal, so the two literals read as one and
            // literal stays set.
            return close + form.close.size() + form.after.size();
        }
        return npos;
    };

    // Characters that need a look; runs of any others are copied whole.
    const auto plain = [&](char16_t c) {
        // The mark is not plain, so every copied mark passes through copy and is doubled.
        return c != quote && c != u'\r' && c != u'\n' && c != u'/' && c != u'\\' && c != kMark;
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
            out += c;
            ++i;
        } else if (!literal) {
            // A line comment is copied to its end so that quotes in it open no literal.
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
            out += u"''";
            i += 2;
        } else if (c == quote) {
            // A quote that does not start a stashable comment closes the literal.
            const std::size_t next = stash(i);
            if (next != npos) {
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
    return out;
}

std::u16string RestoreCodeComments(std::u16string_view aText, const std::vector<std::u16string> &aBodies)
{
    // Without any mark there is neither placeholder nor doubled mark.
    if (aText.find(kMark) == npos)
        return std::u16string(aText);
    std::u16string out;
    out.reserve(aText.size() + 16);
    const std::size_t n = aText.size();
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = aText[i];
        if (c != kMark) {
            out += c;
            ++i;
            continue;
        }
        // A doubled mark stands for one mark of the original text.
        if (i + 1 < n && aText[i + 1] == kMark) {
            out += kMark;
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t index = 0;
        // Digits stop being read once the index exceeds the body count, so a long digit run cannot
        // overflow the index.
        while (end < n && aText[end] >= u'0' && aText[end] <= u'9' && index <= aBodies.size())
            index = index * 10 + static_cast<std::size_t>(aText[end++] - u'0');
        if (end < n && end > i + 1 && aText[end] == kMarkEnd && index < aBodies.size()) {
            out += u"/*";
            out += aBodies[index];
            out += u"*/";
            i = end + 1;
        } else {
            out += c; // cannot come from the stash; kept as it is
            ++i;
        }
    }
    return out;
}

} // namespace QuodraEngine
