/*
 * Builds and edits packed bit rows pixel by pixel. Pixel writes go through SetBit, whose bounds
 * check clips lines and shifted ink, so the unused bits ending a row are not set.
 */
#include "BitRows.h"

#include <algorithm>
#include <cstdlib>

namespace Raskelt {

TBitRows BlankRows(TExtent cell) {
    TBitRows rows;
    rows.Width = std::max(cell.Width, 0);
    rows.Height = std::max(cell.Height, 0);
    rows.Pitch = PackedBytes(rows.Width);
    rows.Bits.assign(static_cast<size_t>(rows.Pitch) * rows.Height, 0);
    return rows;
}

void SetBit(TBitRows& rows, int x, int y, bool ink) {
    if (!rows.Inside(x, y))
        return;
    // Pixel 10 is in byte 1 under mask 0x80 >> 2 = 0x20.
    unsigned char& byte = rows.Row(y)[x >> 3];
    const auto mask = static_cast<unsigned char>(0x80 >> (x & 7));
    byte = ink ? byte | mask : byte & ~mask;
}

void SetLine(TBitRows& rows, int x0, int y0, int x1, int y1, bool ink) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int x = x0, y = y0;;) {
        SetBit(rows, x, y, ink);
        if (x == x1 && y == y1)
            return;
        // Both tests use the error from before either step, so one pass can move diagonally:
        // (0,0)-(4,2) starts with error 2, and twice = 4 passes both, giving (1,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

TBitRows Shifted(const TBitRows& rows, int dx, int dy) {
    TBitRows moved = BlankRows({rows.Width, rows.Height});
    for (int y = 0; y < rows.Height; ++y)
        for (int x = 0; x < rows.Width; ++x)
            if (rows.At(x, y))
                SetBit(moved, x + dx, y + dy, true);
    return moved;
}

TBitRows Inverted(const TBitRows& rows) {
    TBitRows inverted = BlankRows({rows.Width, rows.Height});
    // Flipping whole bytes would also set the unused end bits, which operator== compares.
    for (int y = 0; y < rows.Height; ++y)
        for (int x = 0; x < rows.Width; ++x)
            SetBit(inverted, x, y, !rows.At(x, y));
    return inverted;
}

} // namespace Raskelt
