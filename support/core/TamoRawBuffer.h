#pragma once

// Units that grow at their end in room that is never cleared first (as a string's would
// be, with zeros): what is not written is not touched, so a large text is written once.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace Tamo {

template <typename TUnit> class RawBuffer
{
public:
    std::basic_string_view<TUnit> View() const { return std::basic_string_view<TUnit>(FData.get(), FSize); }
    std::size_t Size() const { return FSize; }
    std::size_t Room() const { return FRoom; }
    TUnit *Data() { return FData.get(); }
    const TUnit *Data() const { return FData.get(); }

    /// Room for at least aCount units; true when new room was taken.
    bool Reserve(std::size_t aCount)
    {
        if (aCount <= FRoom)
            return false;
        std::unique_ptr<TUnit[]> data(new TUnit[aCount]);
        std::copy(FData.get(), FData.get() + FSize, data.get());
        FData = std::move(data);
        FRoom = aCount;
        return true;
    }

    /// The room after the units for aCount more, to be written and then added with
    /// Grow(); the room at least doubles when it has to grow.
    TUnit *RoomFor(std::size_t aCount)
    {
        if (FSize + aCount > FRoom)
            Reserve(std::max(FSize + aCount, 2 * FRoom));
        return FData.get() + FSize;
    }
    void Grow(std::size_t aCount) { FSize += aCount; }

    /// Keeps the first aSize units (no more than there are).
    void Shrink(std::size_t aSize) { FSize = aSize; }

    /// Drops the first aCount units.
    void DropFront(std::size_t aCount)
    {
        std::copy(FData.get() + aCount, FData.get() + FSize, FData.get());
        FSize -= aCount;
    }

private:
    std::unique_ptr<TUnit[]> FData;
    std::size_t FSize = 0;
    std::size_t FRoom = 0;
};

} // namespace Tamo
