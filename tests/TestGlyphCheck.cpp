/*
 * Renders a small clip font on a canvas and checks what is reported about glyphs against a
 * character cell: missing codes, ink cut at an edge, and the wording of the warnings. MeasureRange
 * gives the cell, CheckGlyphs judges each code in it, and ReadCell returns the pixels that fit.
 * The pixels are also compared with the bytes Generate writes to a table, so reader and writer
 * must agree. One test cancels Generate midway and looks at what is left on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "CodePage.h"
#include "Errors.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "TableText.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;

// The clip fixture: ascent 6, descent 2; A fits, B starts left of the pen, C reaches past the
// widest advance (5), D rises above the ascent, E sinks below the descent, F is missing.
void SetClipFont(TGlyphCanvas& canvas) {
    TFont font;
    font.FilePath = Fixtures + "/raskelt-clip-8.bdf";
    font.Height = 0;
    canvas.SetFont(font);
}

} // namespace

TEST(GlyphCheck, MarksMissingAndCutGlyphsOfTheFixture) {
    TGlyphCanvas canvas;
    SetClipFont(canvas);
    // The width comes from the advances and not from the ink, so C's overhang does not widen the
    // cell and is cut. The height is ascent 6 plus descent 2.
    const TExtent cell = MeasureRange(canvas, 0x41, 0x46);
    EXPECT_EQ(cell.Width, 5);
    EXPECT_EQ(cell.Height, 8);
    const struct {
        int Code;
        bool Missing;
        unsigned Cut;
    } expected[] = {{0x41, false, 0},       {0x42, false, EdgeLeft},   {0x43, false, EdgeRight},
                    {0x44, false, EdgeTop}, {0x45, false, EdgeBottom}, {0x46, true, 0}};
    const std::vector<TGlyphCheck> checks = CheckGlyphs(canvas, 0x41, 0x46, cell);
    // Must stop the test on failure: the loop runs to checks.size() and indexes expected with it.
    ASSERT_EQ(checks.size(), std::size(expected));
    for (size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].Code, expected[i].Code);
        EXPECT_EQ(checks[i].Missing, expected[i].Missing) << CodeText(expected[i].Code);
        EXPECT_EQ(checks[i].Cut, expected[i].Cut) << CodeText(expected[i].Code);
    }
    // A cell wide enough for C's overhang no longer cuts it.
    EXPECT_EQ(CheckGlyphs(canvas, 0x43, 0x43, {7, 8})[0].Cut, 0u);
}

TEST(GlyphCheck, TheUnderlineCountsAsInkInTheRowItIsDrawn) {
    TGlyphCanvas canvas;
    TFont font;
    font.FilePath = Fixtures + "/raskelt-clip-8.bdf";
    font.Height = 0;
    font.Underline = true;
    canvas.SetFont(font);
    // The space advances 3 pixels; the underline lies one row below the baseline (row 6).
    const TInkBox box = canvas.InkBox(0x20);
    EXPECT_EQ(box.Left, 0);
    EXPECT_EQ(box.Right, 3);
    EXPECT_EQ(box.Top, 7);
    EXPECT_EQ(box.Bottom, 8);
    const TBitRows bits = ReadCell(canvas, 0x20, {3, 8});
    for (int y = 0; y < bits.Height; ++y)
        for (int x = 0; x < bits.Width; ++x)
            EXPECT_EQ(bits.At(x, y), y == 7) << "x " << x << ", y " << y;
}

TEST(GlyphCheck, NamesEdges) {
    // Names follow the order left, right, top, bottom, whatever the order of the flags; the last
    // is joined by "and", earlier ones by commas.
    const struct {
        unsigned Edges;
        const char* Names;
    } cases[] = {{0, ""},
                 {EdgeTop, "top"},
                 {EdgeLeft | EdgeBottom, "left and bottom"},
                 {EdgeLeft | EdgeRight | EdgeTop | EdgeBottom, "left, right, top and bottom"}};
    for (const auto& c : cases)
        EXPECT_EQ(EdgeNames(c.Edges), c.Names);
}

TEST(GlyphCheck, ReadCellGivesTheBitsTheWriterWrites) {
    TTempDir dir;
    TGlyphCanvas canvas;
    SetClipFont(canvas);
    TConversion conversion(canvas);
    conversion.FirstChar = 0x41;
    conversion.LastChar = 0x46;
    Generate(conversion, dir / "clip.c", TMode::Landscape, TStorage::Root);
    const std::string file = ReadFile(dir / "clip.c");
    // CharWidth and CharHeight are not set by this test; they are read after Generate has run on
    // the conversion.
    for (int code = 0x41; code <= 0x46; ++code) {
        const TBitRows bits = ReadCell(canvas, code, {conversion.CharWidth, conversion.CharHeight});
        std::vector<int> rows;
        for (int y = 0; y < bits.Height; ++y) {
            // Rebuilds the landscape row byte with the leftmost pixel in the top bit. Columns 1..4
            // give 0x40 + 0x20 + 0x10 + 0x08 = 0x78. One byte per row is enough because the cell
            // is at most 8 wide.
            int row = 0;
            for (int x = 0; x < bits.Width; ++x)
                row |= bits.At(x, y) ? 0x80 >> x : 0;
            rows.push_back(row);
        }
        EXPECT_EQ(rows, GlyphBytes(file, code)) << CodeText(code);
    }
    // C's overhang is cut at the cell's right edge: its top row keeps columns 1..4.
    EXPECT_EQ(GlyphBytes(file, 0x43)[0], 0x78);
}

TEST(GlyphCheck, CancellingLeavesTheOldFileAndNoTemporary) {
    TTempDir dir;
    WriteFile(dir / "font.c", "old contents");
    TGlyphCanvas canvas;
    SetClipFont(canvas);
    TConversion conversion(canvas);
    conversion.FirstChar = 0x20;
    conversion.LastChar = 0xFF;
    int last = -1;
    int total = 0;
    conversion.OnProgress = [&](int done, int all) {
        last = done;
        total = all;
        // Turns false for the first time at done == all - 10, which asks Generate to stop.
        return done < all - 10;
    };
    EXPECT_THROW(Generate(conversion, dir / "font.c", TMode::Portrait, TStorage::Xmem),
                 TCancelledError);
    // 0x20..0xFF are 224 codes, and progress counts two steps for each, 448 in total. The callback
    // refuses at 438, and last still holding 438 shows that it was not called again.
    EXPECT_EQ(total, 2 * 224);
    EXPECT_EQ(last, total - 10);
    EXPECT_EQ(ReadFile(dir / "font.c"), "old contents");
    // The folder holds a single entry, so a partly written file under another name would fail
    // here.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"font.c"});
}

TEST(GlyphCheck, WarningsNameTheCodesInRunsAndCountThem) {
    struct TCase {
        std::vector<TGlyphCheck> Checks;
        std::vector<std::string> Lines;
    };
    // Missing codes come first, then one line per cut edge in the order left, right, top, bottom.
    // A code cut at two edges appears in both lines, as 0x6A does. Neighbouring codes join into a
    // run, while 0x83 stands apart because 0x82 is not in the list. A single code takes the
    // singular wording.
    const TCase cases[] = {
        {{{0x41, false, 0}, {0x42, false, 0}}, {}},
        {{{0x7F, true, 0}}, {"Sans lacks code 0x7F (drawn as its missing glyph)"}},
        {{{0x7F, true, 0}, {0x80, true, 0}, {0x81, true, 0}, {0x83, true, 0}},
         {"Sans lacks codes 0x7F-0x81, 0x83 (drawn as its missing glyph)"}},
        {{{0x6A, false, EdgeLeft | EdgeBottom}, {0x6B, false, EdgeLeft}, {0x70, false, EdgeTop}},
         {"ink of codes 0x6A-0x6B are cut at the left edge of the cell",
          "ink of code 0x70 is cut at the top edge of the cell",
          "ink of code 0x6A is cut at the bottom edge of the cell"}},
        {{{0x41, true, EdgeRight}},
         {"Sans lacks code 0x41 (drawn as its missing glyph)",
          "ink of code 0x41 is cut at the right edge of the cell"}},
    };
    for (const TCase& item : cases)
        EXPECT_EQ(MessageTexts(GlyphWarnings(item.Checks, "Sans")), item.Lines);
}
