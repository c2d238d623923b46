#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace Raskelt {

// Bytes of a packed row of width pixels.
constexpr int PackedBytes(int width) {
    return width > 0 ? (width + 7) / 8 : 0;
}

// Rows of packed bits, eight pixels a byte with the leftmost in bit 0x80, Pitch bytes a row; the
// unused bits at the end of each row are 0.
struct TBitRows {
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    std::vector<unsigned char> Bits;

    const unsigned char* Row(int y) const { return Bits.data() + static_cast<size_t>(y) * Pitch; }
    bool At(int x, int y) const { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
};

// ORs the width pixels of the packed row from into the packed row to of toWidth pixels, pixel 0
// of from landing on pixel left of to (left may be negative); pixels outside to are dropped.
void OrShifted(const unsigned char* from, int width, int left, unsigned char* to, int toWidth);

// Eight rows of eight pixels, row k in byte k (bits 8k..8k+7), as their eight columns: column m
// in byte m with the pixel of row k in bit k, as Portrait writes it.
std::uint64_t ColumnsOfEightRows(std::uint64_t rows);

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
    // The pixels (0, y) .. (width - 1, y) packed into PackedBytes(width) bytes.
    void ReadBits(int y, int width, unsigned char* bits) const;

private:
    void Mark(int left, int top, int right, int bottom);

    TBitRows FRows;
    // Every ink pixel lies within this box; clearing skips the rest.
    TInkBox FInk;
};

} // namespace Raskelt
