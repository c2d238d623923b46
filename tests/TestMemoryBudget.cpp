/*
 * Checks that the memory FreeType takes is counted and capped, first on the library object inside
 * the test process, then through the command-line program. HugeGlyphsBdf builds a short font text
 * that unpacks to far more memory, and both levels feed on it. The command-line tests run in a
 * sandbox and judge the program by its exit code, its standard error and the files in its work
 * folder.
 */
#include <gtest/gtest.h>

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "CliProcess.h"
#include "FreeTypeLibrary.h"

using namespace CliProcess;

namespace {

constexpr const char* DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A bitmap font of the letter A and so many empty glyphs of 8000 x 65 pixels that FreeType
// keeps 65,000 bytes for each.
std::string HugeGlyphsBdf(int glyphs) {
    // CHARS counts the letter A too, hence glyphs + 1. The other glyphs have ENCODING -1, so A
    // alone has a character code, and a BITMAP without rows, so their text stays short while each
    // box still costs 8000 / 8 x 65 = 65,000 bytes.
    std::string bdf =
        "STARTFONT 2.1\nFONT -raskelt-Huge-medium-r-normal--65-480-96-96-c-80-iso10646-1\n"
        "SIZE 48 96 96\nFONTBOUNDINGBOX 8000 65 0 0\nSTARTPROPERTIES 2\n"
        "FONT_ASCENT 60\nFONT_DESCENT 5\nENDPROPERTIES\nCHARS " +
        std::to_string(glyphs + 1) +
        "\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 1 0 0\n"
        "BITMAP\nFF\nENDCHAR\n";
    for (int i = 0; i < glyphs; ++i)
        bdf += "STARTCHAR g" + std::to_string(i) +
               "\nENCODING -1\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8000 65 0 0\nBITMAP\nENDCHAR\n";
    return bdf + "ENDFONT\n";
}

TEST(MemoryBudget, FreeTypeGetsBackWhatItFreesAndIsRefusedPastTheBudget) {
    // FT_New_Memory_Face does not copy the data, so this string has to outlive the faces opened
    // from it.
    const std::string bdf = HugeGlyphsBdf(100); // 6.5 MB of glyphs
    auto open = [&](Raskelt::TFreeTypeLibrary& library, FT_Face& face) {
        return FT_New_Memory_Face(library.Handle(), reinterpret_cast<const FT_Byte*>(bdf.data()),
                                  static_cast<FT_Long>(bdf.size()), 0, &face);
    };
    Raskelt::TFreeTypeLibrary roomy(64u << 20);
    const size_t idle = roomy.BytesInUse();
    FT_Face face = nullptr;
    ASSERT_EQ(open(roomy, face), 0);
    EXPECT_GT(roomy.BytesInUse(), idle + 6'500'000);
    FT_Done_Face(face);
    EXPECT_EQ(roomy.BytesInUse(), idle);
    EXPECT_FALSE(roomy.Refused());

    // 4 MiB is less than the 6.5 MB of glyphs, so the load is refused partway, with blocks already
    // taken that have to be given back.
    Raskelt::TFreeTypeLibrary tight(4u << 20);
    const size_t before = tight.BytesInUse();
    face = nullptr;
    EXPECT_EQ(open(tight, face), FT_Err_Out_Of_Memory);
    EXPECT_TRUE(tight.Refused());
    EXPECT_EQ(tight.BytesInUse(), before) << "a refused face gives back all it took";
}

// A font that would take gigabytes, how it is used, and the file it must not leave.
struct THostileCase {
    const char* Name;
    std::vector<std::string> Args; // "@font" stands for the font file
    // Matched directly before "needs more than 512 MB of memory", so it has to end in a space.
    std::string Culprit;
};

void PrintTo(const THostileCase& c, std::ostream* out) {
    *out << c.Name;
}

class HostileFont : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileFont, FailsWithOneLineAndTouchesNothing) {
    const THostileCase& c = GetParam();
    TSandbox sandbox;
    const std::string work = sandbox.Dir("work");
    const std::string bdf = sandbox.Path() + "/huge.bdf";
    WriteFile(bdf, HugeGlyphsBdf(40000)); // 2.6 GB of glyphs in 3.3 MB
    // The font and the standard error file lie beside work, not in it, so they cannot change the
    // snapshot.
    const auto before = Snapshot(work);

    TLaunch launch;
    for (const std::string& arg : c.Args)
        launch.Args.push_back(arg == "@huge.bdf" ? bdf
                              : arg == "@8em.ttf"
                                  ? std::string(RASKELT_FIXTURES) + "/dejavu-8em-cells.ttf"
                                  : arg);
    launch.WorkDir = work;
    launch.ErrPath = sandbox.Path() + "/stderr";
    TResult result = RunCli(launch);

    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    // The first line break has to be the last character. Empty output would pass as well, since
    // npos equals 0 - 1 in size_t; the check for the culprit below is what demands a message.
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << "not one line: " << result.Err;
    EXPECT_NE(result.Err.find(c.Culprit + "needs more than 512 MB of memory"), std::string::npos)
        << result.Err;
    EXPECT_EQ(Snapshot(work), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, HostileFont,
    ::testing::Values(
        THostileCase{"BitmapFontOfHugeEmptyGlyphs",
                     {"--font-file", "@huge.bdf", "-r", "0x41-0x41", "-o", "out.c"},
                     "huge.bdf: Unable to read font file: "},
        THostileCase{
            "PreviewOfCellsEightEmsWide",
            {"--font-file", "@8em.ttf", "-s", "1000", "-r", "0x42-0x46", "--preview", "out.png"},
            "out.png: Unable to draw the picture: a row of its 10531 x 10532 pixel cells "}),
    [](const auto& info) { return std::string(info.param.Name); });

// The budget leaves room for real fonts at the largest size, with the picture.
TEST(MemoryBudget, RealFontAtAThousandPointsConvertsWithItsPreview) {
    TSandbox sandbox;
    TLaunch launch;
    launch.Args = {"--font-file", DejaVuSans, "-s",    "1000",      "-b",     "-r",
                   "0x40-0x4F",   "-o",       "out.c", "--preview", "out.png"};
    launch.WorkDir = sandbox.Path();
    launch.ErrPath = sandbox.Path() + "/stderr";
    TResult result = RunCli(launch);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Err.find("wrote out.png"), std::string::npos) << result.Err;
    EXPECT_GT(ReadFile(sandbox.Path() + "/out.c").size(), 16u << 20);
}

} // namespace
