/*
 * Checks that C tables, plain arrays, GFX headers and PNG pictures import as the settings they
 * describe, and that bad or oversized input is refused with a message a user can act on. Content
 * goes through ImportContent or ImportFile into a TImported; its Settings are then inspected
 * directly or sent back through Convert, and the file that comes out is compared with what is
 * expected. Glyphs are compared as text, one character a pixel, so a failed check shows the shape.
 * Tests that write files do so in their own TTempDir, and share only the fixtures, which they
 * read. The last tests leave the importer and cover the conversion and project rules that imported
 * settings depend on.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "Convert.h"
#include "ErrorText.h"
#include "GlyphEdits.h"
#include "Import.h"
#include "ImportGlyphs.h"
#include "Preview.h"
#include "Project.h"
#include "TempDir.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

// The macro has to be a string literal defined outside this file. Paths are appended with their
// own leading slash.
const std::string Fixtures = RASKELT_FIXTURES;

// The imported settings converted to path.
std::string Written(TSettings settings, const std::string& path) {
    // The settings are a copy, so a caller can change its own afterwards and convert again. Only
    // the output path is replaced; an imported symbol stays, whatever the file is called.
    settings.Output = path;
    Convert({settings, {}, {}, {}, {}});
    return ReadFile(path);
}

// The glyph's rows as '#' and '.', joined by '/'.
std::string Rows(const TBitRows& glyph) {
    std::string text;
    for (const std::string& row : GlyphRows(glyph))
        text += (text.empty() ? "" : "/") + row;
    return text;
}

// The part of a table from its first glyph line on.
std::string GlyphLines(const std::string& table) {
    // Without a glyph line find gives npos and substr throws std::out_of_range, so a table that
    // lost its glyphs fails the test instead of comparing as an empty string.
    return table.substr(table.find("// Char"));
}

// The name "in.c" is what the expected messages begin with, so changing it here breaks each of
// them.
TImported Imported(const std::string& content, const TImportOptions& options = {}) {
    return ImportContent(content, options, "in.c");
}

// Returns the message instead of throwing, so that one comparison covers both outcomes: input that
// is wrongly accepted gives "imported", which matches no expected message. An exception of another
// type passes through and fails the test.
std::string ImportFailure(const std::string& content, const TImportOptions& options = {}) {
    try {
        Imported(content, options);
    } catch (const TImportError& error) {
        return ErrorText(error);
    }
    return "imported";
}

} // namespace

// Import followed by conversion has to be lossless down to line ends and comments. Each entry of
// the expected directory is taken for a table, so a file of another kind put there fails this
// test.
TEST(Import, EveryTableWrittenIsWrittenAgainByteForByte) {
    TTempDir dir;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Fixtures + "/expected"))
        files.push_back(entry.path().string());
    files.push_back(Fixtures + "/import/notes_landscape_root.c");
    files.push_back(Fixtures + "/import/notes_portrait_xmem.c");
    for (const std::string& file : files) {
        const TImported imported = ImportFile(file, {});
        EXPECT_EQ(imported.Format, TImportFormat::Table) << file;
        // No format is given in the options, so it has to be worked out from the content, and
        // Guessed must say so.
        EXPECT_TRUE(imported.Guessed);
        // Under another name the symbol stays the imported one.
        EXPECT_EQ(Written(imported.Settings, dir / "other.c"), ReadFile(file)) << file;
    }
}

TEST(Import, ATableConvertedToTheOtherLayoutAndBackIsTheSame) {
    TTempDir dir;
    const std::string file = Fixtures + "/import/notes_landscape_root.c";
    TSettings settings = ImportFile(file, {}).Settings;
    settings.Mode = TMode::Portrait;
    const std::string portrait = Written(settings, dir / "p.c");
    // Guards the round trip: if the change of mode had no effect, the final comparison would hold
    // without testing anything.
    EXPECT_NE(portrait, ReadFile(file));
    settings = ImportContent(portrait, {}, "p.c").Settings;
    EXPECT_EQ(settings.Mode, TMode::Portrait);
    settings.Mode = TMode::Landscape;
    EXPECT_EQ(Written(settings, dir / "l.c"), ReadFile(file));
}

// The header has no Init line and the array no Char lines, and the bytes mix hex, binary, decimal
// and character spellings. All of this must still be read, and the unknown Note line is kept whole
// among the comments, while the comment inside the array is not.
TEST(Import, AHandEditedTableKeepsItsBitsAndAComment) {
    const TImported imported = Imported("/*** BeginHeader t */\n"
                                        "extern char t[];\n"
                                        "/*** EndHeader */\n"
                                        "// Font   : Hand\n"
                                        "// Mode   : Portrait\n"
                                        "// Width  : 3 Pixels\n"
                                        "// Height : 9 Pixels\n"
                                        "// Range  : 0x41..0x41\n"
                                        "// Note   : drawn by hand\n"
                                        "char t[] = {\n"
                                        "  0x01, 0x00, /* column 0 */\n"
                                        "  0b10, 1,\n"
                                        "  '\\x04', 0x1 };\n");
    const TSettings& settings = imported.Settings;
    EXPECT_EQ(settings.Storage, TStorage::Root);
    EXPECT_EQ(settings.Symbol, "t");
    EXPECT_EQ(settings.Description, "Hand");
    EXPECT_EQ(settings.Comments, std::vector<std::string>{"// Note   : drawn by hand"});
    EXPECT_EQ(settings.Cell, (TExtent{3, 9}));
    // Nine rows take two bytes a column, the upper eight rows first, with bit 0 at the top. Column
    // 1 is 0b10, 1: bit 1 inks row 1, and bit 0 of the second byte inks row 8. Column 2 is 0x04,
    // 0x1, inking rows 2 and 8.
    EXPECT_EQ(Rows(settings.Glyphs.at(0x41)), "#../.#./..#/.../.../.../.../.../.##");
}

TEST(Import, ArraysReadEachLayoutAndItemSpelling) {
    // The 10 x 3 cell with ink at (0,0), (1,0), (9,0), (0,2), (9,2) in each layout.
    struct TCase {
        const char* Layout;
        const char* Items;
    };
    // Row layouts take two bytes a row, column layouts one byte a column. Column 9 is the second
    // pixel of a row's second byte: 0x40 with the most significant bit leftmost, 2 with the least.
    // Column 0 has ink in rows 0 and 2: 5 when bit 0 is the top, 0xA0 when bit 7 is. 01 and 0240
    // are octal, the latter being 0xA0 again.
    const TCase cases[] = {
        {"landscape", "0xC0, 0x40, 0, 0, 0x80, 0x40"},
        {"rows-lsb", "3, 2, 0, 0, 01, 2"},
        {"portrait", "5, 1, 0,0,0,0,0,0,0, 0b101"},
        {"columns-msb", "0xA0, '\\x80', 0,0,0,0,0,0,0, 0240"},
    };
    for (const TCase& c : cases) {
        TImportOptions options;
        options.Cell = TExtent{10, 3};
        options.Layout = ParseArrayLayout(c.Layout);
        options.First = 0x41;
        const std::string text = std::string("// a font\nconst uint8_t font[] PROGMEM = {\n") +
                                 c.Items + " // the A\n};\n";
        const TImported imported = Imported(text, options);
        EXPECT_EQ(imported.Format, TImportFormat::Array) << c.Layout;
        EXPECT_EQ(imported.Settings.Symbol, "font");
        EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x41)), "##.......#/........../#........#")
            << c.Layout;
    }
}

TEST(Import, AClassicFiveBySevenArrayFromCodeZeroSkipsTheControlCodes) {
    // 34 glyphs of 5 x 7, rows MSB first, codes 0x00..0x21: the 32 control codes are skipped,
    // the blank 0x20 and the ! at 0x21 kept.
    std::string text = "static const unsigned char font5x7[][7] = {\n";
    // The control glyphs are solid ink (0xF8 is the upper five bits), so a shift by even one glyph
    // would show in the blank 0x20 expected below.
    for (int i = 0; i < 32; ++i)
        text += "{0xF8,0xF8,0xF8,0xF8,0xF8,0xF8,0xF8},\n";
    text += "{0,0,0,0,0,0,0}, // space\n{0x20,0x20,0x20,0x20,0x00,0x20,0x00} };\n";
    TImportOptions options;
    options.Cell = TExtent{5, 7};
    options.First = 0;
    const TImported imported = Imported(text, options);
    EXPECT_EQ(imported.Skipped, 32);
    EXPECT_EQ(imported.Glyphs, 2);
    EXPECT_EQ(imported.Settings.FirstChar, 0x20);
    EXPECT_EQ(imported.Settings.LastChar, 0x21);
    // 0x20 is bit 5, the third pixel from the left when bit 7 is column 0, hence "..#..".
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x21)), "..#../..#../..#../..#../...../..#../.....");
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x20)), "...../...../...../...../...../...../.....");
    EXPECT_EQ(
        ImportSummary(imported, "f.h").Text(),
        "read f.h as a plain array (guessed from its content): 2 glyphs 0x20..0x21 in a 5 x 7 "
        "pixel cell, 32 glyphs of codes outside 0x20..0xFF skipped");
}

TEST(Import, GfxGlyphsStandOnACommonBaseline) {
    // A: 3 x 4, rising 4 rows above the baseline, one column in; g: 2 x 3 from 1 row above to 2
    // below, one column left of the pen. Baseline 4 rows down, cell 4 wide and 4 + 2 high (the
    // line height of 5 is less).
    const char* text = "const uint8_t TinyBitmaps[] PROGMEM = {\n"
                       "  0x57, 0xD0,          // A: .#. #.# ### #.#\n"
                       "  0xE8 };              // g: ## #. #.\n"
                       "const GFXglyph TinyGlyphs[] PROGMEM = {\n"
                       "  {     0,   3,   4,   4,    1,   -4 },   // 0x41 'A'\n"
                       "  {     2,   2,   3,   3,   -1,   -1 } }; // 0x42\n"
                       "const GFXfont Tiny PROGMEM = {\n"
                       "  (uint8_t  *)TinyBitmaps,\n"
                       "  (GFXglyph *)TinyGlyphs,\n"
                       "  0x41, 0x42, 5 };\n";
    // No cell is given: a GFX font carries its own measures. Each glyph's bits start on a fresh
    // byte, so A's 12 bits fill 0x57 and half of 0xD0, and g begins at offset 2.
    const TImported imported = Imported(text);
    EXPECT_EQ(imported.Format, TImportFormat::Gfx);
    EXPECT_EQ(imported.Settings.Symbol, "Tiny");
    EXPECT_EQ(imported.Settings.Cell, (TExtent{4, 6}));
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x41)), "..#./.#.#/.###/.#.#/..../....");
    // g's left column falls left of the cell.
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x42)), "..../..../..../#.../..../....");
    // An assertion rather than an expectation, because the next check indexes the first warning.
    ASSERT_EQ(imported.Warnings.size(), 1u);
    EXPECT_EQ(imported.Warnings[0].Text(),
              "ink of code 0x42 lies outside the 4 x 6 cell and is left out");
}

TEST(Import, APictureSheetIsReadAsGreyOnWhiteWithAThreshold) {
    TTempDir dir;
    // Two columns of 3 x 2 cells with a gap of 1: 7 x 2 pixels; colour 0 white, 1 black, 2 grey
    // of 128.
    const std::vector<TRgb> palette = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}};
    // The width is 3 + 1 + 3 = 7, so the second cell starts at x = 4 and the ink at x = 6 is its
    // column 2.
    TImage sheet(7, 2, 0);
    sheet.Fill(0, 0, 1, 1, 1);
    sheet.Fill(2, 1, 1, 1, 2);
    sheet.Fill(6, 1, 1, 1, 1);
    sheet.Fill(3, 0, 1, 2, 1); // the gap, never read
    {
        // The writer is committed and gone at the end of this block, before the file is read back.
        TPngFile png(dir / "s.png", 7, 2, palette);
        png.WriteRows(sheet);
        png.Commit();
    }
    const std::string content = ReadFile(dir / "s.png");
    TImportOptions options;
    options.Cell = TExtent{3, 2};
    options.Gap = 1;
    options.First = 0x30;
    TImported imported = ImportContent(content, options, "s.png");
    EXPECT_EQ(imported.Format, TImportFormat::Picture);
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x30)), "#../...");
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x31)), ".../..#");
    // Ink is what is darker than the threshold: the grey of 128 was paper under the default and
    // becomes ink at 129.
    options.Threshold = 129;
    imported = ImportContent(content, options, "s.png");
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x30)), "#../..#");
    // A stated number of columns that agrees with the picture's width is accepted.
    options.Columns = 2;
    EXPECT_NO_THROW(ImportContent(content, options, "s.png"));
}

TEST(Import, AGreyPictureWithAlphaIsCompositedOnWhite) {
    // Two 3 x 5 cells a pixel apart: black opaque ink, paper black but transparent.
    TImportOptions options;
    options.Cell = TExtent{3, 5};
    options.Gap = 1;
    options.First = 0x49;
    const TImported imported = ImportFile(Fixtures + "/import/grey-alpha-2x1.png", options);
    // If alpha were ignored, the black paper would count as ink and both cells would come out
    // solid. Codes follow the position in the sheet, so the second cell is 0x4A.
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x49)), "###/.#./.#./.#./###");
    EXPECT_EQ(Rows(imported.Settings.Glyphs.at(0x4A)), "#../#../#../#../###");
}

TEST(Import, APreviewImportsWithoutOptionsAsTheTableWrittenWithIt) {
    TTempDir dir;
    TSettings settings;
    settings.Font.FilePath = Fixtures + "/raskelt-test-12.bdf";
    settings.Font.Height = 0;
    settings.FirstChar = 0x41;
    settings.LastChar = 0x62; // two rows of the grid, the second short
    settings.Output = dir / "t.c";
    settings.Preview = dir / "t.png";
    Convert({settings, {}, {}, {}, {}});
    // With empty options, the cell and the range both have to come from the picture itself.
    const TImported imported = ImportFile(dir / "t.png", {});
    EXPECT_EQ(imported.Format, TImportFormat::Picture);
    EXPECT_EQ(imported.Settings.FirstChar, 0x41);
    EXPECT_EQ(imported.Settings.LastChar, 0x62);
    EXPECT_EQ(GlyphLines(Written(imported.Settings, dir / "t.c")),
              GlyphLines(ReadFile(dir / "t.c")));
}

TEST(Import, BadInputsFailInOneLineNamingTheCulprit) {
    const std::string header = "/*** BeginHeader t */\nextern char t[];\n/*** EndHeader */\n\n"
                               "// Font   : F\n// Mode   : Landscape\n// Width  : 8 Pixels\n"
                               "// Height : 2 Pixels\n// Range  : 0x41..0x42\n"
                               "// Init   : glFontInit ( &fi,8,2,0x41,0x42,t );\n\nchar t[] = {\n";
    TImportOptions cell;
    cell.Cell = TExtent{5, 7};
    struct TCase {
        std::string Content;
        TImportOptions Options;
        const char* Message;
    };
    // Messages are compared whole, line number included. A control character in the input is shown
    // escaped, as \x01. The input with NUL bytes is given its length, since a plain literal would
    // end at the first NUL and merely repeat the empty case. The 3 x 3 GFX glyph needs 9 bits, one
    // more than its single byte holds.
    const TCase cases[] = {
        {header + "// Char = 0x41 'A'\n'\\x00','\\x01',\n};\n",
         {},
         "in.c: Unable to import the file: line 15: the table ends after 2 of the 4 bytes that 2 "
         "glyphs of 8 x 2 pixels take in Landscape"},
        {header + "1,2,3,4\n",
         {},
         "in.c: Unable to import the file: line 14: the table ends without its closing '};'"},
        {header + "1,2,3,4,5};\n",
         {},
         "in.c: Unable to import the file: line 13: a byte past the 4 bytes that 2 glyphs of 8 x 2 "
         "pixels take in Landscape"},
        {header + "1,2,\n0x100,4};\n",
         {},
         "in.c: Unable to import the file: line 14: '0x100' is no byte (use 0..255, e.g. '\\x41' "
         "or 0x41)"},
        {"/*** BeginHeader t */\n// Mode   : Land\x01\n",
         {},
         "in.c: Unable to import the file: line 2: the mode 'Land\\x01' is neither Landscape nor "
         "Portrait"},
        {"char f[] = { 1, 2, 3,\n 4, 5, 6 };", cell,
         "in.c: Unable to import the file: line 2: the array ends 6 bytes into glyph 1, which "
         "takes 7 bytes of 5 x 7 pixels"},
        {"char f[] = { 1, -2 };", cell,
         "in.c: Unable to import the file: line 1: '-' is no byte (use 0..255 as 0x41, 65, 0101, "
         "0b1000001 or '\\x41')"},
        {"char f[] = { 1, 2 };",
         {},
         "in.c: Unable to import the file: a plain array does not say its cell (give it, e.g. "
         "8x8)"},
        {std::string("\0\1\0\0{\0", 6),
         {},
         "in.c: Unable to import the file: the file is neither a C table, array or GFX header nor "
         "a PNG picture"},
        {"",
         {},
         "in.c: Unable to import the file: the file is neither a C table, array or GFX "
         "header nor a PNG picture"},
        {"const uint8_t B[] = { 0xFF };\nconst GFXglyph G[] = {\n { 0, 3, 3, 4, 0, -3 } };\n"
         "const GFXfont F = { (uint8_t *)B, (GFXglyph *)G, 0x41, 0x41, 4 };\n",
         {},
         "in.c: Unable to import the file: line 3: the bits of glyph 0x41 (offset 0, 3 x 3) pass "
         "the end of the bitmap (1 byte)"},
        {"const uint8_t B[] = { 0xFF };\nconst GFXglyph G[] = {\n { 0, 3, 3, 4, 0, -3 } };\n"
         "const GFXfont F = { (uint8_t *)B, (GFXglyph *)G, 0x41, 0x42, 4 };\n",
         {},
         "in.c: Unable to import the file: line 4: the font's codes 0x41..0x42 are not the 1 "
         "entry of the glyph array"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ImportFailure(c.Content, c.Options), c.Message);

    TTempDir dir;
    TImage sheet(7, 2, 0);
    {
        TPngFile png(dir / "s.png", 7, 2, {{255, 255, 255}});
        png.WriteRows(sheet);
        png.Commit();
    }
    TImportOptions options;
    // No gap is set, so 7 pixels would be two cells of 3 and one left over. The same size passes
    // in the sheet test above, where the gap is 1.
    options.Cell = TExtent{3, 2};
    EXPECT_EQ(ImportFailure(ReadFile(dir / "s.png"), options),
              "in.c: Unable to import the file: a 3 x 2 cell does not divide the width of the 7 x "
              "2 picture");
}

TEST(Import, AGigabyteFileIsRefusedBeforeItIsRead) {
    TTempDir dir;
    const std::string path = dir / "zeros.c";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 1 << 30 bytes is 1 GiB, twice the 512 MB named in the message. The shift is done in off_t,
    // the type ftruncate takes.
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0); // sparse: no disk taken
    ::close(fd);
    try {
        ImportFile(path, {});
        FAIL() << "imported";
    } catch (const TImportError& error) {
        EXPECT_EQ(ErrorText(error), path + ": Unable to import the file: the file is too large to "
                                           "import: it needs more than 512 MB of memory");
    }
}

// The font file does not exist, so the conversion succeeds only if no font is opened: the cell is
// stated, and the one code of the range has its own glyph.
TEST(Import, AStatedCellWithEveryCodeEditedNeedsNoFont) {
    TTempDir dir;
    TSettings settings;
    settings.Font.FilePath = dir / "no-such-font.ttf";
    settings.FirstChar = settings.LastChar = 0x41;
    settings.Glyphs = ParseGlyphEdits("0x41=#./.#");
    settings.Cell = {2, 2};
    settings.Description = "Two";
    settings.Comments = {"// Map    : 0x41=U+2190"};
    settings.Symbol = "two";
    settings.Storage = TStorage::Root;
    const std::string table = Written(settings, dir / "two.c");
    // The rows "#." and ".#" become 0x80 and 0x40, leftmost pixel in the top bit. Lines end in CR
    // LF, the last byte has no comma, and the kept comment follows the Init line.
    EXPECT_EQ(table, "/*** BeginHeader two */\r\nextern char two[];\r\n/*** EndHeader */\r\n\r\n"
                     "// Font   : Two\r\n// Mode   : Landscape\r\n// Width  : 2 Pixels\r\n"
                     "// Height : 2 Pixels\r\n// Range  : 0x41..0x41\r\n"
                     "// Init   : glFontInit ( &fi,2,2,0x41,0x41,two );\r\n"
                     "// Map    : 0x41=U+2190\r\n\r\nchar two[] = {\r\n// Char = 0x41 'A'\r\n"
                     "'\\x80',\r\n'\\x40'\r\n};\r\n");
    // A map of the settings' own replaces the kept line.
    settings.Map = {{0x41, U'\u2192'}};
    EXPECT_NE(Written(settings, dir / "two.c").find("// Map    : 0x41=U+2192\r\n\r\n"),
              std::string::npos);
}

TEST(Import, ARangePastTheGlyphsIsRefusedUnlessAFontIsNamedForTheRest) {
    TTempDir dir;
    TSettings settings;
    settings.FirstChar = 0x41;
    settings.LastChar = 0x44;
    settings.Glyphs = ParseGlyphEdits("0x41=#./.# 0x43=##/##");
    settings.Cell = {2, 2};
    settings.Output = dir / "t.c";
    try {
        Convert({settings, {}, {}, {}, {}});
        ADD_FAILURE() << "converted";
    } catch (const TUsageError& error) {
        // The range 0x41..0x44 has glyphs for 0x41 and 0x43 only, so the message must list both
        // holes and both glyphs given.
        EXPECT_STREQ(error.what(), "codes 0x42, 0x44 of the range have no glyph of those given in "
                                   "the 2 x 2 pixel cell (0x41, 0x43), and no font is named to "
                                   "draw them: name one with --font or --font-file, or keep the "
                                   "range to those glyphs");
    }
    // The refusal has to come before the output is created, so no partial table is left behind.
    EXPECT_FALSE(fs::exists(dir / "t.c"));
    // The range 0x41..0x42 leaves one hole, which changes the wording to the singular. Position 0
    // requires the message to begin with it.
    settings.LastChar = 0x42;
    try {
        Convert({settings, {}, {}, {}, {}});
        ADD_FAILURE() << "converted";
    } catch (const TUsageError& error) {
        EXPECT_EQ(std::string(error.what()).find("code 0x42 of the range has no glyph"), 0u)
            << error.what();
    }
    // A font named draws them; a cell alone, without glyphs, is a cell for the default face.
    settings.Font.FilePath = Fixtures + "/raskelt-test-12.bdf";
    settings.Font.Height = 0;
    EXPECT_TRUE(CodesWithoutGlyph(settings).empty());
    EXPECT_NE(Written(settings, dir / "t.c").find("// Char = 0x42 'B'"), std::string::npos);
    // The font is cleared too, so that the empty result comes from there being no glyphs and not
    // from the font named above.
    settings.Font = {};
    settings.Glyphs.clear();
    EXPECT_TRUE(CodesWithoutGlyph(settings).empty());
}

TEST(Import, AProjectPastTheCapIsNotSaved) {
    TSettings settings;
    TBitRows glyph = BlankGlyph({400, 300});
    // Codes 0x20..0xFF, 224 glyphs of 120,000 pixels, come to 26,880,000 pixels. 24 MiB is
    // 25,165,824 bytes, so at one character a pixel the text passes the cap even though the glyphs
    // are blank.
    for (int code = 0x20; code < 0x20 + 224; ++code)
        settings.Glyphs[code] = glyph;
    try {
        ProjectText(settings, "big.json");
        FAIL() << "saved";
    } catch (const TProjectError& error) {
        // Only the part about the limit is matched, which leaves the rest of the wording free to
        // change.
        EXPECT_NE(std::string(error.what()).find("more than the 24 MiB a project may hold"),
                  std::string::npos)
            << error.what();
    }
}
