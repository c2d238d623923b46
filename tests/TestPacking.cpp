#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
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

namespace {

// A cell drawn from a picture ('#' ink), which either lends its packed rows and tells the box
// of its ink, as the glyph canvas does, or does neither, as a plain canvas.
class TPictureCanvas final : public IGlyphCanvas {
public:
    TPictureCanvas(std::vector<std::string> picture, bool lends)
        : FPicture(std::move(picture)), FLends(lends) {}

    TExtent Measure(int) override { return {}; }
    void ClearCell(int, int) override {}
    void DrawChar(int) override {}
    bool IsInk(int x, int y) const override {
        return y >= 0 && y < static_cast<int>(FPicture.size()) && x >= 0 &&
               x < static_cast<int>(FPicture[y].size()) && FPicture[y][x] == '#';
    }
    TFont RenderedFont() const override { return {}; }
    const unsigned char* CellBits(int width, int height, size_t& pitch) const override {
        if (!FLends)
            return nullptr;
        // Rows padded beyond their bytes, as a canvas's own rows may be.
        pitch = static_cast<size_t>(width + 7) / 8 + 3;
        FBits.assign(pitch * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y)
            ReadBits(y, width, FBits.data() + static_cast<size_t>(y) * pitch);
        return FBits.data();
    }
    TInkBox DrawnInk() const override {
        if (!FLends)
            return IGlyphCanvas::DrawnInk();
        TInkBox box{1 << 20, 1 << 20, 0, 0};
        for (int y = 0; y < static_cast<int>(FPicture.size()); ++y)
            for (int x = 0; x < static_cast<int>(FPicture[y].size()); ++x)
                if (IsInk(x, y))
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box.Empty() ? TInkBox{} : box;
    }

private:
    std::vector<std::string> FPicture;
    bool FLends;
    mutable std::vector<unsigned char> FBits;
};

// The picture of a cell with ink at the given (x, y).
std::vector<std::string> Picture(TExtent cell, const std::vector<std::pair<int, int>>& ink) {
    std::vector<std::string> rows(static_cast<size_t>(cell.Height),
                                  std::string(static_cast<size_t>(cell.Width), '.'));
    for (auto [x, y] : ink)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    return rows;
}

} // namespace

TEST(Packing, EachLayoutPacksOddCellsFromEitherCanvas) {
    // Every line not listed is all zero bytes.
    using TInkLines = std::map<int, std::vector<int>>;
    const struct {
        const char* Name;
        TExtent Cell;
        std::vector<std::pair<int, int>> Ink;
        TInkLines Landscape;
        TInkLines Portrait;
    } cases[] = {
        // Nine columns: the ninth pixel is the second byte's 0x80.
        {"9 x 2",
         {9, 2},
         {{0, 0}, {8, 0}, {7, 1}},
         {{0, {0x80, 0x80}}, {1, {0x01, 0x00}}},
         {{0, {0x01}}, {7, {0x02}}, {8, {0x01}}}},
        // A diagonal of 8 x 8: one full byte a line in either layout, mirrored bit orders.
        {"8 x 8 diagonal",
         {8, 8},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
         {{0, {0x80}},
          {1, {0x40}},
          {2, {0x20}},
          {3, {0x10}},
          {4, {0x08}},
          {5, {0x04}},
          {6, {0x02}},
          {7, {0x01}}},
         {{0, {0x01}},
          {1, {0x02}},
          {2, {0x04}},
          {3, {0x08}},
          {4, {0x10}},
          {5, {0x20}},
          {6, {0x40}},
          {7, {0x80}}}},
        // Seventeen rows: the seventeenth pixel of a column is the third byte's 0x01.
        {"1 x 17",
         {1, 17},
         {{0, 0}, {0, 9}, {0, 16}},
         {{0, {0x80}}, {9, {0x80}}, {16, {0x80}}},
         {{0, {0x01, 0x02, 0x01}}}},
        // Ink only far right and low: a drawn span that starts past the first word and group.
        {"70 x 11, ink at the far corner",
         {70, 11},
         {{64, 9}, {69, 10}},
         {{9, {0, 0, 0, 0, 0, 0, 0, 0, 0x80}}, {10, {0, 0, 0, 0, 0, 0, 0, 0, 0x04}}},
         {{64, {0x00, 0x02}}, {69, {0x00, 0x04}}}},
        {"5 x 3 without ink", {5, 3}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        for (bool lends : {false, true}) {
            TPictureCanvas canvas(Picture(c.Cell, c.Ink), lends);
            // A cell all ink packed first, to show that nothing of it stays behind.
            std::vector<std::pair<int, int>> all;
            for (int y = 0; y < c.Cell.Height; ++y)
                for (int x = 0; x < c.Cell.Width; ++x)
                    all.push_back({x, y});
            TPictureCanvas full(Picture(c.Cell, all), lends);
            for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
                const TInkLines& ink = mode == TMode::Landscape ? c.Landscape : c.Portrait;
                const auto packing = MakePacking(mode, c.Cell);
                const TPackedSize size = PackedSize(mode, c.Cell);
                ASSERT_EQ(packing->LineBytes(), size.LineBytes);
                ASSERT_EQ(packing->Lines(), size.Lines);
                for (bool last : {false, true}) {
                    TLines before;
                    before.Bytes = packing->LineBytes();
                    packing->Pack(full, false, before);
                    TLines lines;
                    lines.Bytes = packing->LineBytes();
                    packing->Pack(canvas, last, lines);
                    const std::string where = std::string(c.Name) + ", " + ModeName(mode) +
                                              (lends ? ", lent rows" : ", read rows") +
                                              (last ? ", last" : "");
                    ASSERT_EQ(lines.Packed.size(), size.Lines) << where;
                    for (size_t i = 0; i < lines.Packed.size(); ++i) {
                        const auto found = ink.find(static_cast<int>(i));
                        const std::vector<int> expected =
                            found != ink.end() ? found->second : std::vector<int>(lines.Bytes, 0);
                        EXPECT_EQ(lines.Packed[i], expected) << where << ", line " << i;
                        EXPECT_EQ(lines.Ink[i], found != ink.end()) << where << ", line " << i;
                    }
                }
            }
        }
    }
}
