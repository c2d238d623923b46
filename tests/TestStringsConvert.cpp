/*
 * Runs whole conversions of small bitmap fonts and text files into a C table and a header, and
 * holds the written files, messages and warnings against exact expected text. Request() points a
 * conversion at a temporary folder; a test writes its text files there, changes the settings it is
 * about, calls Convert and reads the results back. Some tests also build the output with gcc
 * through Shell(), so the host needs gcc and a POSIX shell. The last test goes through the command
 * line program instead, where the outcome is an exit code and an error line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "CliProcess.h"
#include "Convert.h"
#include "Project.h"
#include "Strings.h"
#include "TempDir.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

const std::string Font = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";
const std::string Symbols = std::string(RASKELT_FIXTURES) + "/raskelt-symbols-12.bdf";

// The test font has space ! ' A W \ Ä and €; its fallback the arrows U+2190 and U+2192.
const char* const UiText = "# the firmware's texts\n"
                           "HELLO = AW\\x80A\n"
                           "PRICE = A \xE2\x82\xAC \xC3\x84\\n!!\\x3F\\x3F\\x3D\\x22\\\\\n"
                           "NEXT = \xE2\x86\x92 A\n"
                           "BACK = \xE2\x86\x90!\n";

// Nothing is created here: ui.txt must be written into dir before Convert runs, unless the test
// clears or replaces Strings.
TConvertRequest Request(const TTempDir& dir) {
    TConvertRequest request;
    request.Settings.Font.FilePath = Font;
    request.Settings.Font.Height = 0;
    request.Settings.Fallbacks = {{"", Symbols}};
    request.Settings.Storage = TStorage::Root;
    request.Settings.Output = dir / "font.c";
    request.Settings.Header = dir / "font.h";
    request.Settings.Strings = {dir / "ui.txt"};
    return request;
}

// Decodes the wait status that std::system returns into a plain exit code. A shell ended by a
// signal has no exit code and gives -1, so it cannot pass for success.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Hex(const std::string& bytes) {
    std::string text;
    // Two digits, a space and the closing null fill it exactly. The loop reads unsigned chars
    // because a signed 0xC4 would widen to a negative int and print as FFFFFFC4. The trailing
    // space matches what the compiled C program prints.
    char part[4];
    for (unsigned char c : bytes) {
        std::snprintf(part, sizeof part, "%02X ", c);
        text += part;
    }
    return text;
}

} // namespace

TEST(StringsConvert, TheHeaderCompilesAndItsMacrosHoldTheStringsEncoded) {
    TTempDir dir;
    WriteFile(dir / "ui.txt", UiText);
    const TConvertReport report = Convert(Request(dir));
    EXPECT_EQ(report.Written, (std::vector<std::string>{dir / "font.c", dir / "font.h"}));
    // → and ← take the first codes Western leaves undefined; the map line shows them.
    EXPECT_NE(ReadFile(dir / "font.c").find("// Map    : 0x81=U+2192 0x8D=U+2190\r\n"),
              std::string::npos);
    const std::string header = ReadFile(dir / "font.h");
    EXPECT_NE(header.find("#define FONT_CH_RIGHTWARDS_ARROW 0x81\r\n"), std::string::npos);
    EXPECT_NE(header.find("#define FONT_CH_LEFTWARDS_ARROW 0x8D\r\n"), std::string::npos);

    // One translation unit with the table and the header checks that the two declare alike.
    WriteFile(dir / "main.c", "#include <stdio.h>\n#include \"font.h\"\n#include \"font.c\"\n"
                              "static void show(const char *s, size_t n) {\n"
                              "    size_t i;\n    for (i = 0; i < n; ++i)\n"
                              "        printf(\"%02X \", (unsigned char)s[i]);\n"
                              "    printf(\"\\n\");\n}\n"
                              "int main(void) {\n"
                              "    show(HELLO, sizeof HELLO - 1);\n"
                              "    show(PRICE, sizeof PRICE - 1);\n"
                              "    show(NEXT, sizeof NEXT - 1);\n"
                              "    show(BACK, sizeof BACK - 1);\n"
                              "    return font[0] != 0 || FONT_CH_LEFTWARDS_ARROW != 0x8D;\n}\n");
    // The program relies on the macros being string literals: sizeof HELLO - 1 then counts the
    // bytes without the closing null, where a pointer would give its own size. Warnings fail the
    // build too, and gcc's words land in gcc.log for the failure message.
    ASSERT_EQ(Shell("cd " + dir.Path() +
                    " && gcc -std=c99 -Wall -Wextra -Werror -pedantic -o main main.c 2>gcc.log"),
              0)
        << ReadFile(dir / "gcc.log");
    // main returns 0 only if the table's first byte is 0 and the macro for ← is 0x8D, so the exit
    // code checks both.
    ASSERT_EQ(Shell("cd " + dir.Path() + " && ./main > out.txt"), 0);
    EXPECT_EQ(ReadFile(dir / "out.txt"), Hex("AW\x80"
                                             "A") +
                                             "\n" + Hex("A \x80 \xC4\n!!?\?=\"\\") + "\n" +
                                             Hex("\x81 A") + "\n" + Hex("\x8D!") + "\n");
}

TEST(StringsConvert, AHeaderWithoutStringsDeclaresTheTableForItsOwnTranslationUnit) {
    TTempDir dir;
    TConvertRequest request = Request(dir);
    request.Settings.Strings.clear();
    const TConvertReport report = Convert(request);
    ASSERT_GE(report.Lines.size(), 2u);
    EXPECT_EQ(report.Lines[1].Message.Text(),
              "wrote " + dir.Path() +
                  "/font.h: the declaration of the table font, without "
                  "strings");
    // The whole file is compared, so a leftover macro would fail here. An extern array may be
    // declared without its size: main.c can index it but could not take its sizeof.
    EXPECT_EQ(ReadFile(dir / "font.h"), "/* The table font and the strings encoded for it. */\r\n"
                                        "#ifndef FONT_STRINGS_H\r\n#define FONT_STRINGS_H\r\n\r\n"
                                        "extern char font[];\r\n\r\n#endif\r\n");
    // The table compiled on its own, the firmware against its header.
    WriteFile(dir / "main.c", "#include \"font.h\"\nint main(void) { return font[0] != 0; }\n");
    // With font.c as a translation unit of its own, linking also proves that the table has
    // external linkage and the declared name.
    ASSERT_EQ(Shell("cd " + dir.Path() +
                    " && gcc -std=c99 -Wall -Wextra -Werror -pedantic -o main main.c font.c "
                    "2>gcc.log"),
              0)
        << ReadFile(dir / "gcc.log");
    EXPECT_EQ(Shell("cd " + dir.Path() + " && ./main"), 0);
}

TEST(StringsConvert, ACharacterNoFontHasNamesTheStringAndTheCharacter) {
    TTempDir dir;
    WriteFile(dir / "ui.txt", "OK = A\nTEMP = 25\xC2\xB0\n");
    TConvertRequest request = Request(dir);
    // Holds request by reference, so the changes made below apply to the next call. If nothing is
    // thrown it returns an empty string, which matches neither expected message.
    const auto message = [&] {
        try {
            Convert(request);
        } catch (const TStringsError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // 2, 5 and ° all lack a glyph; the error is about the first of them in the string.
    EXPECT_EQ(message(), dir / "ui.txt" + ":2 TEMP: U+0032 DIGIT TWO is in neither Raskelt Test "
                                          "nor its fallbacks");
    // Without fallbacks the wording changes to "is not in". The new text drops the digits, so ° is
    // now the first character without a glyph.
    request.Settings.Fallbacks.clear();
    WriteFile(dir / "ui.txt", "TEMP = A\xC2\xB0\n");
    EXPECT_EQ(message(), dir / "ui.txt" + ":1 TEMP: U+00B0 DEGREE SIGN is not in Raskelt Test");
    // A glyph drawn by hand gives the character its glyph.
    request.Settings.Glyphs = ParseGlyphEdits("0xB0=.#./#.#/.#.");
    EXPECT_NO_THROW(Convert(request));
    EXPECT_TRUE(fs::exists(dir / "font.h"));
}

TEST(StringsConvert, AStringWiderThanTheDisplayIsAWarningNamingIt) {
    TTempDir dir;
    // The test font's cell is 9 pixels wide (its W): "AW" takes 18, "A\nW" 9.
    WriteFile(dir / "ui.txt", "WIDE = AW\nTWO = A\\nW\n");
    TConvertRequest request = Request(dir);
    // One pixel less than AW takes. TWO has the same letters on two lines, and its widest line is
    // 9 pixels; adding the lines up would give 18 and a false warning.
    request.Settings.DisplayWidth = 17;
    request.Settings.DisplayHeight = 8;
    const std::vector<std::string> warnings = Convert(request).Warnings();
    const std::string expected = dir / "ui.txt" +
                                 ":1 WIDE is 18 pixels wide, wider than the 17 x 8 "
                                 "display";
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), expected), 1);
    EXPECT_EQ(std::count_if(
                  warnings.begin(), warnings.end(),
                  [](const std::string& line) { return line.find(" TWO ") != std::string::npos; }),
              0);
}

TEST(StringsConvert, ASavedProjectKeepsTheSlotsWhenAStringIsAdded) {
    TTempDir dir;
    WriteFile(dir / "ui.txt", "NEXT = \xE2\x86\x92\n");
    TConvertRequest request = Request(dir);
    request.SaveProject = dir / "p.json";
    Convert(request);
    // A new string whose character comes first in the file, before the one placed already.
    WriteFile(dir / "ui.txt", "BACK = \xE2\x86\x90\nNEXT = \xE2\x86\x92\n");
    // Starts from an empty request, so fonts, strings and output paths come from p.json alone.
    TConvertRequest again;
    again.Settings = ReadProject(dir / "p.json");
    again.Project = dir / "p.json";
    Convert(again);
    const std::string header = ReadFile(dir / "font.h");
    // → keeps 0x81 although ← is now met first, and ← gets the next undefined code, 0x8D.
    // Numbering afresh in file order would swap the two.
    EXPECT_NE(header.find("#define FONT_CH_RIGHTWARDS_ARROW 0x81\r\n"), std::string::npos)
        << header;
    EXPECT_NE(header.find("#define FONT_CH_LEFTWARDS_ARROW 0x8D\r\n"), std::string::npos) << header;
    // Without the project the first character to appear takes the first free code.
    Convert(Request(dir));
    EXPECT_NE(ReadFile(dir / "font.h").find("#define FONT_CH_LEFTWARDS_ARROW 0x81\r\n"),
              std::string::npos);
}

TEST(StringsConvert, AProjectRecordsItsPlacementsApartAndDropsThoseOfARemovedFile) {
    TTempDir dir;
    WriteFile(dir / "a.txt", "NEXT = \xE2\x86\x92\n"); // →
    WriteFile(dir / "b.txt", "BACK = \xE2\x86\x90\n"); // ←
    TConvertRequest request = Request(dir);
    request.Settings.Strings = {dir / "a.txt", dir / "b.txt"};
    // Western leaves 0x90 undefined as well, but here it is the user's own entry, which must stay
    // apart from the arrows placed automatically.
    request.Settings.Map = {{0x90, U'A'}};
    Convert(request);
    const std::string direct = ReadFile(dir / "font.c");
    request.SaveProject = dir / "p.json";
    Convert(request);
    const std::string project = ReadFile(dir / "p.json");
    EXPECT_NE(project.find("\"map\": {\n    \"0x90\": \"U+0041\"\n  },"), std::string::npos)
        << project;
    EXPECT_NE(
        project.find("\"placed\": {\n    \"0x81\": \"U+2192\",\n    \"0x8D\": \"U+2190\"\n  }"),
        std::string::npos)
        << project;

    // q.json lies beside p.json because the project holds its text files by bare name, such as
    // "b.txt". Each call overwrites font.c, so its text is returned at once.
    const auto convert = [&](const std::string& text) {
        WriteFile(dir / "q.json", text);
        TConvertRequest again;
        again.Settings = ReadProject(dir / "q.json");
        again.Project = dir / "q.json";
        Convert(again);
        return ReadFile(dir / "font.c");
    };
    EXPECT_EQ(convert(project), direct);
    // A project of an earlier version holds its placements in the map: the same table.
    const std::string own = "\"map\": {\n    \"0x90\": \"U+0041\"\n  },";
    std::string earlier = project;
    earlier.replace(earlier.find(own), own.size(),
                    "\"map\": {\n    \"0x81\": \"U+2192\",\n    \"0x8D\": \"U+2190\",\n"
                    "    \"0x90\": \"U+0041\"\n  },");
    // Cuts from the comma before "placed" up to the last brace, which stays to close the project.
    // This needs "placed" to be the last member.
    earlier.erase(earlier.find(",\n  \"placed\""),
                  earlier.rfind('}') - earlier.find(",\n  \"placed\""));
    ASSERT_EQ(earlier.find("placed"), std::string::npos) << earlier;
    EXPECT_EQ(convert(earlier), direct);

    // Without b.txt its character gives its code up; the other keeps its own.
    const auto withoutB = [](std::string text) {
        // The comma goes with the name to keep the JSON valid, which works because b.txt is the
        // last entry of its list. The text is a copy, so the caller's project stays whole.
        text.erase(text.find(",\n    \"b.txt\""), std::string(",\n    \"b.txt\"").size());
        return text;
    };
    EXPECT_NE(convert(withoutB(project)).find("// Map    : 0x81=U+2192 0x90=U+0041\r\n"),
              std::string::npos);
    // The earlier kind keeps them as the user's own entries.
    EXPECT_NE(
        convert(withoutB(earlier)).find("// Map    : 0x81=U+2192 0x8D=U+2190 0x90=U+0041\r\n"),
        std::string::npos);
}

TEST(StringsConvert, CheckComparesTableHeaderAndPictureAndWritesNothing) {
    TTempDir dir;
    WriteFile(dir / "ui.txt", UiText);
    TConvertRequest request = Request(dir);
    request.Settings.Preview = dir / "font.png";
    request.DepFile = dir / "font.d";
    Convert(request);
    // With font.d gone before the snapshot, a check that wrote it again would show up in the
    // test's last comparison.
    fs::remove(dir / "font.d");
    request.Check = true;
    const auto before = CliProcess::Snapshot(dir.Path());
    EXPECT_EQ(Convert(request).Mismatch, "");
    const struct {
        const char* File;
        bool Remove;
        const char* Mismatch;
        bool LineFeeds = false; // every CR LF made LF, as a checkout may
    } cases[] = {
        {"font.c", false, "font.c differs from what the conversion writes"},
        {"font.h", false, "font.h differs from what the conversion writes"},
        {"font.png", true, "font.png is missing"},
        {"font.h", true, "font.h is missing"},
        {"font.h", false,
         "font.h differs from what the conversion writes: its lines end in LF, the conversion's "
         "in CR LF",
         true},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next and leaves dir
        // untouched for the final comparison.
        TTempDir copy;
        for (const char* name : {"ui.txt", "font.c", "font.h", "font.png"})
            fs::copy_file(dir / name, copy / name);
        if (c.Remove)
            fs::remove(copy / c.File);
        else if (c.LineFeeds) {
            std::string text = ReadFile(copy / c.File);
            text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
            WriteFile(copy / c.File, text);
        } else
            WriteFile(copy / c.File, ReadFile(copy / c.File) + " ");
        TConvertRequest changed = Request(copy);
        changed.Settings.Preview = copy / "font.png";
        changed.Check = true;
        const auto snapshot = CliProcess::Snapshot(copy.Path());
        // Each message begins with a file name, so joining the folder to it gives the full
        // expected text: the path, then the reason.
        EXPECT_EQ(Convert(changed).Mismatch, copy / c.Mismatch);
        EXPECT_EQ(CliProcess::Snapshot(copy.Path()), snapshot) << c.Mismatch;
    }
    EXPECT_EQ(CliProcess::Snapshot(dir.Path()), before);
}

TEST(StringsConvert, TheCommandLineExitsThreeOnADifferenceAndNamesStringsInTheDepfile) {
    TTempDir dir;
    WriteFile(dir / "ui.txt", UiText);
    const std::vector<std::string> args = {
        "--font-file", Font,     "--fallback-file", Symbols,  "-t", "root",
        "--strings",   "ui.txt", "--header",        "font.h", "-o", "font.c"};
    const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> all = args;
        all.insert(all.end(), more.begin(), more.end());
        return CliProcess::RunCli({all, dir.Path(), dir / "err.txt"});
    };
    ASSERT_EQ(run({"--depfile", "font.d"}).ExitCode, 0);
    // The depfile names the file by its resolved absolute path, so the folder is resolved here
    // too; a temporary folder reached through a link would otherwise not match.
    EXPECT_NE(ReadFile(dir / "font.d").find(fs::canonical(dir.Path()).string() + "/ui.txt"),
              std::string::npos)
        << ReadFile(dir / "font.d");
    EXPECT_EQ(run({"--check"}).ExitCode, 0);
    // W is already used by HELLO, so the added string shows as a new macro in the header.
    WriteFile(dir / "ui.txt", std::string(UiText) + "MORE = W\n");
    const CliProcess::TResult changed = run({"--check"});
    EXPECT_EQ(changed.ExitCode, 3);
    EXPECT_NE(changed.Err.find("raskelt-cli: font.h differs from what the conversion writes\n"),
              std::string::npos)
        << changed.Err;
    // The strings still differ at this point, yet the code is 2 and not 3: checking and saving
    // together is refused as an error.
    const CliProcess::TResult saving = run({"--check", "--save-project", "p.json"});
    EXPECT_EQ(saving.ExitCode, 2);
    EXPECT_FALSE(fs::exists(dir / "p.json"));
    // Columns count from 1: "BAD = " takes six, so the backslash is at 7.
    WriteFile(dir / "ui.txt", "BAD = \\q\n");
    const CliProcess::TResult bad = run({});
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_NE(bad.Err.find("raskelt-cli: ui.txt:1:7: unknown escape '\\q'"), std::string::npos)
        << bad.Err;
    // FONT_STRINGS_H is the header's include guard, so a string of that name would define the
    // macro a second time.
    WriteFile(dir / "ui.txt", "OK = A\nFONT_STRINGS_H = A\n");
    const CliProcess::TResult clash = run({});
    EXPECT_EQ(clash.ExitCode, 2);
    EXPECT_NE(clash.Err.find("raskelt-cli: ui.txt:2 FONT_STRINGS_H: the header would define "
                             "FONT_STRINGS_H twice"),
              std::string::npos)
        << clash.Err;
}
