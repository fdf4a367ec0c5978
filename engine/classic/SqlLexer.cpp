#include "classic/SqlLexer.h"

#include "engine/TextLines.h"

namespace QuodraEngine {

bool SqlLine::HasCode() const
{
    for (const auto &piece : Code) {
        if (piece.Comment || !IsBlank(piece.Text))
            return true;
    }
    return false;
}

bool SqlLineView::HasCode() const
{
    for (const auto &piece : Code) {
        if (piece.Comment || !IsBlank(piece.Text))
            return true;
    }
    return false;
}

namespace Detail {

void LexSqlLines(std::u16string_view aText, bool aDropBlockComments,
                 void (*aVisit)(void *, const SqlLineView &), void *aContext)
{
    const std::size_t n = aText.size();
    if (n == 0)
        return;

    enum class State
    {
        Code,
        Literal,
        Identifier
    };
    State state = State::Code;
    // One line object, reused: its piece list keeps its storage from line to line.
    SqlLineView line;
    // Text from aText[from] up to the current position belongs to the open text piece.
    bool open = false;
    std::size_t from = 0;
    const auto take = [&](std::size_t aAt) {
        if (!open) {
            open = true;
            from = aAt;
        }
    };
    const auto close = [&](std::size_t aAt) {
        if (open)
            line.Code.push_back({false, aText.substr(from, aAt - from)});
        open = false;
    };
    std::size_t lineStart = 0;
    const auto endLine = [&](std::size_t aAt) {
        close(aAt);
        line.Text = aText.substr(lineStart, aAt - lineStart);
        line.EndsInQuotes = state != State::Code;
        aVisit(aContext, line);
        line.Code.clear();
        line.LineComment = {};
    };
    // The next "*/" at or after a position; searched again only when passed, so the
    // whole scan stays linear.
    std::size_t nextEnd = 0;
    bool endSearched = false;

    // Characters that need a look in code; runs of any others are text.
    const auto plain = [](char16_t aChar) {
        return aChar > u'/' || (aChar != u'\r' && aChar != u'\n' && aChar != u'\'' && aChar != u'"' &&
                                aChar != u'-' && aChar != u'/');
    };
    std::size_t i = 0;
    while (i < n) {
        if (plain(aText[i])) {
            take(i);
            while (i < n && plain(aText[i]))
                ++i;
            continue;
        }
        const char16_t c = aText[i];
        if (c == u'\r' || c == u'\n') {
            endLine(i);
            i += (c == u'\r' && i + 1 < n && aText[i + 1] == u'\n') ? 2 : 1;
            lineStart = i;
            continue;
        }
        if (state != State::Code) {
            const char16_t quote = state == State::Literal ? u'\'' : u'"';
            take(i);
            ++i;
            if (c == quote) {
                if (i < n && aText[i] == quote)
                    ++i; // a doubled quote stays inside
                else
                    state = State::Code;
            }
            continue;
        }
        if (c == u'\'' || c == u'"') {
            state = c == u'\'' ? State::Literal : State::Identifier;
            take(i);
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && aText[i + 1] == u'-') {
            std::size_t end = i;
            while (end < n && aText[end] != u'\r' && aText[end] != u'\n')
                ++end;
            close(i);
            line.LineComment = aText.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == u'/' && i + 1 < n && aText[i + 1] == u'*') {
            if (!endSearched || (nextEnd != std::u16string_view::npos && nextEnd < i + 2)) {
                nextEnd = aText.find(u"*/", i + 2);
                endSearched = true;
            }
            if (nextEnd != std::u16string_view::npos) {
                close(i);
                if (!aDropBlockComments)
                    line.Code.push_back({true, aText.substr(i + 2, nextEnd - i - 2)});
                i = nextEnd + 2;
                continue;
            }
            // No "*/" follows: the marker is text.
        }
        take(i);
        ++i;
    }
    if (aText[n - 1] != u'\r' && aText[n - 1] != u'\n')
        endLine(n); // the last line has no break after it
}

} // namespace Detail

std::vector<SqlLine> LexSql(std::u16string_view aText, bool aDropBlockComments)
{
    std::vector<SqlLine> lines;
    ForEachSqlLine(aText, aDropBlockComments, [&](const SqlLineView &aLine) {
        SqlLine &line = lines.emplace_back();
        for (const auto &piece : aLine.Code) {
            if (!piece.Comment && !line.Code.empty() && !line.Code.back().Comment)
                line.Code.back().Text.append(piece.Text); // around a dropped comment
            else
                line.Code.push_back({piece.Comment, std::u16string(piece.Text)});
        }
        line.LineComment.assign(aLine.LineComment);
    });
    return lines;
}

} // namespace QuodraEngine
