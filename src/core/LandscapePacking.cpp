#include <algorithm>
#include <vector>

#include "BitRows.h"
#include "Packing.h"

namespace Raskelt {
namespace {

// Rows MSB first, worked on a cell 10 wide and 3 high with ink at (0,0), (1,0), (9,0), (0,2),
// (9,2):
//
//   x: 0123456789      row 0: 11000000 01...... = 0xC0, 0x40
//   y0 ##.......#      row 1: 0x00, 0x00
//   y1 ..........      row 2: 0x80, 0x40
//   y2 #........#
//
// Each group of 8 pixels (or the shorter last group of a row) makes one byte; the unused bits
// of a short group stay 0.
class TLandscapePacking final : public IPacking {
public:
    explicit TLandscapePacking(TExtent cell)
        : FWidth(std::max(cell.Width, 0)), FHeight(std::max(cell.Height, 0)),
          FRowBytes(static_cast<std::size_t>(PackedBytes(FWidth))) {}

    std::size_t LineBytes() const override { return FRowBytes; }
    std::size_t Lines() const override { return static_cast<std::size_t>(FHeight); }

    void Pack(IGlyphCanvas& canvas, bool last, ILineSink& sink) override {
        const int width = FWidth;
        const int height = FHeight;
        const std::size_t rowBytes = FRowBytes;
        const TDrawnSpan span = DrawnSpan(canvas, {width, height});
        const std::size_t first = span.First;
        const std::size_t bytes = span.End - span.First;
        // The canvas's own rows where it lends them, else each row copied out.
        std::size_t pitch = 0;
        const unsigned char* cell = canvas.CellBits(width, height, pitch);
        if (!cell && FCopy.empty())
            FCopy.resize(rowBytes * static_cast<std::size_t>(height));
        if (FLines.empty())
            FLines.resize(static_cast<std::size_t>(height));
        TPackedLine* lines = FLines.data();
        unsigned char* copy = FCopy.data();
        for (int y = 0; y < height; ++y) {
            const bool drawn = y >= span.Top && y < span.Bottom;
            const bool lastLine = last && y == height - 1;
            const unsigned char* row = nullptr;
            if (cell && (drawn || lastLine))
                row = cell + static_cast<std::size_t>(y) * pitch;
            else if (drawn || lastLine) {
                unsigned char* to = copy + static_cast<std::size_t>(y) * rowBytes;
                canvas.ReadBits(y, width, to);
                row = to;
            }
            lines[y] = {row, drawn && HasInk(row + first, bytes)};
        }
        sink.Lines(lines, static_cast<std::size_t>(height), last);
    }

private:
    int FWidth;
    int FHeight;
    std::size_t FRowBytes;
    std::vector<unsigned char> FCopy; // the rows, where the canvas does not lend its own
    std::vector<TPackedLine> FLines;
};

} // namespace

TPackedSize LandscapeSize(TExtent cell) {
    const auto width = static_cast<std::uint64_t>(std::max(cell.Width, 0));
    return {(width + 7) / 8, static_cast<std::uint64_t>(std::max(cell.Height, 0))};
}

std::unique_ptr<IPacking> LandscapePacking(TExtent cell) {
    return std::make_unique<TLandscapePacking>(cell);
}

} // namespace Raskelt
