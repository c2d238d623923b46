#include <gtest/gtest.h>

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
