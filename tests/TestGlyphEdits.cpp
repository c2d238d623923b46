/*
 * Follows hand-made glyph edits from their text form to the written table. Edits come from
 * CODE=ROW/ROW strings or from a project's JSON, replace the font's rendering for their code, and
 * are fitted to the cell the font gives. The table tests convert with and without edits and
 * compare the files, so a change in another glyph or in the header fails. The parsing tests
 * compare error messages word for word, and check that the quick reading of a project's glyphs
 * agrees with the full parser.
 */
#include <gtest/gtest.h>

#include "Convert.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "GlyphEdits.h"
#include "GlyphsSkim.h"
#include "Project.h"
#include "TableText.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

// The test fixture over 0x41..0x57: A and W drawn, the rest its missing glyph; a 9 x 12 cell.
TSettings FixtureSettings(const std::string& output, TMode mode) {
    TSettings settings;
    settings.Font.FilePath = RASKELT_FIXTURES "/raskelt-test-12.bdf";
    settings.Font.Height = 0;
    settings.FirstChar = 0x41;
    settings.LastChar = 0x57;
    settings.Mode = mode;
    settings.Output = output;
    return settings;
}

std::string Header(const std::string& file) {
    // Keeps what stands before the first glyph. Without that marker find returns npos, and substr
    // then gives the whole text.
    return file.substr(0, file.find("// Char = "));
}

struct TEditCase {
    const char* Name;
    std::vector<std::string> Rows;
    // Two bytes for each of the 12 rows, 24 in all, leftmost pixel in the top bit. A row with ink
    // in columns 0 and 8 is 0x80, 0x80.
    std::vector<int> Landscape; // the table bytes of the edited code
    // Two bytes for each of the 9 columns, 18 in all: rows 0..7 first with row 0 in the lowest
    // bit, then rows 8..11. Ink in rows 0, 2 and 11 gives 0x05, 0x08.
    std::vector<int> Portrait;
};

std::vector<int> Padded(std::vector<int> bytes, size_t size) {
    // The added zeros are the blank pixels around a small edit. A list longer than size would be
    // shortened.
    bytes.resize(size, 0);
    return bytes;
}

// So many zero bytes but one.
std::vector<int> OneByte(size_t size, size_t index, int value) {
    // For the pixel at (8, 11) the landscape index is 11 * 2 + 1 = 23 with value 0x80. In portrait
    // it is 8 * 2 + 1 = 17, with bit 11 - 8 = 3, so 0x08. The index must be below size.
    std::vector<int> bytes(size, 0);
    bytes[index] = value;
    return bytes;
}

const TEditCase EditCases[] = {
    {"as large as the cell",
     {"#........", "........#", "#########", ".........", ".........", ".........", ".........",
      ".........", ".........", ".........", ".........", "#.......#"},
     {0x80, 0x00, 0x00, 0x80, 0xFF, 0x80, 0, 0, 0, 0, 0,    0,
      0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0x80, 0x80},
     {0x05, 0x08, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04,
      0x00, 0x06, 0x08}},
    {"smaller: padded with blank",
     {"##", "#."},
     Padded({0xC0, 0x00, 0x80, 0x00}, 24),
     Padded({0x03, 0x00, 0x01, 0x00}, 18)},
    // Only the pixel at (8, 11) is inside the cell; the ink right of and below it is cut.
    {"larger: cut at the right and bottom",
     {".........##", ".........##", ".........##", ".........##", ".........##", ".........##",
      ".........##", ".........##", ".........##", ".........##", ".........##", "........###",
      "###########", "###########"},
     OneByte(24, 23, 0x80),
     OneByte(18, 17, 0x08)},
};

} // namespace

TEST(GlyphEdits, AnEditedCodeIsWrittenAsItsBitsAndNothingElseChanges) {
    TTempDir dir;
    for (const TEditCase& item : EditCases)
        for (TMode mode : {TMode::Landscape, TMode::Portrait}) {
            const TSettings plain = FixtureSettings(dir / "plain.c", mode);
            TSettings edited = FixtureSettings(dir / "plain.c", mode);
            edited.Output = dir / "edited.c";
            // The output names differ, so the symbol is fixed to keep that difference out of the
            // header comparison below.
            edited.Symbol = "plain";
            edited.Glyphs[0x41] = GlyphFromRows(0x41, item.Rows);
            edited.Glyphs[0x20] = GlyphFromRows(0x20, {"#"}); // outside the range: not written
            const TGenerateResult result = Generate(edited);
            Generate(plain);
            const std::string before = ReadFile(plain.Output);
            const std::string after = ReadFile(edited.Output);
            const char* modeName = ModeName(mode);
            // The cell stays that of the font even for the edit of 11 x 14: an edit is fitted to
            // the cell and does not enlarge it.
            EXPECT_EQ(result.CharWidth, 9);
            EXPECT_EQ(result.CharHeight, 12);
            EXPECT_EQ(GlyphBytes(after, 0x41),
                      mode == TMode::Landscape ? item.Landscape : item.Portrait)
                << item.Name << ", " << modeName;
            // Guards the comparison itself: an edit equal to the font's glyph would prove nothing.
            EXPECT_NE(GlyphBytes(before, 0x41), GlyphBytes(after, 0x41));
            EXPECT_EQ(Header(after), Header(before)) << item.Name << ", " << modeName;
            for (int code = 0x42; code <= 0x57; ++code)
                EXPECT_EQ(GlyphBytes(after, code), GlyphBytes(before, code))
                    << item.Name << ", " << modeName << ", " << CodeText(code);
        }
}

TEST(GlyphEdits, EditsOfAnotherSizeThanTheCellAreNamed) {
    // 0x41 matches the cell of 9 x 12. 0x42 is too small, 0x43 one row too high and 0x44 one
    // column too wide. 0x60 does not fit either, but lies past the end of the range asked about.
    TGlyphEdits edits;
    edits[0x41] = GlyphFromRows(0x41, std::vector<std::string>(12, "........."));
    edits[0x42] = GlyphFromRows(0x42, {"#"});
    edits[0x43] = GlyphFromRows(0x43, std::vector<std::string>(13, "........."));
    edits[0x44] = GlyphFromRows(0x44, std::vector<std::string>(12, ".........."));
    edits[0x60] = GlyphFromRows(0x60, {"#"});
    EXPECT_EQ(MisfitEdits(edits, 0x41, 0x5F, {9, 12}), (std::vector<int>{0x42, 0x43, 0x44}));
    EXPECT_EQ(MisfitEdits(edits, 0x41, 0x41, {9, 12}), std::vector<int>{});
    EXPECT_EQ(MisfitWarning({0x42, 0x43, 0x44}, {9, 12}).Text(),
              "the edited glyphs of codes 0x42-0x44 are not 9 x 12 like the cell: placed at its "
              "top-left corner, cut or padded with blank");
    // Compares the first 44 characters, up to the size, which is where the singular wording
    // differs from the plural one above.
    EXPECT_EQ(MisfitWarning({0x42}, {9, 12}).Text().substr(0, 44),
              "the edited glyph of code 0x42 is not 9 x 12 ");
}

TEST(GlyphEdits, ChecksOfEditedCodesSayEditedAndNothingElse) {
    TGlyphCanvas canvas;
    TFont font;
    font.FilePath = RASKELT_FIXTURES "/raskelt-clip-8.bdf";
    font.Height = 0;
    canvas.SetFont(font);
    const TGlyphEdits edits = {{0x42, GlyphFromRows(0x42, {"#####"})},
                               {0x46, GlyphFromRows(0x46, {"#"})}};
    // Stands in front of the font's canvas: the edited B and F are answered from the edits, the
    // other codes from the font.
    TEditedCanvas edited(canvas, edits);
    std::vector<TGlyphCheck> checks = CheckGlyphs(edited, 0x41, 0x46, {5, 8});
    // Comes after CheckGlyphs because it works on the finished list, using the same edits the
    // canvas was given.
    MarkEdited(checks, edits);
    const bool expectEdited[] = {false, true, false, false, false, true};
    for (size_t i = 0; i < checks.size(); ++i)
        EXPECT_EQ(checks[i].Edited, expectEdited[i]) << CodeText(checks[i].Code);
    EXPECT_EQ(checks[1].Cut, 0u) << "B's rendered ink is cut, its edit is not";
    EXPECT_FALSE(checks[5].Missing) << "F is missing from the font, its edit is not";
    EXPECT_EQ(checks[2].Cut, EdgeRight) << "C is not edited";
    // The edit is one row of five pixels and is read into a cell of 3 x 2. Two pixels are cut,
    // leaving the three top bits, 0xE0, and the row the edit does not have is blank.
    const TBitRows bits = ReadCell(edited, 0x42, {3, 2});
    EXPECT_EQ(bits.Bits, (std::vector<unsigned char>{0xE0, 0x00}));
}

TEST(GlyphEdits, BadEditsAreRefusedNamingTheCode) {
    // The range cases sit right at its borders: 0x1F is one below 0x20, and 256 one above 0xFF.
    // Codes are compared as numbers, so 65 repeats 0x41. A character that cannot be printed, such
    // as the tab, is shown by its hex value.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"0x1F=#", "glyph code '0x1F' is outside 0x20..0xFF"},
        {"256=#", "glyph code '256' is outside 0x20..0xFF"},
        {"A=#", "invalid glyph code 'A' (use decimal or 0x hex)"},
        {"0x41=#x", "glyph 0x41: row 1 holds 'x' (use # for ink and . for blank)"},
        {"0x41=##/#", "glyph 0x41: row 2 is 1 pixel wide, row 1 2 pixels (rows must be equally "
                      "wide)"},
        {"0x41=#/\t", "glyph 0x41: row 2 holds '\\x09' (use # for ink and . for blank)"},
        {"0x41=# 65=.", "glyph 0x41 is given twice"},
        {"0x41", "invalid glyph edit '0x41' (use CODE=ROW/ROW/...)"},
    };
    for (const auto& item : cases) {
        try {
            ParseGlyphEdits(item.Text);
            // Reached when the parser accepts the text; a thrown error skips it.
            ADD_FAILURE() << item.Text << " was taken";
        } catch (const TSettingsError& error) {
            EXPECT_STREQ(error.what(), item.Message) << item.Text;
        }
    }
}

TEST(GlyphEdits, ProjectsKeepTheRowsAsWrittenAndRefuseBadOnes) {
    // Laid out just as ProjectText writes it, so the round trip below can compare the text byte
    // for byte.
    const std::string text = R"({
  "range": "0x41-0x42",
  "glyphs": {
    "0x41": [
      ".###.",
      "#...#"
    ],
    "0x42": []
  }
}
)";
    const TSettings settings = ParseProject(text, "p.json");
    ASSERT_EQ(settings.Glyphs.size(), 2u);
    EXPECT_EQ(GlyphRows(settings.Glyphs.at(0x41)), (std::vector<std::string>{".###.", "#...#"}));
    // An empty array is kept as an edit of no size, a glyph without ink, and is not the same as
    // having no edit.
    EXPECT_EQ(settings.Glyphs.at(0x42).Width, 0);
    EXPECT_EQ(ProjectText(settings, "p.json"), text);

    // The messages name the setting first. The same code in two spellings is reported by its
    // number, 0x41, while a repeated key is reported as it was written, in quotes.
    const struct {
        const char* Glyphs;
        const char* Message;
    } cases[] = {
        {R"({"0x100": ["#"]})", R"("glyphs": glyph code '0x100' is outside 0x20..0xFF)"},
        {R"({"0x41": ["#", "#+"]})", R"("glyphs": glyph 0x41: row 2 is 2 pixels wide, row 1 1 )"
                                     "pixel (rows must be equally wide)"},
        {R"({"0x41": ["#o"]})", R"("glyphs": glyph 0x41: row 1 holds 'o' (use # for ink and . )"
                                "for blank)"},
        {R"({"0x41": "#"})", R"("glyphs": glyph 0x41 takes an array of rows of # and ., not "#")"},
        {R"({"0x41": [1]})", R"("glyphs": glyph 0x41 takes an array of rows of # and ., not )"
                             "an array"},
        {R"({"0x41": ["#"], "65": ["#"]})", R"("glyphs": glyph 0x41 is given twice)"},
        {R"({"0x41": ["#"], "0x41": ["#"]})", R"("glyphs": glyph "0x41" is given twice)"},
        {R"(["#"])", R"("glyphs" takes an object of codes ("0x41") to arrays of rows of # and ., )"
                     "not an array"},
    };
    for (const auto& item : cases) {
        try {
            // Each value is wrapped into a project with this one key, so the error can come from
            // nothing else.
            ParseProject(std::string(R"({"glyphs": )") + item.Glyphs + "}", "p.json");
            ADD_FAILURE() << item.Glyphs << " was taken";
        } catch (const TProjectError& error) {
            EXPECT_STREQ(error.what(), item.Message) << item.Glyphs;
        }
    }
}

// The plain form is read straight from the text, exactly as the JSON parser and GlyphFromRows
// read it; every other form is left to them.
TEST(GlyphEdits, SkimmedEditsAreThoseTheParserReads) {
    // At 70 pixels a row does not fit one 64-bit word, and the 20 of the next string do not end on
    // a byte boundary.
    const std::string wide(70, '#');
    const std::string mixed = "#.##...#.#######..#.";
    // Plain means without escapes in the glyphs themselves. Odd spacing, line ends, a quote and
    // braces inside an earlier string, and an earlier object that also uses the key "0x41" must
    // not mislead the skim.
    const std::string plain[] = {
        R"({"glyphs": {"0x41": [".###.", "#...#"], "0x42": [], "67": ["", ""]}})",
        "{\"range\" : \"0x41-0x43\",\n\t\"glyphs\"\r\n:{ \"0x41\" :[ \"" + wide + "\" , \"" +
            std::string(70, '.') + "\" ] } , \"symbol\": \"f\"}",
        R"({"output": "a\"{[.c", "glyphs": {"0x41": [")" + mixed + R"(", ")" + mixed + R"("]}})",
        R"({"map": {"0x41": "U+0042"}, "glyphs": {"0x41": ["#.......#", "........."]}})",
    };
    for (const std::string& text : plain) {
        const std::optional<TSkimmedGlyphs> skimmed = SkimGlyphs(text);
        ASSERT_TRUE(skimmed) << text;
        // Begin is at the opening brace of the glyphs object and End one past its closing brace.
        EXPECT_EQ(text[skimmed->Begin], '{');
        EXPECT_EQ(text[skimmed->End - 1], '}');
        // The parser's own reading of the text, whose escaped key the skim leaves alone.
        std::string escaped = text;
        escaped.replace(escaped.find("\"glyphs\""), 8, "\"glyph\\u0073\"");
        // If the skim took this text, the comparison below would test it against itself.
        ASSERT_FALSE(SkimGlyphs(escaped));
        const TSettings parsed = ParseProject(escaped, "p.json");
        EXPECT_EQ(skimmed->Edits, parsed.Glyphs) << text;
        EXPECT_EQ(ParseProject(text, "p.json"), parsed) << text;
        for (const auto& [code, glyph] : skimmed->Edits)
            EXPECT_EQ(GlyphFromRows(code, GlyphRows(glyph)), glyph) << text;
    }
    // An empty result means "leave it to the parser", not "wrong". The escaped forms are valid
    // JSON with good glyphs, and others are errors for which the parser has the message. The key
    // inside "map" belongs to another object, so it does not count as the project's glyphs.
    const std::string other[] = {
        R"({"range": "0x41"})",
        R"({"glyphs": {"0x41": ["#\u002E"]}})",
        R"({"glyphs": {"0x4\u0031": ["#"]}})",
        R"({"glyph\u0073": {"0x41": ["#"]}})",
        R"({"glyphs": {"0x41": ["#o"]}})",
        R"({"glyphs": {"0x41": ["#", "##"]}})",
        R"({"glyphs": {"0x41": [1]}})",
        R"({"glyphs": {"0x41": "#"}})",
        R"({"glyphs": {"0x41": ["#"], "65": ["#"]}})",
        R"({"glyphs": {"0x41": ["#"], "0x41": ["#"]}})",
        R"({"glyphs": {"0x100": ["#"]}})",
        R"({"glyphs": {}, "glyphs": {}})",
        R"({"glyphs": ["#"]})",
        R"({"map": {"glyphs": {"0x41": ["#"]}}})",
        R"({"glyphs": {"0x41": ["#"]}} trailing)",
        R"({"glyphs": {"0x41": ["#"])",
        R"({"glyphs": {"0x41": ["#]}})",
    };
    for (const std::string& text : other)
        EXPECT_FALSE(SkimGlyphs(text)) << text;
}

// Glyph edits leave the font's rendering choices in the table's Render line: its other glyphs are
// drawn with them.
TEST(GlyphEdits, AnEditedTableKeepsItsRenderLine) {
    TTempDir dir;
    TConvertRequest request;
    request.Settings.Font.FilePath = std::string(RASKELT_FIXTURES) + "/raskelt-boxes.ttf";
    request.Settings.Font.Height = -11;
    request.Settings.Rendering.Threshold = 64;
    request.Settings.FirstChar = 0x41;
    request.Settings.LastChar = 0x42;
    request.Settings.Output = dir / "edited.c";
    // Both rounds use the same request and output file, so the Render line must come out the same
    // whether or not a glyph is edited.
    for (const char* edits : {"", "0x41=#"}) {
        request.Settings.Glyphs = ParseGlyphEdits(edits);
        Convert(request);
        // The line end is part of the search, so extra text after the threshold would fail.
        EXPECT_NE(ReadFile(dir / "edited.c").find("// Render : native hinting, threshold 64\r\n"),
                  std::string::npos)
            << "edits: " << edits;
    }
}
