#include <gtest/gtest.h>

#include "CliProcess.h"
#include "Options.h"

using namespace Raskelt;

TEST(Options, DefaultsAndEveryOption) {
    TOptions plain = ParseOptions({"-o", "out/Font12.c"});
    EXPECT_EQ(plain.Action, TOptions::TAction::Convert);
    EXPECT_EQ(plain.Font.Name, "");
    EXPECT_EQ(plain.Font.Size(), 8);
    EXPECT_EQ(plain.FirstChar, 0x20);
    EXPECT_EQ(plain.LastChar, 0xFF);
    EXPECT_EQ(plain.Mode, TMode::Landscape);
    EXPECT_EQ(plain.Storage, TStorage::Xmem);
    EXPECT_EQ(plain.Symbol, "font12");

    TOptions all = ParseOptions({"-f",        "DejaVu Sans", "--style=Condensed Bold",
                                 "-s",        "12",          "-b",
                                 "-i",        "--underline", "--strikeout",
                                 "--charset", "greek",       "-r",
                                 "0x30-57",   "-m",          "portrait",
                                 "-t",        "root",        "--symbol",
                                 "my_font",   "--output=x.c"});
    EXPECT_EQ(all.Font.Name, "DejaVu Sans");
    EXPECT_EQ(all.Font.StyleName, "Condensed Bold");
    EXPECT_EQ(all.Font.Height, -16);
    EXPECT_TRUE(all.Font.Bold && all.Font.Italic && all.Font.Underline && all.Font.StrikeOut);
    EXPECT_EQ(all.Font.Charset, TCharset::Greek);
    EXPECT_EQ(all.FirstChar, 0x30);
    EXPECT_EQ(all.LastChar, 57);
    EXPECT_EQ(all.Mode, TMode::Portrait);
    EXPECT_EQ(all.Storage, TStorage::Root);
    EXPECT_EQ(all.Symbol, "my_font");
    EXPECT_EQ(all.Output, "x.c");

    TOptions file = ParseOptions({"--font-file", "f.bdf", "-r", "0x41", "-o", "f.c"});
    EXPECT_EQ(file.Font.Height, 0) << "a font file without a size uses its own";
    EXPECT_EQ(file.FirstChar, 0x41);
    EXPECT_EQ(file.LastChar, 0x41);
    EXPECT_EQ(ParseOptions({"--font-file", "f.bdf", "-s12", "-o", "f.c"}).Font.Height, -16);
    EXPECT_EQ(ParseOptions({"-p", "15", "-o", "f.c"}).Font.Height, -15);
    EXPECT_EQ(ParseOptions({"--pixels=1333", "-o", "f.c"}).Font.Size(), 1000);
    TOptions preview = ParseOptions({"--preview", "f.png"});
    EXPECT_EQ(preview.Output, "") << "a preview alone writes no font source file";
    EXPECT_EQ(preview.Preview, "f.png");
    EXPECT_EQ(ParseOptions({"--list-fonts"}).Action, TOptions::TAction::ListFonts);
    EXPECT_EQ(ParseOptions({"-h"}).Action, TOptions::TAction::Help);
}

TEST(Options, BadUsageNamesTheCulprit) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Named;
    };
    const TCase cases[] = {
        {{"--frobnicate", "-o", "f.c"}, "--frobnicate"},
        {{"-s"}, "-s"},
        {{"-r", "0x10-0x41", "-o", "f.c"}, "0x10"},
        {{"-r", "0x41-0x100", "-o", "f.c"}, "0x100"},
        {{"-r", "0x50-0x41", "-o", "f.c"}, "reversed"},
        {{"-r", "a-b", "-o", "f.c"}, "'a'"},
        {{"-r", "0x41-", "-o", "f.c"}, "0x41-"},
        {{"-s", "0", "-o", "f.c"}, "'0'"},
        {{"-s", "1001", "-o", "f.c"}, "1001"},
        {{"-s", "-5", "-o", "f.c"}, "-5"},
        {{"-s", "12pt", "-o", "f.c"}, "12pt"},
        {{"-m", "sideways", "-o", "f.c"}, "sideways"},
        {{"-t", "flash", "-o", "f.c"}, "flash"},
        {{"--charset", "klingon", "-o", "f.c"}, "klingon"},
        {{"--symbol", "1st", "-o", "f.c"}, "1st"},
        {{"-o", "dir/.hidden"}, "dir/.hidden"},
        {{"-f", "X"}, "-o"},
        {{"-b=1", "-o", "f.c"}, "-b"},
        {{"-p", "0", "-o", "f.c"}, "'0'"},
        {{"--pixels=1334", "-o", "f.c"}, "1334"},
        {{"-p", "0x10", "-o", "f.c"}, "0x10"},
        {{"-s", "12", "-p", "16", "-o", "f.c"}, "--pixels"},
        {{"--preview", "", "-o", "f.c"}, "preview"},
        {{"-o", "out/f.c", "--preview", "out/../out/./f.c"}, "out/../out/./f.c"},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.Args);
            ADD_FAILURE() << "accepted: " << c.Args.front();
        } catch (const TUsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
        }
    }
}

TEST(Cli, ExitCodes) {
    auto run = [](const std::string& args) {
        int status = std::system((std::string(RASKELT_CLI) + " " + args + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help >/dev/null"), 0);
    EXPECT_EQ(run("--bogus -o /tmp/x.c"), 2);
    EXPECT_EQ(run("-f 'No Such Family Raskelt' -o /tmp/raskelt-never-written.c"), 1);
    EXPECT_EQ(run("--font-file " RASKELT_FIXTURES "/raskelt-test-12.bdf -o /nonexistent/dir/f.c"),
              1);
}

namespace {

const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Runs the converter in dir with stderr collected.
CliProcess::TResult RunIn(const TTempDir& dir, std::vector<std::string> args,
                          rlim_t fileSizeLimit = 0) {
    CliProcess::TLaunch launch;
    launch.Args = std::move(args);
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    launch.FileSizeLimit = fileSizeLimit;
    CliProcess::TResult result = CliProcess::RunCli(launch);
    std::filesystem::remove(dir / "stderr");
    return result;
}

} // namespace

TEST(Cli, WarnsOfMissingCodesAndOfInkTheCellCuts) {
    TTempDir dir;
    const auto result =
        RunIn(dir, {"--font-file", std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf", "-r",
                    "0x41-0x46", "-o", "clip.c"});
    EXPECT_EQ(result.ExitCode, 0);
    const std::string prefix = "raskelt-cli: warning: ";
    EXPECT_EQ(result.Err,
              "raskelt-cli: wrote clip.c: 5 x 8 pixel cell, 6 glyphs, 48 table bytes\n" + prefix +
                  "Raskelt Clip lacks code 0x46 (drawn as its missing glyph)\n" + prefix +
                  "ink of code 0x42 is cut at the left edge of the cell\n" + prefix +
                  "ink of code 0x43 is cut at the right edge of the cell\n" + prefix +
                  "ink of code 0x44 is cut at the top edge of the cell\n" + prefix +
                  "ink of code 0x45 is cut at the bottom edge of the cell\n");
    const auto fits =
        RunIn(dir, {"--font-file", std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf", "-r",
                    "0x41", "--preview", "a.png"});
    EXPECT_EQ(fits.ExitCode, 0);
    EXPECT_EQ(fits.Err.find("warning"), std::string::npos) << fits.Err;
}

TEST(Cli, PixelsSetTheEmAndTheFileStillGivesPoints) {
    TTempDir dir;
    const struct {
        const char* Option;
        const char* Value;
        const char* File;
    } runs[] = {{"-p", "15", "p15.c"}, {"-s", "11", "s11.c"}, {"--pixels", "30", "p30.c"}};
    for (const auto& run : runs)
        ASSERT_EQ(RunIn(dir, {"--font-file", DejaVuSans, run.Option, run.Value, "-r", "0x41-0x5A",
                              "--symbol", "font", "-o", run.File})
                      .ExitCode,
                  0);
    // 15 pixels are 11.25 points; 11 points are 14.67 pixels, the same em once rounded.
    const std::string pixels = ReadFile(dir / "p15.c");
    EXPECT_NE(pixels.find("// Font   : DejaVu Sans (11pt)\r\n"), std::string::npos) << pixels;
    EXPECT_TRUE(pixels == ReadFile(dir / "s11.c"));
    // 30 pixels are 22.5 points, rounded up.
    EXPECT_NE(ReadFile(dir / "p30.c").find("(23pt)"), std::string::npos);
}

TEST(Cli, AFailingPreviewLeavesTheOldPictureAndNoTemporary) {
    TTempDir dir;
    WriteFile(dir / "old.png", "the picture that was here before");
    const auto before = CliProcess::Snapshot(dir.Path());
    // A picture of some 150 KiB fails inside the encoder, once the file's first 64 KiB are full.
    const auto result =
        RunIn(dir, {"--font-file", DejaVuSans, "-s", "150", "--preview", "old.png"}, 32 * 1024);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "raskelt-cli: old.png: Unable to Write File: File too large\n");
    EXPECT_EQ(CliProcess::Snapshot(dir.Path()), before);
}
