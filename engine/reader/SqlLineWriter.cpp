#include "reader/SqlLineWriter.h"
#include "TamoBulkText.h"
#include "TamoRawBuffer.h"
#include "reader/CSharpLexer.h"
#include "reader/CodeCharacters.h"
#include "reader/DelphiLexer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace QuodraEngine::CodeReading {

namespace {

// The units of the SQL being written: they only grow at their end and shrink, and their
// short appends (most pieces and every comment marker are a few units) are copied in
// place instead of by a call. Room reserved and not written costs no memory.
class UnitText
{
public:
    std::size_t Size() const { return FUnits.Size(); }
    char16_t Back() const { return FUnits.Data()[FUnits.Size() - 1]; }
    char16_t operator[](std::size_t aIndex) const { return FUnits.Data()[aIndex]; }
    operator std::u16string_view() const { return FUnits.View(); }

    void Reserve(std::size_t aSize) { FUnits.Reserve(aSize); }

    void Append(std::u16string_view aRun)
    {
        const std::size_t count = aRun.size();
        char16_t *to = FUnits.RoomFor(count);
        const char16_t *from = aRun.data();
        // Up to sixteen units as two blocks of a fixed size that overlap as needed.
        if (count >= 8 && count <= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + count - 8, from + count - 8, 16);
        } else if (count >= 4 && count < 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 4, from + count - 4, 8);
        } else if (count < 4) {
            for (std::size_t k = 0; k < count; ++k)
                to[k] = from[k];
        } else {
            std::memcpy(to, from, count * sizeof(char16_t));
        }
        FUnits.Grow(count);
    }

    void Append(char16_t aUnit) { Append(std::u16string_view(&aUnit, 1)); }

    // Keeps the first aSize units (no more than there are).
    void Shrink(std::size_t aSize) { FUnits.Shrink(aSize); }

    // Drops the first aCount units.
    void DropFront(std::size_t aCount) { FUnits.DropFront(aCount); }

private:
    Tamo::RawBuffer<char16_t> FUnits;
};

} // namespace

// The SQL lines as the pieces, the code's line breaks and its comments arrive.
class LineBuilder
{
public:
    LineBuilder(bool aDelphi, const std::function<void(std::u16string_view)> &aLine, bool aEarly)
        : FLine(aLine), FEarly(aEarly), FDelphi(aDelphi)
    {}

    void Reserve(std::size_t aSize) { FText.Reserve(aSize); }

    // Blank code lines count only inside one chain of literals: between two
    // statements they are the code's layout, not the SQL's.
    void Piece(int aChain)
    {
        if (aChain != FChain)
            FPendingBlank = 0;
        FChain = aChain;
    }

    void CodeNewline(bool aBlank)
    {
        ++FPendingNewlines;
        FPendingBlank += aBlank ? 1 : 0;
    }

    // A break a call asks for (Add, AppendLine): it waits for the next piece, so that a
    // comment later on the same code line stays on the SQL line it belongs to.
    void ExplicitBreak()
    {
        if (FContentSeen)
            ++FPendingExplicit;
    }

    void Text(std::u16string_view aText, bool aSettle = true)
    {
        // A short text, as most are, is looked through unit by unit: less than a search
        // made for long ones costs.
        if (aText.size() <= 16 && !HoldsLineBreak(aText)) {
            UnbrokenText(aText, aSettle);
            return;
        }
        const std::size_t n = aText.size();
        std::size_t k = 0;
        while (k < n) {
            // A run without line breaks goes in at once.
            const std::size_t end = Tamo::FindLineBreak(aText, k);
            // Content: something other than spaces and tabs, mostly the run's first character.
            std::size_t first = k;
            while (first < end && (aText[first] == u' ' || aText[first] == u'\t'))
                ++first;
            const bool content = first < end;
            if (end > k)
                Characters(aText.substr(k, end - k), content, aSettle);
            if (end == n)
                break;
            k = end + (aText[end] == u'\r' && end + 1 < n && aText[end + 1] == u'\n' ? 2 : 1);
            if (FContentSeen)
                LineBreak();
            else
                FText.Shrink(LineStart()); // blanks of a line before the first one with SQL
        }
    }

    void Comment(const CodeComment &aComment)
    {
        // Blank code lines before a comment count as before a piece: only inside a chain.
        if (!aComment.InChain)
            FPendingBlank = 0;
        if (FPendingNewlines > 0 || FBreakAfterComment)
            SettlePending();
        if (FText.Size() == LineStart()) {
            if (aComment.InChain)
                FText.Append(aComment.Indent); // a comment line inside the SQL keeps its indentation
        } else if (FText.Back() > u' ') {
            FText.Append(u' ');
        }
        if (aComment.LineComment) {
            // "///" opens a documentation comment: its third slash is no text. Other
            // slashes pair up as the dashes SQL writes ("--  -----" became "//  /////").
            std::u16string_view body = aComment.Text;
            if (body.starts_with(u"/") && !body.starts_with(u"//"))
                body.remove_prefix(1);
            Marker(u"--");
            for (std::size_t k = FindDoubleSlash(body); k != std::u16string_view::npos;
                 k = FindDoubleSlash(body)) {
                UnbrokenText(body.substr(0, k));
                Marker(u"--");
                body.remove_prefix(k + 2);
            }
            UnbrokenText(body);
            FBreakAfterComment = true;
        } else {
            // A Delphi comment that starts with "$" is written with a space before it, so
            // that it is no compiler directive; the space is not the comment's.
            std::u16string_view body = aComment.Text;
            if (FDelphi && body.starts_with(u" $"))
                body.remove_prefix(1);
            Marker(u"/*");
            Text(body, false);
            // The line the text ends with ends inside the comment.
            if (aComment.OpenAtEnd)
                Text(u"\r\n", false);
            Marker(u"*/");
        }
    }

    // body.find(u"//") without the general search's cost on the few units a comment has.
    static std::size_t FindDoubleSlash(std::u16string_view aText)
    {
        for (std::size_t k = 0; k + 1 < aText.size(); ++k)
            if (aText[k] == u'/' && aText[k + 1] == u'/')
                return k;
        return std::u16string_view::npos;
    }

    static bool HoldsLineBreak(std::u16string_view aText)
    {
        for (const char16_t c : aText)
            if (c <= u'\r' && IsLineBreak(c))
                return true;
        return false;
    }

    // What Text() does with a run that holds no line break (a line comment's text, a
    // regular literal).
    void UnbrokenText(std::u16string_view aRun, bool aSettle = false)
    {
        std::size_t first = 0;
        while (first < aRun.size() && (aRun[first] == u' ' || aRun[first] == u'\t'))
            ++first;
        if (!aRun.empty())
            Characters(aRun, first < aRun.size(), aSettle);
    }

    // Characters the comment adds around its text, without line breaks or blanks.
    void Marker(std::u16string_view aMarker) { Characters(aMarker, true, false); }

    // The lines not handed on yet, without blank lines at both ends and the
    // indentation they all share.
    void Finish()
    {
        LineBreak();
        std::size_t last = FEnds.size();
        while (last > 0 && LineAt(last - 1).empty())
            --last;
        std::size_t first = 0;
        while (!FHandedOn && first < last && LineAt(first).empty())
            ++first;
        const std::size_t drop = FHandedOn ? 0 : CommonIndent(first, last);
        for (std::size_t k = first; k < last; ++k) {
            const std::u16string_view line = LineAt(k);
            FLine(line.empty() ? line : line.substr(drop));
        }
    }

private:
    // The finished lines not handed on yet, one after the other, then the line being written.
    UnitText FText;
    std::vector<std::size_t> FEnds; // where each of those finished lines ends in FText
    const std::function<void(std::u16string_view)> &FLine;
    // Lines may go on before the end: once a line with SQL starts without a blank, no
    // indentation is common to all lines, and only blank lines at the end may still go.
    bool FEarly;
    bool FHandedOn = false; // some lines went on, and no indentation is common to all
    bool FContentSeen = false;
    int FBreaksSinceContent = 0;
    int FPendingNewlines = 0;
    int FPendingBlank = 0;
    int FPendingExplicit = 0;
    int FChain = -1;
    bool FDelphi;
    bool FBreakAfterComment = false;

    static constexpr std::size_t kCompactAt = 1 << 15;
    std::size_t FHandedBase = 0; // where the lines not handed on start in FText

    std::size_t LineStart() const { return FEnds.empty() ? FHandedBase : FEnds.back(); }

    std::u16string_view LineAt(std::size_t aIndex) const
    {
        const std::size_t from = aIndex == 0 ? FHandedBase : FEnds[aIndex - 1];
        return std::u16string_view(FText).substr(from, FEnds[aIndex] - from);
    }

    void LineBreak()
    {
        const std::size_t start = LineStart();
        std::size_t end = FText.Size();
        while (end > start && FText[end - 1] <= u' ')
            --end;
        FText.Shrink(end);
        FEnds.push_back(end);
        ++FBreaksSinceContent;
        if (FEarly && end > start && (FHandedOn || (FText[start] != u' ' && FText[start] != u'\t')))
            HandOnEarly();
    }

    // Hands on the finished lines up to the last, which holds SQL; the blank lines
    // before the first such line go.
    void HandOnEarly()
    {
        for (std::size_t k = 0; k < FEnds.size(); ++k) {
            const std::u16string_view line = LineAt(k);
            if (FHandedOn || !line.empty()) {
                FLine(line);
                FHandedOn = true;
            }
        }
        // What is kept is moved to the front now and then, not after every line.
        const std::size_t handed = FEnds.back();
        FEnds.clear();
        FHandedBase = handed;
        if (handed >= kCompactAt) {
            FText.DropFront(handed);
            FHandedBase = 0;
        }
    }

    // The line breaks the code asked for since the last piece, less those that
    // the pieces brought themselves.
    void SettlePending()
    {
        if (FContentSeen) {
            int required = FPendingNewlines > 0 ? 1 + FPendingBlank : 0;
            required = std::max(required, FBreaksSinceContent + FPendingExplicit);
            if (FBreakAfterComment)
                required = std::max(required, 1);
            while (FBreaksSinceContent < required)
                LineBreak();
        }
        FPendingNewlines = 0;
        FPendingBlank = 0;
        FPendingExplicit = 0;
        FBreakAfterComment = false;
    }

    // Characters of one line; aContent: some of them are neither space nor tab.
    void Characters(std::u16string_view aRun, bool aContent, bool aSettle)
    {
        if (aSettle && (FPendingNewlines > 0 || FPendingExplicit > 0 || FBreakAfterComment))
            SettlePending();
        FText.Append(aRun);
        if (aContent) {
            FContentSeen = true;
            FBreaksSinceContent = 0;
        }
    }

    // The indentation that every non-empty line from aFirst to aLast shares.
    std::size_t CommonIndent(std::size_t aFirst, std::size_t aLast) const
    {
        std::u16string_view common;
        bool any = false;
        for (std::size_t k = aFirst; k < aLast; ++k) {
            const std::u16string_view line = LineAt(k);
            if (line.empty())
                continue;
            std::size_t blanks = 0;
            while (blanks < line.size() && (line[blanks] == u' ' || line[blanks] == u'\t'))
                ++blanks;
            const std::u16string_view indent = line.substr(0, blanks);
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
        return common.size();
    }
};

namespace {

// A waiting line break or comment as one number, from the lowest bit: whether it is a
// comment. A line break: whether the line it ends is blank. A comment: whether it
// stands in a chain, whether it is a line comment, whether it is open where the text
// ends, how far its text starts after it (2 bits), the length of its text (kLengthBits).
// Both: its position, from kPosShift on (39 bits: no text of 2^39 code units is held).
constexpr std::uint64_t kIsComment = 1;
constexpr unsigned kLengthBits = 19;
constexpr std::uint64_t kLengthUnknown = (std::uint64_t(1) << kLengthBits) - 1; // read it again
constexpr unsigned kPosShift = 6 + kLengthBits;

} // namespace

SqlLineWriter::SqlLineWriter(std::u16string_view aCode, CodeLanguage aLanguage, std::size_t aSizeHint,
                             const std::function<void(std::u16string_view)> &aLine, bool aEarly)
    : FLines(std::make_unique<LineBuilder>(aLanguage == CodeLanguage::Delphi, aLine, aEarly)), FCode(aCode),
      FCommentReader(aLanguage == CodeLanguage::Delphi ? MakeDelphiScanner(aCode) : MakeCSharpScanner(aCode))
{
    FLines->Reserve(aSizeHint);
}

SqlLineWriter::~SqlLineWriter() = default;

void SqlLineWriter::Newline(const CodeBreak &aBreak)
{
    FWaiting.push_back(std::uint64_t(aBreak.Pos) << kPosShift | (aBreak.BlankLine ? 2 : 0));
}

void SqlLineWriter::DropLastNewlines(std::size_t aCount)
{
    // The comments among and after them stay.
    FKept.clear();
    while (aCount > 0) {
        const std::uint64_t word = FWaiting.back();
        FWaiting.pop_back();
        if ((word & kIsComment) != 0)
            FKept.push_back(word);
        else
            --aCount;
    }
    FWaiting.insert(FWaiting.end(), FKept.rbegin(), FKept.rend());
}

void SqlLineWriter::Comment(const CodeToken &aComment, bool aInChain)
{
    const std::size_t textAt = static_cast<std::size_t>(aComment.Text.data() - FCode.data());
    const std::size_t skip = textAt - aComment.Pos;
    std::uint64_t length = aComment.Text.size();
    if (length >= kLengthUnknown || skip > 3)
        length = kLengthUnknown;
    FWaiting.push_back(std::uint64_t(aComment.Pos) << kPosShift | length << 6 |
                       std::uint64_t(length == kLengthUnknown ? 0 : skip) << 4 |
                       (aComment.OpenAtEnd ? 8 : 0) | (aComment.LineComment ? 4 : 0) | (aInChain ? 2 : 0) |
                       kIsComment);
}

// The code's line breaks and comments wait for the next event, since one before
// them may still be read; then they are merged by position.
void SqlLineWriter::Piece(const Event &aEvent)
{
    WriteBefore(aEvent.Pos);
    LineBuilder &w = *FLines;
    switch (aEvent.Kind) {
    case EventKind::Text:
        w.Piece(aEvent.Chain);
        if (aEvent.Text.NoLineBreak())
            w.UnbrokenText(aEvent.Text.View(), true);
        else
            w.Text(aEvent.Text.View());
        break;
    case EventKind::Param:
        w.Piece(aEvent.Chain);
        w.Text(aEvent.Name);
        break;
    case EventKind::Break:
        w.ExplicitBreak();
        break;
    }
}

void SqlLineWriter::Finish()
{
    WriteBefore(static_cast<std::size_t>(-1));
    FLines->Finish();
}

void SqlLineWriter::WriteBefore(std::size_t aPos)
{
    LineBuilder &w = *FLines;
    while (!FWaiting.empty()) {
        const std::uint64_t word = FWaiting.front();
        const std::size_t pos = static_cast<std::size_t>(word >> kPosShift);
        if (pos >= aPos)
            return;
        if ((word & kIsComment) == 0) {
            w.CodeNewline((word & 2) != 0);
            FWaiting.pop_front();
            continue;
        }
        const bool inChain = (word & 2) != 0;
        const std::uint64_t length = word >> 6 & kLengthUnknown;
        if (length != kLengthUnknown) {
            // Its indentation: the blanks before it when nothing else stands there on its line.
            std::size_t from = pos;
            while (from > 0 && IsBlank(FCode[from - 1]))
                --from;
            const bool opensLine = from == 0 || IsLineBreak(FCode[from - 1]);
            const std::u16string_view indent =
                opensLine ? FCode.substr(from, pos - from) : std::u16string_view();
            const std::size_t textAt = pos + static_cast<std::size_t>(word >> 4 & 3);
            w.Comment(CodeComment{pos, FCode.substr(textAt, static_cast<std::size_t>(length)), indent,
                                  (word & 4) != 0, inChain, (word & 8) != 0});
        } else if (const CodeToken *token = FCommentReader->TokenAt(pos);
                   token && token->Kind == CodeTokenKind::Comment) {
            w.Comment(
                CodeComment{pos, token->Text, token->Indent, token->LineComment, inChain, token->OpenAtEnd});
        }
        FWaiting.pop_front();
    }
}

} // namespace QuodraEngine::CodeReading
