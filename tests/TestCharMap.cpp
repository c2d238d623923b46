/*
 * Checks how codes are mapped to characters and how fallback fonts supply what the main font
 * lacks, from the drawn bits to the generated file and its messages. The tests fill a
 * TCharSources, hand it to a canvas with SetFont and compare cells read with ReadCell. The
 * reference is another code's cell, a table written out by hand, or a picture rendered directly
 * with FreeType. Cells are compared at one common size, since their bytes only match when width
 * and height do.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "CharMap.h"
#include "Errors.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;
const std::string DejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TFont FixtureFont(const char* file = "raskelt-test-12.bdf") {
    TFont font;
    font.FilePath = Fixtures + "/" + file;
    font.Height = 0;
    return font;
}

// A fallback is a family name or a file; leaving the name empty selects the file.
TFallback FallbackFile(const std::string& file) {
    return {{}, file};
}

// The text with every line feed made CR LF, as the writer ends its lines.
std::string CrLf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The cell of the code drawn by FreeType itself from the font file: monochrome at em pixels,
// its baseline ascender rows down, as the canvas must draw a fallback's glyph in the main cell.
TBitRows RenderedByHand(const std::string& file, char32_t ch, int em, int ascender, TExtent cell) {
    // An empty cell whose rows are padded to whole bytes: a width of 10 takes 2 bytes a row.
    TBitRows bits;
    bits.Width = cell.Width;
    bits.Height = cell.Height;
    bits.Pitch = (cell.Width + 7) / 8;
    bits.Bits.assign(static_cast<size_t>(bits.Pitch) * bits.Height, 0);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // These are EXPECT checks because the ASSERT ones return without a value, which a function
    // with a result does not allow.
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
    // A width of 0 makes FreeType use the height for both.
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)), 0);
    // The load target picks hinting meant for monochrome output, which has to go with the render
    // mode below for the shapes to match.
    EXPECT_EQ(FT_Load_Char(face, ch, FT_LOAD_TARGET_MONO), 0);
    EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // bitmap_top counts rows upward from the baseline, while the cell counts downward from
            // its top. With an ascender of 9 and a bitmap_top of 6, the first bitmap row lands in
            // row 3.
            const int cx = face->glyph->bitmap_left + static_cast<int>(x);
            const int cy = ascender - face->glyph->bitmap_top + static_cast<int>(y);
            const bool ink = (bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
            // Ink outside the cell is dropped, which also keeps the write inside the buffer. In
            // both bitmaps the leftmost pixel is the highest bit of its byte.
            if (ink && cx >= 0 && cx < cell.Width && cy >= 0 && cy < cell.Height)
                bits.Bits[static_cast<size_t>(cy) * bits.Pitch + cx / 8] |=
                    static_cast<unsigned char>(0x80 >> (cx % 8));
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return bits;
}

} // namespace

// Run on a bitmap font given by file and on an installed outline font, so both ways of drawing are
// covered.
TEST(CharMap, AMappedCodeDrawsTheSameGlyphAsTheCharactersOwnCode) {
    TFont dejaVu;
    dejaVu.Name = "DejaVu Sans";
    dejaVu.SetSize(12);
    for (const TFont& font : {FixtureFont(), dejaVu}) {
        TGlyphCanvas canvas;
        TCharSources sources;
        // In the Western code page 0x80 is the euro sign, so this also shows that a map takes
        // precedence over the charset.
        sources.Map = {{0x7F, U'A'}, {0x80, U'W'}, {0x81, U'\u00C4'}};
        canvas.SetFont(font, sources);
        // Measured over a range holding all the codes compared, so that every cell has the same
        // layout.
        const TExtent cell = MeasureRange(canvas, 0x41, 0xC4);
        for (auto [mapped, own] : {std::pair{0x7F, 0x41}, {0x80, 0x57}, {0x81, 0xC4}}) {
            EXPECT_EQ(canvas.Measure(mapped).Width, canvas.Measure(own).Width);
            const TBitRows drawn = ReadCell(canvas, mapped, cell);
            EXPECT_EQ(drawn.Bits, ReadCell(canvas, own, cell).Bits) << font.Name << mapped;
            // Two blank cells would pass the comparison above. In the test font, which has no B,
            // 0x42 is the missing glyph.
            EXPECT_NE(drawn.Bits, ReadCell(canvas, 0x42, cell).Bits) << "it drew something";
            EXPECT_TRUE(canvas.HasChar(mapped));
            EXPECT_TRUE(canvas.Mapped(mapped));
            EXPECT_EQ(canvas.CharOf(mapped), canvas.CharOf(own));
            EXPECT_EQ(canvas.FallbackOf(mapped), "");
        }
        EXPECT_FALSE(canvas.Mapped(0x41));
        EXPECT_EQ(canvas.CharOf(0x80 + 0x0A), U'\u0160') << "unmapped codes keep the charset";
    }
}

TEST(CharMap, FallbackGlyphsSitOnTheMainBaselineAndWidenTheCell) {
    TTempDir dir;
    TSettings settings;
    settings.Font = FixtureFont();
    settings.FirstChar = 0x80;
    settings.LastChar = 0x82;
    // The main font has A; the fallback's A (a 4 x 4 block) must not be drawn.
    settings.Map = {{0x80, U'\u2192'}, {0x81, U'A'}, {0x82, U'\u2190'}};
    settings.Fallbacks = {FallbackFile(Fixtures + "/raskelt-symbols-12.bdf")};
    // The file's name without its extension becomes the table's symbol in the expected text.
    settings.Output = dir / "arrows.c";
    const TGenerateResult result = Generate(settings);
    // Ten pixels make two table bytes a row: '\xFF','\x80' is the right arrow's shaft, nine set
    // bits starting from the left.
    EXPECT_EQ(result.CharWidth, 10) << "the fallback's arrow is the widest glyph";
    // The fallback's ascent is 10, the main font's 9: the right arrow's rows lie 6..2 above the
    // baseline, so rows 2..6 of the cell; the left arrow's 2 above to 2 below, rows 6..10.
    EXPECT_EQ(ReadFile(settings.Output), CrLf(R"(/*** BeginHeader arrows */
extern unsigned long int arrows;
/*** EndHeader */

// Font   : Raskelt Test (9pt)
// Mode   : Landscape
// Width  : 10 Pixels
// Height : 12 Pixels
// Range  : 0x80..0x82
// Init   : glXFontInit ( &fi,10,12,0x80,0x82,arrows );
// Map    : 0x80=U+2192 0x81=U+0041 0x82=U+2190
// Fallback: Raskelt Symbols

xdata arrows {
// Char = 0x80
'\x00','\x00',
'\x00','\x00',
'\x02','\x00',
'\x01','\x00',
'\xFF','\x80',
'\x01','\x00',
'\x02','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
// Char = 0x81
'\x00','\x00',
'\x18','\x00',
'\x24','\x00',
'\x42','\x00',
'\x42','\x00',
'\x7E','\x00',
'\x42','\x00',
'\x42','\x00',
'\x42','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
// Char = 0x82
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x00','\x00',
'\x20','\x00',
'\x40','\x00',
'\xF8','\x00',
'\x40','\x00',
'\x20','\x00',
'\x00','\x00'
};
)"));
}

TEST(CharMap, AnOutlineFallbackDrawsWhatFreeTypeRendersAtTheMainEm) {
    TGlyphCanvas canvas;
    TCharSources sources;
    sources.Map = {{0x80, U'\u2192'}, {0x81, U'\uE000'}};
    sources.Fallbacks = {{"No Such Family Raskelt", {}}, FallbackFile(DejaVuFile)};
    // A fallback that is not installed fails the call as a whole, even with a usable one after it.
    // The same canvas then accepts the corrected list.
    EXPECT_THROW(canvas.SetFont(FixtureFont(), sources), TFontError);
    sources.Fallbacks.erase(sources.Fallbacks.begin());
    canvas.SetFont(FixtureFont(), sources);
    // The range ends at 0x80 so that the mapped arrow counts towards the cell's width.
    const TExtent cell = MeasureRange(canvas, 0x41, 0x80);
    EXPECT_EQ(canvas.FallbackOf(0x80), "DejaVu Sans");
    EXPECT_EQ(canvas.FallbackOf(0x41), "");
    // 12 is the main font's em in pixels and 9 its ascent: the fallback is scaled to the one and
    // placed by the other.
    const TBitRows expected = RenderedByHand(DejaVuFile, U'\u2192', 12, 9, cell);
    // Makes sure the reference holds some ink, as two blank pictures would agree.
    EXPECT_NE(expected.Bits, std::vector<unsigned char>(expected.Bits.size(), 0));
    EXPECT_EQ(ReadCell(canvas, 0x80, cell).Bits, expected.Bits);
    EXPECT_FALSE(canvas.HasChar(0x81)) << "DejaVu Sans has nothing at U+E000";
    EXPECT_EQ(MessageTexts(FallbackLines(canvas, 0x80, 0x81)),
              std::vector<std::string>{"0x80 from DejaVu Sans"});
}

TEST(CharMap, FallbacksAreTriedInOrderOnlyForWhatTheFontLacks) {
    TGlyphCanvas canvas;
    TCharSources sources;
    // The symbols font has the first two characters, only DejaVu Sans has the third, and no font
    // here has the fourth.
    sources.Map = {{0x80, U'\u2192'}, {0x81, U'\u2190'}, {0x82, U'\u2191'}, {0x83, U'\uE000'}};
    sources.Fallbacks = {FallbackFile(Fixtures + "/raskelt-symbols-12.bdf"),
                         FallbackFile(DejaVuFile)};
    canvas.SetFont(FixtureFont(), sources);
    EXPECT_EQ(canvas.FallbackOf(0x80), "Raskelt Symbols");
    EXPECT_EQ(canvas.FallbackOf(0x82), "DejaVu Sans") << "the first lacks the up arrow";
    // An empty name means either that the main font draws the code or that no font has it; HasChar
    // tells the two apart.
    EXPECT_EQ(canvas.FallbackOf(0x83), "");
    EXPECT_EQ(canvas.FallbackOf(0x41), "") << "the main font has A";
    EXPECT_EQ(canvas.FaceName(0x41), "Raskelt Test");
    EXPECT_EQ(canvas.FallbackNames(), (std::vector<std::string>{"Raskelt Symbols", "DejaVu Sans"}));
    // Neighbouring codes from the same font are joined into one line, and 0x83, which no fallback
    // supplies, gets none.
    EXPECT_EQ(
        MessageTexts(FallbackLines(canvas, 0x80, 0x83)),
        (std::vector<std::string>{"0x80-0x81 from Raskelt Symbols", "0x82 from DejaVu Sans"}));
    EXPECT_EQ(MessageTexts(
                  GlyphWarnings(CheckGlyphs(canvas, 0x83, 0x83, {10, 12}), "Raskelt Test", true)),
              std::vector<std::string>{
                  "Raskelt Test and its fallbacks lack code 0x83 (drawn as its missing glyph)"});
}

TEST(CharMap, MapsOutsideTheRangeAreWarnedOfAndLeftOutOfTheComment) {
    // The range ends are inclusive, so 0xFF lies just outside 0x80 to 0xFE. Its character needs
    // more than 16 bits.
    const std::map<int, char32_t> map = {
        {0x20, U'\u2192'}, {0x80, U'\u2192'}, {0x81, U'\u2190'}, {0xFF, U'\U0001F600'}};
    EXPECT_EQ(MapComment(map, 0x80, 0xFE), "0x80=U+2192 0x81=U+2190");
    EXPECT_EQ(MapComment(map, 0x21, 0x7F), "");
    EXPECT_EQ(MessageTexts(MapWarnings(map, 0x80, 0xFE)),
              std::vector<std::string>{"the map of codes 0x20, 0xFF lies outside the range "
                                       "0x80-0xFE and is not written"});
    EXPECT_EQ(MessageTexts(MapWarnings(map, 0x20, 0xFF)), std::vector<std::string>{});
}

TEST(CharMap, ACharacterItselfDrawsAsACodeMappedToItAndTheFontsListTheirCharacters) {
    TGlyphCanvas canvas;
    TCharSources sources;
    sources.Map = {{0x80, U'\u2192'}};
    sources.Fallbacks = {FallbackFile(Fixtures + "/raskelt-symbols-12.bdf")};
    canvas.SetFont(FixtureFont(), sources);
    // As wide as the fallback's arrow and as high as the main font's cell.
    const TExtent cell{10, 12};
    const TBitRows mapped = ReadCell(canvas, 0x80, cell);
    // Cleared so that nothing drawn earlier can pass for the character.
    canvas.ClearCell(cell.Width, cell.Height);
    canvas.DrawCharacter(U'\u2192');
    // Copied for its dimensions; the loop then reads each row over the old one, row y starting at
    // byte y * Pitch, so row 3 at byte 6.
    TBitRows drawn = mapped;
    for (int y = 0; y < cell.Height; ++y)
        canvas.ReadBits(y, cell.Width, drawn.Bits.data() + static_cast<size_t>(y) * drawn.Pitch);
    EXPECT_EQ(drawn.Bits, mapped.Bits);
    EXPECT_EQ(canvas.MeasureCharacter(U'\u2192').Width, 10);
    EXPECT_EQ(canvas.MeasureCharacter(U'A').Width, 8) << "the main font's A";
    // No map is needed to ask about a character: the main font is looked up first, then the
    // fallbacks, and the name is empty when none has it.
    EXPECT_EQ(canvas.FaceNameOfChar(U'\u2190'), "Raskelt Symbols");
    EXPECT_EQ(canvas.FaceNameOfChar(U'\u20AC'), "Raskelt Test");
    EXPECT_EQ(canvas.FaceNameOfChar(U'\u2191'), "");
    // Both fonts have an A, but the joined list is sorted by code point and names each character
    // once.
    EXPECT_EQ(canvas.Characters(),
              (std::vector<char32_t>{U' ', U'!', U'\'', U'A', U'W', U'\\', U'\u00C4', U'\u20AC',
                                     U'\u2190', U'\u2192', U'\uFFFD'}));
}
