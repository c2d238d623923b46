/*
 * Runs the command-line converter as a child process and judges it by its exit code, its one line
 * of standard error and the files it leaves. Each test builds its own TSandbox, puts the inputs in
 * place, takes a Snapshot where nothing may change, launches through RunCli and compares. That
 * order matters: whatever is created after the snapshot would count as the converter's doing.
 * Standard error is sent to a file beside the observed directory for the same reason. The
 * table-driven tests take one row at a time, so a new case is a new row.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

#include "CliProcess.h"
#include "SymbolName.h"

using namespace CliProcess;

namespace {

// An outline font, used whole for the tables at 48 pt and cut in half as a damaged file.
constexpr const char* DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Put into old.c before the run, so that a failing conversion has an existing file to lose.
constexpr const char* OldBytes = "/* the table that was here before */\r\n";
// Enough for the header but far less than a 48 pt table of the whole range.
constexpr rlim_t SmallLimit = 64 * 1024;

std::string Fixture(const char* name) {
    return std::string(RASKELT_FIXTURES) + "/" + name;
}

// The font files a user might hand over by mistake, in inputs.
void MakeBadFonts(const std::string& inputs) {
    // A linear congruential generator with a fixed seed gives the same 4096 bytes on every run.
    // The unsigned state wraps modulo 2^32, which is well defined, and only its top byte is used
    // because the low bits of such a generator repeat quickly: the first state is 3554416254,
    // whose top byte is 0xD3.
    std::string garbage;
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 24);
    }
    WriteFile(inputs + "/garbage.ttf", garbage);
    WriteFile(inputs + "/empty.ttf", "");
    // Cut in half, both fonts still begin as proper files of their format, so the fault only shows
    // to code that reads on past the start.
    const std::string ttf = ReadFile(DejaVuSans);
    WriteFile(inputs + "/truncated.ttf", ttf.substr(0, ttf.size() / 2));
    const std::string bdf = ReadFile(Fixture("raskelt-test-12.bdf"));
    WriteFile(inputs + "/truncated.bdf", bdf.substr(0, bdf.size() / 2));
    // A directory carrying a font's name. The pipe made at the end is the other entry that is no
    // regular file: a plain open for reading would block there until a writer came, and the run
    // would hang instead of failing.
    std::filesystem::create_directory(inputs + "/folder.ttf");
    // Written first and stripped of its permissions afterwards, as a file of mode 0 could not be
    // opened for writing by an ordinary user.
    WriteFile(inputs + "/unreadable.bdf", bdf);
    ::chmod((inputs + "/unreadable.bdf").c_str(), 0);
    ::mkfifo((inputs + "/pipe.ttf").c_str(), 0644);
}

// One bad invocation: what it gets and what it must say.
struct TBadCase {
    const char* Name;
    std::vector<std::string> Args; // "@in/" stands for the directory of bad fonts
    // Exit code 2 goes with a command line that is wrong in itself, such as a bad value, a name
    // that gives no symbol or an output that is a folder; 1 goes with well-formed arguments whose
    // font or output file fails.
    int Exit;
    // Text that must occur somewhere in the message. With quotes inside, as in "'0'", the message
    // has to quote the value too.
    std::string Culprit;
    // Passed on to the launch; 0 in every row but WriteFailsPartWay.
    rlim_t FileSizeLimit = 0;
    // Set for the unreadable font only: root may read a file whatever its mode, so the case means
    // nothing when run as root.
    bool Unprivileged = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TBadCase. Without it a failure would print the bytes of the struct.
void PrintTo(const TBadCase& c, std::ostream* out) {
    *out << c.Name;
}

const std::vector<TBadCase>& BadCases() {
    const std::string bdf = Fixture("raskelt-test-12.bdf");
    // Filled on the first call only. Most rows name old.c as the output, so that the refusal is
    // tried against a file that already exists. The row with a line feed in its path expects it
    // spelled \x0A, since the message must stay on one line.
    static const std::vector<TBadCase> Cases = {
        {"FamilyNotInstalled",
         {"-f", "Raskelt No Such Family", "-o", "old.c"},
         1,
         "Raskelt No Such Family"},
        {"GarbageFontFile", {"--font-file", "@in/garbage.ttf", "-o", "old.c"}, 1, "garbage.ttf"},
        {"EmptyFontFile", {"--font-file", "@in/empty.ttf", "-o", "old.c"}, 1, "empty.ttf"},
        {"TruncatedTrueType",
         {"--font-file", "@in/truncated.ttf", "-o", "old.c"},
         1,
         "truncated.ttf"},
        {"TruncatedBdf", {"--font-file", "@in/truncated.bdf", "-o", "old.c"}, 1, "truncated.bdf"},
        {"FontFileIsADirectory", {"--font-file", "@in/folder.ttf", "-o", "old.c"}, 1, "folder.ttf"},
        {"FontFileIsAPipe", {"--font-file", "@in/pipe.ttf", "-o", "old.c"}, 1, "pipe.ttf"},
        {"FontFileMissing", {"--font-file", "@in/missing.ttf", "-o", "old.c"}, 1, "missing.ttf"},
        {"FontFileUnreadable",
         {"--font-file", "@in/unreadable.bdf", "-o", "old.c"},
         1,
         "unreadable.bdf",
         0,
         true},
        {"RangeBelow0x20", {"-r", "0x10-0x40", "-o", "old.c"}, 2, "0x10-0x40"},
        {"RangeAbove0xFF", {"-r", "0x20-0x100", "-o", "old.c"}, 2, "0x20-0x100"},
        {"RangeReversed", {"-r", "0x50-0x40", "-o", "old.c"}, 2, "0x50-0x40"},
        {"RangeNotANumber", {"-r", "abc", "-o", "old.c"}, 2, "'abc'"},
        {"RangeOpenEnded", {"-r", "0x20-", "-o", "old.c"}, 2, "'0x20-'"},
        {"RangeThreeParts", {"-r", "32-40-50", "-o", "old.c"}, 2, "'32-40-50'"},
        {"RangeEmpty", {"-r", "", "-o", "old.c"}, 2, "''"},
        {"SizeZero", {"-s", "0", "-o", "old.c"}, 2, "'0'"},
        {"SizeNegative", {"-s", "-5", "-o", "old.c"}, 2, "'-5'"},
        {"SizeOver1000", {"-s", "1001", "-o", "old.c"}, 2, "'1001'"},
        {"SizeNotANumber", {"--size", "twelve", "-o", "old.c"}, 2, "'twelve'"},
        {"SizeWithUnit", {"-s", "12pt", "-o", "old.c"}, 2, "'12pt'"},
        {"SizeHuge", {"-s", "99999999999999999999", "-o", "old.c"}, 2, "'99999999999999999999'"},
        {"UnknownMode", {"-m", "diagonal", "-o", "old.c"}, 2, "'diagonal'"},
        {"UnknownStorage", {"-t", "flash", "-o", "old.c"}, 2, "'flash'"},
        {"UnknownCharset", {"--charset", "klingon", "-o", "old.c"}, 2, "'klingon'"},
        {"UnknownOption", {"--frobnicate", "-o", "old.c"}, 2, "'--frobnicate'"},
        {"OptionWithoutValue", {"-o", "old.c", "--size"}, 2, "'--size'"},
        {"MissingOutput", {"-s", "12"}, 2, "-o"},
        {"SymbolLeadingDigit", {"--symbol", "1abc", "-o", "old.c"}, 2, "'1abc'"},
        {"SymbolWithDash", {"--symbol", "a-b", "-o", "old.c"}, 2, "'a-b'"},
        {"SymbolEmpty", {"--symbol", "", "-o", "old.c"}, 2, "''"},
        {"OutputNameGivesNoSymbol", {"-o", ".hidden.c"}, 2, "'.hidden.c'"},
        {"OutputNameInDirGivesNoSymbol", {"-o", "existing-dir/.c"}, 2, "'existing-dir/.c'"},
        {"OutputInMissingDirectory",
         {"--font-file", bdf, "-o", "missing/out.c"},
         1,
         "missing/out.c"},
        {"OutputIsADirectory",
         {"--font-file", bdf, "-o", "existing-dir"},
         2,
         "the output 'existing-dir' is a folder"},
        {"OutputIsAPipe",
         {"--font-file", bdf, "-o", "pipe.c"},
         1,
         "pipe.c: Unable to Create File: not a regular file"},
        {"OutputNameWithNewlineInMissingDirectory",
         {"--font-file", bdf, "-o", "no\ndir/out.c"},
         1,
         "no\\x0Adir/out.c"},
        {"WriteFailsPartWay",
         {"--font-file", DejaVuSans, "-s", "48", "-o", "old.c"},
         1,
         "old.c: Unable to Write File: File too large",
         SmallLimit},
    };
    return Cases;
}

class BadInput : public ::testing::TestWithParam<TBadCase> {};

// Runs one row: the exit code, a single line of error text, the culprit in it, and a work
// directory equal to what it was before.
TEST_P(BadInput, FailsWithOneLineNamingTheCulpritAndTouchesNothing) {
    const TBadCase& c = GetParam();
    TSandbox sandbox;
    // Checked before anything is built on the path. The mode set next lets other users enter the
    // sandbox, which the row run as nobody depends on.
    ASSERT_FALSE(sandbox.Path().empty());
    ::chmod(sandbox.Path().c_str(), 0755);
    const std::string inputs = sandbox.Dir("inputs");
    const std::string work = sandbox.Dir("work");
    MakeBadFonts(inputs);
    WriteFile(work + "/old.c", OldBytes);
    sandbox.Dir("work/existing-dir");
    ::mkfifo((work + "/pipe.c").c_str(), 0644);
    // Taken once old.c, the empty directory and the pipe exist, and before the launch.
    const auto before = Snapshot(work);

    TLaunch launch;
    // Only the marker is cut off and its slash stays: "@in/empty.ttf" loses three characters and
    // becomes the inputs directory followed by "/empty.ttf".
    for (const std::string& arg : c.Args)
        launch.Args.push_back(arg.rfind("@in/", 0) == 0 ? inputs + arg.substr(3) : arg);
    launch.WorkDir = work;
    launch.ErrPath = sandbox.Path() + "/stderr";
    launch.FileSizeLimit = c.FileSizeLimit;
    launch.Unprivileged = c.Unprivileged;
    TResult result = RunCli(launch);
    // The build directory may be closed to nobody; then the converter never ran and its exit code
    // says nothing about the font.
    if (c.Unprivileged && result.ExitCode == CannotRunUnprivileged)
        GTEST_SKIP() << "the user nobody cannot run the converter from here";

    EXPECT_EQ(result.ExitCode, c.Exit) << result.Err;
    // The first line feed must also be the last character. An empty message gets through here, as
    // npos equals the wrapped size() - 1, but then fails the search for the culprit below.
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << "not one line: " << result.Err;
    EXPECT_NE(result.Err.find(c.Culprit), std::string::npos) << result.Err;
    EXPECT_EQ(Snapshot(work), before);
}

// The row's name becomes the last part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cli, BadInput, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Mounts a tmpfs of the given size for the lifetime of the object, where the machine allows it.
class TSmallDevice {
public:
    // Mounting needs privileges a test run often lacks, so failure is recorded instead of
    // reported, with errno saved at once before another call can change it. The caller has to ask
    // Mounted() before relying on the size.
    TSmallDevice(const std::string& dir, const char* size) : FDir(dir) {
        std::string options = std::string("size=") + size;
        if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            FMounted = true;
        else
            FError = errno;
    }
    // Detaching works even while something still has a file open on the device, so the directory
    // is freed for the sandbox's removal.
    ~TSmallDevice() {
        if (FMounted)
            ::umount2(FDir.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return FMounted; }
    int Error() const { return FError; }

private:
    std::string FDir;
    bool FMounted = false;
    // Meaningful only while Mounted() is false.
    int FError = 0;
};

TEST(BadOutput, DeviceThatFillsUpPartWayKeepsTheOldFile) {
    TSandbox sandbox;
    const std::string device = sandbox.Dir("device");
    // Declared after the sandbox and therefore destroyed before it: the device is unmounted before
    // its mount point is removed.
    TSmallDevice mounted(device, "64k");
    if (!mounted.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(mounted.Error());
    // Must follow the mount, which would otherwise hide the file beneath it.
    WriteFile(device + "/old.c", OldBytes);
    const auto before = Snapshot(device);

    TLaunch launch;
    launch.Args = {"--font-file", DejaVuSans, "-s", "48", "-o", device + "/old.c"};
    launch.ErrPath = sandbox.Path() + "/stderr";
    TResult result = RunCli(launch);

    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    // The wording is the system's text for a full device, unlike the "File too large" that the
    // size limit gives in the table above.
    EXPECT_NE(result.Err.find("old.c: Unable to Write File: No space left on device"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(Snapshot(device), before);
}

// A file name as typed, where it must land, and the symbol it gives.
struct TNameCase {
    const char* Name;
    std::string Output; // relative to the work directory
    std::string Symbol;
};

void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.Name;
}

class UnusualFileName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(UnusualFileName, IsWrittenWhereAskedWithAValidSymbol) {
    const TNameCase& c = GetParam();
    TSandbox sandbox;
    const std::string work = sandbox.Dir("work");
    sandbox.Dir("work/dir with blanks");

    TLaunch launch;
    // One code is enough, since only the name and the symbol matter here.
    launch.Args = {"--font-file", Fixture("raskelt-test-12.bdf"), "-r", "0x41", "-o", c.Output};
    launch.WorkDir = work;
    launch.ErrPath = sandbox.Path() + "/stderr";
    TResult result = RunCli(launch);

    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << "not one line: " << result.Err;
    const std::string text = ReadFile(work + "/" + c.Output);
    // Lines end in CR LF, so the text up to the first CR is the whole first line.
    EXPECT_EQ(text.substr(0, text.find('\r')), "/*** BeginHeader " + c.Symbol + " */");
    EXPECT_TRUE(Raskelt::IsIdentifier(c.Symbol));
    auto entries = Snapshot(work);
    EXPECT_TRUE(entries.count(c.Output)) << c.Output;
    // One entry is the output and the other "dir with blanks", so a leftover temporary file would
    // make three.
    EXPECT_EQ(entries.size(), 2u) << "something beside the output and its directory was left";
}

// The symbol is the file name without directory and extension, in lower case, with one underscore
// for each character that does not fit, even one of two bytes: "Grüße.c" gives "gr__e". A leading
// digit gets an underscore in front, so "9Ärger.c" gives "_9_rger".
INSTANTIATE_TEST_SUITE_P(Cli, UnusualFileName,
                         ::testing::Values(TNameCase{"Blanks", "my font 12.c", "my_font_12"},
                                           TNameCase{"Quotes", "it's \"quoted\".c",
                                                     "it_s__quoted_"},
                                           TNameCase{"Newline", "two\nlines.c", "two_lines"},
                                           TNameCase{"NonAsciiLetters", "Grüße.c", "gr__e"},
                                           TNameCase{"LeadingDash", "-dash.c", "_dash"},
                                           TNameCase{"LeadingDigitInDirectoryWithBlanks",
                                                     "dir with blanks/9Ärger.c", "_9_rger"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
