/*
 * Checks a glyph sheet that works out cell, check, bits and warnings for a code when asked and
 * then keeps them. The canvas behind it is a fake that counts its calls per code, so the tests can
 * tell a kept answer from a repeated question. Setting an edit on the sheet has to refresh that
 * code while the others keep their results. The last test runs a whole conversion on the same
 * canvas and compares its numbers and progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "Convert.h"
#include "FakeCanvas.h"
#include "GlyphEdits.h"
#include "GlyphSheet.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

// The fake canvas, counting what is asked of it per code.
class TCountingCanvas final : public IGlyphCanvas {
public:
    TFakeCanvas Fake;
    // A code that was never asked about has no entry. Comparing a whole map therefore also shows
    // that no other code was touched.
    std::map<int, int> Measured;
    std::map<int, int> Drawn;
    std::map<int, int> Boxed;

    TExtent Measure(int code) override {
        ++Measured[code];
        return Fake.Measure(code);
    }
    void ClearCell(int width, int height) override { Fake.ClearCell(width, height); }
    void DrawChar(int code) override {
        ++Drawn[code];
        Fake.DrawChar(code);
    }
    bool IsInk(int x, int y) const override { return Fake.IsInk(x, y); }
    TInkBox InkBox(int code) override {
        ++Boxed[code];
        // A glyph without ink has to leave here; otherwise the inverted starting box below would
        // be returned.
        const auto glyph = Fake.Glyphs.find(code);
        if (glyph == Fake.Glyphs.end() || glyph->second.Ink.empty())
            return {};
        // Starts turned inside out, so the first pixel sets all four sides. Right and bottom lie
        // one past the ink: (0, 0) and (1, 2) give left 0, top 0, right 2, bottom 3.
        TInkBox box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (auto [x, y] : glyph->second.Ink)
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        return box;
    }
    TFont RenderedFont() const override { return Fake.RenderedFont(); }
};

// 0x40 one pixel wide, 0x41 two, 0x42 four with ink in its last column, no 0x43; cells 3 high.
void SetGlyphs(TCountingCanvas& canvas) {
    // The number is the width; the pairs are the x and y of the ink.
    canvas.Fake.Glyphs[0x40] = {1, {{0, 0}}};
    canvas.Fake.Glyphs[0x41] = {2, {{0, 0}, {1, 2}}};
    canvas.Fake.Glyphs[0x42] = {4, {{3, 1}}};
}

TSettings RangeSettings(int first, int last) {
    TSettings settings;
    settings.FirstChar = first;
    settings.LastChar = last;
    return settings;
}

} // namespace

TEST(GlyphSheet, ACodeOutsideTheRangeIsJudgedInTheCellTheRangeWouldHaveWithIt) {
    TCountingCanvas canvas;
    SetGlyphs(canvas);
    TGlyphSheet sheet(canvas, RangeSettings(0x41, 0x41));
    // The range is 0x41 alone, with a cell of 2 x 3. Another code is judged as if the range
    // reached just as far as that code. For 0x43 this takes in 0x42 and its width of 4, while
    // going down to 0x20 meets nothing wider than 2.
    const struct {
        int Code;
        int Width;
        unsigned Cut;
    } cases[] = {
        {0x41, 2, 0},
        {0x40, 2, 0},
        // In the range's own cell of 2 its ink would be cut; the range grown to it is 4 wide.
        {0x42, 4, 0},
        // Grown through 0x42 on its way.
        {0x43, 4, 0},
        {0x20, 2, 0},
    };
    for (const auto& c : cases) {
        const TSheetCode& code = sheet.Code(c.Code);
        EXPECT_EQ(code.Cell.Width, c.Width) << c.Code;
        EXPECT_EQ(code.Cell.Height, 3) << c.Code;
        EXPECT_EQ(code.Check.Cut, c.Cut) << c.Code;
    }
    // Warnings speak of the range alone, so the codes asked about outside it add none.
    EXPECT_TRUE(sheet.Warnings().empty());
}

TEST(GlyphSheet, AsksTheCanvasOncePerCodeAndOnlyForCodesAskedAbout) {
    TCountingCanvas canvas;
    SetGlyphs(canvas);
    TGlyphSheet sheet(canvas, RangeSettings(0x41, 0x41));
    // Repeats each question, so an answer that is not kept would show as a count of 3.
    for (int i = 0; i < 3; ++i) {
        sheet.Code(0x41);
        sheet.BitsOf(0x41);
        sheet.Warnings();
    }
    EXPECT_EQ(canvas.Measured, (std::map<int, int>{{0x41, 1}}));
    EXPECT_EQ(canvas.Drawn, (std::map<int, int>{{0x41, 1}}));
    EXPECT_EQ(canvas.Boxed, (std::map<int, int>{{0x41, 1}}));
}

TEST(GlyphSheet, EditsAreTheBitsTheTableHoldsAndMarkTheirCodes) {
    TCountingCanvas canvas;
    SetGlyphs(canvas);
    TSettings settings = RangeSettings(0x41, 0x42);
    // The range's cell is 4 x 3. The first edit has that size; the second is one column wide and
    // gets padded on the right.
    settings.Glyphs = ParseGlyphEdits("0x41=#.#./.#../#..# 0x42=#/#/#");
    TGlyphSheet sheet(canvas, settings);
    EXPECT_EQ(GlyphRows(sheet.BitsOf(0x41)), (std::vector<std::string>{"#.#.", ".#..", "#..#"}));
    EXPECT_EQ(GlyphRows(sheet.BitsOf(0x42)), (std::vector<std::string>{"#...", "#...", "#..."}));
    // Not edited and outside the range: the font's single pixel, in the cell of the range grown
    // down to 0x40.
    EXPECT_EQ(GlyphRows(sheet.BitsOf(0x40)), (std::vector<std::string>{"#...", "....", "...."}));
    EXPECT_TRUE(sheet.Code(0x42).Check.Edited);
    EXPECT_FALSE(sheet.Code(0x41).Misfit);
    EXPECT_TRUE(sheet.Code(0x42).Misfit);
    EXPECT_FALSE(sheet.Code(0x40).Check.Edited);
    EXPECT_EQ(
        MessageTexts(sheet.Warnings()),
        (std::vector<std::string>{"the edited glyph of code 0x42 is not 4 x 3 like the cell: "
                                  "placed at its top-left corner, cut or padded with blank"}));
    const TSheetNumbers numbers = sheet.Numbers(TMode::Portrait);
    EXPECT_EQ(numbers.Cell.Width, 4);
    EXPECT_EQ(numbers.Glyphs, 2);
    // In portrait a column of 3 pixels takes one byte, so 4 columns make 4 bytes per glyph, and
    // the two glyphs of the range make 8.
    EXPECT_EQ(numbers.TableBytes, 8u);
}

TEST(GlyphSheet, AnEditSetLaterChangesThatCodeAlone) {
    TCountingCanvas canvas;
    SetGlyphs(canvas);
    TGlyphSheet sheet(canvas, RangeSettings(0x40, 0x42));
    // Fills the sheet before the counts are copied, so a later call to the canvas shows as a
    // difference.
    sheet.Warnings();
    sheet.BitsOf(0x41);
    const auto measured = canvas.Measured;
    const auto boxed = canvas.Boxed;
    sheet.SetGlyph(0x41, ParseGlyphEdits("0x41=#").at(0x41));
    EXPECT_TRUE(sheet.Code(0x41).Check.Edited);
    EXPECT_TRUE(sheet.Code(0x41).Misfit);
    EXPECT_EQ(GlyphRows(sheet.BitsOf(0x41)), (std::vector<std::string>{"#...", "....", "...."}));
    EXPECT_FALSE(sheet.Code(0x42).Check.Edited);
    sheet.Warnings();
    EXPECT_EQ(canvas.Measured, measured) << "the cell is kept";
    EXPECT_EQ(canvas.Boxed, boxed) << "the other codes are kept; the edit gives its own box";
    // Passing no glyph removes the edit, and the font's own pixels at (0, 0) and (1, 2) return.
    sheet.SetGlyph(0x41, std::nullopt);
    EXPECT_FALSE(sheet.Code(0x41).Check.Edited);
    EXPECT_EQ(GlyphRows(sheet.BitsOf(0x41)), (std::vector<std::string>{"#...", "....", ".#.."}));
}

TEST(GlyphSheet, AConversionOfOneCodeDrawsThatGlyphAndReportsTheSheetsNumbers) {
    TCountingCanvas canvas;
    SetGlyphs(canvas);
    TTempDir dir;
    TConvertRequest request;
    request.Settings = RangeSettings(0x42, 0x42);
    request.Settings.Output = dir / "out.c";
    request.Settings.Mode = TMode::Landscape;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    const TConvertReport report =
        Convert(request, canvas, [&](std::int64_t done, std::int64_t total) {
            progress.push_back({done, total});
            return true;
        });
    EXPECT_EQ(canvas.Drawn, (std::map<int, int>{{0x42, 1}}));
    EXPECT_EQ(canvas.Measured, (std::map<int, int>{{0x42, 1}}));
    EXPECT_EQ(report.Table.CharWidth, 4);
    // Three landscape rows of 4 pixels take one byte each.
    EXPECT_EQ(report.Table.TableBytes, 3u);
    // Written through: every byte of the file.
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(dir / "out.c"));
    // Looks for the pair anywhere in the list, so reports with other totals may come before or
    // after it.
    EXPECT_NE(std::find(progress.begin(), progress.end(), std::pair{bytes, bytes}), progress.end());
}
