/*
 * Replays inputs that once failed the converter and checks that each ends as expected, in a
 * conversion or in a refusal with a reason. Files from the fixture directories go through the fuzz
 * targets' run functions and are looked up by name in a table of outcomes; a count at the end
 * catches an entry whose file is gone. Faulty bitmap fonts and faulty output tables are built in
 * the code instead, from a sound sample with one fault laid in. The sound sample is tested as
 * well, so a check that refuses everything would fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "CliProcess.h"
#include "Errors.h"
#include "FuzzConvert.h"
#include "FuzzFontFile.h"
#include "GlyphCanvas.h"
#include "StringOutput.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

// What the fuzz target must make of each input that once crashed or hung it (a cell no row
// high among them, which leaves no table and is refused): the twelve-em
// cell is sampled for as many glyphs as the pixel budget allows.
struct TFuzzCase {
    // The file's name in the fixture directory, by which its expected outcome is found.
    const char* File;
    TFontFileRun::TOutcome Outcome;
    int Glyphs; // when converted
};

// Holds one entry for each file in the directory: a file without an entry stops the test, and an
// entry without a file makes the final count fall short.
const TFuzzCase FuzzCases[] = {
    {"bdf-bbx-without-bitmap", TFontFileRun::TOutcome::Converted, 16},
    {"ttf-cell-twelve-ems", TFontFileRun::TOutcome::Converted, 4},
    {"portrait-cell-zero-high", TFontFileRun::TOutcome::Refused, 0},
    {"bdf-name-holds-backslash-x", TFontFileRun::TOutcome::Converted, 16},
};

TEST(FuzzRegressions, FontFileInputsThatOnceFailedConvertOrAreRefusedAsExpected) {
    const std::filesystem::path dir = std::string(RASKELT_FIXTURES) + "/fuzz";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The conversion inputs lie in a subdirectory of this one and have a test of their own.
        if (entry.is_directory())
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto* c = std::find_if(std::begin(FuzzCases), std::end(FuzzCases),
                                     [&](const TFuzzCase& item) { return name == item.File; });
        ASSERT_NE(c, std::end(FuzzCases)) << "an input without an expected outcome";
        const std::string bytes = ReadFile(entry.path().string());
        const TFontFileRun run =
            RunFontFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(run.Outcome, c->Outcome) << run.Reason;
        // Glyph count and byte coverage are judged for a converted input; for a refused one the
        // outcome is enough.
        if (c->Outcome == TFontFileRun::TOutcome::Converted) {
            EXPECT_EQ(run.Glyphs, c->Glyphs);
            EXPECT_TRUE(run.EveryByteOnce);
        }
        ++inputs;
    }
    EXPECT_EQ(inputs, static_cast<int>(std::size(FuzzCases)));
}

// A bitmap font of two characters, space and A, with the given faults.
struct TBdfCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* Name;
    // The defaults make a sound font: with the fixed descent of 3, an ascent of 9 gives the cell
    // of 12 pixels.
    int Ascent = 9;
    int SpaceAdvance = 4;
    bool SpaceHasBitmap = true;
    std::string Error; // empty: converts; else what the TFontError's reason says
};

// Google Test finds this by the parameter's type and prints the name instead of the bytes of the
// struct.
void PrintTo(const TBdfCase& c, std::ostream* out) {
    *out << c.Name;
}

// Writes the font as BDF text. Each hex byte is one pixel row: A has a full row, FF, above a row
// with its two edge pixels, 81, both standing on the baseline. Without its bitmap the space goes
// from BBX straight to ENDCHAR.
std::string Bdf(const TBdfCase& c) {
    return "STARTFONT 2.1\n"
           "FONT -raskelt-Fuzz-medium-r-normal--12-90-96-96-c-80-iso10646-1\n"
           "SIZE 9 96 96\n"
           "FONTBOUNDINGBOX 8 12 0 -3\n"
           "STARTPROPERTIES 3\n"
           "PIXEL_SIZE 12\n"
           "FONT_ASCENT " +
           std::to_string(c.Ascent) +
           "\n"
           "FONT_DESCENT 3\n"
           "ENDPROPERTIES\n"
           "CHARS 2\n"
           "STARTCHAR space\n"
           "ENCODING 32\n"
           "SWIDTH 333 0\n"
           "DWIDTH " +
           std::to_string(c.SpaceAdvance) +
           " 0\n"
           "BBX 4 2 0 0\n" +
           (c.SpaceHasBitmap ? "BITMAP\n00\n00\n" : "") +
           "ENDCHAR\n"
           "STARTCHAR A\n"
           "ENCODING 65\n"
           "SWIDTH 666 0\n"
           "DWIDTH 8 0\n"
           "BBX 8 2 0 0\n"
           "BITMAP\n"
           "FF\n"
           "81\n"
           "ENDCHAR\n"
           "ENDFONT\n";
}

// Adds nothing to the fixture but the suite's name and parameter type.
class FaultyBitmapFont : public ::testing::TestWithParam<TBdfCase> {};

TEST_P(FaultyBitmapFont, ConvertsOrIsRefusedWithAReason) {
    const TBdfCase& c = GetParam();
    CliProcess::TSandbox sandbox;
    const std::string path = sandbox.Path() + "/font.bdf";
    WriteFile(path, Bdf(c));
    TFont font;
    font.FilePath = path;
    font.Height = 0;
    TGlyphCanvas canvas;
    TConversion conversion(canvas);
    // Runs from the space to A, 0x41 - 0x20 + 1 = 34 codes, of which the font draws just the first
    // and the last.
    conversion.FirstChar = 0x20;
    conversion.LastChar = 0x41;
    TStringOutput out;
    // Both calls stand inside the try, so a refusal counts whether it comes on opening the font or
    // on writing the table.
    try {
        canvas.SetFont(font);
        conversion.Write(out, "font", TMode::Landscape, TStorage::Root);
    } catch (const TFontError& error) {
        // Needed beside the search below: an empty string is found at position 0 of any reason, so
        // a sound font that was refused would pass.
        EXPECT_NE(c.Error, "") << error.what() << ": " << error.Reason();
        EXPECT_NE(error.Reason().find(c.Error), std::string::npos) << error.Reason();
        return;
    }
    ASSERT_EQ(c.Error, "") << "converted a font that should have been refused";
    // The space stays blank and A keeps its two rows.
    std::string blank;
    // The cell is 8 pixels wide, so a row is one byte and a blank glyph is one zero line for each
    // row, 12 in the sound font.
    for (int y = 0; y < conversion.CharHeight; ++y)
        blank += "'\\x00',\r\n";
    const std::string space = "// Char = 0x20 ' '\r\n";
    const size_t start = out.Text.find(space) + space.size();
    // Cuts out what lies between the comment of the space and that of the next code, 0x21.
    EXPECT_EQ(out.Text.substr(start, out.Text.find("// Char = 0x21", start) - start), blank);
    // A comma follows 81 although A is the last character, as the three rows of descent still come
    // below it.
    EXPECT_NE(out.Text.find("'\\xFF',\r\n'\\x81',\r\n"), std::string::npos);
}

// Each other case differs from Sound in one field, so a refusal can be laid to that field. A
// missing bitmap is no ground for refusal: the space just stays blank.
INSTANTIATE_TEST_SUITE_P(
    Fuzz, FaultyBitmapFont,
    ::testing::Values(TBdfCase{"Sound", 9, 4, true, ""},
                      TBdfCase{"GlyphWithoutBitmap", 9, 4, false, ""},
                      TBdfCase{"AscentOutOfRange", 100000, 4, true, "out of range"},
                      TBdfCase{"AdvanceOutOfRange", 9, 50000, true, "out of range"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A glyph whose outline spans 14 ems would take hundreds of megabytes to render at a large size.
TEST(FuzzRegressions, OutlineFarLargerThanTheEmIsRefusedBeforeRendering) {
    TFont font;
    font.FilePath = std::string(RASKELT_FIXTURES) + "/dejavu-a-outline-14em.ttf";
    // At 96 dots per inch 1000 points make an em of 1333 pixels, so 14 ems are about 18,700. A
    // square of that side takes some 350 megabytes at a byte per pixel.
    font.SetSize(1000);
    TGlyphCanvas canvas;
    canvas.SetFont(font);
    try {
        // SetFont has accepted the font; the refusal belongs to this one glyph. FAIL returns from
        // the test without throwing, so it does not end up in the catch.
        canvas.Measure('A');
        FAIL() << "measured a glyph 14 ems across";
    } catch (const TFontError& error) {
        EXPECT_NE(error.Reason().find("code 0x41: outline is too large"), std::string::npos)
            << error.Reason();
    }
    EXPECT_GT(canvas.Measure('B').Width, 0) << "the sound glyphs of the font stay usable";
}

// What the conversion fuzz target must make of each input that once failed it.
struct TConvertCase {
    const char* File;
    const char* Refusal; // a part of the refusal's message; null for a conversion
};

// Matched with its directory both ways, as FuzzCases is.
const TConvertCase ConvertCases[] = {
    {"cell-zero-wide", "Unable to convert the range"},
};

TEST(FuzzRegressions, ConversionInputsThatOnceFailedAreRefusedOrConvertSoundly) {
    const std::filesystem::path dir = std::string(RASKELT_FIXTURES) + "/fuzz/convert";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto* c = std::find_if(std::begin(ConvertCases), std::end(ConvertCases),
                                     [&](const TConvertCase& item) { return name == item.File; });
        ASSERT_NE(c, std::end(ConvertCases)) << "an input without an expected outcome";
        const std::string bytes = ReadFile(entry.path().string());
        const TConvertRun run =
            RunConvert(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // Checked apart from the outcome, so a refused input has to be free of faults too.
        EXPECT_EQ(run.Fault, "");
        // A null Refusal asks for a conversion; otherwise the message has to contain the given
        // part.
        if (c->Refusal) {
            EXPECT_FALSE(run.Converted);
            EXPECT_NE(run.Refusal.find(c->Refusal), std::string::npos) << run.Refusal;
        } else
            EXPECT_TRUE(run.Converted) << run.Refusal;
        ++inputs;
    }
    EXPECT_EQ(inputs, static_cast<int>(std::size(ConvertCases)));
}

// The seeds keep reaching the whole conversion: each converts soundly, or is cancelled as its name
// says, leaving the output as it was.
TEST(FuzzRegressions, ConversionSeedsConvertSoundly) {
    // The corpus lies outside the fixtures, so the path climbs two directories up from them.
    const std::filesystem::path dir = std::string(RASKELT_FIXTURES) + "/../../fuzz/corpus/convert";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ReadFile(entry.path().string());
        const TConvertRun run =
            RunConvert(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        // The name decides: a seed that begins with cancel must end in exactly this message, any
        // other must convert.
        if (entry.path().filename().string().starts_with("cancel"))
            EXPECT_EQ(run.Refusal, "Conversion cancelled");
        else
            EXPECT_TRUE(run.Converted) << run.Refusal;
        EXPECT_EQ(run.Fault, "");
        ++seeds;
    }
    // Without this an empty corpus directory would pass.
    EXPECT_GT(seeds, 0);
}

// A sound table, and what the fuzz target's check makes of it with one fault laid in.
const std::string SoundTable = "/*** BeginHeader f */\r\n"
                               "extern char f[];\r\n"
                               "/*** EndHeader */\r\n"
                               "\r\n"
                               "// Font   : X (9pt)\r\n"
                               "\r\n"
                               "char f[] = {\r\n"
                               "// Char = 0x41 'A'\r\n"
                               "'\\x00',\r\n"
                               "'\\xFF'\r\n"
                               "};\r\n";

struct TTableCase {
    const char* Name;
    const char* Was;   // the text replaced in the sound table
    const char* Now;   // with this
    const char* Fault; // a part of the fault found; empty for none
};

void PrintTo(const TTableCase& c, std::ostream* out) {
    *out << c.Name;
}

class TableCheck : public ::testing::TestWithParam<TTableCase> {};

TEST_P(TableCheck, FindsTheFaultLaidIn) {
    const TTableCase& c = GetParam();
    std::string text = SoundTable;
    // The first match is the one replaced. A text that is not found would leave the table sound,
    // so the test stops there.
    const size_t at = text.find(c.Was);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string_view(c.Was).size(), c.Now);
    // The 2 is the number of items the table should hold, which is why a dropped one is reported
    // as "1 items for 2".
    const std::string fault = TableFault(text, "f", TStorage::Root, 2);
    // An empty string would be found in any fault, so the cases without one need an exact
    // comparison.
    if (*c.Fault == 0)
        EXPECT_EQ(fault, "");
    else
        EXPECT_NE(fault.find(c.Fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, TableCheck,
    ::testing::Values(
        TTableCase{"Sound", "X", "X", ""},
        TTableCase{"GlyphLineOfCode7FQuotesItsByte", "0x41 'A'", "0x7F '\x7F'", ""},
        TTableCase{"BackslashEndsAComment", "X (9pt)", "X \\  ", "runs on"},
        TTableCase{"TrigraphEndsAComment", "X (9pt)", "X ?\?/", "runs on"},
        TTableCase{"ControlCharacterInAComment", "X (9pt)", "X\v(9pt)", "control character"},
        TTableCase{"DeleteInAnotherComment", "X (9pt)", "X\x7F", "control character"},
        TTableCase{"LineFeedWithoutReturn", "(9pt)\r\n", "(9pt)\n", "line break"},
        TTableCase{"WrongDeclaration", "char f[] = {", "char f[] =", "after the header"},
        TTableCase{"ItemNotAByte", "'\\xFF'", "0xFF", "holds no"},
        TTableCase{"CommaMissing", "'\\x00',", "'\\x00'", "an item after the last"},
        TTableCase{"CommaAfterTheLast", "'\\xFF'\r\n", "'\\xFF',\r\n", "a comma after the last"},
        TTableCase{"ItemMissing", "'\\x00',\r\n", "", "1 items for 2"},
        TTableCase{"NoItems", "'\\x00',\r\n'\\xFF'\r\n", "", "no items"},
        TTableCase{"NoClosingLine", "};\r\n", "};\r\n// more\r\n", "does not end"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
