#pragma once

#include <vector>

#include "Canvas.h"
#include "Writer.h"

namespace Raskelt {

// The table bytes of the codes first..last in the cell, put together pixel by pixel from IsInk:
// the reference that the writer's packed rows and transposes must equal.
inline std::vector<unsigned char> PixelTable(IGlyphCanvas& canvas, int first, int last,
                                             TExtent cell, TMode mode) {
    std::vector<unsigned char> bytes;
    for (int code = first; code <= last; ++code) {
        canvas.ClearCell(cell.Width, cell.Height);
        canvas.DrawChar(code);
        if (mode == TMode::Landscape) {
            for (int y = 0; y < cell.Height; ++y)
                for (int x = 0; x < cell.Width; x += 8) {
                    unsigned char byte = 0;
                    for (int k = 0; k < 8 && x + k < cell.Width; ++k)
                        byte |= canvas.IsInk(x + k, y) ? 0x80 >> k : 0;
                    bytes.push_back(byte);
                }
            continue;
        }
        for (int x = 0; x < cell.Width; ++x)
            for (int y = 0; y < cell.Height; y += 8) {
                unsigned char byte = 0;
                for (int k = 0; k < 8 && y + k < cell.Height; ++k)
                    byte |= canvas.IsInk(x, y + k) ? 1 << k : 0;
                bytes.push_back(byte);
            }
    }
    return bytes;
}

} // namespace Raskelt
