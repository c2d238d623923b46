/*
 * Checks how a TGlyphCanvas turns a font and a character code into measured cells and ink. A test
 * normally sets a font, measures a code, clears a cell of that size, draws the code and then reads
 * pixels back; Picture and InkCount bundle the last three steps. Exact shapes are checked with a
 * small fixture font loaded by path, while sizing, styles and large cells use DejaVu Sans, which
 * has to be installed. Other tests cover code page decoding, agreement between the ways of reading
 * pixels, and the errors for fonts that cannot be loaded.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include "CodePage.h"
#include "ErrorText.h"
#include "Errors.h"
#include "GlyphCanvas.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

TFont FixtureFont(const char* file = "raskelt-test-12.bdf") {
    TFont font;
    font.FilePath = std::string(RASKELT_FIXTURES) + "/" + file;
    font.Height = 0;
    return font;
}

// Selects a face by family name and point size instead of by file, so the result depends on the
// fonts the system has.
TFont Installed(const char* family, int points) {
    TFont font;
    font.Name = family;
    font.SetSize(points);
    return font;
}

// The drawn cell as '#' and '.' rows.
std::vector<std::string> Picture(TGlyphCanvas& canvas, int code, int width, int height) {
    // Clearing comes first because drawing only adds ink; without it the previous character would
    // show through in the rows.
    canvas.ClearCell(width, height);
    canvas.DrawChar(code);
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += canvas.IsInk(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Counts only the ink inside the given width and height, so a cell chosen too small lowers the
// result.
int InkCount(TGlyphCanvas& canvas, int code, int width, int height) {
    int count = 0;
    for (const auto& row : Picture(canvas, code, width, height))
        count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return count;
}

} // namespace

TEST(GlyphCanvas, BitmapFontDrawsItsGlyphsExactly) {
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    EXPECT_EQ(canvas.Measure('A').Width, 8);
    EXPECT_EQ(canvas.Measure('A').Height, 12);
    EXPECT_EQ(canvas.Measure('W').Width, 9);
    EXPECT_EQ(canvas.Measure('!').Height, 12) << "every character has the font's full height";
    const std::vector<std::string> a = {
        "........", "...##...", "..#..#..", ".#....#.", ".#....#.", ".######.",
        ".#....#.", ".#....#.", ".#....#.", "........", "........", "........",
    };
    EXPECT_EQ(Picture(canvas, 'A', 8, 12), a);
    // The apostrophe's box starts 6 pixels above the baseline, which is 9 rows down.
    EXPECT_EQ(Picture(canvas, '\'', 3, 4), (std::vector<std::string>{".#.", ".#.", ".#.", "..."}));
    TFont rendered = canvas.RenderedFont();
    EXPECT_EQ(rendered.Name, "Raskelt Test");
    // The 12 pixel height is reported in points at 96 dpi: 12 * 72 / 96 = 9.
    EXPECT_EQ(FontDescription(rendered), "Raskelt Test (9pt)");
}

TEST(GlyphCanvas, CodePageDecidesTheCharacter) {
    struct TCase {
        TCharset Charset;
        int Code;
        char32_t Expected;
    };
    // An expected 0 means that the code stands for no character. Only the low byte of a code
    // counts: 0x141 decodes as 0x41, the letter A, and 0x100 as 0x00, which gives 0.
    const TCase cases[] = {
        {TCharset::Western, 0x41, U'A'},
        {TCharset::Western, 0x80, U'\u20AC'},
        {TCharset::Western, 0x81, 0},
        {TCharset::Western, 0xC4, U'\u00C4'},
        {TCharset::Western, 0x100, 0},
        {TCharset::Western, 0x141, U'A'},
        {TCharset::CentralEuropean, 0x8A, U'\u0160'},
        {TCharset::Cyrillic, 0xC0, U'\u0410'},
        {TCharset::Greek, 0xC1, U'\u0391'},
        {TCharset::Turkish, 0xD0, U'\u011E'},
        {TCharset::Hebrew, 0xE0, U'\u05D0'},
        {TCharset::Arabic, 0xC7, U'\u0627'},
        {TCharset::Baltic, 0xC0, U'\u0104'},
        {TCharset::Vietnamese, 0x61, U'a'},
        {TCharset::Vietnamese, 0xC3, U'\u0102'},
        {TCharset::Thai, 0xA1, U'\u0E01'},
        {TCharset::Thai, 0xFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeChar(c.Charset, c.Code), c.Expected)
            << CharsetInfo(c.Charset).Key << " " << c.Code;
}

TEST(GlyphCanvas, TheBuiltInCodePagesDecodeAsTheSystemIconv) {
    for (const auto& [charset, name] :
         {std::pair{TCharset::Thai, "CP874"}, std::pair{TCharset::Western, "CP1252"}}) {
        // Naming the byte order keeps iconv from writing a byte order mark ahead of the character,
        // so the four output bytes are the code point itself.
        iconv_t conv = iconv_open("UTF-32LE", name);
        // iconv_open reports failure as -1 cast to its handle type, not as null. The assertion
        // ends the test before such a handle could reach iconv.
        ASSERT_NE(conv, reinterpret_cast<iconv_t>(-1)) << name;
        for (int byte = 0; byte < 256; ++byte) {
            char in[1] = {static_cast<char>(byte)};
            unsigned char out[8] = {};
            char* inPtr = in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            // Stays 0 for byte 0, which is not converted at all, and for bytes the code page
            // leaves undefined; DecodeChar has to give 0 for both.
            char32_t expected = 0;
            // iconv returns the number of irreversible conversions, or -1 cast to size_t on an
            // error, so 0 means that the byte converted exactly. The bytes are then joined lowest
            // first: 0x80 in CP1252 yields AC 20 00 00, which makes 0x20AC.
            if (byte != 0 && iconv(conv, &inPtr, &inLeft, &outPtr, &outLeft) == 0)
                expected =
                    static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
            // Null buffers put the converter back into its initial state, so a byte that failed
            // cannot affect the next one.
            iconv(conv, nullptr, nullptr, nullptr, nullptr);
            EXPECT_EQ(DecodeChar(charset, byte), expected) << name << " " << byte;
        }
        iconv_close(conv);
    }
}

TEST(GlyphCanvas, MissingAndUndefinedCharacters) {
    TGlyphCanvas canvas;
    TFont font = FixtureFont();
    canvas.SetFont(font);
    // 'B' is not in the font: drawn as its missing glyph, a 6 x 7 box, and reported.
    EXPECT_FALSE(canvas.HasChar('B'));
    EXPECT_EQ(canvas.Measure('B').Width, 7);
    // The box is an outline: two sides of 6 and two of 7, less the four corners counted twice,
    // make 22 pixels.
    EXPECT_EQ(InkCount(canvas, 'B', 7, 12), 22);
    // 0x41 is inside the range asked for but absent from the result, because the font has that
    // glyph.
    EXPECT_EQ(canvas.MissingCodes(0x41, 0x44), (std::vector<int>{0x42, 0x43, 0x44}));
    // 0x81 is undefined in the Western code page: no character, advance 0, no ink, not missing.
    EXPECT_TRUE(canvas.HasChar(0x81));
    EXPECT_EQ(canvas.Measure(0x81).Width, 0);
    EXPECT_EQ(InkCount(canvas, 0x81, 8, 12), 0);
    // 0x80 is the euro sign in Western, which the font has; in Cyrillic it is a letter it lacks.
    EXPECT_TRUE(canvas.HasChar(0x80));
    // The character set is part of the font description, so the changed copy must be set again
    // before it has an effect on the canvas.
    font.Charset = TCharset::Cyrillic;
    canvas.SetFont(font);
    EXPECT_FALSE(canvas.HasChar(0x80));
}

TEST(GlyphCanvas, ClearCellRemovesThePreviousGlyph) {
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    // Makes sure there is ink to remove; otherwise the blank cell expected below would prove
    // nothing.
    ASSERT_GT(InkCount(canvas, 'W', 9, 12), 0);
    canvas.ClearCell(9, 12);
    canvas.DrawChar(' ');
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_FALSE(canvas.IsInk(x, y)) << x << "," << y;
    // Coordinates outside the canvas read as blank: x of -1 lies left of it, and y equal to
    // Height() is the first row below it.
    EXPECT_FALSE(canvas.IsInk(-1, 0));
    EXPECT_FALSE(canvas.IsInk(0, canvas.Height()));
}

TEST(GlyphCanvas, UnderlineAndStrikeOutCrossTheAdvance) {
    TGlyphCanvas canvas;
    TFont font = FixtureFont();
    font.Underline = true;
    canvas.SetFont(font);
    auto rows = Picture(canvas, ' ', 4, 12);
    // The baseline is 9 rows down, so the count starts at row 9. The space has no ink of its own,
    // which means a full row of four can only come from the underline.
    int underlined = static_cast<int>(std::count(rows.begin() + 9, rows.end(), "####"));
    EXPECT_EQ(underlined, 1) << "one full row below the baseline";
    font.Underline = false;
    font.StrikeOut = true;
    canvas.SetFont(font);
    rows = Picture(canvas, ' ', 4, 12);
    EXPECT_EQ(std::count(rows.begin(), rows.begin() + 9, "####"), 1) << "one row above it";
}

TEST(GlyphCanvas, InstalledFaceIsSizedAndBoldPicksTheWiderBoldFace) {
    TGlyphCanvas canvas;
    canvas.SetFont(Installed("DejaVu Sans", 12));
    EXPECT_EQ(canvas.RenderedFont().Name, "DejaVu Sans");
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels. The height set from a point size is kept
    // negative.
    EXPECT_EQ(canvas.RenderedFont().Height, -16);
    TExtent a = canvas.Measure('A');
    EXPECT_EQ(a.Height, 19);
    EXPECT_GE(a.Width, 9);
    EXPECT_LE(a.Width, 12);
    EXPECT_GT(InkCount(canvas, 'A', a.Width, a.Height), 20);
    const TExtent m = canvas.Measure('m');
    const int regularInk = InkCount(canvas, 'm', m.Width, m.Height);
    // Bold picks the family's own bold face, whose hinted m is a pixel wider and darker.
    TFont bold = Installed("DejaVu Sans", 12);
    bold.Bold = true;
    canvas.SetFont(bold);
    const TExtent boldM = canvas.Measure('m');
    EXPECT_EQ(m.Width, 15);
    EXPECT_EQ(boldM.Width, 16);
    EXPECT_GT(InkCount(canvas, 'm', boldM.Width, boldM.Height), regularInk);
    EXPECT_EQ(FontDescription(canvas.RenderedFont()), "DejaVu Sans (12pt,Bold)");
    // A style chosen by name describes itself by the face it picked.
    TFont byStyle = Installed("DejaVu Sans", 12);
    byStyle.StyleName = "Bold Oblique";
    canvas.SetFont(byStyle);
    EXPECT_EQ(FontDescription(canvas.RenderedFont()), "DejaVu Sans (12pt,Bold Italic)");
}

TEST(GlyphCanvas, FontsThatCannotBeUsed) {
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    // The exception is caught by hand because its text is examined too: it must name the family
    // that was not found. FAIL ends the test if nothing is thrown.
    try {
        canvas.SetFont(Installed("No Such Family Raskelt", 12));
        FAIL();
    } catch (const TFontError& error) {
        EXPECT_NE(std::string(error.what()).find("No Such Family Raskelt"), std::string::npos);
    }
    TFont noStyle = Installed("DejaVu Sans", 12);
    noStyle.StyleName = "Hairline Wide";
    EXPECT_THROW(canvas.SetFont(noStyle), TFontError);
    TFont garbage;
    // This file exists and can be read, but it holds C source, so the failure comes from its
    // contents and not from a missing path.
    garbage.FilePath = std::string(RASKELT_FIXTURES) + "/expected/one_portrait_xmem.c";
    EXPECT_THROW(canvas.SetFont(garbage), TFontError);
    // A failed change keeps the font that was set before.
    EXPECT_EQ(canvas.RenderedFont().Name, "Raskelt Test");
    TGlyphCanvas empty;
    // A canvas has no usable font until SetFont has succeeded once, and measuring before that
    // throws.
    EXPECT_THROW(empty.Measure('A'), TFontError);
}

TEST(GlyphCanvas, GrowsToHoldALargeCell) {
    TGlyphCanvas canvas;
    EXPECT_EQ(canvas.Width(), 240);
    EXPECT_EQ(canvas.Height(), 320);
    // 300 points are 400 pixels at 96 dpi, more than the initial canvas has in either direction.
    canvas.SetFont(Installed("DejaVu Sans", 300));
    TExtent w = canvas.Measure('W');
    // Both assertions are preconditions: if the letter fitted into 240 x 320, the canvas would not
    // need to grow and the checks below would show nothing.
    ASSERT_GT(w.Width, 240);
    ASSERT_GT(w.Height, 320);
    canvas.ClearCell(w.Width, w.Height);
    canvas.DrawChar('W');
    EXPECT_GE(canvas.Width(), w.Width);
    EXPECT_GE(canvas.Height(), w.Height);
    // Draws a code in its own measured cell and tells whether any ink lies at or beyond both
    // limits. Column 300 and row 400 are past the initial 240 x 320, so ink found there shows that
    // the added area is really drawn on.
    auto inkBeyond = [&](int code, int minX, int minY) {
        TExtent cell = canvas.Measure(code);
        canvas.ClearCell(cell.Width, cell.Height);
        canvas.DrawChar(code);
        for (int y = minY; y < cell.Height; ++y)
            for (int x = minX; x < cell.Width; ++x)
                if (canvas.IsInk(x, y))
                    return true;
        return false;
    };
    const bool inkRight = inkBeyond('W', 300, 0) && inkBeyond('g', 0, 400);
    EXPECT_TRUE(inkRight) << "neither the right of a wide glyph nor a deep descender is cut";
}

TEST(GlyphCanvas, ReadRowGivesWhatIsInkGives) {
    struct TCase {
        TFont Font;
        int Code;
    };
    TFont italic = Installed("DejaVu Sans", 40);
    italic.Italic = true;
    italic.Underline = true;
    const TCase cases[] = {
        {FixtureFont(), 'W'},
        {Installed("DejaVu Sans", 120), 'W'},
        {Installed("DejaVu Sans", 33), 'j'}, // starts left of the pen, past the canvas edge
        {italic, 0xC6},
    };
    for (const TCase& c : cases) {
        TGlyphCanvas canvas;
        canvas.SetFont(c.Font);
        TExtent cell = canvas.Measure(c.Code);
        canvas.ClearCell(cell.Width, cell.Height);
        canvas.DrawChar(c.Code);
        // Reads 9 pixels more than the canvas is wide, so the part of a row past the right edge is
        // compared as well.
        const int width = canvas.Width() + 9;
        // The 7 is neither of the two values ReadRow may give, so an element it leaves unwritten
        // on the first row fails the comparison.
        std::vector<unsigned char> row(width, 7);
        int ink = 0;
        // Runs from one row above the canvas to one row below it; both have to read as blank
        // without an error.
        for (int y = -1; y <= canvas.Height(); ++y) {
            canvas.ReadRow(y, width, row.data());
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(row[x], canvas.IsInk(x, y) ? 1 : 0) << c.Code << " at " << x << "," << y;
                ink += row[x];
            }
        }
        // Two blank results would also agree, so some ink must have been seen.
        EXPECT_GT(ink, 0) << c.Code;
    }
}

TEST(GlyphCanvas, LentCellRowsAreWhatReadBitsCopies) {
    // Cells narrower than the glyph, one ending within a byte and one on a byte's edge, after a
    // wide one: ink past a cell's width must never reach its rows.
    TGlyphCanvas canvas;
    canvas.SetFont(Installed("DejaVu Sans", 40));
    const TExtent wide = canvas.Measure('W');
    int lent = 0;
    // The widths go down and up again so that ink from a wide cell would show in a narrower one
    // drawn later.
    for (const int width : {wide.Width, 13, 5, 16, 13, wide.Width + 3}) {
        canvas.ClearCell(width, wide.Height);
        canvas.DrawChar('W');
        size_t pitch = 0;
        const unsigned char* cell = canvas.CellBits(width, wide.Height, pitch);
        // CellBits may return null when it has no rows to lend for this cell. Such a width is
        // skipped, and the count after the loop keeps the test from passing on skipped widths
        // alone.
        if (!cell)
            continue;
        ++lent;
        // Rounds the width up to whole bytes: 5 pixels take 1 byte, 13 take 2, and 16 also take 2.
        const size_t bytes = (static_cast<size_t>(width) + 7) / 8;
        std::vector<unsigned char> row(bytes);
        for (int y = 0; y < wide.Height; ++y) {
            canvas.ReadBits(y, width, row.data());
            // Rows in the lent memory lie pitch bytes apart, which may be more than the bytes of
            // the cell, so only the first bytes of each are compared.
            ASSERT_TRUE(std::equal(row.begin(), row.end(), cell + y * pitch))
                << width << " px wide, row " << y;
        }
    }
    EXPECT_GE(lent, 3);
}

TEST(GlyphCanvas, FontFileErrorsCarryThePathAndTheErrno) {
    TTempDir dir;
    WriteFile(dir / "empty.bdf", "");
    const std::string missing = dir / "missing.bdf";
    // The first font is a path that does not exist; the other two load a good font whose fallback
    // is a directory or an empty file. The empty file is read without a system error, so its
    // number is 0 and the text gives a reason of its own.
    const struct {
        TFont Font;
        TCharSources Sources;
        int ErrorNumber;
        std::string Text;
    } cases[] = {
        {[&] {
             TFont font;
             font.FilePath = missing;
             return font;
         }(),
         {},
         ENOENT,
         missing + ": Unable to read font file: No such file or directory"},
        {FixtureFont(),
         {{}, {{"", dir.Path()}}},
         EISDIR,
         dir.Path() + ": Fallback: Unable to read font file: Is a directory"},
        {FixtureFont(),
         {{}, {{"", dir / "empty.bdf"}}},
         0,
         dir / "empty.bdf" + ": Fallback: Unable to read font file: unknown file format"},
    };
    for (const auto& c : cases) {
        TGlyphCanvas canvas;
        try {
            canvas.SetFont(c.Font, c.Sources);
            // ADD_FAILURE records the fault and goes on to the next case, where FAIL would leave
            // the test.
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const TFontError& error) {
            EXPECT_EQ(error.ErrorNumber(), c.ErrorNumber);
            EXPECT_EQ(ErrorText(error), c.Text);
        }
    }
}
