/*
 * Checks the converter at two levels. The Options tests call ParseOptions in the test's own
 * process and look at the TOptions it returns, its warnings, or the text of the TUsageError it
 * throws. The Cli tests run the built program as a child process, mostly through RunIn in a fresh
 * TTempDir, and compare exit code, stderr and the files left behind. Much of stderr is compared
 * word for word, so changing a message means changing its test too. Throughout, exit code 0 is
 * success, 1 a conversion that failed and 2 bad usage.
 */
#include <gtest/gtest.h>

#include <set>

#include "CliProcess.h"
#include "Options.h"
#include "TableText.h"
#include "TempDir.h"

using namespace Raskelt;

// Goes from the least a command line can hold, an output alone, to one that sets many options at
// once, and then to the cases where one option changes what another defaults to. The size is seen
// in two ways: Size() gives points, while Font.Height holds the em in pixels as a negative number,
// with 0 for no size chosen.
TEST(Options, DefaultsAndEveryOption) {
    TOptions plain = ParseOptions({"-o", "out/Font12.c"});
    EXPECT_EQ(plain.Action, TOptions::TAction::Convert);
    EXPECT_EQ(plain.Font.Name, "");
    EXPECT_EQ(plain.Font.Size(), 8);
    EXPECT_EQ(plain.FirstChar, 0x20);
    EXPECT_EQ(plain.LastChar, 0xFF);
    EXPECT_EQ(plain.Mode, TMode::Landscape);
    EXPECT_EQ(plain.Storage, TStorage::Xmem);
    // The symbol comes from the output's file name: the folder and suffix are dropped and the rest
    // is put in lower case, so out/Font12.c gives font12.
    EXPECT_EQ(plain.Symbol, "font12");

    // Mixes the ways to give a value: short and long options with the value as the next argument,
    // and long ones joined by '='. The range 0x30-57 also mixes number bases, as each end is read
    // by itself: 0x30 is 48 and the plain 57 is decimal, the same as 0x39.
    TOptions all = ParseOptions({"-f",        "DejaVu Sans", "--style=Condensed Bold",
                                 "-s",        "12",          "-b",
                                 "-i",        "--underline", "--strikeout",
                                 "--charset", "greek",       "-r",
                                 "0x30-57",   "-m",          "portrait",
                                 "-t",        "root",        "--symbol",
                                 "my_font",   "--output=x.c"});
    EXPECT_EQ(all.Font.Name, "DejaVu Sans");
    EXPECT_EQ(all.Font.StyleName, "Condensed Bold");
    // Points become pixels at 4 pixels to 3 points, so 12 points are 12 * 4 / 3 = 16 pixels, kept
    // as -16.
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
    // A range of one code sets both ends to it, so first and last stay usable as an inclusive
    // pair.
    EXPECT_EQ(file.FirstChar, 0x41);
    EXPECT_EQ(file.LastChar, 0x41);
    EXPECT_EQ(ParseOptions({"--font-file", "f.bdf", "-s12", "-o", "f.c"}).Font.Height, -16);
    EXPECT_EQ(ParseOptions({"-p", "15", "-o", "f.c"}).Font.Height, -15);
    // 1333 pixels are 999.75 points, which round to 1000. One pixel more is 1000.5 points, and the
    // table of bad usage below expects --pixels=1334 to be refused, so these two values pin the
    // upper limit from both sides.
    EXPECT_EQ(ParseOptions({"--pixels=1333", "-o", "f.c"}).Font.Size(), 1000);
    TOptions preview = ParseOptions({"--preview", "f.png"});
    EXPECT_EQ(preview.Output, "") << "a preview alone writes no font source file";
    EXPECT_EQ(preview.Preview, "f.png");
    EXPECT_EQ(ParseOptions({"--list-fonts"}).Action, TOptions::TAction::ListFonts);
    EXPECT_EQ(ParseOptions({"-h"}).Action, TOptions::TAction::Help);
}

// Code that catches TRaskeltError also catches bad usage. Where the two need different handling,
// the TUsageError handler has to stand first, or the base class handler takes both.
static_assert(std::is_base_of_v<TRaskeltError, TUsageError>, "one error type");

TEST(Options, BadUsageNamesTheCulprit) {
    struct TCase {
        std::vector<std::string> Args;
        // A part of the message that has to appear, not the whole of it. Some cases give only the
        // argument at fault, others a full sentence where the advice itself matters.
        const char* Named;
    };
    // A value may begin with '-', so "-s -5" is reported as the bad size -5. When the next
    // argument is itself an option, as in "-f -s 12", the first option is reported as lacking its
    // value instead. Limits are tried just outside: sizes 0 and 1001, codes 0x1F and 0x100. A new
    // case needs at least one argument, because the loop below prints Args.front().
    const TCase cases[] = {
        {{"--frobnicate", "-o", "f.c"}, "--frobnicate"},
        {{"--import-cell", "8x8", "-o", "f.c"}, "--import-cell"},
        {{"--import", "f.h", "--import-layout", "diagonal", "-o", "f.c"}, "diagonal"},
        {{"--import", "f.h", "--project", "p.json", "-o", "f.c"}, "--import"},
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
        {{"font.c"}, "unexpected argument 'font.c' (name the output with -o)"},
        {{"-o", "f.c", "-"}, "unexpected argument '-'"},
        {{"-o", "f.c", "--", "a.c", "b.c"},
         "unexpected argument 'b.c' (only the output may follow --)"},
        {{"--sise", "12", "-o", "f.c"}, "unknown option '--sise' (did you mean '--size'?)"},
        {{"--Preview=p.png"}, "unknown option '--Preview=p.png' (did you mean '--preview'?)"},
        {{"-f", "-s", "12", "-o", "f.c"}, "option '-f' needs a value"},
        {{"-o", "--preview", "p.png"}, "option '-o' needs a value"},
        {{"--font-file", "--size=12", "-o", "f.c"}, "option '--font-file' needs a value"},
        {{"-bx", "-o", "f.c"}, "unknown option '-x' in '-bx'"},
        {{"--charset", "latin9", "-o", "f.c"},
         "'latin9' (use western, central-european, cyrillic, greek, turkish, hebrew, arabic, "
         "baltic, vietnamese, thai)"},
        {{"-m", "Sideways", "-o", "f.c"}, "'Sideways' (use landscape or portrait)"},
        {{"-t", "flash", "-o", "f.c"}, "(use xmem or root)"},
        {{"--symbol", "int", "-o", "f.c"}, "symbol 'int' is a C keyword"},
        {{"--symbol", "__attribute__", "-o", "f.c"}, "symbol '__attribute__' is a C keyword"},
        {{"--symbol", "xdata", "-o", "f.c"}, "'xdata' is a storage word of the generated file"},
        {{"--symbol", "1st", "-o", "f.c"}, "'1st' begins with a digit"},
        {{"--symbol=a-b", "-o", "f.c"}, "'a-b' holds a character other than"},
        {{"-o", ".c"},
         "'.c' has no name before its first full stop (name the table with --symbol)"},
        {{"-o", ".hidden.c"}, "'.hidden.c' has no name before its first full stop"},
        {{"-o", "."}, "the output '.' is a folder (name the table's file in it, e.g. -o ./font.c)"},
        {{"-o", "out/"},
         "the output 'out/' is a folder (name the table's file in it, e.g. -o "
         "out/font.c)"},
        {{"-font", "DejaVu Sans", "-o", "f.c"}, "unknown option '-font' (did you mean '--font'?)"},
        {{"-size", "12", "-o", "f.c"}, "unknown option '-size' (did you mean '--size'?)"},
        {{"-no-bold", "-o", "f.c"}, "(did you mean '--no-bold'?)"},
        {{"--root", "-o", "f.c"}, "unknown option '--root' (did you mean '-t root'?)"},
        {{"--portrait", "-o", "f.c"}, "unknown option '--portrait' (did you mean '-m portrait'?)"},
        {{"--thai", "-o", "f.c"}, "(did you mean '--charset thai'?)"},
        {{"-o", "-"}, "-o - writes the table to standard output and needs --symbol NAME"},
        {{"-o", "-", "--preview", "-", "--symbol", "f"}, "cannot both write to standard output"},
        {{"-o", "-", "--depfile", "-", "--symbol", "f"},
         "-o - and --depfile - cannot both write to standard output"},
        {{"-o", "f.c", "--preview", "-", "--depfile", "-"},
         "--preview - and --depfile - cannot both write to standard output"},
        {{"--project", "", "-o", "f.c"}, "empty project file name"},
        {{"--save-project"}, "option '--save-project' needs a value"},
        {{"--project", "a.json", "--project", "b.json"}, "option '--project' is given twice"},
        {{"--project", "/nonexistent/p.json"},
         "/nonexistent/p.json: cannot read the project: No such file or directory"},
        {{"-f", "X", "--font-file", "f.bdf", "--save-project", "p.json"},
         "use either --font or --font-file, not both"},
        {{"--map", "0x80", "-o", "f.c"}, "invalid map '0x80' (use SLOTS=U+XXXX)"},
        {{"--map", "0x1F=U+2192", "-o", "f.c"}, "code '0x1F' is outside 0x20..0xFF"},
        {{"--map=0x80=U+DC00", "-o", "f.c"}, "'0x80=U+DC00' reaches U+DC00, which is no character"},
        {{"--map", "0x80=U+10FFFF0", "-o", "f.c"}, "invalid character 'U+10FFFF0'"},
        {{"--fallback", "", "-o", "f.c"}, "empty fallback family"},
        {{"--fallback-file", "--map", "0x80=U+2192", "-o", "f.c"},
         "option '--fallback-file' needs a value"},
    };
    // A case passes only if ParseOptions throws TUsageError. Returning normally reaches
    // ADD_FAILURE, and an exception of another type is not caught here, so it leaves the loop and
    // fails the test with the remaining cases untried.
    for (const auto& c : cases) {
        try {
            ParseOptions(c.Args);
            ADD_FAILURE() << "accepted: " << c.Args.front();
        } catch (const TUsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
        }
    }
}

// Short flags may share one dash, and the last letter of such a group may take a value, either
// joined to it or from the next argument: "-ibs 11" is italic, bold and size 11. Words such as
// portrait or cyrillic match in any case.
TEST(Options, ShortFlagsCombineAndValuesIgnoreCase) {
    TOptions combined = ParseOptions({"-bi", "-s12", "-r0x41", "-o", "f.c"});
    EXPECT_TRUE(combined.Font.Bold && combined.Font.Italic);
    EXPECT_EQ(combined.Font.Height, -16);
    EXPECT_EQ(combined.FirstChar, 0x41);
    TOptions flagsThenValue = ParseOptions({"-ibs", "11", "-mPortrait", "-o", "f.c"});
    EXPECT_TRUE(flagsThenValue.Font.Bold && flagsThenValue.Font.Italic);
    EXPECT_EQ(flagsThenValue.Font.Size(), 11);
    EXPECT_EQ(flagsThenValue.Mode, TMode::Portrait);
    TOptions cased =
        ParseOptions({"--charset", "Cyrillic", "-m", "PORTRAIT", "-t", "ROOT", "-o", "f.c"});
    EXPECT_EQ(cased.Font.Charset, TCharset::Cyrillic);
    EXPECT_EQ(cased.Mode, TMode::Portrait);
    EXPECT_EQ(cased.Storage, TStorage::Root);
    EXPECT_EQ(ParseOptions({"-o", "-dash.c"}).Symbol, "_dash") << "a value may begin with '-'";
    // The name int, derived from Int.c, is a C keyword, so it gets an underscore and the command
    // still works. The same word given by --symbol is an error in the table of bad usage, so only
    // derived names are adjusted silently.
    EXPECT_EQ(ParseOptions({"-o", "Int.c"}).Symbol, "int_");
    EXPECT_EQ(ParseOptions({"-o", "f.c", "--"}).Output, "f.c") << "-- ends the options";
    // After "--" an argument is taken as the output even when it looks like a group of options.
    // The '-' cannot stand in a C name, so the symbol becomes _odd.
    TOptions dashed = ParseOptions({"-b", "--", "-odd.c"});
    EXPECT_EQ(dashed.Output, "-odd.c") << "what follows -- is the output";
    EXPECT_EQ(dashed.Symbol, "_odd");
    EXPECT_EQ(ParseOptions({"--hinting", "Auto", "-o", "f.c"}).Rendering.Hinting, THinting::Auto);
}

TEST(Options, ShortOptionsWithValuesAndTheOutputsSuffix) {
    EXPECT_EQ(ParseOptions({"-fDejaVu", "-o", "f.c"}).Font.Name, "DejaVu");
    EXPECT_EQ(ParseOptions({"-s12", "-o", "f.c"}).Font.Size(), 12);
    EXPECT_TRUE(ParseOptions({"-o", "font.c"}).Warnings.empty());
    // These suffixes suggest a picture or a font, yet a C table is written, so exactly one warning
    // is expected. The size is asserted before front() is used, which would be undefined on an
    // empty vector.
    for (const char* output : {"font.png", "font.TTF", "font.pcf.gz"}) {
        const std::vector<std::string> warnings = ParseOptions({"-o", output}).Warnings;
        ASSERT_EQ(warnings.size(), 1u) << output;
        // rfind with start position 0 can match only at the beginning, so a result of 0 means that
        // the warning starts with this text. What follows the prefix is left open.
        EXPECT_EQ(warnings.front().rfind(std::string("the output '") + output +
                                             "' is written as a C table whatever its suffix",
                                         0),
                  0u)
            << warnings.front();
    }
}

// The option lines are matched with their column spacing and line end, so changing the layout of
// the help breaks this test even if the words stay the same.
TEST(Options, TheHelpDescribesEveryOption) {
    const std::string help = UsageText();
    EXPECT_NE(help.find("  -h, --help               print this help and exit\n"), std::string::npos)
        << help;
    EXPECT_NE(help.find("      --version            print the version and exit\n"),
              std::string::npos);
    EXPECT_NE(help.find("-- ends the options:"), std::string::npos);
}

TEST(Options, FlagsAndTheThresholdTurnOffOverAProject) {
    TTempDir dir;
    // The project names an output, so the command lines that load it need no -o. It also turns on
    // what the --no- options below must turn off; otherwise their checks would pass on plain
    // defaults.
    WriteFile(dir / "p.json", R"({"bold": true, "italic": true, "underline": true,
                                  "strikeout": true, "threshold": 9, "output": "f.c"})");
    const TOptions project = ParseOptions({"--project", dir / "p.json"});
    ASSERT_TRUE(project.Font.Bold && project.Font.Italic && project.Font.Underline &&
                project.Font.StrikeOut);
    ASSERT_EQ(project.Rendering.Threshold, 9);
    // Options on the command line outrank the project, and "off" is stored as threshold 0. Among
    // options of the command line the later one wins, as the two checks after this show for bold
    // and for the threshold.
    const TOptions off = ParseOptions({"--project", dir / "p.json", "--no-bold", "--no-italic",
                                       "--no-underline", "--no-strikeout", "--threshold", "off"});
    EXPECT_FALSE(off.Font.Bold || off.Font.Italic || off.Font.Underline || off.Font.StrikeOut);
    EXPECT_EQ(off.Rendering.Threshold, 0);
    EXPECT_TRUE(ParseOptions({"--no-bold", "-b", "-o", "f.c"}).Font.Bold) << "the later wins";
    EXPECT_EQ(
        ParseOptions({"--threshold", "9", "--threshold=OFF", "-o", "f.c"}).Rendering.Threshold, 0);
    // Only flags have a --no- form, and that form takes no value. The first element spells out its
    // type because the element type of the braced list is deduced from it; the plain braces after
    // it could not supply one.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--no-size", "12", "-o", "f.c"},
          {"--no-bold=true", "-o", "f.c"},
          {"--no-output", "-o", "f.c"}})
        EXPECT_THROW(ParseOptions(bad), TUsageError) << bad[0];
    EXPECT_NE(UsageText().find("  -b, --[no-]bold "), std::string::npos);
}

TEST(Options, StandardOutputAndPreviewSuffix) {
    TOptions table = ParseOptions({"-o", "-", "--symbol", "font"});
    EXPECT_EQ(table.Output, "-");
    EXPECT_EQ(table.Symbol, "font");
    EXPECT_EQ(ParseOptions({"--preview", "-"}).Preview, "-");
    EXPECT_TRUE(ParseOptions({"--preview", "-"}).Warnings.empty());
    // The warning is about an option that has nothing to work on: without --strings there are no
    // characters to pack the range to. Comparing the whole vector also shows that no second
    // warning comes with it.
    EXPECT_EQ(ParseOptions({"--strings-range", "pack", "-o", "f.c"}).Warnings,
              std::vector<std::string>{"--strings-range pack packs the range to the strings' "
                                       "characters: without --strings FILE the range is as given"});
    EXPECT_TRUE(ParseOptions({"--strings-range", "pack", "--strings", "ui.txt", "-o", "f.c"})
                    .Warnings.empty());
    EXPECT_EQ(ParseOptions({"--placed", "0x81=U+00B0", "-o", "f.c"}).Warnings,
              std::vector<std::string>{"--placed keeps codes for the strings' characters: without "
                                       "--strings FILE none is kept"});
    EXPECT_TRUE(ParseOptions({"--placed", "0x81=U+00B0", "--strings", "ui.txt", "-o", "f.c"})
                    .Warnings.empty());
    // Every code drawn by hand in a stated cell: no font is read, so its options change nothing.
    const std::vector<std::string> drawn = {"-r", "0x41", "--cell", "2x2", "--glyphs", "0x41=#"};
    // Wraps the arguments under test between the hand-drawn setup and an output. The setup covers
    // its whole range, code 0x41, with a glyph in a 2x2 cell, so whatever warning comes back is
    // due to the arguments passed in.
    const auto warnings = [&](std::vector<std::string> args) {
        args.insert(args.begin(), drawn.begin(), drawn.end());
        args.insert(args.end(), {"-o", "f.c"});
        return ParseOptions(args).Warnings;
    };
    // The short forms are reported by their long names, and -s, though given twice, is named once.
    EXPECT_EQ(warnings({"-s", "20", "-b", "--threshold", "9", "-s", "21"}),
              std::vector<std::string>{"--size, --bold and --threshold do not apply: every code of "
                                       "the range has a glyph drawn in the stated cell, so no font "
                                       "is read"});
    EXPECT_EQ(warnings({"--font-file", "f.ttf"}),
              std::vector<std::string>{"--font-file does not apply: every code of the range has a "
                                       "glyph drawn in the stated cell, so no font is read"});
    // Mode and charset bring no warning here, unlike the options that shape how a font is drawn.
    // In the next check the cell is stated but no glyph is given, so a font is still needed and
    // the size does apply.
    EXPECT_TRUE(warnings({"-m", "portrait", "--charset", "greek"}).empty());
    EXPECT_TRUE(ParseOptions({"--cell", "2x2", "-s", "20", "-o", "f.c"}).Warnings.empty());
    // A preview is PNG whatever it is called. The suffix is compared without regard to case, so
    // x.PNG passes, and a name without a suffix promises nothing and brings no warning.
    const std::vector<std::string> jpeg = ParseOptions({"--preview", "x.jpg"}).Warnings;
    ASSERT_EQ(jpeg.size(), 1u);
    EXPECT_EQ(jpeg.front(), "the preview 'x.jpg' is written as a PNG picture whatever its suffix");
    EXPECT_TRUE(ParseOptions({"--preview", "x.PNG"}).Warnings.empty());
    EXPECT_TRUE(ParseOptions({"--preview", "picture"}).Warnings.empty());
}

TEST(Options, HelpSaysWhatABitmapFontFileDefaultsTo) {
    // The help's words, its lines' wrapping undone.
    std::string words;
    // A line end is added as one space, and a space is dropped at the start or after another
    // space. "8,\n      an" becomes "8, an", so the phrase is found wherever the help happens to
    // wrap it.
    for (const char c : UsageText())
        if (c != ' ' || (!words.empty() && words.back() != ' '))
            words += c == '\n' ? ' ' : c;
    EXPECT_NE(
        words.find("default 8, an outline font file's too; a bitmap font file's first strike"),
        std::string::npos);
}

TEST(Cli, ExitCodes) {
    // The arguments pass through a shell, so quotes and redirections in them work as typed, and a
    // family name with spaces needs its quotes. A child that did not end by exiting gives -1,
    // which matches none of the expected codes.
    auto run = [](const std::string& args) {
        int status = std::system((std::string(RASKELT_CLI) + " " + args + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help >/dev/null"), 0);
    // An unknown option is bad usage and gives 2. The lines below it are well formed but cannot be
    // carried out, for want of the font or the output's folder, and give 1. Scripts can tell a
    // wrong command from a failed one by this.
    EXPECT_EQ(run("--bogus -o /tmp/x.c"), 2);
    EXPECT_EQ(run("-f 'No Such Family Raskelt' -o /tmp/raskelt-never-written.c"), 1);
    EXPECT_EQ(run("--font-file " RASKELT_FIXTURES "/raskelt-test-12.bdf -o /nonexistent/dir/f.c"),
              1);
}

namespace {

// Tests that use this path need the DejaVu fonts installed in that folder. The fixtures hold small
// bitmap fonts, whereas this one is an outline font, which scales and can be hinted.
const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Runs the converter in dir with stderr collected.
CliProcess::TResult RunIn(const TTempDir& dir, std::vector<std::string> args,
                          rlim_t fileSizeLimit = 0) {
    // Err in the result is what the converter wrote to the stderr file. The default limit of 0
    // cannot mean a limit of no bytes, as the runs that use it write files; only the failing
    // preview test passes a real one.
    CliProcess::TLaunch launch;
    launch.Args = std::move(args);
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    launch.FileSizeLimit = fileSizeLimit;
    CliProcess::TResult result = CliProcess::RunCli(launch);
    // The stderr file lies in the same folder as the outputs. Left there, it would show up in
    // dir.Entries() and in the snapshots that tests compare before and after a run.
    std::filesystem::remove(dir / "stderr");
    return result;
}

} // namespace

TEST(Cli, AMisspeltFamilyGetsTheNearestInstalledOne) {
    const TTempDir dir;
    // A wrong main family and a wrong fallback must both get advice. For -f the name in args[1] is
    // replaced; for --fallback the valid main family stays, so the failure can come only from the
    // fallback. The comparison with std::string compares text, where two char pointers would
    // compare addresses.
    for (const char* option : {"-f", "--fallback"}) {
        std::vector<std::string> args = {"-f", "DejaVu Sans", "-r", "0x41", "-o", "f.c"};
        if (option == std::string("-f"))
            args[1] = "dejavu sanz";
        else
            args.insert(args.end(), {option, "DejaVu Serf"});
        const auto result = RunIn(dir, args);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_NE(
            result.Err.find(option == std::string("-f")
                                ? "not installed: dejavu sanz (did you mean \"DejaVu Sans\"?)"
                                : "not installed: DejaVu Serf (did you mean \"DejaVu Serif\"?)"),
            std::string::npos)
            << result.Err;
    }
    // Nothing installed is close to this name, so there is no suggestion, only what fontconfig
    // would put in its place. That family differs between machines, so the check stops just before
    // it.
    const auto far = RunIn(dir, {"-f", "Raskelt Nowhere Sans", "-o", "f.c"});
    EXPECT_EQ(far.Err.rfind("raskelt-cli: Font family not installed: Raskelt Nowhere Sans "
                            "(fontconfig would give \"",
                            0),
              0u)
        << far.Err;
}

TEST(Cli, AdviceFindsTheRightFamilyAndStyle) {
    const TTempDir dir;
    struct TCase {
        std::vector<std::string> Font;
        const char* Said; // what the one line of stderr holds
    };
    // Each row is a different mistake: a style written into the family name, a file path given as
    // a family, a first word shared by several families, a name with nothing near it, and a
    // misspelt style. "Raskelt Arial" appears twice so that the text before and after the
    // substitute's name is checked without fixing that name.
    const TCase cases[] = {
        {{"-f", "DejaVu Sans Bold"},
         "Font family not installed: DejaVu Sans Bold (did you mean -f \"DejaVu Sans\" --style "
         "Bold, or -b?)"},
        {{"-f", "dejavu sans bold oblique"}, "--style \"Bold Oblique\", or -bi?)"},
        {{"-f", "fonts/DejaVuSans.ttf"},
         "Font family not installed: fonts/DejaVuSans.ttf (a font file? give it with "
         "--font-file)"},
        {{"-f", "Dejavu"}, "Font family not installed: Dejavu (installed: \"DejaVu"},
        {{"-f", "Raskelt Arial"}, "(fontconfig would give \""},
        {{"-f", "Raskelt Arial"}, "; --list-fonts lists the installed families)"},
        {{"-f", "DejaVu Sans", "--style", "Blod"},
         "Font style not installed: DejaVu Sans Blod (did you mean \"Bold\"? DejaVu Sans has "
         "Bold, Bold Oblique, Book"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Font;
        args.insert(args.end(), {"-r", "0x41", "-o", "f.c"});
        const auto result = RunIn(dir, args);
        EXPECT_EQ(result.ExitCode, 1) << c.Said;
        EXPECT_NE(result.Err.find(c.Said), std::string::npos) << result.Err;
    }
    // A generic family is taken as fontconfig gives it, as the help names the default.
    for (const char* generic : {"sans-serif", "Monospace", "serif"}) {
        // fontconfig answers these names with some real family, so a name that differs from the
        // family found is not in itself an error. Only the exit code is checked, as the family
        // depends on the machine.
        const auto result = RunIn(dir, {"-f", generic, "-r", "0x41", "-o", "g.c"});
        EXPECT_EQ(result.ExitCode, 0) << generic << ": " << result.Err;
    }
}

TEST(Cli, AFontWithoutUnicodeMapSaysTheCharsetDoesNotApply) {
    const TTempDir dir;
    // The test font, its codes declared as ISO 8859-2 bytes: FreeType gives it no Unicode map.
    std::string bdf = ReadFile(std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf");
    // The encoding is stated in two properties and again in the font's long name, and all three
    // places are changed so that they agree. Should the fixture lose one of these texts, find
    // returns npos and replace throws, so the test stops instead of going on with a half-changed
    // font.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"ISO10646\"", "\"ISO8859\""},
          {"CHARSET_ENCODING \"1\"", "CHARSET_ENCODING \"2\""},
          {"iso10646-1", "iso8859-2"}})
        bdf.replace(bdf.find(from), from.size(), to);
    WriteFile(dir / "iso2.bdf", bdf);
    const auto thai =
        RunIn(dir, {"--font-file", "iso2.bdf", "--charset", "thai", "-r", "0x41", "-o", "f.c"});
    EXPECT_EQ(thai.ExitCode, 0);
    EXPECT_NE(thai.Err.find("warning: Raskelt Test has no Unicode map: its codes are the font's "
                            "own encoding, and the charset thai does not apply\n"),
              std::string::npos)
        << thai.Err;
    // The same font without --charset must stay silent, since no charset was asked for. The run
    // after it asks for thai again, with the unchanged fixture, which has a Unicode map. Together
    // they tie the warning to the two conditions at once.
    const auto western = RunIn(dir, {"--font-file", "iso2.bdf", "-r", "0x41", "-o", "f.c"});
    EXPECT_EQ(western.Err.find("Unicode map"), std::string::npos) << western.Err;
    const auto unicode = RunIn(dir, {"--font-file", RASKELT_FIXTURES "/raskelt-test-12.bdf",
                                     "--charset", "thai", "-r", "0x41", "-o", "f.c"});
    EXPECT_EQ(unicode.Err.find("Unicode map"), std::string::npos) << unicode.Err;
}

TEST(Cli, AMissingOutputFolderIsNamed) {
    const TTempDir dir;
    for (const auto& [option, name] :
         {std::pair{"-o", "out/deeper/f.c"}, std::pair{"--preview", "out/deeper/f.png"}}) {
        // With --preview there is no -o, so the picture is the only file to be written and its
        // path must be the one named. The whole of stderr is compared, so no line about a written
        // file may come with the error.
        const auto result = RunIn(dir, {"--font-file", RASKELT_FIXTURES "/raskelt-test-12.bdf",
                                        "-r", "0x41", option, name});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, "raskelt-cli: " + std::string(name) +
                                  ": Unable to Create File: its folder 'out/deeper' does not "
                                  "exist\n");
    }
    // A folder that is there but takes no new file says so, with the system's reason.
    const auto proc = RunIn(dir, {"--font-file", RASKELT_FIXTURES "/raskelt-test-12.bdf", "-r",
                                  "0x41", "-o", "/proc/test.c"});
    // /proc takes no new files even from root, so this holds under any account, which a folder
    // with its write permission removed would not do.
    EXPECT_EQ(proc.ExitCode, 1);
    EXPECT_EQ(proc.Err, "raskelt-cli: /proc/test.c: Unable to Create File: its folder '/proc' "
                        "exists, but the file cannot be created there: No such file or "
                        "directory\n");
}

namespace {

// The chunk types of a PNG file, in order: "IHDR", "PLTE", "IDAT", ..., "IEND".
std::vector<std::string> PngChunks(const std::string& bytes) {
    std::vector<std::string> chunks;
    // Chunks start after the 8-byte PNG signature. Each has 4 bytes of length, 4 of type, its data
    // and a 4-byte checksum, which makes 12 bytes besides the data. IHDR holds 13 bytes, so the
    // position goes from 8 to 8 + 12 + 13 = 33. The loop condition keeps length and type within
    // the string, and a length running past the end just ends the loop.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
        // The top byte is widened before its shift: as an int, a value of 128 or more shifted by
        // 24 would reach the sign bit. The other shifts fit in an int.
        const size_t length = (size_t(byte(0)) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        chunks.push_back(bytes.substr(at + 4, 4));
        at += 12 + length;
    }
    return chunks;
}

} // namespace

TEST(Cli, PicturesAreTheSameBytesEveryTime) {
    const TTempDir dir;
    const std::vector<std::string> base = {"--font-file", DejaVuSans, "-p",
                                           "12",          "-r",       "0x30-0x39"};
    // Runs the comparison once for the plain glyph picture and once for a sample text on a
    // simulated display. Each pair is two separate processes writing under two names, so neither
    // the name nor leftover state may show in the bytes.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--sample", "0123", "--display", "40x20", "--zoom", "4"}}) {
        std::string first;
        for (const char* name : {"a.png", "b.png"}) {
            std::vector<std::string> args = base;
            args.insert(args.end(), extra.begin(), extra.end());
            args.insert(args.end(), {"--preview", name});
            ASSERT_EQ(RunIn(dir, args).ExitCode, 0);
            const std::string bytes = ReadFile(dir / name);
            if (first.empty())
                first = bytes;
            else
                EXPECT_EQ(bytes, first) << "two runs give other bytes";
        }
        // Nothing that changes from run to run: no time, no text with a date or a version.
        for (const std::string& chunk : PngChunks(first))
            EXPECT_TRUE(chunk == "IHDR" || chunk == "PLTE" || chunk == "IDAT" || chunk == "IEND")
                << chunk;
    }
}

// In this fixture 0x42 to 0x45 each cross a different edge of the cell, and 0x46 does not exist.
// These are warnings, not errors: the exit code stays 0 and the missing code still fills its place
// in the table. Six glyphs of 8 rows, one byte a row for 5 pixels, are the 48 bytes reported.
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
    // Code 0x41 alone lies inside the cell, so the same font gives no warning. What counts is the
    // range converted, not the font as a whole.
    const auto fits =
        RunIn(dir, {"--font-file", std::string(RASKELT_FIXTURES) + "/raskelt-clip-8.bdf", "-r",
                    "0x41", "--preview", "a.png"});
    EXPECT_EQ(fits.ExitCode, 0);
    EXPECT_EQ(fits.Err.find("warning"), std::string::npos) << fits.Err;
}

TEST(Cli, ABitmapFontWarnsOnceThatItIgnoresTheRenderingChoices) {
    TTempDir dir;
    const std::string font = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";
    // The same --symbol is given to this run and the plain one, because otherwise each table would
    // be named after its own file and the two could not be compared byte for byte. Their equality
    // shows that the three choices truly had no effect.
    const auto chosen =
        RunIn(dir, {"--font-file", font, "-r", "0x41", "--hinting", "auto", "--threshold", "9",
                    "--embolden", "1", "--symbol", "a", "-o", "chosen.c"});
    EXPECT_EQ(chosen.ExitCode, 0);
    EXPECT_EQ(chosen.Err,
              "raskelt-cli: warning: Raskelt Test is a bitmap font: hinting, "
              "threshold and embolden do not apply\n"
              "raskelt-cli: wrote chosen.c: 8 x 12 pixel cell, 1 glyph, 12 table bytes\n");
    const auto plain =
        RunIn(dir, {"--font-file", font, "-r", "0x41", "--symbol", "a", "-o", "plain.c"});
    EXPECT_EQ(plain.Err.find("warning"), std::string::npos) << plain.Err;
    EXPECT_EQ(ReadFile(dir / "chosen.c"), ReadFile(dir / "plain.c"));
    // An outline font does use hinting, so there is no warning, and the choice is recorded in the
    // header of the file instead.
    const auto outline = RunIn(dir, {"--font-file", DejaVuSans, "-r", "0x41", "--hinting", "none",
                                     "--symbol", "plain", "-o", "outline.c"});
    EXPECT_EQ(outline.Err.find("warning"), std::string::npos) << outline.Err;
    EXPECT_NE(ReadFile(dir / "outline.c").find("// Render : unhinted\r\n"), std::string::npos);
}

TEST(Cli, MapsAndFallbacksAddCommentLinesAndSayWhereGlyphsCameFrom) {
    TTempDir dir;
    const std::string fixtures = RASKELT_FIXTURES;
    const std::vector<std::string> font = {"--font-file", fixtures + "/raskelt-test-12.bdf"};
    std::vector<std::string> args = font;
    // A map over several codes counts upwards: 0x80 gets U+2190 and 0x83 gets U+2193. The later
    // map for 0x81 replaces that one code with the letter A, which the main font has. Fallbacks
    // are tried in the order given, so DejaVu Sans supplies only U+2193, which neither bitmap font
    // has, and U+E000 is found nowhere.
    args.insert(args.end(),
                {"--map", "0x80-0x83=U+2190", "--map", "0x81=U+0041", "--map", "0x20=U+2192",
                 "--map", "0x84=U+E000", "--fallback-file", fixtures + "/raskelt-symbols-12.bdf",
                 "--fallback-file", DejaVuSans, "-r", "0x80-0x84", "-o", "map.c"});
    const auto result = RunIn(dir, args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    const std::string prefix = "raskelt-cli: warning: ";
    // The code outside the range is reported but does not fail the run. Code 0x81 is not listed,
    // as it came from the main font. A row of 10 pixels takes 2 bytes, so 5 glyphs of 12 rows make
    // 120.
    EXPECT_EQ(result.Err,
              "raskelt-cli: wrote map.c: 10 x 12 pixel cell, 5 glyphs, 120 table bytes\n" + prefix +
                  "the map of code 0x20 lies outside the range 0x80-0x84 and is not written\n" +
                  prefix + "0x80, 0x82 from Raskelt Symbols\n" + prefix +
                  "0x83 from DejaVu Sans\n" + prefix +
                  "Raskelt Test and its fallbacks lack code 0x84 (drawn as its missing glyph)\n");
    const std::string text = ReadFile(dir / "map.c");
    EXPECT_NE(
        text.find("// Init   : glXFontInit ( &fi,10,12,0x80,0x84,map );\r\n"
                  "// Map    : 0x80=U+2190 0x81=U+0041 0x82=U+2192 0x83=U+2193 0x84=U+E000\r\n"
                  "// Fallback: Raskelt Symbols, DejaVu Sans\r\n\r\n"),
        std::string::npos)
        << text;

    args = font;
    args.insert(args.end(), {"--fallback", "No Such Family Raskelt", "-o", "never.c"});
    const auto missing = RunIn(dir, args);
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err.rfind("raskelt-cli: Fallback: Font family not installed: No Such "
                                "Family Raskelt (",
                                0),
              0u)
        << missing.Err;
    args = font;
    args.insert(args.end(), {"--fallback-file", "nowhere.ttf", "-o", "never.c"});
    const auto unreadable = RunIn(dir, args);
    EXPECT_EQ(unreadable.ExitCode, 1);
    EXPECT_EQ(unreadable.Err, "raskelt-cli: nowhere.ttf: Fallback: Unable to read font file: No "
                              "such file or directory\n");
    // Neither failed run may leave a file, since a missing fallback is found before the output is
    // created.
    EXPECT_FALSE(std::filesystem::exists(dir / "never.c"));
    args = font;
    // An output must not replace a file the run reads, fallbacks included, and "./map.c" is
    // recognised as map.c. The file is a C table and no font, yet the complaint is about the
    // preview, so this check comes before the fallback is opened.
    args.insert(args.end(), {"--fallback-file", "map.c", "--preview", "./map.c"});
    const auto overwrite = RunIn(dir, args);
    EXPECT_EQ(overwrite.ExitCode, 2);
    EXPECT_EQ(overwrite.Err, "raskelt-cli: ./map.c: the preview is the fallback file map.c\n");
}

TEST(Cli, FallbacksAreOpenedOnceEachAndBounded) {
    TTempDir dir;
    const std::string fixtures = RASKELT_FIXTURES;
    const std::string symbols = fixtures + "/raskelt-symbols-12.bdf";
    std::vector<std::string> args = {"--font-file", fixtures + "/raskelt-test-12.bdf",
                                     "-r",          "0x80-0x82",
                                     "--map",       "0x80-0x82=U+2190"};
    // The same file is given three times, once under another spelling of its path. It is to be
    // used once, so the header of the table names it once.
    for (const std::string& copy : {symbols, symbols, fixtures + "/./raskelt-symbols-12.bdf"})
        args.insert(args.end(), {"--fallback-file", copy});
    std::vector<std::string> once = args;
    once.insert(once.end(), {"-o", "once.c"});
    ASSERT_EQ(RunIn(dir, once).ExitCode, 0);
    EXPECT_NE(ReadFile(dir / "once.c").find("// Fallback: Raskelt Symbols\r\n"), std::string::npos);
    // Three fallbacks are in args already. Counting from 3 up to and including MaxFallbacks adds
    // 62 more, which makes 65, one above the limit of 64. The limit counts what was given, repeats
    // included, although repeats are opened once.
    for (size_t given = 3; given <= MaxFallbacks; ++given)
        args.insert(args.end(), {"--fallback-file", symbols});
    args.insert(args.end(), {"-o", "many.c"});
    const auto many = RunIn(dir, args);
    EXPECT_EQ(many.ExitCode, 2);
    EXPECT_EQ(many.Err, "raskelt-cli: more than 64 fallbacks (give at most 64) (see --help)\n");
}

TEST(Cli, SavedFallbacksKeepTheirOrder) {
    TTempDir dir;
    // A file and a family are saved in one list, a file as an object and a family as a plain
    // string, so that their order survives. Neither has to exist: saving a project does not open
    // the fonts.
    const auto saved =
        RunIn(dir, {"--fallback-file", "a.pcf", "--fallback", "B", "--save-project", "p.json"});
    EXPECT_EQ(saved.ExitCode, 0) << saved.Err;
    EXPECT_EQ(ReadFile(dir / "p.json"),
              "{\n  \"fallback\": [\n    {\n      \"file\": \"a.pcf\"\n    },\n    "
              "\"B\"\n  ]\n}\n");
}

TEST(Cli, ACellWithoutColumnsIsAFailedConversion) {
    TTempDir dir;
    WriteFile(dir / "old.c", "old");
    // U+0301 is a combining accent that does not advance the pen, and it is the only code in the
    // range, so the cell is 0 pixels wide. The old output must survive, and the folder listing
    // shows that no temporary file is left either.
    const auto result = RunIn(dir, {"--font-file", DejaVuSans, "-r", "0x41", "--map", "0x41=U+0301",
                                    "--symbol", "f", "-o", "old.c"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "raskelt-cli: Unable to convert the range: the cell of 0x41..0x41 is 0 "
                          "x 14 pixels (no glyph advances the pen), which leaves no table\n");
    EXPECT_EQ(ReadFile(dir / "old.c"), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.c"});
}

TEST(Cli, FallbacksAndBitmapSizesAreNamedInTheWarnings) {
    TTempDir dir;
    const std::string fixtures = RASKELT_FIXTURES;
    // A bitmap font whose family name is empty, as a PCF font's may be: named by its file.
    std::string bdf = ReadFile(fixtures + "/raskelt-test-12.bdf");
    // 14 is the length of "Raskelt Test" with its two quotes, so the property stays in the font
    // with an empty value.
    bdf.replace(bdf.find("\"Raskelt Test\""), 14, "\"\"");
    WriteFile(dir / "noname.bdf", bdf);
    const std::string tall = fixtures + "/raskelt-tall-17.bdf";
    const std::string prefix = "raskelt-cli: warning: ";
    // Bitmap fonts have fixed sizes. The main font is 17 pixels tall, or 12.75 points, shown as
    // 13; the fallback has only 12 pixels, or 9 points. It is used anyway, and the user is told.
    const std::string offStrike = prefix +
                                  "the fallback noname.bdf has no strike of 17 pixels (13pt) and "
                                  "is used at its own strike of 12 pixels (9pt)\n";
    const std::string wrote =
        "raskelt-cli: wrote t.c: 4 x 17 pixel cell, 2 glyphs, 34 table bytes\n";
    // The order of lines is part of what is checked: a strike warning comes before the "wrote"
    // line, the origin of glyphs and the size of edited ones after it. In the second case 0x21 is
    // drawn by hand, so only 0x20 is credited to the fallback. In the third, 20 points are 26.67
    // pixels, shown as 27; the last asks for exactly 12 pixels and so gets no warning.
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"--font-file", tall, "--fallback-file", "noname.bdf", "-r", "0x20-0x21"},
         offStrike + wrote + prefix + "0x20-0x21 from noname.bdf\n"},
        {{"--font-file", tall, "--fallback-file", "noname.bdf", "-r", "0x20-0x21", "--glyphs",
          "0x21=####/####"},
         offStrike + wrote + prefix + "0x20 from noname.bdf\n" + prefix +
             "the edited glyph of code 0x21 is not 4 x 17 like the cell: placed at its top-left "
             "corner, cut or padded with blank\n"},
        {{"--font-file", fixtures + "/raskelt-symbols-12.bdf", "-s", "20", "-r", "0x41"},
         prefix +
             "Raskelt Symbols has no strike of 27 pixels (20pt) and is converted at its own "
             "strike of 12 pixels (9pt)\n" +
             "raskelt-cli: wrote t.c: 4 x 12 pixel cell, 1 glyph, 12 table bytes\n"},
        {{"--font-file", fixtures + "/raskelt-symbols-12.bdf", "-p", "12", "-r", "0x41"},
         "raskelt-cli: wrote t.c: 4 x 12 pixel cell, 1 glyph, 12 table bytes\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.end(), {"-o", "t.c"});
        const auto result = RunIn(dir, args);
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, c.Err);
    }
    // Reads the table left by the last case, since each case overwrites t.c. The size it states is
    // that of the strike, 12 pixels or 9 points, so a new last case would have to keep to this
    // font and size.
    EXPECT_NE(ReadFile(dir / "t.c").find("// Font   : Raskelt Symbols (9pt)\r\n"),
              std::string::npos);
    RunIn(dir, {"--font-file", tall, "--fallback-file", "noname.bdf", "-r", "0x20", "-o", "t.c"});
    EXPECT_NE(ReadFile(dir / "t.c").find("// Fallback: noname.bdf\r\n"), std::string::npos);
}

namespace {

// Each byte goes through unsigned char first, as a plain char of 0x80 or more may be negative and
// would fill the upper bits with ones. The caller must make sure that four bytes exist from the
// given position on.
std::uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

void PutBigEndian32(std::string& bytes, size_t at, std::uint32_t value) {
    // The highest byte goes first: the shift is 24 for the first byte and 0 for the last. The
    // string must already be long enough, as nothing is appended.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A TrueType collection of the fonts: the 'ttcf' header, then each font with its table offsets
// moved to where its bytes now lie.
std::string Collection(const std::vector<std::string>& fonts) {
    std::string collection = "ttcf";
    // The length 4 is given because the version bytes contain zeros, at which a plain literal
    // would end. Then come 4 bytes for the number of fonts and 4 for each offset, filled in later.
    // For two fonts the header is 4 + 4 + 4 + 8 = 20 bytes.
    collection += std::string("\0\1\0\0", 4) + std::string(4 + 4 * fonts.size(), '\0');
    PutBigEndian32(collection, 8, static_cast<std::uint32_t>(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::string font = fonts[i];
        // Rounds the start of each font up to a multiple of 4: a collection of 21 bytes would be
        // padded to 24. The padding must be added before the font, and the same base goes into the
        // header.
        const auto base = static_cast<std::uint32_t>((collection.size() + 3) / 4 * 4);
        collection.resize(base, '\0');
        PutBigEndian32(collection, 12 + 4 * i, base);
        const int tables =
            static_cast<unsigned char>(font[4]) << 8 | static_cast<unsigned char>(font[5]);
        // A font has a 12-byte header and then one record of 16 bytes for each table, whose offset
        // stands at byte 8 of the record. In a collection these offsets count from the start of
        // the whole file, so each grows by base. Without this the second font would point into the
        // first.
        for (int t = 0; t < tables; ++t)
            PutBigEndian32(font, 12 + 16 * t + 8, BigEndian32(font, 12 + 16 * t + 8) + base);
        collection += font;
    }
    return collection;
}

} // namespace

TEST(Cli, AStyleOfAFontFilePicksThatFaceOfACollection) {
    TTempDir dir;
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    WriteFile(dir / "sans.ttc", Collection({ReadFile(folder + "DejaVuSans.ttf"),
                                            ReadFile(folder + "DejaVuSans-Bold.ttf")}));
    // The old f.c is removed first, so a run that fails yields an empty text and not the table of
    // the run before.
    const auto table = [&](std::vector<std::string> args) {
        std::filesystem::remove(dir / "f.c");
        args.insert(args.end(), {"-r", "0x41", "-o", "f.c"});
        const auto result = RunIn(dir, args);
        return std::pair(result, std::filesystem::exists(dir / "f.c") ? ReadFile(dir / "f.c")
                                                                      : std::string());
    };
    const auto [regular, regularText] = table({"--font-file", "sans.ttc"});
    const auto [bold, boldText] = table({"--font-file", "sans.ttc", "--style", "bold"});
    const auto [file, fileText] = table({"--font-file", folder + "DejaVuSans-Bold.ttf"});
    ASSERT_EQ(bold.ExitCode, 0) << bold.Err;
    EXPECT_NE(regularText, boldText);
    // The bold face picked from the collection must give the same table as the bold font file
    // given alone. Only the text from the Mode line on is compared. Were that line missing, substr
    // would throw and fail the test.
    EXPECT_EQ(boldText.substr(boldText.find("// Mode")), fileText.substr(fileText.find("// Mode")));
    EXPECT_NE(boldText.find("// Font   : DejaVu Sans (8pt,Bold)"), std::string::npos) << boldText;
    const auto [none, noneText] = table({"--font-file", "sans.ttc", "--style", "Condensed"});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_EQ(none.Err, "raskelt-cli: sans.ttc: Unable to find the style: 'Condensed' is none of "
                        "its styles (Book, Bold)\n");
}

// The named instances of a variable font are styles like the faces of a collection: Inter's
// weights, from a subset of A and W.
TEST(Cli, AStyleOfAVariableFontFilePicksThatNamedInstance) {
    TTempDir dir;
    const auto cell = [&](const char* style) {
        const auto result = RunIn(dir, {"--font-file", RASKELT_FIXTURES "/inter-aw-var.ttf",
                                        "--style", style, "-s", "12", "-r", "0x41", "-o", "f.c"});
        EXPECT_EQ(result.ExitCode, 0) << style << ": " << result.Err;
        const std::string text = ReadFile(dir / "f.c");
        // Cuts out the header lines from Width up to Range; the second argument of substr is a
        // length, hence the subtraction. The instances are thus told apart by these lines alone,
        // without comparing any glyph bytes.
        return text.substr(text.find("// Width"), text.find("// Range") - text.find("// Width"));
    };
    const std::string thin = cell("Thin");
    EXPECT_NE(thin, cell("Regular"));
    EXPECT_NE(cell("Regular"), cell("black")) << "a style's name in any case";
    const auto none = RunIn(dir, {"--font-file", RASKELT_FIXTURES "/inter-aw-var.ttf", "--style",
                                  "Condensed", "-r", "0x41", "-o", "f.c"});
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_NE(none.Err.find("'Condensed' is none of its styles (Regular, Thin, Extra Light, Light, "
                            "Medium, Semi Bold, Bold, Extra Bold, Black)"),
              std::string::npos)
        << none.Err;
}

// A named instance is bold or not by its weight, as a face of its own is: the table names it so,
// and -b makes a bold instance no bolder.
TEST(Cli, ANamedInstanceIsBoldByItsWeight) {
    TTempDir dir;
    const auto table = [&](const char* style, bool bold) {
        std::vector<std::string> arguments = {"--font-file", RASKELT_FIXTURES "/inter-aw-var.ttf",
                                              "--style",     style,
                                              "-s",          "12",
                                              "-r",          "0x41",
                                              "-o",          "f.c"};
        if (bold)
            arguments.push_back("-b");
        const auto result = RunIn(dir, arguments);
        EXPECT_EQ(result.ExitCode, 0) << style << ": " << result.Err;
        return ReadFile(dir / "f.c");
    };
    const struct {
        const char* Style;
        bool Bold;
    } cases[] = {{"Medium", false}, {"Semi Bold", true}, {"Bold", true}, {"Black", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Style);
        const std::string plain = table(item.Style, false);
        EXPECT_NE(plain.find(item.Bold ? "// Font   : Inter (12pt,Bold)\r\n"
                                       : "// Font   : Inter (12pt)\r\n"),
                  std::string::npos)
            << plain.substr(0, 200);
        // For an instance that is already bold the two tables must be equal, and for Medium they
        // must differ. Comparing the result with item.Bold checks both in one line.
        EXPECT_EQ(table(item.Style, true) == plain, item.Bold) << "-b draws it bolder";
    }
}

TEST(Cli, PixelsSetTheEmAndTheFileStillGivesPoints) {
    TTempDir dir;
    const struct {
        const char* Option;
        const char* Value;
        const char* File;
    } runs[] = {{"-p", "15", "p15.c"}, {"-s", "11", "s11.c"}, {"--pixels", "30", "p30.c"}};
    // One symbol is used for the three runs, because names derived from the output files would
    // make otherwise equal tables differ.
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
    // The snapshot is taken with the old picture in place and compared after the failed run. It
    // therefore covers both the content of old.png and any extra file in the folder.
    const auto before = CliProcess::Snapshot(dir.Path());
    // A picture of some 150 KiB fails inside the encoder, once the file's first 64 KiB are full.
    const auto result =
        RunIn(dir, {"--font-file", DejaVuSans, "-s", "150", "--preview", "old.png"}, 32 * 1024);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "raskelt-cli: old.png: Unable to Write File: File too large\n");
    EXPECT_EQ(CliProcess::Snapshot(dir.Path()), before);
}

namespace {

// The names an object file defines, one a line, or "" when gcc or nm is missing or fails.
std::string DefinedSymbols(const TTempDir& dir, const std::string& source) {
    const std::string object = dir / "table.o";
    const std::string list = dir / "symbols";
    // -x c makes gcc read the file as C whatever its suffix, and awk keeps the third column of nm,
    // the name. The status of the pipeline is that of awk, so a failing nm shows up as an empty
    // list. The paths stand in single quotes and must not contain one.
    const std::string command = "gcc -c -x c '" + source + "' -o '" + object +
                                "' 2>/dev/null && nm --defined-only '" + object +
                                "' | awk '{print $3}' >'" + list + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    return ReadFile(list);
}

// True when gcc and nm can be run.
bool HaveCompiler() {
    return std::system("gcc --version >/dev/null 2>&1 && nm --version >/dev/null 2>&1") == 0;
}

// Every line of the text ends with CR LF, and no CR or LF stands anywhere else.
bool OnlyCrLfLineEnds(const std::string& text) {
    // Checks the pair from both sides: a CR must be followed by LF and an LF preceded by CR. A CR
    // as the last byte or an LF as the first is refused without reading outside the string. An
    // empty text passes.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

} // namespace

// raskelt-inject-8.pcf is bdftopcf's output for raskelt-inject-8.bdf, with the '@' and '#' of its
// family name patched to LF and CR.
TEST(Cli, NothingFromTheFontOrItsPathLeavesItsCommentLine) {
    if (!HaveCompiler())
        GTEST_SKIP() << "gcc and nm are needed";
    TTempDir dir;
    // A BDF font without a family name is named by its path.
    std::string bdf = ReadFile(std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf");
    // The number after STARTPROPERTIES must match the properties that follow. The family name is
    // removed next, so the count goes down from 8 to 7; 17 is the length of the text replaced.
    bdf.replace(bdf.find("STARTPROPERTIES 8"), 17, "STARTPROPERTIES 7");
    bdf.erase(bdf.find("FAMILY_NAME"),
              bdf.find('\n', bdf.find("FAMILY_NAME")) + 1 - bdf.find("FAMILY_NAME"));
    // The folder's name holds a line feed and a carriage return, each followed by a C definition.
    // Written unchanged into the header comment, either could end the comment line and leave the
    // definition as live code.
    const std::string folder = dir / "x\nint p=1;\rint q=2;";
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/f.bdf", bdf);
    const struct {
        std::string Font;
        const char* FontLine;
    } cases[] = {
        {std::string(RASKELT_FIXTURES) + "/raskelt-inject-8.pcf",
         "// Font   : X?int q=1;?int r=2;// (6pt)\r\n"},
        {folder + "/f.bdf", "?int p=1;?int q=2;/f.bdf (9pt)\r\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunIn(dir, {"--font-file", c.Font, "-t", "root", "-o", "table.c"});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string text = ReadFile(dir / "table.c");
        EXPECT_NE(text.find(c.FontLine), std::string::npos) << text.substr(0, 300);
        EXPECT_TRUE(OnlyCrLfLineEnds(text));
        // Compiles the table and lists what it defines. Had a line break from the name come
        // through, p, q or r would appear beside table. This tests the effect on the compiler and
        // not only the look of the text.
        EXPECT_EQ(DefinedSymbols(dir, dir / "table.c"), "table\n") << text.substr(0, 300);
    }
}

TEST(Cli, DashWritesToStandardOutput) {
    TTempDir dir;
    const std::string font = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";
    const std::string cli = std::string(RASKELT_CLI) + " --font-file " + font + " -r 0x41 ";
    // The three runs are joined by &&, so the command returns 0 only if each of them succeeds. The
    // shell changes folder first, so the paths of the program and the font have to be absolute.
    // The symbol is given for standard output, which has no file name to derive it from, and
    // matches the name derived from font.c.
    ASSERT_EQ(std::system(("cd '" + dir.Path() + "' && " + cli +
                           "-o font.c --preview font.png 2>/dev/null && " + cli +
                           "-o - --symbol font >table 2>err.table && " + cli +
                           "--preview - >picture 2>err.picture")
                              .c_str()),
              0);
    EXPECT_EQ(ReadFile(dir / "table"), ReadFile(dir / "font.c"));
    EXPECT_EQ(ReadFile(dir / "picture"), ReadFile(dir / "font.png"));
    // The report goes to stderr, which keeps standard output free for the table itself, as the
    // comparison above requires.
    EXPECT_EQ(ReadFile(dir / "err.table"),
              "raskelt-cli: wrote the table to standard output: 8 x 12 pixel cell, 1 glyph, "
              "12 table bytes\n");
    EXPECT_EQ(ReadFile(dir / "err.picture")
                  .rfind("raskelt-cli: wrote the preview to standard "
                         "output: ",
                         0),
              0u);
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(dir / "-", ignored)) << "no file named '-'";
}

TEST(Cli, TheFontFileIsNeverAnOutput) {
    TTempDir dir;
    // Works on a copy of the font, so that a run which did overwrite its input would not damage
    // the fixture used by other tests.
    WriteFile(dir / "f.bdf", ReadFile(std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf"));
    std::filesystem::create_symlink("f.bdf", dir / "soft.c");
    // A hard link is a second name for the same file, and its path gives no hint of that. These
    // cases therefore need a comparison of the files themselves, not of their names.
    std::filesystem::create_hard_link(dir / "f.bdf", dir / "hard.c");
    WriteFile(dir / "table.c", "an older table");
    std::filesystem::create_hard_link(dir / "table.c", dir / "table.png");
    const auto before = CliProcess::Snapshot(dir.Path());
    // The message adds the other file's name only when it differs from the one given: "f.bdf"
    // needs no addition, "./f.bdf" does. The same rule holds between outputs, where the later one
    // named is reported against the earlier.
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"-o", "f.bdf"}, "f.bdf: the output is the font file\n"},
        {{"-o", "./f.bdf"}, "./f.bdf: the output is the font file f.bdf\n"},
        {{"-o", "soft.c"}, "soft.c: the output is the font file f.bdf\n"},
        {{"-o", "hard.c"}, "hard.c: the output is the font file f.bdf\n"},
        {{"--preview", "f.bdf"}, "f.bdf: the preview is the font file\n"},
        {{"--preview", "hard.c"}, "hard.c: the preview is the font file f.bdf\n"},
        {{"-o", "x.c", "--preview", "soft.c"}, "soft.c: the preview is the font file f.bdf\n"},
        {{"-o", "table.c", "--preview", "table.png"},
         "table.png: the preview is the output table.c\n"},
        {{"--save-project", "hard.c"}, "hard.c: the saved project is the font file f.bdf\n"},
        {{"-o", "table.c", "--save-project", "table.png"},
         "table.png: the saved project is the output table.c\n"},
        {{"--preview", "x.png", "--save-project", "./x.png"},
         "./x.png: the saved project is the preview x.png\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--font-file", "f.bdf", "-r", "0x41"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const auto result = RunIn(dir, args);
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        EXPECT_EQ(result.Err, std::string("raskelt-cli: ") + c.Message);
        // Checked after each case, so the first run that writes something is the one reported,
        // before a later case could hide it.
        EXPECT_EQ(CliProcess::Snapshot(dir.Path()), before) << result.Err;
    }
}

TEST(Options, TheCommandLineOverridesTheProjectWhereverItNamesIt) {
    TTempDir dir;
    const std::string project = dir.Dir("proj") + "/p.json";
    WriteFile(project, R"({"font-file": "f.bdf", "size": 10, "bold": true, "range": "0x41-0x5A",
                           "mode": "portrait", "output": "out/p.c"})");
    // Paths in a project count from the project's own folder, so its f.bdf becomes proj/f.bdf. The
    // output given on the command line stays as typed. The 10 points of the project give way to
    // 12, or 16 pixels.
    const TOptions over = ParseOptions({"--project", project, "-s", "12", "-o", "other.c"});
    EXPECT_EQ(over.Font.FilePath, dir / "proj/f.bdf");
    EXPECT_EQ(over.Font.Height, -16);
    EXPECT_TRUE(over.Font.Bold);
    EXPECT_EQ(over.FirstChar, 0x41);
    EXPECT_EQ(over.LastChar, 0x5A);
    EXPECT_EQ(over.Mode, TMode::Portrait);
    EXPECT_EQ(over.Output, "other.c");
    EXPECT_EQ(over.Symbol, "other") << "derived from the output that is written";
    // Here the options come before --project and still win, so a project never overrides the
    // command line because of its position. The output now comes from the project and is placed
    // under proj, and the symbol follows it.
    const TOptions before = ParseOptions({"-p", "15", "-t", "root", "--project", project});
    EXPECT_EQ(before.Font.Height, -15);
    EXPECT_EQ(before.Storage, TStorage::Root);
    EXPECT_EQ(before.Output, dir / "proj/out/p.c");
    EXPECT_EQ(before.Symbol, "p");
    // Family and font file exclude each other, so naming a family drops the file of the project.
    // What was not named again, such as the size of 10 points, is kept.
    const TOptions family = ParseOptions({"--project", project, "-f", "DejaVu Sans"});
    EXPECT_EQ(family.Font.FilePath, "") << "a family replaces the project's font file";
    EXPECT_EQ(family.Font.Name, "DejaVu Sans");
    EXPECT_EQ(family.Font.Size(), 10);
    const TOptions save = ParseOptions({"-f", "X", "--save-project", "p.json"});
    EXPECT_EQ(save.SaveProject, "p.json") << "a project needs no output";
    EXPECT_EQ(save.Symbol, "");
}

namespace {

// Runs the converter in the directory with stderr collected beside it.
CliProcess::TResult RunInside(const std::string& workDir, const TTempDir& dir,
                              std::vector<std::string> args) {
    // Differs from RunIn in that the working folder may be another than the test's folder; the
    // stderr file stays in the latter.
    CliProcess::TLaunch launch;
    launch.Args = std::move(args);
    launch.WorkDir = workDir;
    launch.ErrPath = dir / "stderr";
    CliProcess::TResult result = CliProcess::RunCli(launch);
    std::filesystem::remove(dir / "stderr");
    return result;
}

} // namespace

TEST(Cli, AProjectSavedFromACommandLineWritesItsBytesFromAnyFolder) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"--font-file", "fonts/f.bdf"},
        {"--font-file", "fonts/f.bdf", "-r", "0x57-0x5C", "-m", "portrait", "-t", "root", "-b"},
        {"--font-file", DejaVuSans, "-p", "15", "--charset", "cyrillic", "-r", "0xC0-0xC5"},
    };
    for (const auto& commandLine : commandLines) {
        TTempDir dir;
        WriteFile(dir.Dir("fonts") + "/f.bdf",
                  ReadFile(std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf"));
        dir.Dir("proj");
        auto args = commandLine;
        // The symbol is given in both runs because the outputs have different names, which would
        // otherwise end up in the tables.
        args.insert(args.end(), {"--symbol", "t", "-o", "direct.c"});
        ASSERT_EQ(RunIn(dir, args).ExitCode, 0);
        args = commandLine;
        args.insert(args.end(), {"--symbol", "t", "-o", "viaproject.c"});
        args.insert(args.end(), {"--save-project", "proj/p.json"});
        const auto saved = RunIn(dir, args);
        EXPECT_EQ(saved.ExitCode, 0) << saved.Err;
        EXPECT_EQ(saved.Err, "raskelt-cli: wrote the project proj/p.json\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "viaproject.c")) << "nothing converted";
        // Runs from a third folder. The project was saved in proj from a command line typed one
        // level above, so its paths must have been rewritten to lead from proj back to the font
        // and the output. If they were stored as typed, fonts/f.bdf would be looked for in the
        // wrong place.
        const auto converted =
            RunInside(dir.Dir("elsewhere"), dir, {"--project", "../proj/p.json"});
        EXPECT_EQ(converted.ExitCode, 0) << converted.Err;
        EXPECT_EQ(ReadFile(dir / "viaproject.c"), ReadFile(dir / "direct.c")) << args[1];
    }
}

TEST(Cli, ABadProjectIsBadUsageInOneLineAndWritesNothing) {
    TTempDir dir;
    WriteFile(dir / "old.c", "the table that was here before");
    // The cases cover an unknown key, a wrong value, broken JSON and uneven glyph rows. In the
    // third, the second line begins with a space, so the word yes starts at column 10, as the
    // message says.
    const struct {
        const char* Project;
        const char* Message;
    } cases[] = {
        {"{\"sise\": 10, \"output\": \"old.c\"}",
         "p.json: unknown key \"sise\" (did you mean \"size\"?)"},
        {"{\"output\": \"old.c\",\n \"mode\": \"sideways\"}",
         "p.json: \"mode\" takes landscape or portrait, not \"sideways\""},
        {"{\"output\": \"old.c\",\n \"bold\": yes}",
         "p.json: syntax error at line 2, column 10: invalid literal"},
        {"{\"output\": \"old.c\", \"glyphs\": {\"0x41\": [\"#\", \"#\"], \"0x42\": [\"#\", "
         "\"##\"]}}",
         "p.json: \"glyphs\": glyph 0x42: row 2 is 2 pixels wide, row 1 1 pixel (rows must be "
         "equally wide)"},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "p.json", c.Project);
        const auto before = CliProcess::Snapshot(dir.Path());
        // Each bad project is tried for converting and for saving again. Saving must refuse it as
        // well, or the mistake would be copied into new.json.
        for (const char* save : {"", "new.json"}) {
            std::vector<std::string> args = {"--project", "p.json"};
            if (*save)
                args.insert(args.end(), {"--save-project", save});
            const auto result = RunIn(dir, args);
            EXPECT_EQ(result.ExitCode, 2);
            EXPECT_EQ(result.Err, "raskelt-cli: " + std::string(c.Message) + " (see --help)\n");
            EXPECT_EQ(CliProcess::Snapshot(dir.Path()), before);
        }
    }
    // The command is sound and only the folder is missing, so this gives 1 and not 2.
    const auto unwritable = RunIn(dir, {"-f", "X", "--save-project", "no/such/p.json"});
    EXPECT_EQ(unwritable.ExitCode, 1);
    EXPECT_EQ(unwritable.Err,
              "raskelt-cli: no/such/p.json: Unable to Create File: its folder 'no/such' does not "
              "exist\n");
}

// B's ink is cut at the left in the clip fixture's 5 x 8 cell; its edit of one pixel is written
// instead, padded, and named as smaller than the cell; A stays as the font draws it.
TEST(Cli, WritesTheProjectsGlyphEditsAndWarnsOfTheirSize) {
    TTempDir dir;
    // The raw strings are split around the fixture path, and the quotes that enclose the path in
    // the JSON belong to the pieces on either side.
    WriteFile(dir / "p.json", R"({"font-file": ")" + std::string(RASKELT_FIXTURES) +
                                  R"(/raskelt-clip-8.bdf", "range": "0x41-0x42", "output": "e.c",
                                  "preview": "e.png", "glyphs": {"0x42": ["#"]}})");
    const auto result = RunIn(dir, {"--project", "p.json", "--mode", "portrait"});
    EXPECT_EQ(result.ExitCode, 0);
    // The mode on the command line replaces the default: in portrait a glyph is stored by columns,
    // so 5 columns of 8 pixels take 5 bytes and two glyphs 10. By rows they would take 8 bytes
    // each.
    EXPECT_EQ(result.Err,
              "raskelt-cli: wrote e.c: 5 x 8 pixel cell, 2 glyphs, 10 table bytes\n"
              "raskelt-cli: wrote e.png: 87 x 82 picture of 5 x 8 pixel cells, 8 x 8 screen "
              "pixels a bit\n"
              "raskelt-cli: warning: the edited glyph of code 0x42 is not 5 x 8 like the cell: "
              "placed at its top-left corner, cut or padded with blank\n");
    // Each byte is a column with its top pixel in the lowest bit. The single pixel at the top left
    // is therefore 0x01 in the first column, and the other four are blank.
    EXPECT_EQ(GlyphBytes(ReadFile(dir / "e.c"), 0x42), (std::vector<int>{0x01, 0, 0, 0, 0}));
    EXPECT_EQ(GlyphBytes(ReadFile(dir / "e.c"), 0x41),
              (std::vector<int>{0x3C, 0x0A, 0x09, 0x0A, 0x3C}));
}

TEST(Options, AnImportOptionTheFormatDoesNotReadIsRefused) {
    TTempDir dir;
    WriteFile(dir / "array.h", "const char f[] = { 0x80, 0x40, 0xC0, 0x00 };\n");
    WriteFile(dir / "gfx.h",
              "const uint8_t TB[] = { 0x57, 0xD0 };\n"
              "const GFXglyph TG[] = { { 0, 3, 4, 4, 1, -4 } };\n"
              "const GFXfont T = { (uint8_t *)TB, (GFXglyph *)TG, 0x41, 0x41, 5 };\n");
    // The first three need no more than a cell at most, but a picture says neither its cell nor
    // the gap between cells. Needs is put after the option under test, so where both set the same
    // option, the value that can be read is the one that counts.
    const struct {
        const char* Format;
        std::string File;
        std::vector<std::string> Needs; // what the file cannot be read without, given last
    } formats[] = {
        {"raskelt", RASKELT_FIXTURES "/expected/one_portrait_xmem.c", {}},
        {"array", dir / "array.h", {"--import-cell", "2x2"}},
        {"gfx", dir / "gfx.h", {}},
        {"picture",
         RASKELT_FIXTURES "/import/grey-alpha-2x1.png",
         {"--import-cell", "3x5", "--import-gap", "1"}},
    };
    // ReadBy lists the formats that accept the option; any other format must refuse it. The table
    // format and the GFX header are in no set, as they state their layout themselves.
    const struct {
        const char* Option;
        const char* Value;
        std::set<std::string> ReadBy;
    } options[] = {
        {"--import-cell", "2x2", {"array", "picture"}},
        {"--import-layout", "portrait", {"array"}},
        {"--import-first", "0x41", {"array", "picture"}},
        {"--import-columns", "2", {"picture"}},
        {"--import-gap", "1", {"picture"}},
        {"--import-threshold", "100", {"picture"}},
    };
    // Tries each option with each format twice, once with the format named and once guessed from
    // the content: 2 * 4 * 6 = 48 command lines. SCOPED_TRACE adds the combination to a failure,
    // which could not be told apart otherwise.
    for (const bool named : {false, true})
        for (const auto& format : formats)
            for (const auto& option : options) {
                SCOPED_TRACE(std::string(format.Format) + " " + option.Option +
                             (named ? " named" : " guessed"));
                std::vector<std::string> args = {"--import", format.File, option.Option,
                                                 option.Value};
                if (named)
                    args.insert(args.end(), {"--import-format", format.Format});
                args.insert(args.end(), format.Needs.begin(), format.Needs.end());
                args.insert(args.end(), {"-o", dir / "out.c"});
                const bool read = option.ReadBy.count(format.Format) > 0;
                try {
                    ParseOptions(args);
                    EXPECT_TRUE(read) << "accepted";
                } catch (const TUsageError& error) {
                    const std::string message = error.what();
                    EXPECT_FALSE(read) << message;
                    EXPECT_NE(
                        message.find(std::string(": ") + option.Option + " does not apply to it"),
                        std::string::npos)
                        << message;
                    // The message says that the format was guessed only when it was. A user whose
                    // file was taken for the wrong kind learns from this that --import-format can
                    // correct it.
                    EXPECT_EQ(message.find("guessed") != std::string::npos, !named) << message;
                }
            }
    try {
        // Two options that do not apply are reported together, in the order given and with the
        // verb in the plural, so one run is enough to learn of both.
        ParseOptions({"--import", dir / "gfx.h", "--import-gap", "1", "--import-first", "0x41",
                      "-o", dir / "out.c"});
        ADD_FAILURE() << "accepted";
    } catch (const TUsageError& error) {
        EXPECT_EQ(std::string(error.what()),
                  dir.Path() + "/gfx.h is read as a GFX header (guessed from its content: name "
                               "another with --import-format), which states its cell, codes and "
                               "layout itself: --import-gap, --import-first do not apply to it");
    }
    try {
        ParseOptions({"--import", dir / "array.h", "--import-cell", "2x2", "--import-gap", "1",
                      "-o", dir / "out.c"});
        ADD_FAILURE() << "accepted";
    } catch (const TUsageError& error) {
        EXPECT_EQ(std::string(error.what()),
                  dir.Path() + "/array.h is read as a plain array (guessed from its content: "
                               "name another with --import-format), which takes --import-cell, "
                               "--import-layout, --import-first: --import-gap does not apply to "
                               "it");
    }
}

TEST(Cli, AnImportIsSaidAndTheImportedFileIsNeverWritten) {
    TTempDir dir;
    const std::string table = ReadFile(RASKELT_FIXTURES "/expected/one_portrait_xmem.c");
    WriteFile(dir / "a.c", table);
    // Writing a.c back over itself is refused, and the check after it shows that the file is
    // untouched. An import without any output is refused too, rather than falling back to the name
    // of the imported file.
    auto result = RunIn(dir, {"--import", "a.c", "-o", "a.c"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Err, "raskelt-cli: a.c: the output is the imported file\n");
    EXPECT_EQ(ReadFile(dir / "a.c"), table);
    result = RunIn(dir, {"--import", "a.c"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("raskelt-cli: missing -o FILE or --save-project FILE.json"),
              std::string::npos)
        << result.Err;

    result = RunIn(dir, {"--import", "a.c", "-o", "b.c"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "raskelt-cli: read a.c as a Raskelt table (guessed from its content): "
                          "1 glyph 0x41..0x41 in a 8 x 12 pixel cell\n"
                          "raskelt-cli: wrote b.c: 8 x 12 pixel cell, 1 glyph, 16 table bytes\n");
    // Importing a table and writing it again gives the same bytes. In portrait a column of 12
    // pixels takes 2 bytes, so the 8 columns of the one glyph are the 16 bytes reported.
    EXPECT_EQ(ReadFile(dir / "b.c"), table);
    // A range past the imported glyphs is not drawn from a face nobody named.
    result = RunIn(dir, {"--import", "a.c", "-r", "0x41-0x42", "-o", "c.c"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("raskelt-cli: code 0x42 of the range has no glyph of those given in "
                              "the 8 x 12 pixel cell (0x41), and no font is named to draw it"),
              std::string::npos)
        << result.Err;
    EXPECT_FALSE(std::filesystem::exists(dir / "c.c"));

    // Said as the user gave it; options the file does not take are refused before reading.
    WriteFile(dir / "f.h", "const char f[] = { 0x80, 0x40 };\n");
    // In columns with the top pixel in the highest bit, 0x80 is the upper pixel of the first
    // column and 0x40 the lower one of the second, which gives the rows "#." and ".#". The saved
    // project holds these rows themselves, so it can be converted without f.h; the imported name
    // is kept only as a description and for the symbol.
    result = RunIn(dir, {"--import", "f.h", "--import-format", "array", "--import-cell", "2x2",
                         "--import-layout", "columns-msb", "--import-first", "0x41", "-t", "root",
                         "--save-project", "f.json"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "raskelt-cli: read f.h as a plain array: 1 glyph 0x41..0x41 in a 2 x 2 "
                          "pixel cell\nraskelt-cli: wrote the project f.json\n");
    EXPECT_EQ(
        ReadFile(dir / "f.json"),
        "{\n  \"range\": \"0x41-0x41\",\n  \"mode\": \"portrait\",\n  \"storage\": \"root\",\n"
        "  \"symbol\": \"f\",\n  \"glyphs\": {\n    \"0x41\": [\n      \"#.\",\n      \".#\"\n"
        "    ]\n  },\n  \"cell\": \"2x2\",\n  \"description\": \"f.h\"\n}\n");
    // The threshold is out of its range and the file also lacks a cell. The complaint is about the
    // threshold, with code 2, so values are checked before the file is looked at.
    result = RunIn(dir, {"--import", "f.h", "--import-threshold", "0", "-o", "g.c"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Err, "raskelt-cli: --import-threshold takes a whole number 1..255, not '0' "
                          "(see --help)\n");
    // The command line is well formed, and that a cell is needed shows only once the content turns
    // out to be a plain array. This counts as a failed import and gives 1, not 2.
    result = RunIn(dir, {"--import", "f.h", "-o", "g.c"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "raskelt-cli: f.h: Unable to import the file: a plain array does not say "
                          "its cell (give it, e.g. 8x8)\n");
}
