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
    while (i + 8 <= aCount) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aIn + i));
        // Signed comparisons: units from U+8000 on are negative and fall below 0x0E.
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi16(units, low), _mm_cmpgt_epi16(units, high));
        if (_mm_movemask_epi8(outside) != 0)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(aOut + i), _mm_packus_epi16(units, units));
        i += 8;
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

UnitSet::UnitSet(std::u16string_view aUnits) : FCount(std::min(aUnits.size(), FUnits.size()))
{
    std::copy_n(aUnits.begin(), FCount, FUnits.begin());
}

std::size_t UnitSet::FindIn(std::u16string_view aText, std::size_t aFrom) const
{
    const std::size_t n = aText.size();
    const char16_t *text = aText.data();
    std::size_t i = aFrom;
#ifdef TAMO_BULK_SSE2
    __m128i wanted[8];
    for (std::size_t k = 0; k < FCount; ++k)
        wanted[k] = _mm_set1_epi16(static_cast<short>(FUnits[k]));
    while (i + 8 <= n) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        __m128i hits = _mm_setzero_si128();
        for (std::size_t k = 0; k < FCount; ++k)
            hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, wanted[k]));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
        i += 8;
    }
#endif
    for (; i < n; ++i) {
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
    std::size_t i = aFrom;
#ifdef TAMO_BULK_SSE2
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    while (i + 8 <= n) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf)));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
        i += 8;
    }
#endif
    // Both line-break characters are below 14, so one comparison passes the rest.
    while (i < n && (text[i] > u'\r' || (text[i] != u'\r' && text[i] != u'\n')))
        ++i;
    return i;
}

} // namespace Tamo
