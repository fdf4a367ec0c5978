#include "CliInput.h"

#include <algorithm>

namespace QuodraCli {

ReadOutcome readAll(std::FILE *aStream, std::uint64_t aLimit, std::uint64_t aSizeHint, std::string &aBytes)
{
    const std::uint64_t cap = aLimit + 1; // one byte more shows that the limit is passed
    std::size_t used = 0;
    aBytes.resize(static_cast<std::size_t>(
        std::min<std::uint64_t>(cap, std::max<std::uint64_t>(aSizeHint + 1, 1 << 16))));
    for (;;) {
        if (used == aBytes.size()) {
            if (used >= cap)
                return ReadOutcome::TooLarge;
            aBytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(cap, std::uint64_t(used) * 2)));
        }
        const std::size_t got = std::fread(aBytes.data() + used, 1, aBytes.size() - used, aStream);
        used += got;
        if (got == 0 || used < aBytes.size()) {
            if (std::ferror(aStream))
                return ReadOutcome::Unreadable;
            if (std::feof(aStream))
                break;
        }
    }
    if (used > aLimit)
        return ReadOutcome::TooLarge;
    aBytes.resize(used);
    return ReadOutcome::Read;
}

} // namespace QuodraCli
