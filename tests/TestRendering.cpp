/*
 * Checks that glyphs drawn by TGlyphCanvas under a chosen hinting, threshold and emboldening are
 * right, and that the generated C text reports the choice. The main test runs the same fonts
 * through TGlyphCanvas and through TFreeTypeCanvas, a second canvas driven straight from FreeType,
 * and compares the resulting tables byte for byte. The other tests work on small fixture fonts
 * whose pictures can be stated by hand, and on bitmap, embedded-strike and fallback fonts, where
 * the choice applies to some glyphs and not to others. In each test SetFont comes first, with the
 * rendering as its third argument, and measuring or generating follows.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "PixelTable.h"
#include "StringOutput.h"
#include "TableText.h"
#include "TempDir.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DejaVuSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const std::string Boxes = std::string(RASKELT_FIXTURES) + "/raskelt-boxes.ttf";
const std::string BitmapFont = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";

// The deleters let unique_ptr own FreeType's raw handles, so a canvas releases its face and
// library when it goes out of scope.
struct TLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// A canvas drawn straight from FreeType as the choices are defined: load flags, emboldening,
// render mode and threshold, pen at x = 0 and the baseline at the ascender; one pixel at a time.
class TFreeTypeCanvas final : public IGlyphCanvas {
public:
    // Opens a library of its own for each canvas, so the interpreter property set here cannot
    // reach the library used by the canvas under test. The EXPECT checks do not stop the
    // constructor: after a failed open it goes on and reads the face, so the font paths must
    // exist.
    TFreeTypeCanvas(const std::string& path, int pixels, const TRendering& rendering)
        : FRendering(rendering) {
        FT_Library library = nullptr;
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        FLibrary.reset(library);
        // Set before the face is opened, so that all glyphs of this canvas are hinted by the same
        // bytecode interpreter. Another version can move the edges of natively hinted outlines and
        // so change the expected pixels.
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(library, "truetype", "interpreter-version", &version);
        FT_Face face = nullptr;
        EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        FFace.reset(face);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        // FreeType gives these metrics in 64ths of a pixel. Adding 63 before the shift rounds the
        // ascender up, and shifting the negative descender rounds it away from the baseline, so no
        // partly used row is cut off. An ascender of 705 gives 768 >> 6 = 12, a descender of -181
        // gives -3, and the cell is 15 rows high.
        FAscender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        FCellHeight = FAscender - static_cast<int>(face->size->metrics.descender >> 6);
        FPixels = pixels;
    }

    TExtent Measure(int code) override { return {Find(code).Advance, FCellHeight}; }
    // With no glyph selected IsInk answers false everywhere, so a cleared cell reads as blank
    // until the next DrawChar.
    void ClearCell(int, int) override { FDrawn = nullptr; }
    void DrawChar(int code) override { FDrawn = &Find(code); }
    // Translates a cell position into the glyph's own bitmap and treats whatever lies outside that
    // bitmap as blank. Top counts upwards from the baseline while y counts down from the cell's
    // top: with an ascender of 12 and a Top of 9, cell row 3 is the bitmap's row 0.
    bool IsInk(int x, int y) const override {
        if (!FDrawn)
            return false;
        const int gx = x - FDrawn->Left;
        const int gy = y - (FAscender - FDrawn->Top);
        if (gx < 0 || gy < 0 || gx >= FDrawn->Width || gy >= FDrawn->Height)
            return false;
        return FDrawn->Ink[static_cast<size_t>(gy) * FDrawn->Width + gx];
    }
    TFont RenderedFont() const override {
        TFont font;
        font.Name = FFace->family_name;
        // A negative height stands for the em size in pixels, the same convention FontFile uses
        // below.
        font.Height = -FPixels;
        return font;
    }

private:
    struct TDrawn {
        int Advance = 0;
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        // One entry per pixel, row after row without padding, so the index is y * Width + x.
        std::vector<bool> Ink;
    };

    // Renders a code on first use and answers from the map afterwards, so measuring, drawing and
    // the second table mode share one rendering. The order inside matters: load the outline,
    // embolden it, then render it.
    const TDrawn& Find(int code) {
        auto found = FDrawnGlyphs.find(code);
        if (found != FDrawnGlyphs.end())
            return found->second;
        TDrawn& drawn = FDrawnGlyphs[code];
        FT_Face face = FFace.get();
        const bool coverage = FRendering.Threshold > 0;
        // The target decides what the hinter aims at: grey coverage when there is a threshold,
        // plain black and white when it is 0. FT_LOAD_RENDER is left out on purpose of the next
        // steps, since emboldening needs the glyph still as an outline.
        FT_Int32 flags = coverage ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
        if (FRendering.Hinting == THinting::Auto)
            flags |= FT_LOAD_FORCE_AUTOHINT;
        // Replaces the flags instead of adding to them: without hinting there is no hinting target
        // to pick, and the render mode is passed separately below.
        if (FRendering.Hinting == THinting::None)
            flags = FT_LOAD_NO_HINTING;
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        EXPECT_EQ(FT_Load_Glyph(face, index, flags), 0);
        // The strength is in 64ths of a pixel, so 32 thickens by half a pixel. This call changes
        // the outline alone and leaves the slot's advance as it was, which is why the cell does
        // not widen with the glyph.
        if (FRendering.Embolden > 0)
            FT_Outline_Embolden(&face->glyph->outline, FRendering.Embolden);
        EXPECT_EQ(
            FT_Render_Glyph(face->glyph, coverage ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO),
            0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // Rounds the advance from 64ths to the nearest whole pixel: 480, which is 7.5 pixels,
        // becomes 512 >> 6 = 8.
        drawn.Advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        drawn.Left = face->glyph->bitmap_left;
        drawn.Top = face->glyph->bitmap_top;
        drawn.Width = static_cast<int>(bitmap.width);
        drawn.Height = static_cast<int>(bitmap.rows);
        for (int y = 0; y < drawn.Height; ++y)
            for (int x = 0; x < drawn.Width; ++x) {
                // The pitch is the distance in bytes from one row to the next and may exceed the
                // bytes the pixels need, so rows cannot be found from the width.
                const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
                // A coverage bitmap has one byte per pixel, and the comparison includes the
                // threshold itself: 1 accepts the faintest coverage, 255 full coverage alone. A
                // mono bitmap packs eight pixels to a byte with the leftmost in the highest bit,
                // so x = 10 is byte 1 shifted right by 5.
                drawn.Ink.push_back(coverage ? row[x] >= FRendering.Threshold
                                             : ((row[x / 8] >> (7 - x % 8)) & 1) != 0);
            }
        return drawn;
    }

    // The library must stay declared before the face. Members are destroyed in reverse order, so
    // the face is released while its library still exists; FT_Done_FreeType would otherwise free
    // the face first and leave FFace dangling.
    std::unique_ptr<FT_LibraryRec_, TLibraryDeleter> FLibrary;
    std::unique_ptr<FT_FaceRec_, TFaceDeleter> FFace;
    TRendering FRendering;
    int FPixels = 0;
    int FAscender = 0;
    int FCellHeight = 0;
    // A std::map keeps its elements in place when others are added, so the references Find returns
    // and the pointer in FDrawn stay valid as more codes are rendered.
    std::map<int, TDrawn> FDrawnGlyphs;
    const TDrawn* FDrawn = nullptr;
};

TFont FontFile(const std::string& path, int pixels) {
    TFont font;
    font.FilePath = path;
    font.Height = -pixels;
    return font;
}

// The code's cell as rows of '#' and '.'.
std::vector<std::string> Picture(TGlyphCanvas& canvas, int code) {
    // Measuring a range of one code sizes the cell for that code alone, so the picture does not
    // depend on any neighbour.
    const TExtent cell = MeasureRange(canvas, code, code);
    const TBitRows bits = ReadCell(canvas, code, cell);
    std::vector<std::string> rows;
    for (int y = 0; y < bits.Height; ++y) {
        std::string row;
        for (int x = 0; x < bits.Width; ++x)
            row += bits.At(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Symbol, mode and storage are fixed here, so two texts for the same range can differ only through
// what the canvases were given.
std::string Generated(TGlyphCanvas& canvas, int first, int last) {
    TConversion conversion(canvas);
    conversion.FirstChar = first;
    conversion.LastChar = last;
    TStringOutput out;
    conversion.Write(out, "font", TMode::Landscape, TStorage::Xmem);
    return out.Text;
}

} // namespace

TEST(Rendering, EveryChoiceEqualsFreeTypeDrivenDirectly) {
    // The members stand in the order hinting, threshold, embolden. Threshold 0 means
    // black-and-white rendering, and embolden counts 64ths of a pixel. The list crosses all three
    // hintings with both render modes and includes the extreme thresholds 1 and 255.
    const TRendering renderings[] = {
        {},
        {THinting::Auto, 0, 0},
        {THinting::None, 0, 0},
        {THinting::Native, 128, 0},
        {THinting::Auto, 1, 0},
        {THinting::None, 255, 0},
        {THinting::Native, 0, 32},
        {THinting::Auto, 100, 16},
        {THinting::None, 0, 128},
    };
    const struct {
        const std::string& Path;
        int Pixels;
    } fonts[] = {
        {DejaVuSans, 7}, {DejaVuSans, 12}, {DejaVuSerif, 16}, {DejaVuSans, 23}, {DejaVuSerif, 75}};
    for (const auto& font : fonts)
        for (const TRendering& rendering : renderings) {
            TGlyphCanvas canvas;
            canvas.SetFont(FontFile(font.Path, font.Pixels), {}, rendering);
            // Shared by both modes, so the glyphs cached for landscape are read again for
            // portrait.
            TFreeTypeCanvas reference(font.Path, font.Pixels, rendering);
            for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
                TConversion conversion(canvas);
                conversion.FirstChar = 0x21;
                conversion.LastChar = 0x7E;
                TStringOutput out;
                conversion.Write(out, "font", mode, TStorage::Root);
                // The comparison is made inside EXPECT_TRUE so that a mismatch prints the font,
                // size, rendering and mode, and not two whole tables.
                EXPECT_TRUE(
                    TableBytesOf(out.Text) ==
                    PixelTable(reference, 0x21, 0x7E, MeasureRange(reference, 0x21, 0x7E), mode))
                    << font.Path << " " << font.Pixels << " px, " << RenderingText(rendering)
                    << ", " << ModeName(mode);
            }
        }
}

TEST(Rendering, ChoicesChangeTheGlyphs) {
    // Each choice must reach the glyphs: a choice that changed nothing would pass the test above.
    TGlyphCanvas native;
    native.SetFont(FontFile(DejaVuSans, 12));
    const std::string plain = Generated(native, 0x41, 0x5A);
    // Each entry departs from the default in a single member, so a failure points at one choice.
    // Table bytes are compared because the texts would differ by their Render line even if the
    // glyphs were equal.
    for (const TRendering& rendering :
         {TRendering{THinting::Auto, 0, 0}, TRendering{THinting::None, 0, 0},
          TRendering{THinting::Native, 128, 0}, TRendering{THinting::Native, 0, 32}}) {
        TGlyphCanvas canvas;
        canvas.SetFont(FontFile(DejaVuSans, 12), {}, rendering);
        EXPECT_NE(TableBytesOf(Generated(canvas, 0x41, 0x5A)), TableBytesOf(plain))
            << RenderingText(rendering);
    }
}

TEST(Rendering, ThresholdEdgesAndEmboldeningOnBoxesOfKnownCoverage) {
    // At 10 pixels an em a pixel is 100 units of the boxes font; its ascender is 8 pixels, so a
    // box from y = 0 to 500 fills rows 3..7 of the 10-row cell. I spans x = 200..400 (columns 2
    // and 3), H x = 125..375 (columns 1 and 3 three-quarters covered, column 2 whole), L a tenth
    // of column 2. Emboldening by E keeps the left and bottom edges and moves the right and top
    // edges out by E.
    const std::vector<std::string> above(3, "......");
    // Builds the whole expected cell from one repeated row. Rows from top to 7 carry it; the rows
    // above the box and the two below the baseline stay blank. Passing 2 or 1 as top describes a
    // box grown upwards.
    auto rows = [&](const std::string& row, int top = 3) {
        std::vector<std::string> picture(10, "......");
        for (int y = top; y < 8; ++y)
            picture[y] = row;
        return picture;
    };
    // Traced for H, x = 125..375: emboldened by 32 it reaches x = 425 and y = 550. Column 4 is
    // then a quarter covered and row 2 half covered, so threshold 1 gives .####. from row 2 down.
    // At 255 only columns 2 and 3 are whole, and row 2 drops out again.
    const struct {
        TRendering Rendering;
        int Code;
        std::vector<std::string> Expected;
    } cases[] = {
        {{THinting::None, 0, 0}, 'I', rows("..##..")},
        {{THinting::None, 0, 0}, 'H', rows(".###..")},      // centres of columns 1..3 covered
        {{THinting::None, 1, 0}, 'H', rows(".###..")},      // any coverage is ink
        {{THinting::None, 255, 0}, 'H', rows("..#...")},    // only whole coverage
        {{THinting::None, 1, 0}, 'L', rows("..#...")},      // a tenth of a pixel
        {{THinting::None, 255, 0}, 'L', rows("......")},    // nothing whole
        {{THinting::None, 0, 64}, 'I', rows("..###.", 2)},  // one pixel more right and up
        {{THinting::None, 0, 128}, 'I', rows("..####", 1)}, // two pixels
        {{THinting::None, 1, 32}, 'H', rows(".####.", 2)},  // half a pixel, partly covered
        {{THinting::None, 255, 32}, 'H', rows("..##..")},   // half a pixel, whole pixels only
        {{THinting::Native, 255, 0}, 'H', rows("..#...")},  // no instructions to move edges
    };
    for (const auto& c : cases) {
        TGlyphCanvas canvas;
        canvas.SetFont(FontFile(Boxes, 10), {}, c.Rendering);
        EXPECT_EQ(Picture(canvas, c.Code), c.Expected)
            << static_cast<char>(c.Code) << " " << RenderingText(c.Rendering);
        EXPECT_EQ(canvas.Measure(c.Code).Width, 6) << "emboldening keeps the advance";
    }
}

// The Render line is looked up by its full text, checked for its place, then cut out, so that what
// precedes it can be compared with the default output.
TEST(Rendering, ANonDefaultChoiceAddsOneRenderLineAfterTheInitLine) {
    TGlyphCanvas canvas;
    canvas.SetFont(FontFile(Boxes, 10));
    const std::string plain = Generated(canvas, 0x48, 0x49);
    EXPECT_EQ(plain.find("// Render"), std::string::npos);
    // Emboldening is printed in pixels, not in 64ths: 16 / 64 is 0.25 and 1 / 64 is 0.015625. A
    // member at 0 is left out of the line, while the hinting is named whenever the line appears.
    const struct {
        TRendering Rendering;
        const char* Line;
    } cases[] = {
        {{THinting::Auto, 128, 16}, "// Render : auto-hinted, threshold 128, embolden 0.25\r\n"},
        {{THinting::None, 0, 0}, "// Render : unhinted\r\n"},
        {{THinting::Native, 1, 0}, "// Render : native hinting, threshold 1\r\n"},
        {{THinting::Native, 0, 1}, "// Render : native hinting, embolden 0.015625\r\n"},
    };
    for (const auto& c : cases) {
        // The same canvas is set again for each case, so the choices of the previous case must not
        // linger.
        canvas.SetFont(FontFile(Boxes, 10), {}, c.Rendering);
        std::string text = Generated(canvas, 0x48, 0x49);
        const size_t init = text.find("// Init");
        const size_t line = text.find(c.Line);
        ASSERT_NE(line, std::string::npos) << text;
        // The 2 skips the line break that ends the Init line.
        EXPECT_EQ(line, text.find("\r\n", init) + 2) << "right after the Init line";
        text.erase(line, std::string(c.Line).size());
        // The comparison stops where the Render line stood, because the glyph table further down
        // may rightly differ.
        EXPECT_EQ(text.substr(0, line), plain.substr(0, line));
    }
}

TEST(Rendering, ABitmapFontIgnoresTheChoices) {
    TFont font;
    font.FilePath = BitmapFont;
    font.Height = 0;
    TGlyphCanvas plain;
    plain.SetFont(font);
    // False although this is a bitmap font too: with default choices there is nothing to ignore.
    EXPECT_FALSE(plain.IgnoresRendering());
    TGlyphCanvas chosen;
    chosen.SetFont(font, {}, {THinting::Auto, 1, 64});
    EXPECT_TRUE(chosen.IgnoresRendering());
    // Whole texts are compared here, header included, so a stray Render line would fail this as
    // surely as a changed pixel.
    EXPECT_EQ(Generated(chosen, 0x20, 0xFF), Generated(plain, 0x20, 0xFF))
        << "same bytes and no Render line";
}

// The fixture holds ready-made bitmaps for 12 pixels. At 13 pixels the glyphs come from the
// outlines, so the same choices take effect and are reported.
TEST(Rendering, AnEmbeddedStrikeIgnoresTheChoicesAtItsSizeOnly) {
    const std::string strike = std::string(RASKELT_FIXTURES) + "/raskelt-boxes-strike.ttf";
    const TRendering chosen{THinting::Auto, 1, 64};
    TGlyphCanvas plain;
    plain.SetFont(FontFile(strike, 12));
    TGlyphCanvas atStrike;
    atStrike.SetFont(FontFile(strike, 12), {}, chosen);
    EXPECT_TRUE(atStrike.IgnoresRendering());
    EXPECT_EQ(Generated(atStrike, 0x41, 0x49), Generated(plain, 0x41, 0x49));
    TGlyphCanvas outline;
    outline.SetFont(FontFile(strike, 13), {}, chosen);
    EXPECT_FALSE(outline.IgnoresRendering());
    EXPECT_NE(
        Generated(outline, 0x49, 0x49).find("// Render : auto-hinted, threshold 1, embolden 1"),
        std::string::npos);
}

TEST(Rendering, AFallbackRendersWithTheChoicesToo) {
    TCharSources sources;
    // A fallback is a family and a file; the family is left empty here because the file names the
    // font.
    sources.Fallbacks = {{"", DejaVuSans}}; // the boxes lack A
    const TRendering chosen{THinting::None, 255, 0};
    TGlyphCanvas plain;
    plain.SetFont(FontFile(Boxes, 12), sources);
    TGlyphCanvas canvas;
    canvas.SetFont(FontFile(Boxes, 12), sources, chosen);
    EXPECT_NE(TableBytesOf(Generated(canvas, 'A', 'A')), TableBytesOf(Generated(plain, 'A', 'A')))
        << "only whole coverage thins the fallback's A";
}

TEST(Rendering, ABitmapMainFontsOutlineFallbacksRenderWithTheChoices) {
    // With a bitmap main font one canvas mixes both kinds of glyph: A comes from the bitmap font
    // and must not change, B comes from the outline fallback and must.
    TCharSources sources;
    sources.Fallbacks = {{"", DejaVuSans}}; // the bitmap font lacks B
    const TRendering chosen{THinting::Native, 0, 64};
    TGlyphCanvas plain;
    plain.SetFont(FontFile(BitmapFont, 12), sources);
    TGlyphCanvas canvas;
    canvas.SetFont(FontFile(BitmapFont, 12), sources, chosen);
    EXPECT_TRUE(canvas.IgnoresRendering()) << "the main font itself still ignores them";
    EXPECT_EQ(TableBytesOf(Generated(canvas, 'A', 'A')), TableBytesOf(Generated(plain, 'A', 'A')));
    const std::string fallback = Generated(canvas, 'B', 'B');
    EXPECT_NE(TableBytesOf(fallback), TableBytesOf(Generated(plain, 'B', 'B')))
        << "emboldening thickens the fallback's B";
    // IgnoresRendering speaks for the main font, so it cannot be used to predict whether a Render
    // line is written.
    EXPECT_NE(fallback.find("// Render : native hinting, embolden 1"), std::string::npos)
        << fallback;
}

TEST(Rendering, GenerateCarriesTheSettingsChoices) {
    TTempDir dir;
    TSettings settings;
    settings.Font = FontFile(Boxes, 10);
    settings.FirstChar = settings.LastChar = 'H';
    settings.Symbol = "font";
    settings.Output = dir / "plain.c";
    // One canvas serves both runs, so the second passes only if Generate applies the new rendering
    // to a canvas that already holds the same font.
    TGlyphCanvas canvas;
    Generate(canvas, settings);
    settings.Rendering = {THinting::None, 255, 0};
    settings.Output = dir / "whole.c";
    Generate(canvas, settings);
    EXPECT_EQ(canvas.Rendering(), settings.Rendering) << "the canvas was set anew";
    const std::string whole = ReadFile(dir / "whole.c");
    EXPECT_NE(whole.find("// Render : unhinted, threshold 255\r\n"), std::string::npos);
    // At threshold 255 the H keeps column 2 alone, the row ..#... in bits 00100000, which is 0x20.
    // Two such rows in succession are looked for.
    EXPECT_NE(whole.find("'\\x20',\r\n'\\x20',"), std::string::npos) << whole;
    EXPECT_EQ(ReadFile(dir / "plain.c").find("// Render"), std::string::npos);
}
