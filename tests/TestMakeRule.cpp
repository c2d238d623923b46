/*
 * Checks how the names in a --depfile rule are spelt or refused, and how make and ninja act on the
 * written file. Two tests work on names alone or on a refused run; the other two fill a temporary
 * folder with sources and a build file and run the real tools there. Each run of a rule adds a
 * line break to the file "runs", so that file's size is the count Build returns. Those tests set
 * file times between builds, and the order of source and output times decides whether the next
 * build may run the rule.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CliProcess.h"
#include "ErrorText.h"
#include "MakeRule.h"
#include "TempDir.h"

using namespace Raskelt;
namespace fs = std::filesystem;

namespace {

// Tests below have a struct member also called Font; used bare, the name means this fixture path,
// and as c.Font the name under test.
const std::string Font = std::string(RASKELT_FIXTURES) + "/raskelt-test-12.bdf";

// Sets the file's modification time to seconds from now.
void SetTime(const std::string& path, int seconds) {
    // utimensat takes the access time first and the modification time second; both get the same
    // whole second. A negative count of seconds puts the file in the past.
    const struct timespec times[2] = {{std::time(nullptr) + seconds, 0},
                                      {std::time(nullptr) + seconds, 0}};
    // A failed ASSERT here leaves this helper only, so the calling test goes on with the old time.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A build folder whose one rule makes out.c from the project p.json with --depfile, and counts
// its runs in the file "runs".
struct TTool {
    // Both the command Build runs and the word Installed looks up.
    const char* Name;
    const char* File;    // the build file
    const char* Content; // with CLI for the converter
};

// Neither build file names the font or p.json, so only out.d can tell the tool of them. The first
// build runs because out.c is missing, and "-include" lets make pass over an out.d that does not
// exist yet. With "deps = gcc" ninja moves what it reads from out.d into its own log.
const TTool Tools[] = {
    {"make", "Makefile",
     "out.c:\n\techo >> runs; CLI --project p.json --depfile out.d\n-include out.d\n"},
    {"ninja", "build.ninja",
     "rule convert\n  command = echo >> runs && CLI --project p.json --depfile out.d\n"
     "  depfile = out.d\n  deps = gcc\nbuild out.c: convert\n"},
};

std::string WithCli(std::string text) {
    for (size_t at; (at = text.find("CLI")) != std::string::npos;)
        text.replace(at, 3, RASKELT_CLI);
    return text;
}

// Builds in the folder; the runs of the rule so far.
int Build(const TTool& tool, const std::string& dir) {
    // The build files use relative names, so the tool has to start in the folder. Appending keeps
    // the output of earlier builds in the log that a failure prints.
    const std::string command = "cd " + dir + " && " + tool.Name + " >>" + dir + "/tool.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir + "/tool.log");
    // The count adds up over calls in one folder: a build with nothing to do returns the same
    // number as the one before.
    return static_cast<int>(ReadFile(dir + "/runs").size());
}

// "command -v" only looks the tool up, without starting it, and the shell's status is 0 when it is
// found.
bool Installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

TEST(MakeRule, NamesAreSpeltAsBothToolsReadThemBack) {
    const struct {
        const char* Name;
        const char* Spelt;
    } cases[] = {
        {"/a/my font.bdf", "/a/my\\ font.bdf"},
        {"/a/#1.bdf", "/a/\\#1.bdf"},
        {"/a/$x.bdf", "/a/$$x.bdf"},
        {"/a/c:d.bdf", "/a/c\\:d.bdf"},
        {"/a/50%.bdf", "/a/50%.bdf"},
        {"/a/odd\\ b", "/a/odd\\\\\\ b"},
        {"/a/x\\y", "/a/x\\y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeRuleName(c.Name), c.Spelt) << c.Name;
        EXPECT_TRUE(MakeRuleFault(c.Name).Empty()) << c.Name;
    }
    // Place matters as well as character: a colon inside a name can be spelt, but one at the end
    // is refused, as is a backslash at the end or before "#", ":" or "$". The z in "a\x01z" ends
    // the hex escape; a letter from a to f would be read as part of the number.
    for (const char* name :
         {"=f",  "a;b", "a|b",  "a'b",  "a\"b",   "a&b",   "a*b",   "a?b",   "a<b",  "a>b",
          "a^b", "a`b", "a\tb", "a\nb", "a\x01z", "a\\#b", "a\\:b", "a\\$b", "ab\\", "ab:"})
        EXPECT_FALSE(MakeRuleFault(name).Empty()) << name;
}

// Each name the rule can spell, under make and under ninja: touching the font rebuilds once.
TEST(MakeRule, MakeAndNinjaRebuildOnceWhenAFontOfAnyNameIsTouched) {
    for (const TTool& tool : Tools) {
        // The skip ends the whole test, not just this round, so the tools after a missing one are
        // not tried.
        if (!Installed(tool.Name))
            GTEST_SKIP() << tool.Name << " is not installed";
        for (const char* name : {"a b.bdf", "a#b.bdf", "a$b.bdf", "a%b.bdf", "a:b.bdf"}) {
            SCOPED_TRACE(std::string(tool.Name) + " with " + name);
            // A new folder for each name starts "runs", the log and ninja's records from nothing.
            TTempDir dir;
            WriteFile(dir / name, ReadFile(Font));
            WriteFile(dir / "p.json", std::string("{\"font-file\": \"") + name +
                                          "\", \"range\": \"0x41-0x42\", \"output\": \"out.c\"}");
            WriteFile(dir / tool.File, WithCli(tool.Content));
            // With both sources 100 seconds old, the out.c made by the first build is newer than
            // either, so the second build must leave the count at 1.
            SetTime(dir / name, -100);
            SetTime(dir / "p.json", -100);
            EXPECT_EQ(Build(tool, dir.Path()), 1);
            EXPECT_EQ(Build(tool, dir.Path()), 1) << "rebuilt with nothing touched";
            // The output is moved back to 80 seconds ago and the font to 50, while p.json stays at
            // 100. Only the font is now newer than out.c, so a rebuild shows that the tool read
            // the font's name correctly from the rule.
            SetTime(dir / "out.c", -80);
            SetTime(dir / name, -50);
            EXPECT_EQ(Build(tool, dir.Path()), 2) << "the touched font rebuilt nothing";
            // The rebuild writes out.c at the present time, later than the font's, so the tool has
            // nothing left to do.
            EXPECT_EQ(Build(tool, dir.Path()), 2) << "rebuilt again";
        }
    }
}

// A name make or ninja would read otherwise is refused in one line naming the file and the
// character, before anything is written.
TEST(MakeRule, NamesNeitherToolCanReadAreRefusedBeforeAnythingIsWritten) {
    // Fault is the end of the expected message. In the last row the font's name is fine and the
    // output's name is the one refused.
    const struct {
        std::string Font;
        std::string Output;
        std::string Fault;
    } cases[] = {
        {"=f.bdf", "out.c", "make reads \"=\" in a dependency as an assignment"},
        {"a;b.bdf", "out.c", "neither make nor ninja can read \";\" in a dependency"},
        {"a|b.bdf", "out.c", "neither make nor ninja can read \"|\" in a dependency"},
        {"Bob's.bdf", "out.c", "ninja ends a dependency's name at \"'\""},
        {"a\"b.bdf", "out.c", "ninja ends a dependency's name at '\"'"},
        {"a&b.bdf", "out.c", "ninja ends a dependency's name at \"&\""},
        {"a*b.bdf", "out.c", "ninja ends a dependency's name at \"*\""},
        {"a?b.bdf", "out.c", "ninja ends a dependency's name at \"?\""},
        {"a<b.bdf", "out.c", "ninja ends a dependency's name at \"<\""},
        {"a>b.bdf", "out.c", "ninja ends a dependency's name at \">\""},
        {"a\tb.bdf", "out.c", "ninja ends a dependency's name at a tab"},
        {"a\nb.bdf", "out.c", "neither make nor ninja can read a line break in a dependency"},
        {"f.bdf", "o'ut.c", "ninja ends a dependency's name at \"'\""},
    };
    for (const auto& c : cases) {
        TTempDir dir;
        WriteFile(dir / c.Font, ReadFile(Font));
        CliProcess::TLaunch launch;
        launch.Args = {"--font-file", c.Font, "-r",     "0x41",      "--symbol",
                       "t",           "-o",   c.Output, "--depfile", "out.d"};
        launch.WorkDir = dir.Path();
        // The error file lies beside the folder, not in it, because the folder's entries are
        // compared below.
        const std::string err = dir.Path() + ".err";
        launch.ErrPath = err;
        const CliProcess::TResult result = CliProcess::RunCli(launch);
        ::unlink(err.c_str());
        // The message names a font by its full path but the output as it was given on the command
        // line.
        const std::string named = c.Output == "out.c" ? dir / c.Font : c.Output;
        EXPECT_EQ(result.ExitCode, 2) << c.Font;
        // OneLine escapes the tab and the line break in two of the names, so the expected message
        // keeps to one line.
        EXPECT_EQ(result.Err, "raskelt-cli: " + OneLine(named) +
                                  ": the dependency file cannot name this file: " + c.Fault + "\n");
        // Only the font put there before the run may remain: no table, no dependency file, nothing
        // half written.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{c.Font}) << c.Font;
    }
}

// The table, its header and its picture are the rule's targets: a ninja build that declares the
// three (checking them, without deps = gcc, and through its log, with it) and a make build whose
// rule makes them all rebuild once when a strings file is touched, and not again.
TEST(MakeRule, EveryFileWrittenIsATargetThatMakeAndNinjaAccept) {
    const char* const command = "echo >> runs; CLI --project p.json --depfile out.d";
    const struct {
        const char* Tool;
        const char* File;
        std::string Content;
    } builds[] = {
        {"make", "Makefile",
         std::string("all: out.c\nout.c:\n\t") + command + "\n-include out.d\n"},
        {"ninja", "build.ninja",
         std::string("rule convert\n  command = ") + command +
             "\n  depfile = out.d\nbuild out.c out.png out.h: convert\n"},
        {"ninja", "build.ninja",
         std::string("rule convert\n  command = ") + command +
             "\n  depfile = out.d\n  deps = gcc\nbuild out.c out.png out.h: convert\n"},
    };
    for (const auto& build : builds) {
        if (!Installed(build.Tool))
            GTEST_SKIP() << build.Tool << " is not installed";
        SCOPED_TRACE(build.Content);
        TTempDir dir;
        // The string uses A and W, codes 0x41 and 0x57, the two ends of the project's range.
        WriteFile(dir / "ui.txt", "HELLO = AW\n");
        WriteFile(dir / "p.json", "{\"font-file\": \"" + Font +
                                      "\", \"range\": \"0x41-0x57\", \"output\": \"out.c\", "
                                      "\"preview\": \"out.png\", \"strings\": [\"ui.txt\"], "
                                      "\"header\": \"out.h\"}");
        // The table is const, so the path goes into a copy; the command holds "CLI" once, and one
        // replacement is enough.
        std::string content = build.Content;
        content.replace(content.find("CLI"), 3, RASKELT_CLI);
        WriteFile(dir / build.File, content);
        SetTime(dir / "ui.txt", -100);
        SetTime(dir / "p.json", -100);
        // Build reads only the tool's name, so the content can stay empty.
        const TTool tool{build.Tool, build.File, ""};
        EXPECT_EQ(Build(tool, dir.Path()), 1);
        // Ninja takes the rule into its log with deps = gcc and removes it.
        if (fs::exists(dir / "out.d"))
            EXPECT_EQ(ReadFile(dir / "out.d").substr(0, 24), "out.c out.h out.png: \\\n ");
        else
            EXPECT_NE(build.Content.find("deps = gcc"), std::string::npos);
        EXPECT_EQ(Build(tool, dir.Path()), 1) << "rebuilt with nothing touched";
        for (const char* file : {"out.c", "out.h", "out.png"})
            SetTime(dir / file, -80);
        // The strings file, at 50 seconds ago, is now newer than the three outputs at 80, while
        // p.json at 100 is older. Moving back just one output would leave the others newer than
        // the strings.
        SetTime(dir / "ui.txt", -50);
        EXPECT_EQ(Build(tool, dir.Path()), 2) << "the touched strings rebuilt nothing";
        EXPECT_EQ(Build(tool, dir.Path()), 2) << "rebuilt again";
    }
}
