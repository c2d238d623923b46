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
    const TCellBits bits{5, 8, 1, std::vector<unsigned char>(8, 0)};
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
