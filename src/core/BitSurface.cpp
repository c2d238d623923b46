#include "BitSurface.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Raskelt {

// Shifting, worked on the row "##......#." (0xC0 0x80) placed at left = 3 in a row of 12 pixels:
// each source byte is split at the shift between two neighbouring target bytes.
//
//   source   11000000 10......         byte 0 >> 3 -> target byte 0: 00011000
//   target   00011000 00010000         byte 0 << 5 -> target byte 1: 00000000
//                                      byte 1 >> 3 -> target byte 1: 00010000
//
// At left = -3 (base -1, shift 5) pixels 0 and 1 fall before the target and are dropped, pixel 8
// lands on pixel 5: the target's first byte becomes 00000100.
void OrShifted(const unsigned char* from, int width, int left, unsigned char* to, int toWidth) {
    const int bytes = PackedBytes(width);
    const int toBytes = PackedBytes(toWidth);
    const int base = left >> 3; // floor division: left = 8 * base + shift
    const int shift = left & 7;
    const int begin = std::max(0, -base - 1);
    const int end = std::min(bytes, toBytes - base);
    if (shift == 0) {
        for (int i = std::max(0, -base); i < end; ++i)
            to[base + i] |= from[i];
    } else {
        for (int i = begin; i < end; ++i) {
            const unsigned bits = from[i];
            const int at = base + i;
            if (at >= 0)
                to[at] |= static_cast<unsigned char>(bits >> shift);
            if (at + 1 < toBytes)
                to[at + 1] |= static_cast<unsigned char>(bits << (8 - shift));
        }
    }
    if (toWidth % 8 != 0 && toBytes > 0)
        to[toBytes - 1] &= static_cast<unsigned char>(0xFF00u >> (toWidth % 8));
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
    TInkBox box{rows.Width, rows.Height, 0, 0};
    for (int y = 0; y < rows.Height; ++y) {
        int first = 0;
        int last = 0;
        if (!InkSpan(rows.Row(y), rows.Pitch, first, last))
            continue;
        box.Left = std::min(box.Left, first);
        box.Right = std::max(box.Right, last + 1);
        box.Top = std::min(box.Top, y);
        box.Bottom = y + 1;
    }
    return box.Empty() ? TInkBox{} : box;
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
    for (int y = begin; y < end; ++y)
        OrShifted(rows.Row(y), rows.Width, left,
                  FRows.Bits.data() + static_cast<size_t>(top + y) * FRows.Pitch, FRows.Width);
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
