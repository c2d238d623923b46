#pragma once

#include <vector>

#include "Canvas.h"

namespace Raskelt {

// Bytes of a packed row of width pixels.
constexpr int PackedBytes(int width) {
    return width > 0 ? (width + 7) / 8 : 0;
}

// Rows of packed bits, eight pixels a byte with the leftmost in bit 0x80, Pitch bytes a row; the
// unused bits at the end of each row are 0. One glyph's cell, a glyph edit or a whole picture.
struct TBitRows {
    int Width = 0;
    int Height = 0;
    int Pitch = 0;
    std::vector<unsigned char> Bits;

    const unsigned char* Row(int y) const { return Bits.data() + static_cast<size_t>(y) * Pitch; }
    unsigned char* Row(int y) { return Bits.data() + static_cast<size_t>(y) * Pitch; }
    bool At(int x, int y) const { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // At for any pixel: false outside the rows.
    bool InkAt(int x, int y) const { return Inside(x, y) && At(x, y); }
    bool operator==(const TBitRows&) const = default;
};

// Blank rows of the cell's size (a negative side counts as 0).
TBitRows BlankRows(TExtent cell);

// The editor's operations; each leaves the unused bits of every row 0.
//
// Sets one pixel to ink or blank; a pixel outside the rows is left alone.
void SetBit(TBitRows& rows, int x, int y, bool ink);
// Sets the pixels of the straight line from (x0, y0) to (x1, y1), both ends included, as
// Bresenham steps: (0,0)-(4,2) sets (0,0) (1,1) (2,1) (3,2) (4,2).
void SetLine(TBitRows& rows, int x0, int y0, int x1, int y1, bool ink);
// The rows moved by dx, dy pixels; what leaves them is lost, blank comes in. Worked on the row
// "##......#." moved by dx = 1: ".##......#" (the last pixel falls off).
TBitRows Shifted(const TBitRows& rows, int dx, int dy);
// Ink and blank swapped in every pixel of the rows.
TBitRows Inverted(const TBitRows& rows);

} // namespace Raskelt
