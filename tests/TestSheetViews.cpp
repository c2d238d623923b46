/*
 * Takes a list of option sets through three routes to the same glyphs and checks that they agree:
 * SheetJson over a TFontSheet, a TGlyphGrid that reads the sheet of a TDocument, and Convert,
 * which writes a C table. The JSON page leads the comparison: for each glyph it lists, the grid is
 * asked for the same code, and for codes in the range the table is read as well. PackedRows links
 * the two forms, packing the page's rows into the bytes the table should hold. The warnings are
 * compared last, since they depend on the marks gathered from all glyphs in the range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Convert.h"
#include "Document.h"
#include "GlyphEdits.h"
#include "GlyphGrid.h"
#include "Options.h"
#include "SheetJson.h"
#include "TableText.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;
// An absolute path that not every system has, so the case that needs this font is added only when
// the file exists.
const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The table bytes of one glyph from its rows of '0' and '1', as the mode packs them.
std::vector<int> PackedRows(const std::vector<std::string>& rows, TMode mode) {
    std::vector<int> bytes;
    const int height = static_cast<int>(rows.size());
    // The first row sets the width for all, so the rows must be equally long. No rows give width 0
    // and an empty result.
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    if (mode == TMode::Landscape) {
        // Landscape goes row by row with the leftmost pixel in the highest bit, and each row
        // starts a new byte: the nine pixels "100000011" become 0x81, 0x80.
        for (const std::string& row : rows)
            for (int x = 0; x < width; x += 8) {
                int byte = 0;
                for (int k = 0; k < 8 && x + k < width; ++k)
                    byte |= row[x + k] == '1' ? 0x80 >> k : 0;
                bytes.push_back(byte);
            }
    } else {
        // Portrait goes column by column with the topmost pixel in the lowest bit: a column
        // reading 1, 0, 1 downwards becomes 0x05. Heights that are no multiple of 8 leave the high
        // bits of the last byte zero.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; y += 8) {
                int byte = 0;
                for (int k = 0; k < 8 && y + k < height; ++k)
                    byte |= rows[y + k][x] == '1' ? 1 << k : 0;
                bytes.push_back(byte);
            }
    }
    return bytes;
}

struct TCase {
    const char* Name;
    std::vector<std::string> Args;
};

} // namespace

// The window's grid, the page's bridge and the conversion show the same marks, cells and bits,
// code for code.
TEST(SheetViews, TheGridTheBridgeAndTheConversionAgree) {
    const std::string clip = Fixtures + "/raskelt-clip-8.bdf";
    const std::string test = Fixtures + "/raskelt-test-12.bdf";
    const std::string symbols = Fixtures + "/raskelt-symbols-12.bdf";
    const std::string boxes = Fixtures + "/raskelt-boxes.ttf";
    std::vector<TCase> cases = {
        {"whole grid", {"--font-file", clip}},
        {"partial range", {"--font-file", clip, "-r", "0x41-0x46"}},
        {"the grid's first code", {"--font-file", clip, "-r", "0x20"}},
        {"the grid's last code", {"--font-file", clip, "-r", "0xFF", "-m", "portrait"}},
        {"one code in the middle", {"--font-file", clip, "-r", "0x43"}},
        {"map with a fallback",
         {"--font-file", test, "-r", "0x7E-0x82", "--map", "0x80=U+2192", "--fallback-file",
          symbols}},
        {"edit larger than the cell",
         {"--font-file", clip, "-r", "0x41-0x44", "--glyphs", "0x42=#######/#######/#######"}},
        {"edit smaller than the cell",
         {"--font-file", clip, "-r", "0x41-0x44", "-m", "portrait", "--glyphs", "0x43=##/##"}},
        {"edit outside the range", {"--font-file", clip, "-r", "0x41", "--glyphs", "0x60=#"}},
        {"threshold", {"--font-file", boxes, "-p", "11", "--threshold", "64", "-r", "0x41-0x5A"}},
        {"portrait whole grid", {"--font-file", test, "-m", "portrait"}},
    };
    if (std::filesystem::exists(DejaVu))
        cases.push_back(
            {"outline font, one code", {"--font-file", DejaVu, "-s", "12", "-r", "0x69"}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = c.Args;
        // This name only goes through the parser; the request below replaces it with a path in the
        // temporary directory.
        args.insert(args.end(), {"-o", "table.c"});
        const TOptions options = ParseOptions(args);
        const TSettings& settings = options;

        // The page: what the bridge serialises.
        TFontSheet bridged(settings);
        const nlohmann::ordered_json page = SheetJson(bridged.Sheet());

        // The window: the range window's grid over the document.
        TDocument document(settings);
        TGlyphGrid grid(nullptr);
        grid.SetFont(settings.Font);
        grid.SetRange(settings.FirstChar, settings.LastChar);
        // The callback holds a reference to the document, which therefore has to outlive the grid.
        // Declaring the document first ensures this, as locals are destroyed in reverse order.
        grid.SetSheet([&document] { return &document.Sheet(); });

        // The conversion: its table and its warnings.
        TTempDir dir;
        TConvertRequest request;
        request.Settings = settings;
        request.Settings.Output = dir / "table.c";
        request.Settings.Symbol = "font";
        const TConvertReport report = Convert(request);
        const std::string table = ReadFile(dir / "table.c");

        // Gathers the marks of the range only, because the conversion's warnings are compared with
        // these.
        std::vector<TGlyphCheck> inRange;
        for (const auto& glyph : page["glyphs"]) {
            const int code = glyph["code"];
            SCOPED_TRACE(CodeText(code));
            const TGlyphCheck mark = grid.MarkOf(code);
            const TExtent cell = grid.CellOf(code);
            EXPECT_EQ(glyph["missing"], mark.Missing);
            EXPECT_EQ(glyph["cut"], EdgeNames(mark.Cut));
            EXPECT_EQ(glyph["edited"], mark.Edited);
            EXPECT_EQ(glyph["misfit"], grid.EditMisfits(code));
            EXPECT_EQ(glyph["width"], cell.Width);
            EXPECT_EQ(glyph["height"], cell.Height);
            // The bits of the grid's tooltip picture and of the page's cell.
            std::vector<std::string> shown;
            for (const std::string& row : GlyphRows(grid.Sheet()->BitsOf(code))) {
                // The grid's rows use '#' and '.', the page's '1' and '0': "#.#" has to become
                // "101" before the two can be equal.
                std::string bits = row;
                std::replace(bits.begin(), bits.end(), '#', '1');
                std::replace(bits.begin(), bits.end(), '.', '0');
                shown.push_back(bits);
            }
            EXPECT_EQ(glyph["rows"].get<std::vector<std::string>>(), shown);
            // A code outside the range is compared between page and grid only; the table and its
            // warnings cover the range alone.
            if (code < settings.FirstChar || code > settings.LastChar)
                continue;
            inRange.push_back(mark);
            EXPECT_EQ(PackedRows(glyph["rows"], settings.Mode), GlyphBytes(table, code));
        }
        EXPECT_EQ(report.Table.CharWidth, page["width"]);
        EXPECT_EQ(report.Table.CharHeight, page["height"]);
        // Every glyph warning the grid's marks make is one the conversion reports, and the other
        // way round.
        const std::vector<std::string> warnings = report.Warnings();
        // Glyph warnings are told from other warnings by their wording, so a change to these
        // phrases has to be made here too.
        size_t glyphWarnings = 0;
        for (const std::string& warning : warnings)
            if (warning.find(" lack") != std::string::npos ||
                warning.find("cut at") != std::string::npos)
                ++glyphWarnings;
        const std::vector<std::string> expected =
            MessageTexts(GlyphWarnings(inRange, page["font"], !settings.Fallbacks.empty()));
        for (const std::string& line : expected)
            EXPECT_NE(std::find(warnings.begin(), warnings.end(), line), warnings.end()) << line;
        // The search above shows that no expected line is absent; the equal count shows that the
        // conversion reports no further glyph warning.
        EXPECT_EQ(glyphWarnings, expected.size());
    }
}
