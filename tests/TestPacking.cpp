#include <gtest/gtest.h>

#include <vector>

#include "FakeCanvas.h"
#include "Packing.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

// The lines a packing hands over, with their marks.
struct TLines final : ILineSink {
    std::size_t Bytes = 0;
    std::vector<std::vector<int>> Packed;
    std::vector<bool> Ink;
    std::vector<bool> Last;
    void Lines(const TPackedLine* lines, std::size_t count, bool last) override {
        for (std::size_t i = 0; i < count; ++i) {
            const bool lastLine = last && i + 1 == count;
            const unsigned char* bytes = lines[i].Bytes;
            Packed.push_back(lines[i].Ink || lastLine ? std::vector<int>(bytes, bytes + Bytes)
                                                      : std::vector<int>(Bytes, 0));
            Ink.push_back(lines[i].Ink);
            Last.push_back(lastLine);
        }
    }
};

} // namespace

TEST(Packing, EachLayoutPacksTheWorkedCell) {
    // A cell 10 wide and 3 high, ink at (0,0), (1,0), (9,0), (0,2), (9,2).
    TFakeCanvas canvas;
    canvas.Glyphs[0x41] = {10, {{0, 0}, {1, 0}, {9, 0}, {0, 2}, {9, 2}}};
    const std::vector<int> blank{0};
    const struct {
        TMode Mode;
        std::vector<std::vector<int>> Expected;
    } cases[] = {
        {TMode::Landscape, {{0xC0, 0x40}, {0x00, 0x00}, {0x80, 0x40}}},
        {TMode::Portrait,
         {{0x05}, {0x01}, blank, blank, blank, blank, blank, blank, blank, {0x05}}},
    };
    for (const auto& c : cases) {
        for (bool last : {false, true}) {
            const auto packing = MakePacking(c.Mode, {10, 3});
            TLines lines;
            lines.Bytes = packing->LineBytes();
            canvas.ClearCell(10, 3);
            canvas.DrawChar(0x41);
            packing->Pack(canvas, last, lines);
            EXPECT_EQ(lines.Packed, c.Expected) << ModeName(c.Mode);
            for (size_t i = 0; i < lines.Packed.size(); ++i) {
                EXPECT_EQ(lines.Ink[i], lines.Packed[i] != std::vector<int>(lines.Bytes, 0))
                    << ModeName(c.Mode) << " line " << i;
                EXPECT_EQ(lines.Last[i], last && i + 1 == lines.Packed.size());
            }
        }
    }
}
