#pragma once

// The characters of a string literal, or of what the reader makes of it: a view of
// the code where they stand there as they are (the common case, which then costs no
// copy), a string of their own where escapes or joins changed them.

#include <string>
#include <string_view>

namespace QuodraEngine {

class LiteralText
{
public:
    LiteralText() = default;
    /// A view of characters that outlive the text: the code being read, or a constant.
    explicit LiteralText(std::u16string_view aSource) : FView(aSource) {}
    LiteralText(std::u16string aOwn) : FOwn(std::move(aOwn)), FOwned(true) {}

    // A view moves without touching the empty string beside it, which would cost a call
    // to copy its terminator; the room of the string moved to is kept.
    LiteralText(const LiteralText &) = default;
    LiteralText &operator=(const LiteralText &) = default;
    LiteralText(LiteralText &&aOther) noexcept
        : FView(aOther.FView), FOwned(aOther.FOwned), FNoLineBreak(aOther.FNoLineBreak)
    {
        if (FOwned)
            FOwn = std::move(aOther.FOwn);
    }
    LiteralText &operator=(LiteralText &&aOther) noexcept
    {
        FView = aOther.FView;
        FOwned = aOther.FOwned;
        FNoLineBreak = aOther.FNoLineBreak;
        if (FOwned)
            FOwn = std::move(aOther.FOwn);
        else
            FOwn.clear();
        return *this;
    }

    std::u16string_view View() const { return FOwned ? std::u16string_view(FOwn) : FView; }
    bool IsView() const { return !FOwned; }

    /// Marks characters that hold no line break, as the lexer knows of a literal whose
    /// kind ends at a line break, so that the SQL writer need not search them for one.
    /// Cutting characters off keeps the mark.
    void MarkNoLineBreak() { FNoLineBreak = true; }
    bool NoLineBreak() const { return FNoLineBreak; }
    bool Empty() const { return View().empty(); }
    char16_t Front() const { return View().front(); }
    char16_t Back() const { return View().back(); }

    /// Appends characters of the code that outlives this text: a view grows while the
    /// pieces follow one another there.
    void AppendSource(std::u16string_view aRun)
    {
        if (FOwned) {
            FOwn.append(aRun);
        } else if (FView.empty()) {
            FView = aRun;
        } else if (FView.data() + FView.size() == aRun.data()) {
            FView = std::u16string_view(FView.data(), FView.size() + aRun.size());
        } else {
            Own().append(aRun);
        }
    }

    /// The characters as a string of their own, to be changed at will.
    std::u16string &Own()
    {
        if (!FOwned) {
            FOwn.assign(FView);
            FView = {};
            FOwned = true;
        }
        return FOwn;
    }

    void RemovePrefix(std::size_t aCount)
    {
        if (FOwned)
            FOwn.erase(0, aCount);
        else
            FView.remove_prefix(aCount);
    }

    void RemoveSuffix(std::size_t aCount)
    {
        if (FOwned)
            FOwn.resize(FOwn.size() - aCount);
        else
            FView.remove_suffix(aCount);
    }

    /// Empty again, keeping the room of its own string for the next use.
    void Clear()
    {
        FView = {};
        FOwn.clear();
        FOwned = false;
        FNoLineBreak = false;
    }

private:
    std::u16string_view FView;
    std::u16string FOwn;
    bool FOwned = false;
    bool FNoLineBreak = false;
};

} // namespace QuodraEngine
