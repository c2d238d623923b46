/*
 * Checks the C text that a conversion writes for a range of glyphs, from the header comment to the
 * last byte of the table. A fake canvas supplies glyphs as an advance width and a list of inked
 * pixels, TConversion turns them into bytes by rows or by columns, and a string output collects
 * the text for comparison. The helper functions build the example font and run one conversion. The
 * last test leaves the converter aside and redirects the process's standard output to sinks that
 * refuse data.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "FakeCanvas.h"
#include "StandardOutput.h"
#include "StringOutput.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

// The 10 x 3 glyph of the worked example: ink at (0,0), (1,0), (9,0), (0,2), (9,2).
TFakeCanvas ExampleCanvas() {
    TFakeCanvas canvas;
    canvas.CellHeight = 3;
    canvas.Glyphs[0x41] = {10, {{0, 0}, {1, 0}, {9, 0}, {0, 2}, {9, 2}}};
    canvas.Glyphs[0x40] = {4, {{3, 1}}};
    return canvas;
}

std::string Write(TFakeCanvas& canvas, int first, int last, TMode mode, TStorage storage,
                  const std::string& symbol = "font") {
    TConversion conversion(canvas);
    conversion.FirstChar = first;
    conversion.LastChar = last;
    TStringOutput out;
    conversion.Write(out, symbol, mode, storage);
    return out.Text;
}

// Returns the last lines of a text that ends in a line break. The first search finds that final
// break, so one search more than the number of lines is needed to reach the break in front of
// them: for 5 lines the loop runs six times. A text with fewer lines is returned whole.
std::string Tail(const std::string& text, size_t lines) {
    size_t pos = text.size();
    for (size_t n = 0; n <= lines && pos != std::string::npos && pos > 0; ++n)
        pos = text.rfind("\r\n", pos - 1);
    return pos == std::string::npos ? text : text.substr(pos + 2);
}

} // namespace

TEST(Writer, LandscapeWorkedExampleWithXmemHeader) {
    TFakeCanvas canvas = ExampleCanvas();
    // Landscape stores rows, with the leftmost pixel in the top bit. Ten pixels need two bytes:
    // row 0 has ink at 0, 1 and 9, which gives 0x80 + 0x40 = 0xC0 and then 0x40 for the second
    // pixel of the second byte. The last value has no comma after it.
    EXPECT_EQ(Write(canvas, 0x41, 0x41, TMode::Landscape, TStorage::Xmem),
              "/*** BeginHeader font */\r\n"
              "extern unsigned long int font;\r\n"
              "/*** EndHeader */\r\n"
              "\r\n"
              "// Font   : Fake Sans (8pt)\r\n"
              "// Mode   : Landscape\r\n"
              "// Width  : 10 Pixels\r\n"
              "// Height : 3 Pixels\r\n"
              "// Range  : 0x41..0x41\r\n"
              "// Init   : glXFontInit ( &fi,10,3,0x41,0x41,font );\r\n"
              "\r\n"
              "xdata font {\r\n"
              "// Char = 0x41 'A'\r\n"
              "'\\xC0','\\x40',\r\n"
              "'\\x00','\\x00',\r\n"
              "'\\x80','\\x40'\r\n"
              "};\r\n");
}

TEST(Writer, PortraitWorkedExampleWithRootHeader) {
    TFakeCanvas canvas = ExampleCanvas();
    std::string text = Write(canvas, 0x41, 0x41, TMode::Portrait, TStorage::Root);
    // Portrait stores columns, with the top pixel in the lowest bit. Three pixels fit into one
    // byte: column 0 has ink in rows 0 and 2, so 0x01 + 0x04 = 0x05, and column 1 has row 0 only,
    // so 0x01.
    std::string expected = "/*** BeginHeader font */\r\n"
                           "extern char font[];\r\n"
                           "/*** EndHeader */\r\n"
                           "\r\n"
                           "// Font   : Fake Sans (8pt)\r\n"
                           "// Mode   : Portrait\r\n"
                           "// Width  : 10 Pixels\r\n"
                           "// Height : 3 Pixels\r\n"
                           "// Range  : 0x41..0x41\r\n"
                           "// Init   : glFontInit ( &fi,10,3,0x41,0x41,font );\r\n"
                           "\r\n"
                           "char font[] = {\r\n"
                           "// Char = 0x41 'A'\r\n"
                           "'\\x05',\r\n'\\x01',\r\n";
    // Columns 2 to 8 are blank, and column 9 repeats the 0x05 of column 0 as the last value.
    for (int i = 0; i < 7; ++i)
        expected += "'\\x00',\r\n";
    expected += "'\\x05'\r\n};\r\n";
    EXPECT_EQ(text, expected);
}

TEST(Writer, CellIsTheLargestExtentAndEveryGlyphSharesIt) {
    TFakeCanvas canvas = ExampleCanvas();
    std::string text = Write(canvas, 0x40, 0x41, TMode::Landscape, TStorage::Xmem);
    EXPECT_NE(text.find("// Width  : 10 Pixels\r\n"), std::string::npos);
    // 0x40 is 4 wide but sampled over the 10-wide cell: its pixel (3,1) is bit 0x10 of byte 0.
    EXPECT_NE(text.find("// Char = 0x40 '@'\r\n"
                        "'\\x00','\\x00',\r\n"
                        "'\\x10','\\x00',\r\n"
                        "'\\x00','\\x00',\r\n"
                        "// Char = 0x41 'A'\r\n"),
              std::string::npos);
    // The five lines are the comment of the last glyph, its three rows and the closing brace. They
    // match the example written on its own, because the narrower glyph does not change the width
    // of the cell.
    EXPECT_EQ(Tail(text, 5), "// Char = 0x41 'A'\r\n'\\xC0','\\x40',\r\n'\\x00','\\x00',\r\n"
                             "'\\x80','\\x40'\r\n};\r\n");
}

TEST(Writer, StoragesDifferOnlyInDeclarationLines) {
    TFakeCanvas canvas = ExampleCanvas();
    std::string xmem = Write(canvas, 0x40, 0x41, TMode::Portrait, TStorage::Xmem);
    std::string root = Write(canvas, 0x40, 0x41, TMode::Portrait, TStorage::Root);
    // Splits at each line break and drops the breaks, which leaves plain lines to compare by
    // index.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos;
             pos = end + 2)
            out.push_back(text.substr(pos, end - pos));
        return out;
    };
    auto a = lines(xmem);
    auto b = lines(root);
    // The loop indexes both lists by the size of the first, so their sizes have to agree before it
    // starts.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (i == 1 || i == 9 || i == 11)
            EXPECT_NE(a[i], b[i]) << "line " << i + 1;
        else
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
}

TEST(Writer, CommentLinesQuoteTheRawByteBelow128Only) {
    TFakeCanvas canvas;
    canvas.CellHeight = 1;
    // The codes lie on both sides of the limit at 0x80, and two of them, the quote and the
    // backslash, would need escaping in a C literal. In the comment they stand unescaped.
    for (int code : {0x27, 0x5C, 0x7F, 0x80, 0xFF})
        canvas.Glyphs[code] = {1, {}};
    std::string text = Write(canvas, 0x27, 0xFF, TMode::Landscape, TStorage::Xmem);
    EXPECT_NE(text.find("// Char = 0x27 '''\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Char = 0x5C '\\'\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Char = 0x7F '\x7F'\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Char = 0x80\r\n"), std::string::npos);
    // 0xFF ends the range, so its entry is followed by the closing brace. A glyph one pixel wide
    // and high without ink still takes one byte.
    EXPECT_NE(text.find("// Char = 0xFF\r\n'\\x00'\r\n};\r\n"), std::string::npos);
}

TEST(Writer, ShortLastGroupsKeepTheirUnusedBitsZero) {
    // A 9-wide cell: two bytes a row, the ninth pixel in 0x80 of the second. A 17-high cell in
    // Portrait: three bytes a column, the seventeenth pixel in 0x01 of the third.
    TFakeCanvas canvas;
    canvas.CellHeight = 17;
    // The advance of 9 and the height of 17 each go one pixel past a full byte. Pixel (8,0) is the
    // ninth of its row, and (0,16) the seventeenth of its column.
    canvas.Glyphs[0x41] = {9, {{8, 0}, {0, 16}}};
    std::string landscape = Write(canvas, 0x41, 0x41, TMode::Landscape, TStorage::Xmem);
    EXPECT_NE(landscape.find("'A'\r\n'\\x00','\\x80',\r\n"), std::string::npos);
    EXPECT_NE(landscape.find("'\\x80','\\x00'\r\n};"), std::string::npos);
    std::string portrait = Write(canvas, 0x41, 0x41, TMode::Portrait, TStorage::Xmem);
    EXPECT_NE(portrait.find("'A'\r\n'\\x00','\\x00','\\x01',\r\n"), std::string::npos);
    EXPECT_NE(portrait.find("'\\x01','\\x00','\\x00'\r\n};"), std::string::npos);
}

TEST(Writer, RangesThatLeaveNoTableAreRefusedBeforeAnythingIsWritten) {
    // The canvas has a height but no glyphs, so the widest advance, and with it the cell width, is
    // 0.
    TFakeCanvas canvas;
    canvas.CellHeight = 2;
    const struct {
        int First, Last;
        TMode Mode;
        const char* Reason;
    } cases[] = {
        {0x42, 0x41, TMode::Landscape, "the range 0x42..0x41 holds no code"},
        {0x41, 0x41, TMode::Landscape,
         "the cell of 0x41..0x41 is 0 x 2 pixels (no glyph advances the pen), which leaves no "
         "table"},
        {0x41, 0x41, TMode::Portrait,
         "the cell of 0x41..0x41 is 0 x 2 pixels (no glyph advances the pen), which leaves no "
         "table"},
    };
    for (const auto& c : cases) {
        TStringOutput out;
        TConversion conversion(canvas);
        conversion.FirstChar = c.First;
        conversion.LastChar = c.Last;
        try {
            conversion.Write(out, "font", c.Mode, TStorage::Xmem);
            ADD_FAILURE() << "written: " << out.Text;
        } catch (const TFontError& error) {
            EXPECT_EQ(error.Reason(), c.Reason);
        }
        // The output must be empty, not merely incomplete: the range and the cell are checked
        // before the header is written.
        EXPECT_EQ(out.Text, "");
    }
}

TEST(Writer, FontDescriptionNamesSizeAndStyle) {
    struct TCase {
        TFont Font;
        const char* Expected;
    };
    auto font = [](int height, bool b, bool i, bool u, bool s) {
        TFont f;
        f.Name = "Arial";
        f.Height = height;
        f.Bold = b;
        f.Italic = i;
        f.Underline = u;
        f.StrikeOut = s;
        return f;
    };
    // The points come from the pixel height times 3 / 4, rounded: 16 gives 12, 11 gives 8.25 and
    // so 8, and 15 gives 11.25 and so 11. Bold and italic share one entry separated by a space,
    // while underline and strikeout get entries of their own.
    const TCase cases[] = {
        {font(-16, true, false, true, false), "Arial (12pt,Bold,Underline)"},
        {font(-11, false, false, false, false), "Arial (8pt)"},
        {font(-16, true, true, false, true), "Arial (12pt,Bold Italic,Strikeout)"},
        {font(-15, false, true, true, true), "Arial (11pt,Italic,Underline,Strikeout)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontDescription(c.Font), c.Expected);
}

TEST(Writer, ReportsTableSize) {
    TFakeCanvas canvas = ExampleCanvas();
    TConversion conversion(canvas);
    conversion.FirstChar = 0x40;
    conversion.LastChar = 0x41;
    TStringOutput out;
    conversion.WriteLandscape(out, "f", TStorage::Xmem);
    // Two glyphs of three rows with two bytes each make 12 bytes.
    EXPECT_EQ(conversion.TableBytes(), 2u * 3 * 2);
    conversion.WritePortrait(out, "f", TStorage::Xmem);
    // Two glyphs of ten columns with one byte each make 20. The same conversion is used again, so
    // the count must start over with each table and not grow to 32.
    EXPECT_EQ(conversion.TableBytes(), 2u * 10 * 1);
}

TEST(Writer, CommentTextCannotEndOrSpliceTheLine) {
    struct TCase {
        std::string_view Text;
        const char* Safe;
    };
    using namespace std::string_view_literals;
    // A backslash at the end of a // comment would join the next line to it, and some compilers
    // allow spaces in between, so the last character before trailing spaces counts. The trigraph
    // for a backslash is treated in the same way, and it is written here with an escaped question
    // mark so that it is not replaced in this source. Inside the line both are harmless and stay.
    // Each control byte becomes one question mark, while bytes of UTF-8 text pass unchanged. The
    // sv suffix keeps the text after an embedded zero.
    const TCase cases[] = {
        {"DejaVu Sans (8pt)", "DejaVu Sans (8pt)"},
        {"X\nint q=1;//", "X?int q=1;//"},
        {"a\rb\r\nc", "a?b??c"},
        {"\t\x01\x1F\x7F"sv, "????"},
        {"nul\0byte"sv, "nul?byte"},
        {"ends\\", "ends?"},
        {"ends\\  ", "ends?  "},
        {"ends?\?/", "ends??\?"},
        {"ends?\?/ ", "ends??\? "},
        {"in\\side ?\?/ too", "in\\side ?\?/ too"},
        {"/", "/"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommentText(c.Text), c.Safe) << c.Text;
}

TEST(Writer, AFamilyNameStaysWithinTheFontLine) {
    TFakeCanvas canvas = ExampleCanvas();
    canvas.Font = TFakeCanvas::NamedFont("X\nint q=1;\rint r=2;//");
    const std::string text = Write(canvas, 0x41, 0x41, TMode::Landscape, TStorage::Root);
    // The pattern reaches from the break before the Font line to the Mode line, so it matches only
    // if nothing from the family name has landed on a line of its own.
    EXPECT_NE(text.find("\r\n// Font   : X?int q=1;?int r=2;// (8pt)\r\n// Mode   : Landscape\r\n"),
              std::string::npos)
        << text;
}

TEST(StdOutput, AFailedWriteIsAWriteError) {
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. When
    // it is ignored, the write fails with an error that can be reported.
    std::signal(SIGPIPE, SIG_IGN);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    // One sink is a pipe whose reading end is closed, the other a device that answers every write
    // as if the disk were full.
    const struct {
        int Descriptor;
        const char* Reason;
    } sinks[] = {{pipeEnds[1], "Broken pipe"},
                 {::open("/dev/full", O_WRONLY), "No space left on device"}};
    // Keeps a second descriptor for the real standard output, so that it can be put back after
    // each sink.
    const int saved = ::dup(STDOUT_FILENO);
    for (const auto& sink : sinks) {
        ASSERT_GE(sink.Descriptor, 0);
        ::dup2(sink.Descriptor, STDOUT_FILENO);
        std::string reason;
        try {
            // The error has to come out of this call, so even four bytes must reach the descriptor
            // before Write returns and may not wait in a buffer.
            TStdOutput().Write("text");
        } catch (const TWriteFileError& error) {
            reason = error.Reason();
        }
        ::dup2(saved, STDOUT_FILENO);
        ::close(sink.Descriptor);
        // The reason is compared only after standard output has been restored, because the test
        // framework prints its failures there.
        EXPECT_EQ(reason, sink.Reason);
    }
    ::close(saved);
    std::signal(SIGPIPE, SIG_DFL);
}
