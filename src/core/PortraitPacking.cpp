#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BitRows.h"
#include "BitSurface.h"
#include "Packing.h"

namespace Raskelt {
namespace {

// Columns LSB first, worked on a cell 10 wide and 3 high with ink at (0,0), (1,0), (9,0),
// (0,2), (9,2):
//
//   x: 0123456789      x=0: y0,y2 -> 0x05    x=1: y0 -> 0x01
//   y0 ##.......#      x=2..8: 0x00
//   y1 ..........      x=9: y0,y2 -> 0x05
//   y2 #........#
//
// Bit y % 8 of byte y / 8 of a column's line holds row y; the unused high bits of the last byte
// stay 0. Eight rows at a time are read and turned into their columns (ColumnsOfEightRows).
class TPortraitPacking final : public IPacking {
public:
    explicit TPortraitPacking(TExtent cell)
        : FWidth(std::max(cell.Width, 0)), FHeight(std::max(cell.Height, 0)),
          FPerLine(static_cast<std::size_t>(PackedBytes(FHeight))),
          FRowBytes(static_cast<std::size_t>(PackedBytes(FWidth))),
          // The rows are padded to whole words.
          FRowStride((FRowBytes + 7) / 8 * 8) {}

    std::size_t LineBytes() const override { return FPerLine; }
    std::size_t Lines() const override { return static_cast<std::size_t>(FWidth); }

    void Pack(IGlyphCanvas& canvas, bool last, ILineSink& sink) override {
        if (!FReady) {
            FReady = true;
            FRows.assign(8 * FRowStride, 0);
            FColumns.assign(8 * FRowBytes * FPerLine, 0);
            FInked.assign(8 * FRowBytes, 0);
            FMerged.assign(FRowStride, 0);
            FZeros.assign(FPerLine, 0);
            FLines.resize(static_cast<std::size_t>(FWidth));
        }
        // Members in locals: the canvas and the sink, called through pointers, cannot change them.
        const int width = FWidth;
        const std::size_t perLine = FPerLine;
        const std::size_t rowBytes = FRowBytes;
        const std::size_t rowStride = FRowStride;
        unsigned char* const rows = FRows.data();
        unsigned char* const columns = FColumns.data();
        unsigned char* const inked = FInked.data();
        unsigned char* const merged = FMerged.data();
        const unsigned char* const zeros = FZeros.data();
        const TDrawnSpan span = DrawnSpan(canvas, {width, FHeight});
        const int top = span.Top;
        const int bottom = span.Bottom;
        const std::size_t first = span.First;
        const std::size_t end = span.End;
        std::fill(inked + 8 * first, inked + 8 * end, 0);
        std::fill(columns + 8 * first * perLine, columns + 8 * end * perLine, 0);
        for (std::size_t group = static_cast<std::size_t>(top) / 8;
             static_cast<int>(group) * 8 < bottom; ++group) {
            bool any = false;
            for (int k = 0; k < 8; ++k) {
                const int y = static_cast<int>(group) * 8 + k;
                unsigned char* row = rows + k * rowStride;
                if (y >= top && y < bottom) {
                    canvas.ReadBits(y, width, row);
                    any = any || HasInk(row + first, end - first);
                } else {
                    std::fill(row, row + rowBytes, 0);
                }
            }
            if (!any)
                continue;
            // The bytes of the eight rows ORed, eight at a time, to skip the blocks without ink.
            for (std::size_t j = first / 8 * 8; j < end; j += 8) {
                std::uint64_t word = 0;
                for (int k = 0; k < 8; ++k) {
                    std::uint64_t part;
                    std::memcpy(&part, rows + k * rowStride + j, 8);
                    word |= part;
                }
                std::memcpy(merged + j, &word, 8);
            }
            for (std::size_t j = first; j < end; ++j) {
                if (merged[j] == 0)
                    continue;
                std::uint64_t block = 0;
                for (int k = 0; k < 8; ++k)
                    block |= static_cast<std::uint64_t>(rows[k * rowStride + j]) << (8 * k);
                block = ColumnsOfEightRows(block);
                unsigned char* column = columns + 8 * j * perLine + group;
                for (int m = 0; m < 8; ++m, column += perLine) {
                    *column = static_cast<unsigned char>(block >> (8 * m));
                    inked[8 * j + m] |= *column;
                }
            }
        }
        TPackedLine* lines = FLines.data();
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x);
            const bool drawn = at >= 8 * first && at < 8 * end;
            lines[x] = {drawn ? columns + at * perLine : zeros, drawn && inked[at] != 0};
        }
        sink.Lines(lines, static_cast<std::size_t>(width), last);
    }

private:
    int FWidth;
    int FHeight;
    std::size_t FPerLine;
    std::size_t FRowBytes;
    std::size_t FRowStride;
    std::vector<unsigned char> FRows;    // eight rows of the cell
    std::vector<unsigned char> FColumns; // the cell's columns, each the FPerLine bytes of a line
    std::vector<unsigned char> FInked;   // whether each column has ink
    std::vector<unsigned char> FMerged;
    std::vector<unsigned char> FZeros;
    std::vector<TPackedLine> FLines;
    bool FReady = false; // the buffers are taken
};

} // namespace

TPackedSize PortraitSize(TExtent cell) {
    const auto height = static_cast<std::uint64_t>(std::max(cell.Height, 0));
    return {(height + 7) / 8, static_cast<std::uint64_t>(std::max(cell.Width, 0))};
}

std::unique_ptr<IPacking> PortraitPacking(TExtent cell) {
    return std::make_unique<TPortraitPacking>(cell);
}

} // namespace Raskelt
