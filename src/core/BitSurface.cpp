#include "BitSurface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ReversedBits.h"

namespace Raskelt {
namespace {

// The eight bytes as a word, the first in the top byte.
std::uint64_t BigEndianWord(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

void StoreBigEndianWord(unsigned char* bytes, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, 8);
}

} // namespace

// Shifting, worked on the row "##......#." (0xC0 0x80) placed at left = 3 in a row of 12 pixels:
// each source byte is split at the shift between two neighbouring target bytes, its low part
// carried into the next one.
//
//   source   11000000 10......         byte 0 >> 3 -> target byte 0: 00011000
//   target   00011000 00010000         byte 0 << 5 -> target byte 1: 00000000
//                                      byte 1 >> 3 -> target byte 1: 00010000
//
// At left = -3 (base -1, shift 5) pixels 0 and 1 fall before the target and are dropped, pixel 8
// lands on pixel 5: the target's first byte becomes 00000100.
namespace {

// How rows of width pixels land at left in rows of toWidth pixels; the same for every row.
struct TShift {
    int Bytes = 0;
    int ToBytes = 0;
    int Base = 0; // floor division: left = 8 * Base + Shift
    int Shift = 0;
    int Begin = 0; // source bytes Begin..End - 1 land on target bytes Base + Begin..
    int End = 0;
};

TShift ShiftOf(int width, int left, int toWidth) {
    TShift s;
    s.Bytes = PackedBytes(width);
    s.ToBytes = PackedBytes(toWidth);
    s.Base = left >> 3;
    s.Shift = left & 7;
    s.Begin = std::max(0, -s.Base);
    s.End = std::min(s.Bytes, s.ToBytes - s.Base);
    return s;
}

// One row as OrShifted places it, without masking the target's last byte.
inline void OrRow(const TShift& s, const unsigned char* from, unsigned char* to) {
    const int shift = s.Shift;
    const int begin = s.Begin;
    const int end = s.End;
    if (begin >= end) {
        // Only the carry of the byte just before the target can land on it.
        if (begin == -s.Base && begin > 0 && begin <= s.Bytes && s.ToBytes > 0)
            to[0] |= static_cast<unsigned char>(from[begin - 1] << (8 - shift));
        return;
    }
    // Each byte as 16 bits, shifted: the high byte is its part at its own target byte, the low
    // byte the carry into the next.
    unsigned carry = begin > 0 ? (static_cast<unsigned>(from[begin - 1]) << (8 - shift)) & 0xFF : 0;
    unsigned char* at = to + s.Base;
    int i = begin;
    // Eight bytes at a time as one big-endian word; the carry is the word's low shift bits.
    std::uint64_t wide = static_cast<std::uint64_t>(carry) << 56;
    for (; i + 8 <= end; i += 8) {
        const std::uint64_t bits = BigEndianWord(from + i);
        StoreBigEndianWord(at + i, BigEndianWord(at + i) | bits >> shift | wide);
        wide = bits << (63 - shift) << 1;
    }
    // The last eight bytes again, overlapping the words before them: ORing twice changes
    // nothing, and the byte before them gives their carry.
    if (i < end && end - begin >= 8) {
        const int last = end - 8;
        const std::uint64_t bits = BigEndianWord(from + last);
        const std::uint64_t before =
            last > 0 ? static_cast<std::uint64_t>(from[last - 1]) << 56 << (8 - shift) : 0;
        StoreBigEndianWord(at + last, BigEndianWord(at + last) | bits >> shift | before);
        wide = bits << (63 - shift) << 1;
        i = end;
    }
    carry = static_cast<unsigned>(wide >> 56);
    for (; i < end; ++i) {
        const unsigned bits = static_cast<unsigned>(from[i]) << 8 >> shift;
        at[i] |= static_cast<unsigned char>(bits >> 8 | carry);
        carry = bits & 0xFF;
    }
    if (s.Base + end < s.ToBytes)
        at[end] |= static_cast<unsigned char>(carry);
}

} // namespace

void OrShifted(const unsigned char* from, int width, int left, unsigned char* to, int toWidth) {
    const TShift shift = ShiftOf(width, left, toWidth);
    OrRow(shift, from, to);
    if (toWidth % 8 != 0 && shift.ToBytes > 0)
        to[shift.ToBytes - 1] &= static_cast<unsigned char>(0xFF00u >> (toWidth % 8));
}

// Packing, worked on eight coverage bytes 00 40 80 FF 7F 81 10 C0 at threshold 0x80. As one
// little-endian word (pixel k in byte k) each byte is compared in two halves: its high bit, and
// its low seven bits against the threshold's, which (b | 0x80) - 0x00 leaves in the high bit:
//
//   high bits      0 0 1 1 0 1 0 1       threshold >= 0x80: ink = high bit and low bits >= 0
//   low >= 0x00    1 1 1 1 1 1 1 1       -> 0 0 1 1 0 1 0 1 = 0x35
//
// (below 0x80 it is high bit or low bits >= the threshold's). Multiplying the word of high bits,
// shifted down to bit 8k, by 0x8040201008040201 moves bit 8k to bit 63 - k without carries, so
// the top byte holds pixel 0 in bit 7.
void PackCoverage(const unsigned char* coverage, int width, int threshold, unsigned char* bits) {
    constexpr std::uint64_t High = 0x8080808080808080u;
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    const bool all = threshold <= 0;
    const bool none = threshold > 0xFF;
    const std::uint64_t low = static_cast<std::uint64_t>(threshold & 0x7F) * Ones;
    const bool highThreshold = threshold >= 0x80;
    auto pack = [&](std::uint64_t word) {
        const std::uint64_t above = ((word | High) - low) & High;
        std::uint64_t ink = highThreshold ? word & above : (word & High) | above;
        ink = all ? High : none ? 0 : ink & High;
        return static_cast<unsigned char>(((ink >> 7) * 0x8040201008040201u) >> 56);
    };
    const int whole = std::max(width, 0) / 8;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen at a time: max(b, t) == b is b >= t, and the byte mask holds pixel k in bit k,
    // which reversing each byte turns into bit 7 - k.
    if (!all && !none) {
        const std::array<unsigned char, 256>& Reversed = ReversedBits();
        const __m128i limit = _mm_set1_epi8(static_cast<char>(threshold));
        for (; i + 2 <= whole; i += 2) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + 8 * i));
            const auto mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, limit), bytes)));
            bits[i] = Reversed[mask & 0xFF];
            bits[i + 1] = Reversed[mask >> 8];
        }
    }
#endif
    for (; i < whole; ++i) {
        std::uint64_t word;
        std::memcpy(&word, coverage + 8 * i, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        bits[i] = pack(word);
    }
    if (const int rest = std::max(width, 0) % 8; rest > 0) {
        unsigned char tail[8] = {};
        std::memcpy(tail, coverage + 8 * whole, static_cast<size_t>(rest));
        std::uint64_t word;
        std::memcpy(&word, tail, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        // The missing bytes would be ink at a threshold of 0.
        bits[whole] = static_cast<unsigned char>(pack(word) & (0xFF00u >> rest));
    }
}

bool InkSpan(const unsigned char* row, int bytes, int& first, int& last) {
    int i = 0;
    while (i < bytes && row[i] == 0)
        ++i;
    if (i == bytes)
        return false;
    int k = bytes - 1;
    while (row[k] == 0)
        --k;
    first = 8 * i + std::countl_zero(row[i]);
    last = 8 * k + 7 - std::countr_zero(row[k]);
    return true;
}

TInkBox InkBoxOf(const TBitRows& rows) {
    // The rows with ink bound the box from above and below, the OR of all rows from the sides.
    const size_t pitch = static_cast<size_t>(std::max(rows.Pitch, 0));
    const size_t words = pitch / 8;
    // Rows up to 1024 pixels are ORed on the stack.
    std::array<std::uint64_t, 16> wideHere{};
    std::array<unsigned char, 128> mergedHere{};
    std::vector<std::uint64_t> wideHeap;
    std::vector<unsigned char> mergedHeap;
    std::uint64_t* wide = wideHere.data();
    unsigned char* merged = mergedHere.data();
    if (pitch > mergedHere.size()) {
        wideHeap.assign(words, 0);
        mergedHeap.assign(pitch, 0);
        wide = wideHeap.data();
        merged = mergedHeap.data();
    }
    std::uint64_t tail = 0;
    std::uint32_t headFour = 0;
    std::uint32_t tailFour = 0;
    int top = -1;
    int bottom = 0;
    for (int y = 0; y < rows.Height; ++y) {
        const unsigned char* row = rows.Row(y);
        std::uint64_t any = 0;
        for (size_t i = 0; i < words; ++i) {
            std::uint64_t word;
            std::memcpy(&word, row + 8 * i, 8);
            wide[i] |= word;
            any |= word;
        }
        if (words > 0 && pitch % 8 != 0) {
            // The last eight bytes, overlapping the last whole word.
            std::uint64_t word;
            std::memcpy(&word, row + pitch - 8, 8);
            tail |= word;
            any |= word;
        } else if (words == 0 && pitch >= 4) {
            // Four to seven bytes as two words of four that overlap (five: 0..3 and 1..4).
            std::uint32_t first;
            std::uint32_t last;
            std::memcpy(&first, row, 4);
            std::memcpy(&last, row + pitch - 4, 4);
            headFour |= first;
            tailFour |= last;
            any |= first | last;
        } else {
            for (size_t i = 8 * words; i < pitch; ++i) {
                merged[i] |= row[i];
                any |= row[i];
            }
        }
        if (any == 0)
            continue;
        top = top < 0 ? y : top;
        bottom = y + 1;
    }
    if (words == 0 && pitch >= 4) {
        unsigned char four[4];
        std::memcpy(merged, &headFour, 4);
        std::memcpy(four, &tailFour, 4);
        for (size_t i = 0; i < 4; ++i)
            merged[pitch - 4 + i] |= four[i];
    }
    if (words > 0) {
        std::memcpy(merged, wide, 8 * words);
        if (pitch % 8 != 0) {
            unsigned char last[8];
            std::memcpy(last, &tail, 8);
            for (size_t i = 0; i < 8; ++i)
                merged[pitch - 8 + i] |= last[i];
        }
    }
    int first = 0;
    int last = 0;
    if (top < 0 || !InkSpan(merged, rows.Pitch, first, last))
        return {};
    return {first, top, last + 1, bottom};
}

TBitSurface::TBitSurface(int width, int height) {
    Grow(width, height);
}

void TBitSurface::Grow(int width, int height) {
    if (width <= FRows.Width && height <= FRows.Height)
        return;
    TBitRows rows;
    rows.Width = std::max(FRows.Width, width);
    rows.Height = std::max(FRows.Height, height);
    rows.Pitch = PackedBytes(rows.Width);
    rows.Bits.assign(static_cast<size_t>(rows.Pitch) * rows.Height, 0);
    for (int y = 0; y < FRows.Height; ++y)
        std::memcpy(rows.Bits.data() + static_cast<size_t>(y) * rows.Pitch, FRows.Row(y),
                    static_cast<size_t>(FRows.Pitch));
    FRows = std::move(rows);
}

void TBitSurface::Mark(int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom)
        return;
    if (FInk.Empty()) {
        FInk = {left, top, right, bottom};
        return;
    }
    FInk = {std::min(FInk.Left, left), std::min(FInk.Top, top), std::max(FInk.Right, right),
            std::max(FInk.Bottom, bottom)};
}

void TBitSurface::Fill(int left, int top, int right, int bottom, bool ink) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, FRows.Width);
    bottom = std::min(bottom, FRows.Height);
    if (ink) {
        Mark(left, top, right, bottom);
    } else {
        // Only the part within the box of ink can hold any.
        const bool all =
            left <= FInk.Left && top <= FInk.Top && right >= FInk.Right && bottom >= FInk.Bottom;
        if (all && !FInk.Empty() && FRows.Pitch <= 64) {
            // Every ink pixel lies in the box's rows; short rows are cleared whole at once
            // (long ones row by row, each only within the box).
            std::memset(FRows.Bits.data() + static_cast<size_t>(FInk.Top) * FRows.Pitch, 0,
                        static_cast<size_t>(FInk.Bottom - FInk.Top) * FRows.Pitch);
            FInk = {};
            return;
        }
        left = std::max(left, FInk.Left);
        top = std::max(top, FInk.Top);
        right = std::min(right, FInk.Right);
        bottom = std::min(bottom, FInk.Bottom);
        if (all)
            FInk = {};
    }
    if (left >= right || top >= bottom)
        return;
    const int first = left >> 3;
    const int last = (right - 1) >> 3;
    const auto head = static_cast<unsigned char>(0xFFu >> (left & 7));
    const auto tail = static_cast<unsigned char>(0xFF00u >> (((right - 1) & 7) + 1));
    for (int y = top; y < bottom; ++y) {
        unsigned char* row = FRows.Bits.data() + static_cast<size_t>(y) * FRows.Pitch;
        if (first == last) {
            const auto mask = static_cast<unsigned char>(head & tail);
            row[first] = ink ? row[first] | mask : row[first] & ~mask;
            continue;
        }
        row[first] = ink ? row[first] | head : row[first] & ~head;
        if (last > first + 1)
            std::memset(row + first + 1, ink ? 0xFF : 0, static_cast<size_t>(last - first - 1));
        row[last] = ink ? row[last] | tail : row[last] & ~tail;
    }
}

void TBitSurface::Place(const TBitRows& rows, int left, int top) {
    const int begin = std::max(0, -top);
    const int end = std::min(rows.Height, FRows.Height - top);
    Mark(std::max(left, 0), top + begin, std::min(left + rows.Width, FRows.Width), top + end);
    const TShift shift = ShiftOf(rows.Width, left, FRows.Width);
    const auto endMask =
        static_cast<unsigned char>(FRows.Width % 8 != 0 ? 0xFF00u >> (FRows.Width % 8) : 0xFFu);
    for (int y = begin; y < end; ++y) {
        unsigned char* to = FRows.Bits.data() + static_cast<size_t>(top + y) * FRows.Pitch;
        OrRow(shift, rows.Row(y), to);
        if (shift.ToBytes > 0)
            to[shift.ToBytes - 1] &= endMask;
    }
}

bool TBitSurface::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= FRows.Width || y >= FRows.Height)
        return false;
    return FRows.At(x, y);
}

void TBitSurface::ReadBits(int y, int width, unsigned char* bits) const {
    const int bytes = PackedBytes(width);
    const int inside = y < 0 || y >= FRows.Height ? 0 : std::min(bytes, FRows.Pitch);
    if (inside > 0)
        std::memcpy(bits, FRows.Row(y), static_cast<size_t>(inside));
    if (bytes > inside)
        std::memset(bits + inside, 0, static_cast<size_t>(bytes - inside));
    if (width % 8 != 0 && bytes > 0)
        bits[bytes - 1] &= static_cast<unsigned char>(0xFF00u >> (width % 8));
}

} // namespace Raskelt
