/*
 * Runs the whole conversion from a fixture BDF font to a C source file and checks what lands on
 * disk. GenerateFile loads a font into a fresh canvas, wraps it in a TConversion for a range of
 * codes and calls Generate; the tests then read the output back from a temporary directory. One
 * test compares bytes with stored files, one checks the returned figures and repeatability, and
 * one checks that failures leave the directory untouched.
 */
#include <gtest/gtest.h>

#include "Errors.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;

struct TGolden {
    const char* Name; // file name, which also gives the symbol
    const char* Font;
    // First and Last are both inclusive: 0x57 to 0x5C makes six glyphs.
    int First;
    int Last;
    TMode Mode;
    TStorage Storage;
};

// Hand-checked files: a 9-wide cell, one code, a 17-high cell, codes from 0x80 up.
const TGolden Goldens[] = {
    {"wide9_landscape_xmem.c", "raskelt-test-12.bdf", 0x57, 0x5C, TMode::Landscape, TStorage::Xmem},
    {"wide9_portrait_root.c", "raskelt-test-12.bdf", 0x57, 0x5C, TMode::Portrait, TStorage::Root},
    {"one_landscape_root.c", "raskelt-test-12.bdf", 0x41, 0x41, TMode::Landscape, TStorage::Root},
    {"one_portrait_xmem.c", "raskelt-test-12.bdf", 0x41, 0x41, TMode::Portrait, TStorage::Xmem},
    {"tall17_portrait_xmem.c", "raskelt-tall-17.bdf", 0x41, 0x42, TMode::Portrait, TStorage::Xmem},
    {"tall17_high_landscape_root.c", "raskelt-tall-17.bdf", 0x7F, 0x81, TMode::Landscape,
     TStorage::Root},
};

TGenerateResult GenerateFile(const std::string& font, int first, int last, const std::string& path,
                             TMode mode, TStorage storage) {
    TGlyphCanvas canvas;
    TFont selected;
    selected.FilePath = Fixtures + "/" + font;
    selected.Height = 0;
    canvas.SetFont(selected);
    TConversion conversion(canvas);
    conversion.FirstChar = first;
    conversion.LastChar = last;
    return Generate(conversion, path, mode, storage);
}

} // namespace

TEST(Generate, WritesTheExpectedFilesByteForByte) {
    TTempDir dir;
    for (const auto& golden : Goldens) {
        const std::string path = dir / golden.Name;
        GenerateFile(golden.Font, golden.First, golden.Last, path, golden.Mode, golden.Storage);
        // EXPECT_EQ does not stop the loop, so one mismatch still lets the remaining files be
        // compared; the name tells which one differed.
        EXPECT_EQ(ReadFile(path), ReadFile(Fixtures + "/expected/" + golden.Name)) << golden.Name;
    }
}

TEST(Generate, ReportsTheCellAndTableAndRepeatsItself) {
    TTempDir dir;
    TGenerateResult result = GenerateFile("raskelt-test-12.bdf", 0x57, 0x5C, dir / "Big.Font.c",
                                          TMode::Landscape, TStorage::Xmem);
    // The symbol is the lower-cased file name up to its first dot, so "Big.Font.c" gives "big" and
    // not "big.font".
    EXPECT_EQ(result.Symbol, "big");
    EXPECT_EQ(result.CharWidth, 9);
    EXPECT_EQ(result.CharHeight, 12);
    EXPECT_EQ(result.Glyphs, 6);
    // A row 9 pixels wide needs two bytes, so 6 glyphs of 12 rows take 144 bytes.
    EXPECT_EQ(result.TableBytes, 6u * 12 * 2);
    std::string first = ReadFile(dir / "Big.Font.c");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(first.rfind("/*** BeginHeader big */\r\n", 0), 0u);
    GenerateFile("raskelt-test-12.bdf", 0x57, 0x5C, dir / "Big.Font.c", TMode::Landscape,
                 TStorage::Xmem);
    EXPECT_EQ(ReadFile(dir / "Big.Font.c"), first);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Big.Font.c"});
}

TEST(Generate, FailuresLeaveEverythingAsItWas) {
    TTempDir dir;
    // Nothing stands before the first dot of ".c", so no symbol can be formed. The existing
    // contents show that this is found out before the target is overwritten.
    WriteFile(dir / ".c", "keep");
    EXPECT_THROW(GenerateFile("raskelt-test-12.bdf", 0x41, 0x41, dir / ".c", TMode::Landscape,
                              TStorage::Xmem),
                 TSymbolError);
    EXPECT_EQ(ReadFile(dir / ".c"), "keep");
    EXPECT_THROW(GenerateFile("raskelt-test-12.bdf", 0x41, 0x41, dir / "no/such/dir/f.c",
                              TMode::Landscape, TStorage::Xmem),
                 TCreateFileError);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{".c"});
}
