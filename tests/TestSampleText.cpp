/*
 * Tests the path from sample text to picture: SampleCodes turns UTF-8 into code page codes,
 * SampleLines breaks them into lines for a frame, DrawSample sets the lines out as cells of bits,
 * and SampleImage or WriteSample magnifies those bits. The drawn bits are checked against the
 * bytes in the writer's own table, so the picture shows what the generated file holds. Limits on
 * the picture size are tried on the functions directly and again through the command line, where
 * exit codes and messages count.
 */
#include <gtest/gtest.h>

#include <png.h>

#include "CliProcess.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "SampleText.h"
#include "StringOutput.h"
#include "TempDir.h"
#include "Writer.h"

using namespace Raskelt;

namespace {

const std::string TestFont = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";

TFont FontFile(const std::string& path) {
    TFont font;
    font.FilePath = path;
    font.Height = 0;
    return font;
}

// Codes from ASCII text, one per character.
std::vector<int> Ascii(const std::string& text) {
    // Meant for plain ASCII: where char is signed, a byte above 0x7F would become a negative code.
    return std::vector<int>(text.begin(), text.end());
}

// The lines as text, '|' between them.
std::string Joined(const std::vector<std::vector<int>>& lines) {
    std::string text;
    for (const auto& line : lines) {
        // The separator goes in only once there is text, so an empty line in the middle still
        // shows: "ab", "" and "cd" give "ab||cd".
        if (!text.empty())
            text += '|';
        for (int code : line)
            text += static_cast<char>(code);
    }
    return text;
}

// The table bytes of the writer's Landscape file, by code.
std::map<int, std::vector<unsigned char>> TableByCode(IGlyphCanvas& canvas, int first, int last) {
    TConversion conversion(canvas);
    conversion.FirstChar = first;
    conversion.LastChar = last;
    TStringOutput out;
    conversion.Write(out, "font", TMode::Landscape, TStorage::Root);
    std::map<int, std::vector<unsigned char>> table;
    // Starts one below the range, so bytes that came before the first Char line would not be
    // counted for a real character.
    int code = first - 1;
    for (size_t at = 0; at < out.Text.size();) {
        // Relies on each line ending in \r\n, the last one included: at moves past that pair on
        // every turn until the text is used up.
        const size_t end = out.Text.find("\r\n", at);
        const std::string line = out.Text.substr(at, end - at);
        at = end + 2;
        // The prefix is 10 characters long, and the 4 after it are the code, such as 0x41. On data
        // lines each item like '\x20', takes 7 characters with its two hex digits at offset 3,
        // hence the step of 7 and the item + 3.
        if (line.rfind("// Char = ", 0) == 0)
            code = std::stoi(line.substr(10, 4), nullptr, 16);
        else if (line.rfind("'\\x", 0) == 0)
            for (size_t item = 0; item < line.size(); item += 7)
                table[code].push_back(
                    static_cast<unsigned char>(std::stoi(line.substr(item + 3, 2), nullptr, 16)));
    }
    return table;
}

} // namespace

TEST(SampleText, CharactersBecomeTheirCodesInTheCodePage) {
    // Code page values, not Unicode ones: the euro sign U+20AC becomes 0x80. A character without a
    // code becomes -1 and keeps its place in the text, and a line feed passes through for
    // SampleLines.
    EXPECT_EQ(SampleCodes("A\xc3\xa9\xe2\x82\xac\xe2\x86\x92\n!", TCharset::Western),
              (std::vector<int>{0x41, 0xE9, 0x80, -1, '\n', 0x21}))
        << "A, e acute, euro sign, an arrow no code page has";
    EXPECT_EQ(SampleCodes("\xd0\x96", TCharset::Cyrillic), std::vector<int>{0xC6});
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \xffb would be read as one escape.
    EXPECT_EQ(SampleCodes("a\xff"
                          "b",
                          TCharset::Western),
              (std::vector<int>{'a', -1, 'b'}))
        << "a byte that is no UTF-8";
}

TEST(SampleText, LinesBreakAtLineFeedsAndBeforeWordsThatPassTheFrame) {
    // Cells are 10 wide, so 85 holds 8 and "The quick" at 9 must break, while 95 holds exactly
    // those 9 and drops the blank after them. At 100 the blank still fits and stays on the line. A
    // word longer than the frame is moved to a fresh line and then cut. A width of 0 sets no
    // limit.
    const struct {
        const char* Text;
        int FrameWidth; // in pixels, cells of 10
        const char* Lines;
    } cases[] = {
        {"The quick brown fox", 0, "The quick brown fox"},
        {"The quick brown fox", 100, "The quick |brown fox"},
        {"The quick brown fox", 85, "The |quick |brown |fox"},
        {"The quick brown fox", 95, "The quick|brown fox"},
        {"ab\ncd", 0, "ab|cd"},
        {"ab\n\ncd", 100, "ab||cd"},
        {"abcdefghij", 40, "abcd|efgh|ij"},
        {"a abcdefgh", 40, "a |abcd|efgh"},
        {"abcd efgh", 40, "abcd|efgh"}, // the blank at the break is dropped
        {"ab", 5, "a|b"},               // a frame narrower than a cell holds one a line
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(SampleLines(Ascii(c.Text), 10, c.FrameWidth)), c.Lines)
            << c.Text << " in " << c.FrameWidth;
}

TEST(SampleText, TheSampleIsDrawnFromTheTableBitsCellByCell) {
    TGlyphCanvas canvas;
    canvas.SetFont(FontFile(TestFont));
    const int first = 0x41;
    const int last = 0x57;
    const TExtent cell = MeasureRange(canvas, first, last);
    const auto table = TableByCode(canvas, first, last);
    // Includes a code of -1, a '!' outside the range and a second line shorter than the first; all
    // of these must come out as paper, and the longest line sets the width.
    const std::vector<std::vector<int>> lines = {{'A', 'W', -1, '!'}, {'W'}};
    const TBitRows bits = DrawSample(canvas, first, last, cell, lines, {}, "x.png");
    ASSERT_EQ(bits.Width, 4 * cell.Width);
    ASSERT_EQ(bits.Height, 2 * cell.Height);
    // Table rows are padded to whole bytes: a 9-pixel cell takes (9 + 7) / 8 = 2 bytes, and its
    // column 8 is the top bit of the second.
    const int rowBytes = (cell.Width + 7) / 8;
    for (size_t row = 0; row < lines.size(); ++row)
        for (size_t column = 0; column < 4; ++column) {
            const int code = column < lines[row].size() ? lines[row][column] : -1;
            const bool inRange = code >= first && code <= last;
            for (int y = 0; y < cell.Height; ++y)
                for (int x = 0; x < cell.Width; ++x) {
                    // inRange is tested first because table.at throws for a code that has no
                    // entry.
                    const bool tableBit =
                        inRange && (table.at(code)[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                    ASSERT_EQ(bits.At(static_cast<int>(column) * cell.Width + x,
                                      static_cast<int>(row) * cell.Height + y),
                              tableBit)
                        << "code " << code << " at " << x << "," << y;
                }
        }

    // A frame of 12 x 20 ends inside the second column and the second row of cells, so the cut is
    // made by pixel and not by whole cells.
    const TBitRows framed = DrawSample(canvas, first, last, cell, lines, {12, 20}, "x.png");
    EXPECT_EQ(framed.Width, 12);
    EXPECT_EQ(framed.Height, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(framed.At(x, y), bits.At(x, y)) << "the frame cuts, keeping the rest";
}

TEST(SampleText, ZoomMagnifiesEachBitAndDrawsAPixelGridFromFourTimes) {
    TBitRows bits;
    bits.Width = 2;
    bits.Height = 1;
    bits.Pitch = 1;
    // The highest bit is the left pixel, so 0x80 is ink followed by paper.
    bits.Bits = {0x80}; // ink, paper
    const TImage one = SampleImage(bits, 1);
    EXPECT_EQ(one.Pixels, (std::vector<unsigned char>{PreviewInk, PreviewPaper}));
    const TImage three = SampleImage(bits, 3);
    ASSERT_EQ(three.Width, 6);
    ASSERT_EQ(three.Height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(three.At(x, y), x < 3 ? PreviewInk : PreviewPaper);
    // At zoom 4 each bit becomes a 4 x 4 block whose last column and row, x = 3 and y = 3 in the
    // first block, are grid. That leaves 3 x 3 pixels in the bit's own colour; (5, 1) lies inside
    // the second block.
    const TImage four = SampleImage(bits, 4);
    EXPECT_EQ(four.At(0, 0), PreviewInk);
    EXPECT_EQ(four.At(2, 2), PreviewInk);
    EXPECT_EQ(four.At(3, 0), PreviewGrid) << "the last column of a bit";
    EXPECT_EQ(four.At(0, 3), PreviewGrid) << "the last row of a bit";
    EXPECT_EQ(four.At(5, 1), PreviewPaper);
}

TEST(SampleText, TheCliWritesTheSampleInADisplayFrame) {
    TTempDir dir;
    CliProcess::TLaunch launch;
    launch.Args = {"--font-file", TestFont, "-r",     "0x41-0x57", "--sample",  "AW WA",
                   "--display",   "20x30",  "--zoom", "2",         "--preview", "s.png"};
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    const CliProcess::TResult result = CliProcess::RunCli(launch);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // The picture is the frame times the zoom: 20 x 2 = 40 and 30 x 2 = 60, whatever the length of
    // the text.
    EXPECT_NE(result.Err.find("wrote s.png: 40 x 60 picture of the sample text in 9 x 12 pixel "
                              "cells, 2 x 2 screen pixels a bit"),
              std::string::npos)
        << result.Err;
    png_image image{};
    // libpng requires the version to be set before the read begins. Only the header is read here,
    // so png_image_free has to release what the unfinished read still holds.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "s.png").c_str()));
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 60u);
    png_image_free(&image);

    // WorkDir and ErrPath carry over from the first run; only the arguments are replaced.
    launch.Args = {"--font-file", TestFont, "--sample", "A", "-o", "a.c"};
    EXPECT_EQ(CliProcess::RunCli(launch).ExitCode, 2) << "a sample needs the preview";
}

TEST(SampleText, APictureBeyondTheMostPixelsIsRefusedBeforeItIsDrawn) {
    TGlyphCanvas canvas;
    canvas.SetFont(FontFile(TestFont));
    const TExtent cell = MeasureRange(canvas, 0x41, 0x41);
    ASSERT_EQ(cell.Width, 8);
    ASSERT_EQ(cell.Height, 12);
    // The limit applies to the zoomed size and is inclusive: 4096 x 2 gives 8192 x 8192, which is
    // still drawn. With 8 x 12 cells, 1024 characters are 8192 pixels wide; 682 lines are 8184
    // high and pass, 683 are 8196 and do not. Lines without characters still count as one pixel
    // wide, so 300000 of them at zoom 8 make 8 x 28800000.
    const struct {
        size_t Lines;
        size_t Longest;
        TExtent Frame;
        int Zoom;
        const char* Refusal; // null when drawn
    } cases[] = {
        {1, 1000, {}, 8, nullptr},
        {1, 1, {4096, 4096}, 2, nullptr},
        {1, 1, {4096, 4096}, 3, "12288 x 12288 pixels"},
        {300000, 0, {}, 1, nullptr},
        {300000, 0, {}, 8, "8 x 28800000 pixels"},
        {682, 1024, {}, 1, nullptr},
        {683, 1024, {}, 1, "8192 x 8196 pixels"},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<int>> lines(c.Lines);
        // Only the first line gets characters; the others stay empty and add height alone.
        lines[0].assign(c.Longest, 'A');
        try {
            const TBitRows bits =
                DrawSample(canvas, 0x41, 0x41, cell, lines, c.Frame, "s.png", c.Zoom);
            // Reaching this point means the picture was drawn, so the case must be one without a
            // refusal; the catch block checks the opposite.
            EXPECT_EQ(c.Refusal, nullptr) << "drawn " << bits.Width << " x " << bits.Height;
        } catch (const TFileError& error) {
            ASSERT_NE(c.Refusal, nullptr) << error.Reason();
            EXPECT_EQ(error.Reason(), "the sample text makes a picture of " +
                                          std::string(c.Refusal) +
                                          ", more than the 67108864 pixels (8192 x 8192) that a "
                                          "picture may have");
        }
    }
    // Bits whose zoomed height passes an int are refused before anything is written.
    TBitRows tall;
    tall.Width = 1;
    // 0x7FFFFFFF x 8 = 17179869176, far beyond an int. Bits stays empty, so the refusal has to
    // come from the dimensions before a row is read.
    tall.Height = 0x7FFFFFFF;
    tall.Pitch = 1;
    TStringOutput out;
    EXPECT_THROW(WriteSample(tall, 8, out), TFileError);
    EXPECT_THROW(SampleImage(tall, 8), TFileError);
    EXPECT_EQ(out.Text, "");
}

TEST(SampleText, TheCliRefusesAPictureBeyondTheMostPixelsAndNamesTheLimit) {
    TTempDir dir;
    // 20000 cells on one line pass the limit as soon as a cell has more than 3355 pixels, which a
    // 1333-pixel font exceeds by far, so the test does not depend on the exact glyph metrics.
    WriteFile(dir / "p.json",
              "{\"font-file\": "
              "\"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"pixels\": 1333, "
              "\"range\": \"0x41\", \"preview\": \"s.png\", \"sample\": \"" +
                  std::string(20000, 'A') + "\"}");
    CliProcess::TLaunch launch;
    launch.Args = {"--project", "p.json"};
    launch.WorkDir = dir.Path();
    launch.ErrPath = dir / "stderr";
    const CliProcess::TResult result = CliProcess::RunCli(launch);
    // Exit code 1 marks a run that failed, unlike the 2 that the earlier test gets for options
    // that do not go together.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("s.png: Unable to draw the picture: the sample text makes a "
                              "picture of "),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("more than the 67108864 pixels (8192 x 8192)"), std::string::npos);
    // The refusal must come before the output is created, so not even an empty picture is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "s.png"));
}
