#include "CliInput.h"

#include "StandardStreams.h"
#include "TStringList.h"
#include "TamoRawBuffer.h"
#include "TamoUtf8.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace QuodraCli {

namespace {

// A text from this many units on is held in large pages where the system has them.
constexpr std::size_t kLargeText = std::size_t(4) << 20;

// Bytes read and not decoded yet.
using ByteBuffer = Tamo::RawBuffer<char>;

// The blocks of a stream, counted against the limit.
class BlockReader
{
public:
    BlockReader(std::FILE *aStream, std::uint64_t aLimit) : FStream(aStream), FLimit(aLimit) {}

    bool Ended() const { return FEnded; }

    // Appends the next block to aBytes; an outcome when reading has to stop short.
    std::optional<ReadOutcome> Next(ByteBuffer &aBytes)
    {
        constexpr std::size_t kBlock = 1 << 16;
        const std::size_t got = std::fread(aBytes.RoomFor(kBlock), 1, kBlock, FStream);
        aBytes.Grow(got);
        FRead += got;
        if (FRead > FLimit)
            return ReadOutcome::TooLarge;
        if (got < kBlock) {
            if (std::ferror(FStream))
                return ReadOutcome::Unreadable;
            FEnded = std::feof(FStream) != 0;
        }
        return std::nullopt;
    }

private:
    std::FILE *FStream;
    std::uint64_t FLimit;
    std::uint64_t FRead = 0;
    bool FEnded = false;
};

bool StartsWith(std::string_view aBytes, std::string_view aMark)
{
    return aBytes.substr(0, aMark.size()) == aMark;
}

} // namespace

void InputText::Reserve(std::size_t aCount)
{
    if (FText.Reserve(aCount) && aCount >= kLargeText)
        AdviseLargeBuffer(FText.Data(), aCount * sizeof(char16_t));
}

char16_t *InputText::RoomFor(std::size_t aCount)
{
    if (FText.Size() + aCount > FText.Room())
        Reserve(std::max(FText.Size() + aCount, 2 * FText.Room()));
    return FText.RoomFor(aCount);
}

void InputText::Assign(std::u16string_view aText)
{
    FText.Shrink(0);
    std::copy(aText.begin(), aText.end(), RoomFor(aText.size()));
    FText.Grow(aText.size());
}

ReadOutcome ReadText(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint, InputText &aText)
{
    if (aSizeHint > aLimit)
        return ReadOutcome::TooLarge;
    BlockReader in(aStream, aLimit);
    ByteBuffer bytes;
    // The first bytes say how the rest is encoded.
    while (bytes.Size() < 3 && !in.Ended())
        if (const auto stop = in.Next(bytes))
            return *stop;
    const bool utf8Mark = StartsWith(bytes.View(), "\xEF\xBB\xBF");
    const bool utf16Mark = StartsWith(bytes.View(), "\xFF\xFE") || StartsWith(bytes.View(), "\xFE\xFF");
    if (utf16Mark) {
        // UTF-16: decoded as a whole. Everything else is UTF-8, on every platform.
        while (!in.Ended())
            if (const auto stop = in.Next(bytes))
                return *stop;
        aText.Assign(TStringList::DecodeBytes(std::string(bytes.View())));
        return ReadOutcome::Read;
    }
    aText.Reserve(static_cast<std::size_t>(aSizeHint));
    std::size_t from = utf8Mark ? 3 : 0;
    for (;;) {
        // A character cut off by the end of a block is decoded with the next one. A byte
        // gives at most one unit.
        const std::string_view block = bytes.View().substr(from);
        std::size_t units = 0;
        from += Tamo::DecodeUtf8(block, in.Ended(), aText.RoomFor(block.size()), units);
        aText.Grow(units);
        if (in.Ended())
            return ReadOutcome::Read;
        bytes.DropFront(from);
        from = 0;
        if (const auto stop = in.Next(bytes))
            return *stop;
    }
}

} // namespace QuodraCli
