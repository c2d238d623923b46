/*
 * Converts a small font built from rows of pixels and checks how the pixel grid found in its
 * outlines decides the size. Letters makes the font, each test writes its bytes into a temporary
 * folder, and the local Convert runs the command line program there and hands back exit code,
 * stderr and the table's text. The last test calls the library in-process instead and compares the
 * table's cell with that of a sheet and of a sample picture made from the same settings.
 */
#include <gtest/gtest.h>

#include "CliProcess.h"
#include "Convert.h"
#include "GlyphSheet.h"
#include "GridFont.h"
#include "TableText.h"
#include "TempDir.h"

namespace {

// A and B drawn on an 8-pixel em: 1024 units, a pixel 128 of them.
TGridFont Letters() {
    TGridFont font;
    // Each string is a row from the top and each # a pixel, so a row comes back as the high bits
    // of a table byte: "#..#" is 0x90 and ".##." is 0x60.
    font.Glyphs['A'] = {".##.", "#..#", "####", "#..#", "#..#"};
    font.Glyphs['B'] = {"###.", "#..#", "###.", "#..#", "###."};
    return font;
}

// Converts A and B of the font file in dir with the options; stderr, and the table as text.
struct TRun {
    int ExitCode;
    std::string Err;
    std::string Table;
};
TRun Convert(const TTempDir& dir, std::vector<std::string> options) {
    std::vector<std::string> args = {"-r", "0x41-0x42", "-t", "root", "--symbol", "g", "-o", "g.c"};
    args.insert(args.begin(), options.begin(), options.end());
    CliProcess::TLaunch launch;
    launch.Args = args;
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    const CliProcess::TResult result = CliProcess::RunCli(launch);
    // Every run in one folder writes the same g.c, so its text has to be taken before the next run
    // replaces it.
    return {result.ExitCode, result.Err, ReadFile(dir / "g.c")};
}

// The notice for an exact size. At other sizes "warning: " follows the program's name, so this
// text does not match there.
const std::string Grid8 =
    "raskelt-cli: Raskelt Grid is drawn on an 8-pixel grid: 8, 16, 24 px draw it exactly";

} // namespace

TEST(PixelGrid, AFontsGridIsFoundSaidAndDrawnExactly) {
    const TTempDir dir;
    WriteFile(dir / "grid.ttf", Letters().Bytes());
    const TRun exact = Convert(dir, {"--font-file", "grid.ttf", "-p", "8"});
    ASSERT_EQ(exact.ExitCode, 0) << exact.Err;
    EXPECT_NE(exact.Err.find(Grid8 + "\n"), std::string::npos) << exact.Err;
    EXPECT_EQ(exact.Err.find("warning"), std::string::npos) << exact.Err;
    // Two blank rows above the five of A (the ascender is seven), one below the baseline.
    EXPECT_EQ(GlyphBytes(exact.Table, 'A'),
              (std::vector<int>{0x00, 0x00, 0x60, 0x90, 0xF0, 0x90, 0x90, 0x00}));
    EXPECT_EQ(GlyphBytes(exact.Table, 'B'),
              (std::vector<int>{0x00, 0x00, 0xE0, 0x90, 0xE0, 0x90, 0xE0, 0x00}));

    const TRun between = Convert(dir, {"--font-file", "grid.ttf", "-p", "11"});
    EXPECT_NE(between.Err.find("raskelt-cli: warning: Raskelt Grid is drawn on an 8-pixel grid: "
                               "8, 16, 24 px draw it exactly, not 11 px (--pixel-grid takes 16 "
                               "px)\n"),
              std::string::npos)
        << between.Err;
}

TEST(PixelGrid, TheFlagTakesTheSmallestExactSizeAtOrAboveTheOneGiven) {
    const TTempDir dir;
    WriteFile(dir / "grid.ttf", Letters().Bytes());
    const std::string at8 = Convert(dir, {"--font-file", "grid.ttf", "-p", "8"}).Table;
    const std::string at16 = Convert(dir, {"--font-file", "grid.ttf", "-p", "16"}).Table;
    const std::string at24 = Convert(dir, {"--font-file", "grid.ttf", "-p", "24"}).Table;
    // Were these two tables alike, the cases below could not tell which size was taken.
    ASSERT_NE(at8, at16);
    struct TCase {
        std::vector<std::string> Size;
        // Refers to at8, at16 or at24, which outlive the array of cases.
        const std::string& Table;
    };
    // Points become pixels at 4/3: 12 points are 16 px and stay, 13 points are 17.3, taken as 17,
    // and go up to 24. Without a size the smallest exact one, 8 px, is taken.
    const TCase cases[] = {
        {{}, at8},
        {{"-p", "8"}, at8},
        {{"-p", "9"}, at16},
        {{"-p", "16"}, at16},
        {{"-s", "12"}, at16}, // 16 px
        {{"-s", "13"}, at24}, // 17 px
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = {"--font-file", "grid.ttf", "--pixel-grid"};
        options.insert(options.end(), c.Size.begin(), c.Size.end());
        const TRun run = Convert(dir, options);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(run.Table, c.Table) << (c.Size.empty() ? "no size" : c.Size[1]);
        EXPECT_EQ(run.Err.find("warning"), std::string::npos) << run.Err;
    }
    WriteFile(dir / "p.json", R"({"font-file": "grid.ttf", "pixels": 11, "pixel-grid": true,
                                  "range": "0x41-0x42", "storage": "root", "symbol": "g",
                                  "output": "g.c"})");
    CliProcess::TLaunch launch;
    launch.Args = {"--project", "p.json"};
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    EXPECT_EQ(CliProcess::RunCli(launch).ExitCode, 0);
    // The last case left the 24 px table in g.c, so the 16 px one can only come from the project
    // run, which went up from 11 px.
    EXPECT_EQ(ReadFile(dir / "g.c"), at16) << "the project key does what the flag does";
}

TEST(PixelGrid, OnePointOffTheGridHalvesItsStepAndAnOutlineFontHasNone) {
    const TTempDir dir;
    TGridFont off = Letters();
    off.Off = true; // one point of A half a pixel over: a grid of 64 units, 16 pixels an em
    WriteFile(dir / "off.ttf", off.Bytes());
    const TRun run = Convert(dir, {"--font-file", "off.ttf", "-p", "16"});
    EXPECT_NE(run.Err.find("Raskelt Grid is drawn on a 16-pixel grid: 16, 32, 48 px"),
              std::string::npos)
        << run.Err;
    const TRun dejavu =
        Convert(dir, {"--font-file", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    EXPECT_EQ(dejavu.ExitCode, 0);
    EXPECT_EQ(dejavu.Err.find("grid"), std::string::npos) << dejavu.Err;
}

// A sheet on a canvas of its own (the page's) and the sample picture (Compare's) are drawn at the
// size the conversion takes for the pixel grid.
TEST(PixelGrid, ASheetOfItsOwnAndTheSamplePictureTakeTheConversionsSize) {
    const TTempDir dir;
    WriteFile(dir / "grid.ttf", Letters().Bytes());
    Raskelt::TSettings settings;
    settings.Font.FilePath = dir / "grid.ttf";
    // A negative Height with the unit Pixels is a size in pixels; 11 is no multiple of 8, so the
    // two passes of the loop must differ.
    settings.Font.Height = -11;
    settings.SizeUnit = Raskelt::TSizeUnit::Pixels;
    settings.FirstChar = 0x41;
    settings.LastChar = 0x42;
    settings.Output = dir / "g.c";
    for (const bool onGrid : {false, true}) {
        SCOPED_TRACE(onGrid ? "on the grid" : "as given");
        settings.PixelGrid = onGrid;
        // Qualified because the plain name is the helper above, which starts the program.
        const Raskelt::TGenerateResult table = Raskelt::Convert({settings, {}, {}, {}, {}}).Table;
        if (onGrid) {
            EXPECT_EQ(table.CharHeight, 16) << "an 8-pixel grid takes 11 px to 16";
        } else {
            EXPECT_LT(table.CharHeight, 16);
        }
        // Sheet and picture get the settings as given, still saying 11 px, and must arrive at the
        // table's size themselves.
        Raskelt::TFontSheet sheet(settings);
        const Raskelt::TExtent cell = sheet.Sheet().RangeCell();
        EXPECT_EQ(cell.Width, table.CharWidth);
        EXPECT_EQ(cell.Height, table.CharHeight);
        EXPECT_EQ(Raskelt::SamplePicture(settings, "AB", {}).Height, table.CharHeight);
    }
}
