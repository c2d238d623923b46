#pragma once

#include <cstdint>
#include <vector>

#include "BitRows.h"
#include "Canvas.h"

namespace Raskelt {

// ORs the width pixels of the packed row from into the packed row to of toWidth pixels, pixel 0
// of from landing on pixel left of to (left may be negative); pixels outside to are dropped.
void OrShifted(const unsigned char* from, int width, int left, unsigned char* to, int toWidth);

// Eight rows of eight pixels, row k in byte k (bits 8k..8k+7), as their eight columns: column m
// in byte m with the pixel of row k in bit k, as Portrait writes it.
//
// Transposing, worked on rows 0 "##......" (0xC0) and 2 "#......." (0x80), all others empty:
// rows = 0x00000000008000C0. Column 0 has ink in rows 0 and 2, column 1 in row 0, so the result
// is 0x0000000000000105: byte 0 = 0x05, byte 1 = 0x01.
//
// The three steps swap ever larger blocks across the diagonal of the 8 x 8 matrix whose element
// (k, j) is bit 8k + j: single bits, then 2 x 2 and then 4 x 4 blocks. The result holds bit j of
// row k at bit 8j + k; bit j is pixel 7 - j, so byte j holds column 7 - j and reversing the bytes
// puts column m in byte m.
inline std::uint64_t ColumnsOfEightRows(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAu;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCu;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0u;
    x ^= t ^ (t << 28);
    return __builtin_bswap64(x);
}

// The width coverage bytes packed as bits into PackedBytes(width) bytes: ink where a byte is at
// least threshold; the unused bits of the last byte are 0.
void PackCoverage(const unsigned char* coverage, int width, int threshold, unsigned char* bits);

// The first and last ink pixel of a packed row of bytes bytes; false when it has no ink.
bool InkSpan(const unsigned char* row, int bytes, int& first, int& last);

// The box of the ink in the rows, in their own pixels; empty when there is none.
TInkBox InkBoxOf(const TBitRows& rows);

// A bitmap of packed bits that grows to hold what it is asked to fill or hold; everything
// outside it counts as background.
class TBitSurface {
public:
    TBitSurface(int width, int height);

    int Width() const { return FRows.Width; }
    int Height() const { return FRows.Height; }

    // Widens and heightens the bitmap to at least width x height, keeping its pixels.
    void Grow(int width, int height);
    // Sets the pixels of columns left..right - 1 of rows top..bottom - 1 to ink or background.
    void Fill(int left, int top, int right, int bottom, bool ink);
    // ORs the rows' ink into the bitmap with their top-left pixel at (left, top).
    void Place(const TBitRows& rows, int left, int top);
    // True when the pixel is ink; false outside the bitmap.
    bool At(int x, int y) const;
    // A box holding every ink pixel.
    const TInkBox& Ink() const { return FInk; }
    // The pixels (0, y) .. (width - 1, y) packed into PackedBytes(width) bytes.
    void ReadBits(int y, int width, unsigned char* bits) const;
    // The packed rows themselves; the bits past Width() are always 0.
    const TBitRows& Rows() const { return FRows; }

private:
    void Mark(int left, int top, int right, int bottom);

    TBitRows FRows;
    // Every ink pixel lies within this box; clearing skips the rest.
    TInkBox FInk;
};

} // namespace Raskelt
