#include "TamoBulkText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TAMO_BULK_SSE2 1
#endif

namespace Tamo {

std::size_t WidenAsciiRun(const unsigned char *aIn, std::size_t aCount, char16_t *aOut)
{
    std::size_t i = 0;
#ifdef TAMO_BULK_SSE2
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= aCount) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aIn + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(aOut + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(aOut + i + 8), _mm_unpackhi_epi8(bytes, zero));
        i += 16;
    }
#else
    while (i + 8 <= aCount) {
        std::uint64_t word;
        std::memcpy(&word, aIn + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
        for (int k = 0; k < 8; ++k)
            aOut[i + k] = static_cast<char16_t>((word >> (8 * k)) & 0xFF);
        i += 8;
    }
#endif
    while (i < aCount && aIn[i] < 0x80) {
        aOut[i] = aIn[i];
        ++i;
    }
    return i;
}

std::size_t NarrowPlainAsciiRun(const char16_t *aIn, std::size_t aCount, char *aOut)
{
    std::size_t i = 0;
#ifdef TAMO_BULK_SSE2
    const __m128i low = _mm_set1_epi16(0x0E);
    const __m128i high = _mm_set1_epi16(0x7F);
    // Eight units narrowed and stored whatever they are; the first that needs care ends
    // the run there.
    const auto block = [&](std::size_t aAt) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aIn + aAt));
        // Signed comparisons: units from U+8000 on are negative and fall below 0x0E.
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(units, low), _mm_cmpgt_epi16(units, high));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(aOut + aAt), _mm_packus_epi16(units, units));
        return static_cast<unsigned>(_mm_movemask_epi8(outside));
    };
    while (i + 8 <= aCount) {
        if (const unsigned mask = block(i))
            return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
        i += 8;
    }
    if (i < aCount && aCount >= 8) {
        // The last units as one more block that overlaps those already copied.
        const std::size_t from = aCount - 8;
        const unsigned mask = block(from);
        return mask != 0 ? from + static_cast<std::size_t>(std::countr_zero(mask)) / 2 : aCount;
    }
#else
    // Four units at a time: a unit below 0x0E borrows into its own high bits.
    while (i + 4 <= aCount) {
        std::uint64_t word;
        std::memcpy(&word, aIn + i, 8);
        if (((word | (word - 0x000E000E000E000EULL)) & 0xFF80FF80FF80FF80ULL) != 0)
            break;
        for (std::size_t k = 0; k < 4; ++k)
            aOut[i + k] = static_cast<char>(aIn[i + k]);
        i += 4;
    }
#endif
    while (i < aCount && aIn[i] >= 0x0E && aIn[i] < 0x80) {
        aOut[i] = static_cast<char>(aIn[i]);
        ++i;
    }
    return i;
}

std::size_t FindUnitAtLeast(std::u16string_view aText, std::size_t aFrom, char16_t aBound)
{
    const std::size_t n = aText.size();
    const char16_t *text = aText.data();
    std::size_t i = aFrom;
#ifdef TAMO_BULK_SSE2
    if (aBound > 0) {
        // A unit is aBound or above when taking aBound - 1 from it, held at zero, leaves
        // something; thirty-two units a step, then eight.
        const __m128i below = _mm_set1_epi16(static_cast<short>(aBound - 1));
        const auto above = [&](std::size_t aAt) {
            return _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text + aAt)), below);
        };
        const __m128i zero = _mm_setzero_si128();
        while (i + 32 <= n) {
            const __m128i any = _mm_or_si128(_mm_or_si128(above(i), above(i + 8)),
                                             _mm_or_si128(above(i + 16), above(i + 24)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) != 0xFFFF)
                break;
            i += 32;
        }
        while (i + 8 <= n) {
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(above(i), zero)) ^ 0xFFFF;
            if (mask != 0)
                return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
            i += 8;
        }
    }
#endif
    while (i < n && text[i] < aBound)
        ++i;
    return std::min(i, n);
}

UnitSet::UnitSet(std::u16string_view aUnits) : FCount(std::min(aUnits.size(), FUnits.size()))
{
    std::copy_n(aUnits.begin(), FCount, FUnits.begin());
    for (std::size_t k = 0; k < FCount; ++k)
        std::fill_n(FSpread.begin() + static_cast<std::ptrdiff_t>(8 * k), 8, FUnits[k]);
}

namespace {

#ifdef TAMO_BULK_SSE2
// Bit 2k of the mask (and 2k+1): unit k of the eight at aText is one of the N wanted.
template <std::size_t N> int HitMask(const char16_t *aText, const __m128i *aWanted)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aText));
    __m128i hits = _mm_cmpeq_epi16(units, aWanted[0]);
    for (std::size_t k = 1; k < N; ++k)
        hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, aWanted[k]));
    return _mm_movemask_epi8(hits);
}

std::size_t FirstHit(std::size_t aAt, int aMask)
{
    return aAt + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(aMask))) / 2;
}

// The search for a set of N units, its comparisons unrolled. Sixteen units a step
// while the text lasts, then eight; the last few are read as the eight that end the
// text, those before aFrom masked off.
template <std::size_t N>
std::size_t FindUnits(const char16_t *aText, std::size_t aSize, std::size_t aFrom, const __m128i *aWanted,
                      const char16_t *aUnits)
{
    std::size_t i = aFrom;
    while (i + 16 <= aSize) {
        const int low = HitMask<N>(aText + i, aWanted);
        const int high = HitMask<N>(aText + i + 8, aWanted);
        if ((low | high) != 0)
            return low != 0 ? FirstHit(i, low) : FirstHit(i + 8, high);
        i += 16;
    }
    if (i + 8 <= aSize) {
        if (const int mask = HitMask<N>(aText + i, aWanted))
            return FirstHit(i, mask);
        i += 8;
    }
    if (i >= aSize)
        return aSize;
    if (aSize >= 8) {
        const std::size_t at = aSize - 8;
        const unsigned mask =
            static_cast<unsigned>(HitMask<N>(aText + at, aWanted)) & (~0U << (2 * (i - at)));
        return mask != 0 ? FirstHit(at, static_cast<int>(mask)) : aSize;
    }
    for (; i < aSize; ++i)
        for (std::size_t k = 0; k < N; ++k)
            if (aText[i] == aUnits[k])
                return i;
    return aSize;
}

// The search for the units of a set, spread eight times over as it keeps them.
template <std::size_t N>
std::size_t FindSpread(const char16_t *aText, std::size_t aSize, std::size_t aFrom, const char16_t *aUnits,
                       const char16_t *aSpread)
{
    __m128i wanted[N];
    for (std::size_t k = 0; k < N; ++k)
        wanted[k] = _mm_load_si128(reinterpret_cast<const __m128i *>(aSpread + 8 * k));
    return FindUnits<N>(aText, aSize, aFrom, wanted, aUnits);
}
#endif

} // namespace

std::size_t UnitSet::FindIn(std::u16string_view aText, std::size_t aFrom) const
{
    const std::size_t n = aText.size();
    const char16_t *text = aText.data();
#ifdef TAMO_BULK_SSE2
    const char16_t *units = FUnits.data();
    switch (FCount) {
    case 1:
        return FindSpread<1>(text, n, aFrom, units, FSpread.data());
    case 2:
        return FindSpread<2>(text, n, aFrom, units, FSpread.data());
    case 3:
        return FindSpread<3>(text, n, aFrom, units, FSpread.data());
    case 4:
        return FindSpread<4>(text, n, aFrom, units, FSpread.data());
    case 5:
        return FindSpread<5>(text, n, aFrom, units, FSpread.data());
    case 6:
        return FindSpread<6>(text, n, aFrom, units, FSpread.data());
    case 7:
        return FindSpread<7>(text, n, aFrom, units, FSpread.data());
    case 8:
        return FindSpread<8>(text, n, aFrom, units, FSpread.data());
    default:
        break;
    }
#endif
    for (std::size_t i = aFrom; i < n; ++i) {
        for (std::size_t k = 0; k < FCount; ++k)
            if (text[i] == FUnits[k])
                return i;
    }
    return n;
}

std::size_t FindLineBreak(std::u16string_view aText, std::size_t aFrom)
{
    const std::size_t n = aText.size();
    const char16_t *text = aText.data();
#ifdef TAMO_BULK_SSE2
    static constexpr char16_t kBreaks[] = {u'\r', u'\n'};
    const __m128i breaks[2] = {_mm_set1_epi16(u'\r'), _mm_set1_epi16(u'\n')};
    return aFrom >= n ? aFrom : FindUnits<2>(text, n, aFrom, breaks, kBreaks);
#else
    // Both line-break characters are below 14, so one comparison passes the rest.
    std::size_t i = aFrom;
    while (i < n && (text[i] > u'\r' || (text[i] != u'\r' && text[i] != u'\n')))
        ++i;
    return i;
#endif
}

} // namespace Tamo
