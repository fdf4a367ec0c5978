#pragma once

// Where generated code and SQL go, row by row: to a TextSink in pieces, or into lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuodraEngine {

/// Receives a converted text piece by piece. A piece never splits a CR LF or a surrogate
/// pair; a line may also end with a lone CR or LF (a comment that held one).
using TextSink = std::function<void(std::u16string_view)>;

/// A writer appends a row's text to Text() and ends it with EndRow(); a row stays
/// open, and may grow, until then.
class RowOutput
{
public:
    virtual ~RowOutput() = default;
    std::u16string &Text() { return FText; }
    virtual void EndRow() = 0;

protected:
    std::u16string FText;
};

/// Passes the rows on to a sink, each ended by CR LF, in pieces of about kPieceSize.
class SinkRows : public RowOutput
{
public:
    static constexpr std::size_t kPieceSize = 1 << 15;

    explicit SinkRows(const TextSink &aSink) : FSink(aSink) {}
    void EndRow() override
    {
        FText += u"\r\n";
        FlushIfFull();
    }
    /// A whole row at once; a long one goes on as it is, not copied.
    void Row(std::u16string_view aRow)
    {
        if (aRow.size() >= kPieceSize) {
            Flush();
            FSink(aRow);
            FText.assign(u"\r\n");
            return;
        }
        FText.append(aRow);
        EndRow();
    }
    /// Passes the text on once it is a piece; also within a long row.
    void FlushIfFull()
    {
        if (FText.size() >= kPieceSize)
            Flush();
    }
    /// Passes on what is left; call once the last row has ended.
    void Flush()
    {
        if (!FText.empty())
            FSink(FText);
        FText.clear();
    }

private:
    const TextSink &FSink;
};

/// Keeps the rows as lines.
class CollectRows : public RowOutput
{
public:
    void EndRow() override
    {
        FRows.push_back(std::move(FText));
        FText.clear();
    }
    std::vector<std::u16string> Take() { return std::move(FRows); }

private:
    std::vector<std::u16string> FRows;
};

} // namespace QuodraEngine
