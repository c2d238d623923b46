#include <gtest/gtest.h>

#include <png.h>

#include "GlyphCanvas.h"
#include "Preview.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

// A PNG read back as RGB.
struct TRgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Bytes;
    TRgb At(int x, int y) const {
        const unsigned char* p = &Bytes[(static_cast<size_t>(y) * Width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

TRgbPicture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    TRgbPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGB;
    picture.Bytes.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.Bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.Width = static_cast<int>(image.width);
    picture.Height = static_cast<int>(image.height);
    return picture;
}

TRgb Colour(TPreviewColour colour) {
    return PreviewPalette()[colour];
}

} // namespace

namespace Raskelt {
void PrintTo(TRgb c, std::ostream* out) {
    *out << "rgb(" << int(c.R) << "," << int(c.G) << "," << int(c.B) << ")";
}
} // namespace Raskelt

TEST(Preview, LayoutScalesSmallCellsAndWrapsAfterSixteen) {
    const struct {
        TExtent Cell;
        int Glyphs;
        int Scale, Width, Height;
    } cases[] = {
        {{5, 8}, 6, 8, 6 * 43 + 1, 82},
        {{21, 19}, 224, 3, 16 * 66 + 1, 14 * 74 + 1},
        {{200, 100}, 17, 1, 16 * 203 + 1, 2 * 117 + 1},
        {{0, 0}, 1, 8, 20, 18},
    };
    for (const auto& c : cases) {
        const TPreviewLayout layout = PreviewLayout(c.Cell, c.Glyphs);
        EXPECT_EQ(layout.Scale, c.Scale) << c.Cell.Width;
        EXPECT_EQ(layout.Width(), c.Width) << c.Cell.Width;
        EXPECT_EQ(layout.Height(), c.Height) << c.Cell.Width;
    }
}

// The clip fixture's 5 x 8 cell at 8 screen pixels a bit: A fits, B is cut left, F is missing.
TEST(Preview, ThePngShowsTheBitsAsWrittenAndMarksCutAndMissingGlyphs) {
    TTempDir dir;
    TGlyphCanvas canvas;
    TFont font;
    font.FilePath = std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf";
    font.Height = 0;
    canvas.SetFont(font);
    const TExtent cell = MeasureRange(canvas, 0x41, 0x46);
    const TPreviewLayout layout =
        WritePreview(canvas, CheckGlyphs(canvas, 0x41, 0x46, cell), cell, dir / "clip.png");
    const TRgbPicture picture = ReadPng(dir / "clip.png");
    ASSERT_EQ(picture.Width, layout.Width());
    ASSERT_EQ(picture.Height, layout.Height());
    ASSERT_EQ(layout.Scale, 8);

    // The middle of bit (x, y) of the glyph in column.
    auto bit = [&](int column, int x, int y) {
        return picture.At(layout.BitLeft(column, x) + 4, layout.BitTop(y) + 4);
    };
    // A's top row is ..#.. and its fourth row #####.
    EXPECT_EQ(bit(0, 2, 0), Colour(PreviewInk));
    EXPECT_EQ(bit(0, 1, 0), Colour(PreviewPaper));
    EXPECT_EQ(bit(0, 4, 3), Colour(PreviewInk));
    EXPECT_EQ(bit(0, 0, 7), Colour(PreviewPaper));
    // The label "41": the 4 has its top-left dot but not the one beside it; the 1 its middle one.
    EXPECT_EQ(picture.At(3, 3), Colour(PreviewInk));
    EXPECT_EQ(picture.At(5, 3), Colour(PreviewPadding));
    EXPECT_EQ(picture.At(3 + 8 + 2, 3), Colour(PreviewInk));
    // Grid lines between the boxes; B's box has a marked left edge, A's none.
    EXPECT_EQ(picture.At(layout.ColumnWidth, 30), Colour(PreviewGrid));
    EXPECT_EQ(picture.At(layout.ColumnWidth + 1, 30), Colour(PreviewMark));
    EXPECT_EQ(picture.At(1, 30), Colour(PreviewPadding));
    // F's label is marked and its paper tinted.
    EXPECT_EQ(picture.At(5 * layout.ColumnWidth + 3, 3), Colour(PreviewMark));
    EXPECT_EQ(bit(5, 4, 7), Colour(PreviewMissingPaper));
}

// An edited code's label has a colour of its own, which pictures without edits do not carry.
TEST(Preview, EditedCodesAreLabelledInTheirOwnColour) {
    const TPreviewLayout layout = PreviewLayout({5, 8}, 2);
    TImage band = PreviewBand(layout, 0);
    const TBitRows bits{5, 8, 1, std::vector<unsigned char>(8, 0)};
    TGlyphCheck edited{0x41};
    edited.Edited = true;
    DrawPreviewGlyph(band, layout, 0, edited, bits);
    DrawPreviewGlyph(band, layout, 1, TGlyphCheck{0x42}, bits);
    EXPECT_EQ(band.At(3, 3), PreviewEdited);
    EXPECT_EQ(band.At(layout.ColumnWidth + 3, 3), PreviewInk);
    EXPECT_NE(Colour(PreviewEdited), Colour(PreviewInk));
    EXPECT_NE(Colour(PreviewEdited), Colour(PreviewMark));
    EXPECT_EQ(PreviewPaletteFor({TGlyphCheck{0x42}}).size(), size_t{PreviewEdited});
    EXPECT_EQ(PreviewPaletteFor({TGlyphCheck{0x42}, edited}), PreviewPalette());
}

// Every pixel of the picture as drawing each ink bit as its own square gives it, at one, two and
// eight screen pixels a bit, with a last row of the grid that is not full.
TEST(Preview, EveryPixelIsThatOfTheGridDrawnBitByBit) {
    struct TCase {
        std::string File;
        int Pixels;
        int Scale;
    };
    const TCase cases[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 70, 1},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 26, 2},
        {std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf", 0, 8},
    };
    for (const TCase& c : cases) {
        TTempDir dir;
        TGlyphCanvas canvas;
        TFont font;
        font.FilePath = c.File;
        font.Height = c.Pixels;
        canvas.SetFont(font);
        const int first = 0x41;
        const int last = c.Pixels == 0 ? 0x46 : 0x5A;
        const TExtent cell = MeasureRange(canvas, first, last);
        const std::vector<TGlyphCheck> checks = CheckGlyphs(canvas, first, last, cell);
        const TPreviewLayout layout = WritePreview(canvas, checks, cell, dir / "grid.png");
        ASSERT_EQ(layout.Scale, c.Scale) << c.File;
        const TRgbPicture picture = ReadPng(dir / "grid.png");
        ASSERT_EQ(picture.Width, layout.Width());
        ASSERT_EQ(picture.Height, layout.Height());
        int top = 0;
        for (int row = 0; row < layout.Rows; ++row) {
            TImage band = PreviewBand(layout, row);
            for (int column = 0; column < layout.Columns; ++column) {
                const size_t index = static_cast<size_t>(row) * layout.Columns + column;
                if (index >= checks.size())
                    continue;
                const TBitRows bits = ReadCell(canvas, checks[index].Code, cell);
                TBitRows blank = bits;
                std::fill(blank.Bits.begin(), blank.Bits.end(), 0);
                DrawPreviewGlyph(band, layout, column, checks[index], blank);
                for (int y = 0; y < bits.Height; ++y)
                    for (int x = 0; x < bits.Width; ++x)
                        if (bits.At(x, y))
                            band.Fill(layout.BitLeft(column, x), layout.BitTop(y), layout.Scale,
                                      layout.Scale, PreviewInk);
            }
            for (int y = 0; y < band.Height; ++y)
                for (int x = 0; x < band.Width; ++x)
                    ASSERT_EQ(picture.At(x, top + y), PreviewPalette()[band.At(x, y)])
                        << c.File << " at " << x << "," << top + y;
            top += band.Height;
        }
    }
}

// Pictures of two and four colours are packed into one and two bits a pixel, rows of any width.
TEST(Preview, PalettesOfFewColoursPackEveryPixel) {
    for (const size_t colours : {2u, 4u, 7u}) {
        for (const int width : {1, 7, 8, 31, 32, 33, 70}) {
            TTempDir dir;
            const std::vector<TRgb> palette(PreviewPalette().begin(),
                                            PreviewPalette().begin() + colours);
            TImage image(width, 3, 0);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    image.Pixels[static_cast<size_t>(y) * width + x] =
                        static_cast<unsigned char>((x * 7 + y * 3 + x / 5) % colours);
            TPngFile png(dir / "few.png", width, 3, palette);
            png.WriteRows(image);
            png.Commit();
            const TRgbPicture picture = ReadPng(dir / "few.png");
            ASSERT_EQ(picture.Width, width);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(picture.At(x, y), palette[image.At(x, y)])
                        << colours << " colours, " << width << " wide, at " << x << "," << y;
        }
    }
}

TEST(Preview, APixelOutsideThePaletteIsRefused) {
    TTempDir dir;
    const std::vector<TRgb> palette(PreviewPalette().begin(), PreviewPalette().begin() + 4);
    TImage image(40, 1, 0);
    image.Pixels[37] = 4;
    TPngFile png(dir / "bad.png", 40, 1, palette);
    EXPECT_THROW(png.WriteRows(image), std::invalid_argument);
}
