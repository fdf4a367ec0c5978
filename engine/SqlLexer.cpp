/*
 * Splits SQL text into lines, each a run of text pieces and block-comment pieces plus the text of
 * its "--" comment. One scan tracks whether it is in code, in a '...' literal or in a "..."
 * identifier. That state carries across line breaks, so a literal spanning lines is split into
 * lines but stays a literal.
 */
#include "SqlLexer.h"

#include "TextLines.h"

namespace QuodraEngine {

bool SqlLine::HasCode() const
{
    // A line holding only a block comment counts as code; a "--" comment alone does not.
    for (const auto &piece : code) {
        if (piece.comment || !IsBlank(piece.text))
            return true;
    }
    return false;
}

std::vector<SqlLine> LexSql(std::u16string_view aText, bool aDropBlockComments)
{
    std::vector<SqlLine> lines;
    const std::size_t n = aText.size();
    if (n == 0)
        return lines;

    enum class State
    {
        Code,
        Literal,
        Identifier
    };
    State state = State::Code;
    SqlLine line;
    const auto text = [&]() -> std::u16string & {
        // After a comment piece a new text piece starts, so the text on either side of a comment
        // stays in separate pieces.
        if (line.code.empty() || line.code.back().comment)
            line.code.emplace_back();
        return line.code.back().text;
    };
    const auto endLine = [&]() {
        lines.push_back(std::move(line));
        line = SqlLine();
    };
    // The next "*/" at or after a position; searched again only when passed, so the
    // whole scan stays linear.
    std::size_t nextEnd = 0;
    bool endSearched = false;

    // Characters that need a look in code; runs of any others are copied whole.
    const auto plain = [](char16_t c) {
        return c != u'\r' && c != u'\n' && c != u'\'' && c != u'"' && c != u'-' && c != u'/';
    };
    std::size_t i = 0;
    while (i < n) {
        std::size_t run = i;
        while (run < n && plain(aText[run]))
            ++run;
        if (run > i) {
            text().append(aText.substr(i, run - i));
            i = run;
            continue;
        }
        const char16_t c = aText[i];
        if (c == u'\r' || c == u'\n') {
            endLine();
            // CR LF counts as one break; a lone CR or a lone LF is one break too.
            i += (c == u'\r' && i + 1 < n && aText[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        if (state != State::Code) {
            const char16_t quote = state == State::Literal ? u'\'' : u'"';
            text() += c;
            ++i;
            if (c == quote) {
                // In 'it''s' the second quote of the pair is kept and the literal goes on.
                if (i < n && aText[i] == quote) {
                    text() += quote; // a doubled quote stays inside
                    ++i;
                } else {
                    state = State::Code;
                }
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            state = c == u'\'' ? State::Literal : State::Identifier;
            text() += c;
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && aText[i + 1] == u'-') {
            std::size_t end = i;
            while (end < n && aText[end] != u'\r' && aText[end] != u'\n')
                ++end;
            // The comment runs to the end of the line, so at most one is found per line.
            line.lineComment.assign(aText.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == u'/' && i + 1 < n && aText[i + 1] == u'*') {
            if (!endSearched || (nextEnd != std::u16string_view::npos && nextEnd < i + 2)) {
                nextEnd = aText.find(u"*/", i + 2);
                endSearched = true;
            }
            if (nextEnd != std::u16string_view::npos) {
                if (!aDropBlockComments)
                    line.code.push_back({true, std::u16string(aText.substr(i + 2, nextEnd - i - 2))});
                i = nextEnd + 2;
                continue;
            }
            // No "*/" follows: the marker is text.
        }
        text() += c;
        ++i;
    }
    // Example: "a\n" gives one line, and "a\n\n" gives two, the second empty.
    if (aText[n - 1] != u'\r' && aText[n - 1] != u'\n')
        endLine(); // the last line has no break after it
    return lines;
}

} // namespace QuodraEngine
