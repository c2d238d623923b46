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
    std::vector<std::vector<int>> Lines;
    std::vector<bool> Ink;
    std::vector<bool> Last;
    void Line(const unsigned char* bytes, bool ink, bool last) override {
        Lines.push_back(ink || last ? std::vector<int>(bytes, bytes + Bytes)
                                    : std::vector<int>(Bytes, 0));
        Ink.push_back(ink);
        Last.push_back(last);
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
        std::vector<std::vector<int>> Lines;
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
            EXPECT_EQ(lines.Lines, c.Lines) << ModeName(c.Mode);
            for (size_t i = 0; i < lines.Lines.size(); ++i) {
                EXPECT_EQ(lines.Ink[i], lines.Lines[i] != std::vector<int>(lines.Bytes, 0))
                    << ModeName(c.Mode) << " line " << i;
                EXPECT_EQ(lines.Last[i], last && i + 1 == lines.Lines.size());
            }
        }
    }
}
