#include "SqlLineWriter.h"

#include <algorithm>

namespace QuodraEngine::CodeReading {

namespace {

class Writer
{
public:
    explicit Writer(bool aDelphi) : FDelphi(aDelphi) {}

    // Blank code lines count only inside one chain of literals: between two
    // statements they are the code's layout, not the SQL's.
    void piece(int aChain)
    {
        if (aChain != FChain)
            FPendingBlank = 0;
        FChain = aChain;
    }

    void codeNewline(bool aBlank)
    {
        ++FPendingNewlines;
        FPendingBlank += aBlank ? 1 : 0;
    }

    // A break a call asks for (Add, AppendLine): it waits for the next piece, so that a
    // comment later on the same code line stays on the SQL line it belongs to.
    void explicitBreak()
    {
        if (FContentSeen)
            ++FPendingExplicit;
    }

    void text(std::u16string_view aText, bool aSettle = true)
    {
        for (std::size_t k = 0; k < aText.size(); ++k) {
            const char16_t c = aText[k];
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && k + 1 < aText.size() && aText[k + 1] == u'\n')
                    ++k;
                if (FContentSeen)
                    lineBreak();
                else
                    FLine.clear(); // blanks of a line before the first one with SQL
                continue;
            }
            character(c, aSettle);
        }
    }

    void comment(const CodeToken &aComment, bool aKeepIndent)
    {
        if (FPendingNewlines > 0 || FBreakAfterComment)
            settlePending();
        if (FLine.empty()) {
            if (aKeepIndent)
                FLine.append(aComment.indent); // a comment line inside the SQL keeps its indentation
        } else if (FLine.back() > u' ') {
            FLine += u' ';
        }
        if (aComment.lineComment) {
            // "///" opens a documentation comment: its third slash is no text. Other
            // slashes pair up as the dashes SQL writes ("--  -----" became "//  /////").
            std::u16string_view body = aComment.text;
            if (body.starts_with(u"/") && !body.starts_with(u"//"))
                body.remove_prefix(1);
            std::u16string dashed(body);
            for (std::size_t k = dashed.find(u"//"); k != std::u16string::npos; k = dashed.find(u"//", k + 2))
                dashed.replace(k, 2, u"--");
            text(u"--", false);
            text(dashed, false);
            FBreakAfterComment = true;
        } else {
            // A Delphi comment that starts with "$" is written with a space before it, so
            // that it is no compiler directive; the space is not the comment's.
            std::u16string_view body = aComment.text;
            if (FDelphi && body.starts_with(u" $"))
                body.remove_prefix(1);
            text(u"/*", false);
            text(body, false);
            text(u"*/", false);
        }
    }

    std::vector<std::u16string> finish()
    {
        FLines.push_back(trimRight(FLine));
        while (!FLines.empty() && FLines.back().empty())
            FLines.pop_back();
        std::size_t first = 0;
        while (first < FLines.size() && FLines[first].empty())
            ++first;
        FLines.erase(FLines.begin(), FLines.begin() + static_cast<std::ptrdiff_t>(first));
        dedent();
        return std::move(FLines);
    }

private:
    std::vector<std::u16string> FLines;
    std::u16string FLine;
    bool FContentSeen = false;
    int FBreaksSinceContent = 0;
    int FPendingNewlines = 0;
    int FPendingBlank = 0;
    int FPendingExplicit = 0;
    int FChain = -1;
    bool FDelphi;
    bool FBreakAfterComment = false;

    static std::u16string trimRight(const std::u16string &aLine)
    {
        std::size_t end = aLine.size();
        while (end > 0 && aLine[end - 1] <= u' ')
            --end;
        return aLine.substr(0, end);
    }

    void lineBreak()
    {
        FLines.push_back(trimRight(FLine));
        FLine.clear();
        ++FBreaksSinceContent;
    }

    // The line breaks the code asked for since the last piece, less those that
    // the pieces brought themselves.
    void settlePending()
    {
        if (FContentSeen) {
            int required = FPendingNewlines > 0 ? 1 + FPendingBlank : 0;
            required = std::max(required, FBreaksSinceContent + FPendingExplicit);
            if (FBreakAfterComment)
                required = std::max(required, 1);
            while (FBreaksSinceContent < required)
                lineBreak();
        }
        FPendingNewlines = 0;
        FPendingBlank = 0;
        FPendingExplicit = 0;
        FBreakAfterComment = false;
    }

    void character(char16_t c, bool aSettle)
    {
        if (aSettle && (FPendingNewlines > 0 || FPendingExplicit > 0 || FBreakAfterComment))
            settlePending();
        FLine += c;
        if (c != u' ' && c != u'\t') {
            FContentSeen = true;
            FBreaksSinceContent = 0;
        }
    }

    // Indentation that every line shares goes.
    void dedent()
    {
        std::u16string_view common;
        bool any = false;
        for (const auto &line : FLines) {
            if (line.empty())
                continue;
            std::size_t blanks = 0;
            while (blanks < line.size() && (line[blanks] == u' ' || line[blanks] == u'\t'))
                ++blanks;
            const std::u16string_view indent(line.data(), blanks);
            if (!any) {
                common = indent;
                any = true;
                continue;
            }
            std::size_t same = 0;
            while (same < common.size() && same < indent.size() && common[same] == indent[same])
                ++same;
            common = common.substr(0, same);
        }
        if (common.empty())
            return;
        const std::size_t drop = common.size();
        for (auto &line : FLines)
            if (!line.empty())
                line.erase(0, drop);
    }
};

} // namespace

std::vector<std::u16string> WriteSqlLines(const Events &aEvents, const CodeLayout &aLayout,
                                          CodeLanguage aLanguage)
{
    Writer w(aLanguage == CodeLanguage::Delphi);
    auto event = aEvents.begin();
    std::size_t comment = 0;
    std::size_t newline = 0;
    constexpr std::size_t end = static_cast<std::size_t>(-1);
    for (;;) {
        const std::size_t eventPos = event != aEvents.end() ? event->pos : end;
        const std::size_t commentPos =
            comment < aLayout.comments.size() ? aLayout.comments[comment]->pos : end;
        const std::size_t newlinePos =
            newline < aLayout.newlines.size() ? aLayout.newlines[newline]->pos : end;
        if (eventPos == end && commentPos == end && newlinePos == end)
            break;
        if (newlinePos < eventPos && newlinePos < commentPos) {
            w.codeNewline(aLayout.newlines[newline++]->blankLine);
        } else if (commentPos < eventPos) {
            w.comment(*aLayout.comments[comment], aLayout.commentInChain[comment]);
            ++comment;
        } else {
            switch (event->kind) {
            case EventKind::Text:
                w.piece(event->chain);
                w.text(event->text);
                break;
            case EventKind::Param:
                w.piece(event->chain);
                w.text(event->name);
                break;
            case EventKind::Break:
                w.explicitBreak();
                break;
            }
            ++event;
        }
    }
    return w.finish();
}

} // namespace QuodraEngine::CodeReading
