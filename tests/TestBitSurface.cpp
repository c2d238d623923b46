/*
 * Checks the packed one-bit-per-pixel operations by setting their bytes against pictures of '#'
 * and '.' worked out one pixel at a time. Packed and Rows turn such pictures into bytes for the
 * calls under test, while Pixels and Picture turn the results back into text, so a failure prints
 * as a picture. Longer inputs come from generators with fixed seeds and are therefore the same on
 * every run. The last test goes through the whole path from font to written table and compares its
 * bytes with a reference canvas that works out each pixel from the glyph's rows, the underline and
 * the strike-out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include "BitSurface.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "PixelTable.h"
#include "SizedFace.h"
#include "StringOutput.h"
#include "TableText.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

// A packed row from '#' and '.' pixels.
std::vector<unsigned char> Packed(const std::string& pixels) {
    std::vector<unsigned char> bytes(PackedBytes(static_cast<int>(pixels.size())), 0);
    // The leftmost pixel is the top bit of its byte, so pixel 10 becomes 0x20 in byte 1. The
    // picture "##......#." gives the bytes 0xC0 0x80.
    for (size_t x = 0; x < pixels.size(); ++x)
        if (pixels[x] == '#')
            bytes[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return bytes;
}

// The packed row as '#' and '.' pixels, followed by '|' and its unused bits.
std::string Pixels(const std::vector<unsigned char>& bytes, int width) {
    std::string text;
    // The loop runs over every bit of the bytes, not just the first width, so a stray bit in the
    // padding shows up as a '#' after the bar.
    for (int x = 0; x < static_cast<int>(bytes.size()) * 8; ++x) {
        // When width fills the last byte exactly, x never reaches it and no bar is added.
        if (x == width)
            text += '|';
        text += (bytes[x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    }
    return text;
}

// Joins a picture's rows into one block of bits. The picture needs at least one row, and the rows
// must be equally long, because the first one sets the width and so the pitch for all.
TBitRows Rows(const std::vector<std::string>& pixels) {
    TBitRows rows;
    rows.Width = static_cast<int>(pixels.front().size());
    rows.Height = static_cast<int>(pixels.size());
    // Each row starts on a byte of its own: row y begins at byte y * Pitch, and the unused bits at
    // its end are zero.
    rows.Pitch = PackedBytes(rows.Width);
    for (const auto& row : pixels) {
        auto bytes = Packed(row);
        rows.Bits.insert(rows.Bits.end(), bytes.begin(), bytes.end());
    }
    return rows;
}

// The surface's pixels (0, 0) .. (width - 1, height - 1) as rows of '#' and '.', read by At.
std::vector<std::string> Picture(const TBitSurface& surface, int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += surface.At(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Tries shifts from wholly left of the row to the far right. At left -25 the 22 source pixels end
// before pixel 0, so the target must come back unchanged.
TEST(BitSurface, ShiftingPlacesEveryPixelAtEveryBitOffset) {
    const std::string source = "##.#....##.#...#####.#";
    // Ink already at both ends of the target shows that the shifted pixels are added to what is
    // there and do not replace it.
    const std::string before = "#.........................#";
    const int width = static_cast<int>(before.size());
    for (int left = -25; left <= 30; ++left) {
        std::string expected = before;
        for (int x = 0; x < static_cast<int>(source.size()); ++x)
            if (source[x] == '#' && left + x >= 0 && left + x < width)
                expected[left + x] = '#';
        // Brings the expectation into the form Pixels gives: the bar after the last pixel, then a
        // '.' for each padding bit. The bar is already counted in size(), so the resize adds the
        // padding alone.
        expected.insert(width, "|");
        expected.resize(expected.size() + PackedBytes(width) * 8 - width, '.');
        std::vector<unsigned char> target = Packed(before);
        OrShifted(Packed(source).data(), static_cast<int>(source.size()), left, target.data(),
                  width);
        EXPECT_EQ(Pixels(target, width), expected) << "left " << left;
    }
}

// Repeats the shift test with rows of more than two 64-bit words: the 131 target pixels are two
// words and three pixels, and the source is longer still.
TEST(BitSurface, ShiftingLongRowsAWordAtATime) {
    std::string source;
    std::uint64_t seed = 0x2545F4914F6CDD1Du;
    for (int x = 0; x < 150; ++x) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // pixel is taken from a high bit because the low bits of such a generator have short
        // periods; the lowest one merely alternates.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        source += (seed >> 61) & 1 ? '#' : '.';
    }
    const int width = 131;
    // Steps of 3 still reach every offset within a 64-bit word, since 3 and 64 share no factor and
    // there are 101 steps. Both ends miss the row: at -160 the source stops before pixel 0, and at
    // 140 it starts after pixel 130.
    for (int left = -160; left <= 140; left += 3) {
        std::string expected(width, '.');
        for (int x = 0; x < static_cast<int>(source.size()); ++x)
            if (source[x] == '#' && left + x >= 0 && left + x < width)
                expected[left + x] = '#';
        expected.insert(width, "|");
        expected.resize(expected.size() + PackedBytes(width) * 8 - width, '.');
        // One byte more than the row needs serves as a guard: it must still be zero after the
        // call. It is popped before the comparison, as Pixels would print its eight bits too.
        std::vector<unsigned char> target(PackedBytes(width) + 1, 0);
        OrShifted(Packed(source).data(), static_cast<int>(source.size()), left, target.data(),
                  width);
        EXPECT_EQ(target.back(), 0) << "wrote past the row at left " << left;
        target.pop_back();
        EXPECT_EQ(Pixels(target, width), expected) << "left " << left;
    }
}

// Compares each packed row with one built a pixel at a time, for each threshold at each width from
// 0 to 45, so rows end at every position within a byte.
TEST(BitSurface, CoveragePacksToInkAtOrAboveTheThreshold) {
    std::vector<unsigned char> coverage(45);
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    for (auto& byte : coverage) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        byte = static_cast<unsigned char>(seed >> 56);
    }
    // Plants values on and around the middle and at the ends of the range, so that equality is met
    // whatever the generator yields. At threshold 0x80 the value 0x80 is ink and 0x7F is not.
    coverage[0] = 0x80, coverage[1] = 0x7F, coverage[2] = 0xFF, coverage[3] = 0x00;
    coverage[4] = 0x81, coverage[5] = 0x01, coverage[6] = 0xFE;
    for (const int threshold : {1, 2, 0x40, 0x7F, 0x80, 0x81, 0xC0, 0xFE, 0xFF}) {
        for (int width = 0; width <= static_cast<int>(coverage.size()); ++width) {
            // The expected row starts from zero bytes while the guard byte after it keeps 0xA5. As
            // the output buffer starts as 0xA5 throughout, PackCoverage has to overwrite the row,
            // clear its padding bits and leave the next byte alone.
            std::vector<unsigned char> expected(PackedBytes(width) + 1, 0xA5);
            std::fill_n(expected.begin(), PackedBytes(width), 0);
            for (int x = 0; x < width; ++x)
                if (coverage[x] >= threshold)
                    expected[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
            std::vector<unsigned char> bits(expected.size(), 0xA5);
            PackCoverage(coverage.data(), width, threshold, bits.data());
            ASSERT_EQ(bits, expected) << "threshold " << threshold << ", width " << width;
        }
    }
}

// The source has ink at pixels 0, 1 and 8. Moved by 3 they land on 3, 4 and 11, which gives 0x10 +
// 0x08 = 0x18 and then 0x10. Moved by -3 the first two fall off the left edge and pixel 8 lands on
// 5, which is 0x04.
TEST(BitSurface, ShiftingAsTheWorkedExampleShows) {
    std::vector<unsigned char> target(2, 0);
    OrShifted(Packed("##......#.").data(), 10, 3, target.data(), 12);
    EXPECT_EQ(target, (std::vector<unsigned char>{0x18, 0x10}));
    // The target is zeroed again because OrShifted adds to the bits it finds.
    target = {0, 0};
    OrShifted(Packed("##......#.").data(), 10, -3, target.data(), 12);
    EXPECT_EQ(target, (std::vector<unsigned char>{0x04, 0x00}));
}

TEST(BitSurface, TransposeGivesEachColumnWithRowKInBitK) {
    // Byte k holds row k with its leftmost pixel in the top bit. Row 0 is 0xC0 (columns 0 and 1)
    // and row 2 is 0x80 (column 0), so column 0 has bits 0 and 2, which is 0x05, and column 1 has
    // bit 0, which is 0x01.
    EXPECT_EQ(ColumnsOfEightRows(0x00000000008000C0u), 0x0000000000000105u);
    EXPECT_EQ(ColumnsOfEightRows(0), 0u);
    EXPECT_EQ(ColumnsOfEightRows(~std::uint64_t{0}), ~std::uint64_t{0});
    std::uint64_t rows = 0x9E3779B97F4A7C15u;
    for (int round = 0; round < 64; ++round) {
        rows = rows * 6364136223846793005u + 1442695040888963407u;
        std::uint64_t expected = 0;
        // The definition spelled out bit by bit: column m of row k is bit 8 * k + 7 - m of the
        // input and moves to bit 8 * m + k of the result.
        for (int k = 0; k < 8; ++k)
            for (int m = 0; m < 8; ++m)
                if ((rows >> (8 * k + 7 - m)) & 1)
                    expected |= std::uint64_t{1} << (8 * m + k);
        ASSERT_EQ(ColumnsOfEightRows(rows), expected) << std::hex << rows;
    }
}

TEST(BitSurface, InkBoxFromTheBytesOfEachRow) {
    struct TCase {
        std::vector<std::string> Rows;
        TInkBox Expected;
    };
    // Boxes are half-open: a single pixel at (9, 1) gives {9, 1, 10, 2}. Several pictures take
    // their left and right edges from different rows, and the widths run from ten pixels to past
    // 64, so that ink also falls in the bytes beyond a whole 64-bit word.
    const TCase cases[] = {
        {{"..........", ".........."}, {}},
        {{"#.........", ".........."}, {0, 0, 1, 1}},
        {{"..........", ".........#"}, {9, 1, 10, 2}},
        {{".......#..", "..........", "........#."}, {7, 0, 9, 3}},
        {{"................", "......##........", "........#......."}, {6, 1, 9, 3}},
        {{"#################"}, {0, 0, 17, 1}},
        {{std::string(70, '.'), "...#" + std::string(66, '.'), std::string(66, '.') + "#...",
          std::string(70, '.')},
         {3, 1, 67, 3}},
        {{std::string(64, '.') + "#", std::string(65, '.')}, {64, 0, 65, 1}},
        // Rows of four to seven bytes.
        {{"." + std::string(39, '.'), std::string(38, '.') + "#.", ".#" + std::string(38, '.')},
         {1, 1, 39, 3}},
        {{std::string(56, '.'), std::string(27, '.') + "#" + std::string(28, '.')}, {27, 1, 28, 2}},
        {{std::string(31, '.') + "#"}, {31, 0, 32, 1}},
    };
    for (const auto& c : cases) {
        const TInkBox box = InkBoxOf(Rows(c.Rows));
        EXPECT_EQ(box.Empty(), c.Expected.Empty());
        // The coordinates of an empty box are not compared; only its emptiness counts.
        if (!c.Expected.Empty()) {
            EXPECT_EQ(box.Left, c.Expected.Left) << c.Rows[0];
            EXPECT_EQ(box.Top, c.Expected.Top) << c.Rows[0];
            EXPECT_EQ(box.Right, c.Expected.Right) << c.Rows[0];
            EXPECT_EQ(box.Bottom, c.Expected.Bottom) << c.Rows[0];
        }
    }
}

// Goes through every pair of left and right from one column outside the surface on either side.
// Equal bounds are an empty range and must change nothing.
TEST(BitSurface, FillSetsAndClearsExactlyItsColumns) {
    const int width = 21;
    for (int left = -1; left <= width; ++left)
        for (int right = left; right <= width + 1; ++right) {
            TBitSurface surface(width, 2);
            surface.Fill(left, 1, right, 2, true);
            std::string expected(width, '.');
            // Clips the range as Fill must: left -1 and right 3 give columns 0 to 2.
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                expected[x] = '#';
            ASSERT_EQ(Picture(surface, width, 2),
                      (std::vector<std::string>{std::string(width, '.'), expected}))
                << left << ".." << right;
            // The same range is then cleared from a row that is all ink, so the expected row is
            // the first one inverted. Columns 2 to 4 set in a blank row become columns 2 to 4
            // blank in a full one.
            surface.Fill(0, 0, width, 2, true);
            surface.Fill(left, 0, right, 1, false);
            for (char& pixel : expected)
                pixel = pixel == '#' ? '.' : '#';
            ASSERT_EQ(Picture(surface, width, 1), std::vector<std::string>{expected})
                << left << ".." << right;
        }
}

TEST(BitSurface, PlaceClipsAtEveryEdgeAndReadBitsMasksTheRow) {
    const TBitRows glyph = Rows({"#..#", ".##.", "#..#"});
    TBitSurface surface(11, 4);
    // Row 0 and column 0 of the glyph fall outside: its second row leaves "##" at the top left,
    // and its third leaves one pixel at (2, 1).
    surface.Place(glyph, -1, -1);
    // Only the glyph's first two columns and rows fit, which leaves ink at (9, 2) and (10, 3).
    surface.Place(glyph, 9, 2);
    EXPECT_EQ(Picture(surface, 11, 4), (std::vector<std::string>{"##.........", "..#........",
                                                                 ".........#.", "..........#"}));
    // The buffer starts full of ones, so the zeros expected below must have been written by
    // ReadBits. Pixel 9 is 0x40 in byte 1 and pixel 10 is 0x20.
    unsigned char bits[2] = {0xFF, 0xFF};
    surface.ReadBits(2, 10, bits);
    EXPECT_EQ(bits[0], 0x00);
    EXPECT_EQ(bits[1], 0x40);
    surface.ReadBits(3, 10, bits);
    EXPECT_EQ(bits[1], 0x00) << "pixel 10 lies beyond the ten read";
    surface.ReadBits(3, 11, bits);
    EXPECT_EQ(bits[1], 0x20);
    surface.ReadBits(4, 11, bits);
    EXPECT_EQ(bits[0] | bits[1], 0) << "below the surface";
    surface.ReadBits(-1, 11, bits);
    EXPECT_EQ(bits[0] | bits[1], 0) << "above the surface";
    EXPECT_FALSE(surface.At(11, 3));
    EXPECT_FALSE(surface.At(-1, 0));
}

// Puts ink near two opposite corners and clears only the area of the first, then does the like
// after the surface has grown.
TEST(BitSurface, ClearingOnlyPartOfTheInkKeepsTheRest) {
    TBitSurface surface(40, 6);
    surface.Place(Rows({"##"}), 1, 0);
    surface.Place(Rows({"##"}), 30, 5);
    surface.Fill(0, 0, 20, 6, false);
    EXPECT_TRUE(surface.At(30, 5) && surface.At(31, 5));
    EXPECT_FALSE(surface.At(1, 0) || surface.At(2, 0));
    surface.Grow(64, 9);
    EXPECT_TRUE(surface.At(31, 5)) << "growing keeps the pixels";
    surface.Fill(0, 0, 64, 9, false);
    EXPECT_FALSE(surface.At(31, 5));
    // Row 8 exists only since the surface grew. Clearing rows 0 to 7 stops just above it, so its
    // pixel has to stay.
    surface.Fill(2, 8, 3, 9, true);
    surface.Fill(0, 0, 40, 8, false);
    EXPECT_TRUE(surface.At(2, 8));
}

namespace {

struct TLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

// A canvas that tells each pixel apart from the sized face's glyph rows, one at a time.
class TPixelCanvas final : public IGlyphCanvas {
public:
    TPixelCanvas(FT_Library library, const TFont& font) : FFace(library, font), FFont(font) {}

    // A code without a glyph is 0 wide but has the full cell height.
    TExtent Measure(int code) override {
        const TGlyph* glyph = Find(code);
        return {glyph ? glyph->Advance : 0, FFace.Metrics().CellHeight};
    }
    // There is no pixel buffer to wipe: forgetting the glyph is enough, because IsInk works from
    // the glyph chosen last.
    void ClearCell(int, int) override { FDrawn = nullptr; }
    void DrawChar(int code) override { FDrawn = Find(code); }
    bool IsInk(int x, int y) const override {
        if (!FDrawn || x < 0 || y < 0)
            return false;
        const TFaceMetrics& metrics = FFace.Metrics();
        // The lines run from the left edge of the cell across the glyph's advance, not just across
        // its ink, and so also show where the glyph itself is blank.
        auto across = [&](bool on, int top, int thickness) {
            return on && y >= top && y < top + thickness && x < FDrawn->Advance;
        };
        if (across(FFont.Underline, metrics.UnderlineTop, metrics.UnderlineThickness) ||
            across(FFont.StrikeOut, metrics.StrikeTop, metrics.StrikeThickness))
            return true;
        // Moves from cell to glyph coordinates. Top counts up from the baseline, so with an
        // ascender of 12 and a Top of 9 the glyph's first row is cell row 3.
        const int gx = x - FDrawn->Left;
        const int gy = y - (metrics.Ascender - FDrawn->Top);
        return gx >= 0 && gy >= 0 && gx < FDrawn->Rows.Width && gy < FDrawn->Rows.Height &&
               FDrawn->Rows.At(gx, gy);
    }
    TFont RenderedFont() const override { return FFace.Rendered(); }

private:
    // Renders a code's glyph at its first use and keeps it; null means that the face has none.
    const TGlyph* Find(int code) {
        const long index = FFace.GlyphIndex(code);
        if (index < 0)
            return nullptr;
        auto found = FGlyphs.find(code);
        if (found == FGlyphs.end())
            found = FGlyphs.emplace(code, FFace.Render(static_cast<unsigned>(index), code)).first;
        return &found->second;
    }

    TSizedFace FFace;
    TFont FFont;
    std::map<int, TGlyph> FGlyphs;
    // Points into FGlyphs. That stays valid as more glyphs are added, because a std::map does not
    // move its elements.
    const TGlyph* FDrawn = nullptr;
};

} // namespace

TEST(BitSurface, PackedTablesEqualAPixelByPixelReference) {
    FT_Library raw = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&raw), 0);
    // Declared outside the loop over the fonts, so that the library outlives the reference
    // canvases, whose faces belong to it.
    std::unique_ptr<FT_LibraryRec_, TLibraryDeleter> library(raw);
    // The interpreter version decides how TrueType glyphs are hinted. It is a property of this
    // library object, so it is set before the reference renders anything; other hinting would move
    // pixels and the tables would differ.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(raw, "truetype", "interpreter-version", &version);
    auto file = [](const std::string& path, int pixels) {
        TFont font;
        font.FilePath = path;
        font.Height = pixels;
        return font;
    };
    const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    TFont italic = file(dejaVu, -23);
    italic.Italic = true;
    italic.Underline = true;
    TFont struck = file(dejaVu, -9);
    struck.StrikeOut = true;
    // Italic, underline and strike-out each occur at least once, so both line branches of IsInk
    // are used.
    const TFont fonts[] = {
        file(std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf", 0),
        file(std::string(RASKELT_FIXTURES) + "/raskelt-tall-17.bdf", 0),
        file(dejaVu, -7),
        file(dejaVu, -16),
        file(dejaVu, -61),
        italic,
        struck,
    };
    // Gathers the edges at which any glyph of any font is cut. The check after the loop makes sure
    // that clipping really took place in the tables compared.
    unsigned cutEdges = 0;
    for (const TFont& font : fonts) {
        TGlyphCanvas canvas;
        canvas.SetFont(font);
        TPixelCanvas reference(library.get(), font);
        const TExtent cell = MeasureRange(canvas, 0x20, 0xFF);
        for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
            TConversion conversion(canvas);
            TStringOutput out;
            conversion.Write(out, "font", mode, TStorage::Root);
            // Comparing inside EXPECT_TRUE keeps a failure to the font and mode instead of
            // printing two whole tables.
            EXPECT_TRUE(TableBytesOf(out.Text) == PixelTable(reference, 0x20, 0xFF, cell, mode))
                << font.FilePath << " " << font.Height << " " << ModeName(mode);
        }
        for (const TGlyphCheck& check : CheckGlyphs(canvas, 0x20, 0xFF, cell))
            cutEdges |= check.Cut;
    }
    EXPECT_EQ(cutEdges, EdgeLeft | EdgeRight | EdgeTop | EdgeBottom)
        << "the fonts have glyphs cut at every edge";
}
