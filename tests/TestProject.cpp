/*
 * Checks the JSON project format from both sides: ProjectText and WriteProject turn settings into
 * text, ParseProject and ReadProject turn text back into settings. Most round trips compare the
 * exact text as well as the settings read from it, since the text alone would not show a loss in
 * reading. Refused input is checked by the whole message, for which ErrorOf parses under a fixed
 * project path. The tests that need real files, links or a pipe work in a temporary folder of
 * their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "ErrorText.h"
#include "Errors.h"
#include "Generate.h"
#include "Project.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;

// The message of the TProjectError that reading the text as the project p.json gives.
std::string ErrorOf(const std::string& text) {
    try {
        // The path needs no file behind it: it supplies the start of each message and the folder
        // that relative paths are joined to.
        ParseProject(text, "proj/p.json");
    } catch (const TProjectError& error) {
        return ErrorText(error);
    }
    // No message equals this word, so a text that is wrongly accepted shows up as a plain
    // mismatch.
    return "accepted";
}

} // namespace

TEST(Project, WritesTheSetSettingsInTheOptionsOrderAndReadsThemBack) {
    TTempDir dir;
    TSettings settings;
    // Paths below the project's folder are expected back relative to it: dir / "fonts/face.ttf" is
    // written as "fonts/face.ttf". Reading with the same project path has to restore the full
    // path, or the comparison of the settings fails.
    settings.Font.FilePath = dir / "fonts/face.ttf";
    settings.Font.SetSize(10);
    settings.SizeUnit = TSizeUnit::Points;
    settings.Font.Bold = true;
    settings.Font.StrikeOut = true;
    settings.Font.Charset = TCharset::Cyrillic;
    settings.FirstChar = 0x41;
    settings.LastChar = 0x5A;
    settings.Mode = TMode::Portrait;
    settings.Storage = TStorage::Root;
    settings.Symbol = "pfont";
    settings.Output = dir / "out/pfont.c";
    settings.Preview = dir / "pfont.png";
    // The text is compared literally, so the order of keys, the indent of two spaces and the final
    // newline are part of the format. Settings left at their default, such as italic here, must
    // not appear.
    const std::string text = ProjectText(settings, dir / "p.json");
    EXPECT_EQ(text, R"({
  "font-file": "fonts/face.ttf",
  "size": 10,
  "bold": true,
  "strikeout": true,
  "charset": "cyrillic",
  "range": "0x41-0x5A",
  "mode": "portrait",
  "storage": "root",
  "symbol": "pfont",
  "output": "out/pfont.c",
  "preview": "pfont.png"
}
)");
    EXPECT_TRUE(ParseProject(text, dir / "p.json") == settings);

    // The counterpart with a family instead of a file and pixels instead of points. Together the
    // two blocks cover the keys that exclude each other in one project.
    TSettings family;
    family.Font.Name = "DejaVu Sans";
    family.Font.StyleName = "Condensed Bold";
    // The sign does not reach the file: Height -15 with the unit Pixels is written as "pixels":
    // 15, and reading has to put the sign back.
    family.Font.Height = -15;
    family.SizeUnit = TSizeUnit::Pixels;
    family.Font.Italic = true;
    family.Font.Underline = true;
    const std::string familyText = ProjectText(family, "p.json");
    EXPECT_EQ(familyText, R"({
  "font": "DejaVu Sans",
  "style": "Condensed Bold",
  "pixels": 15,
  "italic": true,
  "underline": true
}
)");
    EXPECT_TRUE(ParseProject(familyText, "p.json") == family);
}

TEST(Project, RenderingChoicesAreKeysLikeTheOthers) {
    TSettings settings;
    // Embolden counts 64ths of a pixel while the key holds pixels, so 16 is written as 0.25 and
    // 128 as 2.
    settings.Rendering = {THinting::Auto, 128, 16};
    const std::string text = ProjectText(settings, "p.json");
    EXPECT_EQ(text, R"({
  "hinting": "auto",
  "threshold": 128,
  "embolden": 0.25
}
)");
    EXPECT_TRUE(ParseProject(text, "p.json") == settings);
    // A threshold of 0 means that none is set: it is left out of the text, and the reader refuses
    // an explicit 0 (see the table of bad projects).
    settings.Rendering = {THinting::None, 0, 128};
    EXPECT_EQ(ProjectText(settings, "p.json"),
              "{\n  \"hinting\": \"none\",\n  \"embolden\": 2\n}\n");
    EXPECT_EQ(ParseProject(R"({"embolden": 1})", "p.json").Rendering.Embolden, 64);
    // Whole numbers and exponents are taken as well as decimals: 5e-1 is half a pixel, 32 of the
    // 64ths.
    EXPECT_EQ(ParseProject(R"({"embolden": 5e-1})", "p.json").Rendering.Embolden, 32);
}

TEST(Project, MapsAndFallbacksAreAnObjectAndListsWithPathsFromTheProjectsFolder) {
    TTempDir dir;
    TSettings settings;
    // The second character lies above U+FFFF, so it needs five hex digits and a char32_t that
    // holds it whole.
    settings.Map = {{0x80, U'\u2192'}, {0x81, U'\U0001F600'}};
    // With all names ahead of all files, two plain lists keep the order, since "fallback" is
    // written before "fallback-file". Other orders need the mixed list tested further down.
    settings.Fallbacks = {
        {"DejaVu Sans", ""}, {"Noto Sans Symbols", ""}, {"", dir / "fonts/icons.ttf"}};
    const std::string text = ProjectText(settings, dir / "p.json");
    EXPECT_EQ(text, R"({
  "map": {
    "0x80": "U+2192",
    "0x81": "U+1F600"
  },
  "fallback": [
    "DejaVu Sans",
    "Noto Sans Symbols"
  ],
  "fallback-file": [
    "fonts/icons.ttf"
  ]
}
)");
    EXPECT_TRUE(ParseProject(text, dir / "p.json") == settings);
    // A range of codes takes consecutive characters: from U+2190 at 0x41 it reaches U+2191 at 0x42
    // and U+2192 at 0x43. The later key "0x42" then replaces the middle one with U+00B0 and leaves
    // its neighbours alone.
    const TSettings ranged =
        ParseProject(R"({"map": {"0x41-0x43": "U+2190", "0x42": "U+00B0"}})", "p.json");
    EXPECT_EQ(ranged.Map,
              (std::map<int, char32_t>{{0x41, U'\u2190'}, {0x42, U'\u00B0'}, {0x43, U'\u2192'}}));
}

TEST(Project, DefaultsAreLeftOutAndAnEmptyProjectIsTheDefaults) {
    EXPECT_EQ(ProjectText(TSettings{}, "p.json"), "{}\n");
    EXPECT_TRUE(ParseProject("{}", "p.json") == TSettings{});
    // A default that is written out reads the same as one left out.
    EXPECT_TRUE(ParseProject(" { \"bold\": false }\n", "p.json") == TSettings{});
    // Height 0 stands for the font file's own size. It is not written as a size either, because
    // the reader would refuse "size": 0.
    TSettings file = ParseProject(R"({"font-file": "/f.bdf"})", "p.json");
    EXPECT_EQ(file.Font.Height, 0) << "a font file without a size keeps its own";
    EXPECT_EQ(ProjectText(file, "p.json"), "{\n  \"font-file\": \"/f.bdf\"\n}\n");
}

TEST(Project, RelativePathsAreTakenFromTheProjectsFolder) {
    const TSettings settings = ParseProject(
        R"({"font-file": "fonts/face.ttf", "output": "../out/f.c", "preview": "/tmp/f.png"})",
        "work/proj/p.json");
    EXPECT_EQ(settings.Font.FilePath, "work/proj/fonts/face.ttf");
    // The folder is put in front without resolving "..", so the text of the path stays visible in
    // the result.
    EXPECT_EQ(settings.Output, "work/proj/../out/f.c");
    EXPECT_EQ(settings.Preview, "/tmp/f.png");
    // A project path without a folder part adds nothing in front, not even "./".
    EXPECT_EQ(ParseProject(R"({"output": "f.c"})", "p.json").Output, "f.c");
    // "-" must not be joined to the folder, or work/- would become an ordinary file. The same
    // holds in the other direction when the settings are written.
    EXPECT_EQ(ParseProject(R"({"output": "-"})", "work/p.json").Output, "-") << "standard output";
    TSettings toStdout;
    toStdout.Preview = "-";
    EXPECT_EQ(ProjectText(toStdout, "work/p.json"), "{\n  \"preview\": \"-\"\n}\n");
}

TEST(Project, PathsAreWrittenSoThatTheyLeadFromTheProjectsFolderToTheFile) {
    namespace fs = std::filesystem;
    TTempDir dir;
    // A project reached through a link: "../" from it leads out of the link's target.
    fs::create_directories(dir / "real/proj");
    // The link sits directly in dir while its target lies a level deeper. Counted on the names
    // alone, the font would be at "../fonts/face.bdf", but from the link's target that leads to
    // real/fonts, which does not exist.
    fs::create_directory_symlink(dir / "real/proj", dir / "link");
    WriteFile(dir.Dir("fonts") + "/face.bdf", "font");
    TSettings settings;
    settings.Font.FilePath = dir / "fonts/face.bdf";
    settings.Output = dir / "link/out.c";
    settings.Preview = "/usr/share/raskelt-none.png";
    const std::string project = dir / "link/p.json";
    const TSettings back = ParseProject(ProjectText(settings, project), project);
    // Asks the file system whether both paths reach the same file, as the path read back may be
    // spelled differently from the one saved.
    EXPECT_TRUE(fs::equivalent(back.Font.FilePath, settings.Font.FilePath)) << back.Font.FilePath;
    // A file in the project's own folder keeps the spelling through the link.
    EXPECT_EQ(back.Output, dir / "link/out.c");
    // With nothing but the root shared, the path stays absolute instead of climbing up with a row
    // of "../".
    EXPECT_EQ(back.Preview, "/usr/share/raskelt-none.png") << "only the root in common";
}

TEST(Project, BadProjectsAreRefusedInOneLineThatNamesTheCulprit) {
    // The cases go from broken JSON over wrong keys to wrong values. Syntax errors give line and
    // column counted from 1: in "{} {}" the second brace is column 4. A key gets a suggestion only
    // if a known one is near, so "sise" leads to "size" but "colour" to nothing. The limit of 1333
    // pixels is that of 1000 points at 4/3 pixel a point.
    const struct {
        const char* Text;
        // The rejected value is quoted on one line: control characters are escaped, long strings
        // end in "..." after a whole character even where that takes two bytes, and lists and
        // objects are only named by kind. Numbers are shown as parsed, so 99999999999999999999
        // appears as 1e+20, while 1e999 fits no double and is refused before any setting sees it.
        const char* Message;
    } cases[] = {
        {"", "proj/p.json: syntax error at line 1, column 1: unexpected end of input; expected "
             "'[', '{', or a "
             "literal"},
        {"{\n  \"size\": 10,\n  \"bold\" true\n}",
         "proj/p.json: syntax error at line 3, column 13: unexpected true literal; expected ':'"},
        {"{\"mode\": portrait}", "proj/p.json: syntax error at line 1, column 10: invalid literal"},
        {"{\"size\": 10,}",
         "proj/p.json: syntax error at line 1, column 13: unexpected '}'; expected string "
         "literal"},
        {"{\"font\": \"a\nb\"}",
         "proj/p.json: syntax error at line 1, column 12: invalid string: control "
         "character U+000A (LF) must be escaped to \\u000A or \\n"},
        {"{} {}",
         "proj/p.json: syntax error at line 1, column 4: unexpected '{'; expected end of input"},
        {"[]", "proj/p.json: a project is a JSON object of settings, not an array"},
        {"12", "proj/p.json: a project is a JSON object of settings, not 12"},
        {"{\"sise\": 10}", "proj/p.json: unknown key \"sise\" (did you mean \"size\"?)"},
        {"{\"font_file\": \"f.ttf\"}",
         "proj/p.json: unknown key \"font_file\" (did you mean \"font-file\"?)"},
        {"{\"colour\": \"red\"}", "proj/p.json: unknown key \"colour\""},
        {"{\"a\x7f\": 1}", "proj/p.json: unknown key \"a\\u007f\" (did you mean \"map\"?)"},
        {"{\"size\": 10, \"size\": 12}", "proj/p.json: \"size\" is given twice"},
        {"{\"map\": \"0x80=U+2192\"}", "proj/p.json: \"map\" takes \"U+XXXX\" characters for "
                                       "codes within 0x20..0xFF, not \"0x80=U+2192\""},
        {"{\"map\": {\"0x80\": 8594}}", "proj/p.json: \"map\" takes \"U+XXXX\" characters for "
                                        "codes within 0x20..0xFF, not \"0x80\": 8594"},
        {"{\"map\": {\"0x10\": \"U+2192\"}}", "proj/p.json: \"map\" takes \"U+XXXX\" characters "
                                              "for codes within 0x20..0xFF, not \"0x10\": "
                                              "\"U+2192\""},
        {"{\"map\": {\"0x80\": \"U+DFFF\"}}", "proj/p.json: \"map\" takes \"U+XXXX\" characters "
                                              "for codes within 0x20..0xFF, not \"0x80\": "
                                              "\"U+DFFF\""},
        {"{\"fallback\": \"DejaVu Sans\"}", "proj/p.json: \"fallback\" takes a list of family "
                                            "names (or {\"file\": PATH}), not \"DejaVu Sans\""},
        {"{\"fallback\": [\"DejaVu Sans\", \"\"]}",
         "proj/p.json: \"fallback\" takes a list of family names (or {\"file\": PATH}), not \"\""},
        {"{\"fallback-file\": [[\"a.ttf\"]]}",
         "proj/p.json: \"fallback-file\" takes a list of file names, not an array"},
        {"{\"size\": 10, \"pixels\": 12}",
         "proj/p.json: use either \"size\" or \"pixels\", not both"},
        {"{\"font-file\": \"f.ttf\", \"font\": \"X\"}",
         "proj/p.json: use either \"font-file\" or \"font\", not both"},
        {"{\"size\": \"12\"}", "proj/p.json: \"size\" takes whole points 1..1000, not \"12\""},
        {"{\"size\": 12.5}", "proj/p.json: \"size\" takes whole points 1..1000, not 12.5"},
        {"{\"size\": 0}", "proj/p.json: \"size\" takes whole points 1..1000, not 0"},
        {"{\"size\": -3}", "proj/p.json: \"size\" takes whole points 1..1000, not -3"},
        {"{\"pixels\": 99999999999999999999}",
         "proj/p.json: \"pixels\" takes whole pixels 1..1333, not 1e+20"},
        {"{\"size\": 1e999}", "proj/p.json: a number is too large for JSON"},
        {"{\"bold\": 1}", "proj/p.json: \"bold\" takes true or false, not 1"},
        {"{\"bold\": \"true\"}", "proj/p.json: \"bold\" takes true or false, not \"true\""},
        {"{\"mode\": \"sideways\"}",
         "proj/p.json: \"mode\" takes landscape or portrait, not \"sideways\""},
        {"{\"storage\": null}", "proj/p.json: \"storage\" takes xmem or root, not null"},
        {"{\"range\": [65, 90]}", "proj/p.json: \"range\" takes \"FIRST-LAST\" or one code, in "
                                  "decimal or 0x hex within 0x20..0xFF, not an array"},
        {"{\"range\": \"0x5A-0x41\"}", "proj/p.json: \"range\" takes \"FIRST-LAST\" or one code, "
                                       "in decimal or 0x hex within 0x20..0xFF, not \"0x5A-0x41\""},
        {"{\"charset\": \"klingon\"}",
         "proj/p.json: \"charset\" takes western, central-european, cyrillic, greek, turkish, "
         "hebrew, arabic, baltic, vietnamese or thai, not \"klingon\""},
        {"{\"symbol\": \"int\"}",
         "proj/p.json: \"symbol\" takes a C identifier that is no keyword, not \"int\""},
        {"{\"symbol\": "
         "\"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3"
         "\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\"}",
         "proj/p.json: \"symbol\" takes a C identifier that is no keyword, not "
         "\"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3"
         "\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4...\""},
        {"{\"output\": \"\"}", "proj/p.json: \"output\" takes a file name, not \"\""},
        {"{\"threshold\": 0}", "proj/p.json: \"threshold\" takes whole levels 1..255, not 0"},
        {"{\"threshold\": \"128\"}",
         "proj/p.json: \"threshold\" takes whole levels 1..255, not \"128\""},
        {"{\"embolden\": 2.5}", "proj/p.json: \"embolden\" takes pixels 0..2, not 2.5"},
        {"{\"embolden\": \"0.25\"}", "proj/p.json: \"embolden\" takes pixels 0..2, not \"0.25\""},
        {"{\"embolden\": 1e300}", "proj/p.json: \"embolden\" takes pixels 0..2, not 1e+300"},
        {"{\"hinting\": \"light\"}",
         "proj/p.json: \"hinting\" takes native, auto or none, not \"light\""},
        {"{\"font\": {\"name\": \"X\"}}", "proj/p.json: \"font\" takes a family name, not an "
                                          "object"},
        {"{\"mode\": \"\\u0001aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"}",
         "proj/p.json: \"mode\" takes landscape or portrait, not "
         "\"\\u0001aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text;
}

TEST(Project, ReadingAFileThatIsNoProjectSaysWhy) {
    TTempDir dir;
    // ReadProject opens the path itself, unlike ErrorOf, which passes text. The last return spells
    // out std::string because all returns of a lambda without a declared type must agree.
    const auto reading = [](const std::string& path) {
        try {
            ReadProject(path);
        } catch (const TProjectError& error) {
            return ErrorText(error);
        }
        return std::string("accepted");
    };
    EXPECT_EQ(reading(dir / "none.json"),
              dir / "none.json" + ": cannot read the project: No such file or directory");
    EXPECT_EQ(reading(dir.Path()), dir.Path() + ": cannot read the project: Is a directory");
    // The value alone is exactly 24 MiB (24 << 20 bytes) and the JSON around it adds 12 bytes, so
    // the file is just past the limit.
    WriteFile(dir / "big.json", "{\"font\": \"" + std::string(24 << 20, 'a') + "\"}");
    EXPECT_EQ(reading(dir / "big.json"),
              dir / "big.json" + ": too large for a project (over 24 MiB)");
    WriteFile(dir / "p.json", "{\"range\": \"0x41\"}");
    // A single code is a range of one: it sets LastChar as well as the first.
    EXPECT_EQ(ReadProject(dir / "p.json").LastChar, 0x41);
}

TEST(Project, WritingReplacesTheFileOnlyWhenComplete) {
    TTempDir dir;
    TSettings settings;
    settings.Symbol = "pfont";
    // Old content shows that saving replaces the file and does not append to it.
    WriteFile(dir / "p.json", "old");
    WriteProject(settings, dir / "p.json");
    EXPECT_EQ(ReadFile(dir / "p.json"), "{\n  \"symbol\": \"pfont\"\n}\n");
    // A lone 0xFF byte is never valid UTF-8, so no JSON text can be made from this name.
    settings.Font.Name = "\xff";
    EXPECT_THROW(WriteProject(settings, dir / "p.json"), TProjectError);
    // Both things are wrong here, the name and the folder. That the name is reported shows that
    // the text is made before the file is created; with a good name the same path gives
    // TCreateFileError.
    EXPECT_THROW(WriteProject(settings, dir / "no/such/p.json"), TProjectError);
    settings.Font.Name = "X";
    EXPECT_THROW(WriteProject(settings, dir / "no/such/p.json"), TCreateFileError);
    // Neither failed save may leave a partial or temporary file beside the project, and the
    // project still holds what the one successful save wrote.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.json"});
    EXPECT_EQ(ReadFile(dir / "p.json"), "{\n  \"symbol\": \"pfont\"\n}\n");
}

TEST(Project, AProjectGeneratesTheExpectedFile) {
    TTempDir dir;
    // The raw string is interrupted to insert the fixture folder. The output is relative, so the
    // file must land below dir and not in the folder the tests are run from.
    WriteFile(dir / "p.json", R"({
  "font-file": ")" + Fixtures + R"(/raskelt-test-12.bdf",
  "range": "0x57-0x5C",
  "mode": "portrait",
  "storage": "root",
  "output": "out/wide9_portrait_root.c"
})");
    std::filesystem::create_directory(dir / "out");
    const TGenerateResult result = Generate(ReadProject(dir / "p.json"));
    // The project gives no symbol, so it comes from the output's file name without folder and
    // extension.
    EXPECT_EQ(result.Symbol, "wide9_portrait_root");
    EXPECT_EQ(ReadFile(dir / "out/wide9_portrait_root.c"),
              ReadFile(Fixtures + "/expected/wide9_portrait_root.c"));
}

TEST(Project, TheOrderFontsAreTriedInSurvivesReadingAndSaving) {
    // Fonts are tried in the order in which the text gives them, across both keys: in the first
    // case the file comes first because its key does. An object with "file" puts a file between
    // names within one list.
    const struct {
        const char* Text;
        std::vector<TFallback> Fallbacks;
    } cases[] = {
        {R"({"fallback-file": ["a.pcf"], "fallback": ["B"]})", {{"", "a.pcf"}, {"B", ""}}},
        {R"({"fallback": ["A"], "fallback-file": ["b.pcf", "c.pcf"]})",
         {{"A", ""}, {"", "b.pcf"}, {"", "c.pcf"}}},
        {R"({"fallback": ["A", {"file": "b.pcf"}, "C"]})", {{"A", ""}, {"", "b.pcf"}, {"C", ""}}},
        {R"({"fallback": [{"file": "a.pcf"}], "fallback-file": ["b.pcf"]})",
         {{"", "a.pcf"}, {"", "b.pcf"}}},
    };
    for (const auto& c : cases) {
        const TSettings read = ParseProject(c.Text, "p.json");
        EXPECT_EQ(read.Fallbacks, c.Fallbacks) << c.Text;
        // The saved text may use other keys than the one read, so it is not compared with c.Text.
        // It has to give the same order, and saving it once more must change nothing.
        const std::string saved = ProjectText(read, "p.json");
        const TSettings again = ParseProject(saved, "p.json");
        EXPECT_EQ(again.Fallbacks, c.Fallbacks) << saved;
        EXPECT_EQ(ProjectText(again, "p.json"), saved);
    }
    TSettings mixed;
    // The bad name comes second, behind a file, so the check for UTF-8 has to cover the mixed form
    // of the list too.
    mixed.Fallbacks = {{"", "a.pcf"}, {"\xff", ""}};
    EXPECT_THROW(ProjectText(mixed, "p.json"), TProjectError) << "not UTF-8";
    // A file ahead of a name does not fit two separate lists written in fixed order, so a single
    // "fallback" list with a "file" object is expected.
    mixed.Fallbacks = {{"", "a.pcf"}, {"B", ""}};
    EXPECT_EQ(
        ProjectText(mixed, "p.json"),
        "{\n  \"fallback\": [\n    {\n      \"file\": \"a.pcf\"\n    },\n    \"B\"\n  ]\n}\n");
}

TEST(Project, NoMoreThanTheMostFallbacks) {
    std::string list;
    // The loop includes MaxFallbacks itself and so makes one entry too many, 65 for a limit of 64.
    for (size_t i = 0; i <= MaxFallbacks; ++i)
        list += std::string(i ? ", " : "") + "\"f" + std::to_string(i) + ".pcf\"";
    EXPECT_EQ(ErrorOf("{\"fallback-file\": [" + list + "]}"),
              "proj/p.json: more than 64 fallbacks (give at most 64)");
    // Cuts off the last entry together with the comma before it; the names hold no comma, so the
    // last one found is a separator. What remains is exactly the limit and must be accepted.
    list.erase(list.rfind(','));
    EXPECT_EQ(ErrorOf("{\"fallback-file\": [" + list + "]}"), "accepted");
    // The limit is on both keys together: 64 in one list and a single one in the other are too
    // many.
    EXPECT_EQ(ErrorOf("{\"fallback-file\": [" + list + "], \"fallback\": [{\"file\": \"x\"}]}"),
              "proj/p.json: more than 64 fallbacks (give at most 64)");
}

// Refused while the text is read, before the parser builds it: the message names the limit, not
// the setting that would refuse the value afterwards.
TEST(Project, ListsAndNestingNoSettingTakesAreRefusedWhileReading) {
    const auto repeated = [](const std::string& item, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += (i ? "," : "") + item;
        return text;
    };
    std::string keys;
    // Counts from 0 to 16384 inclusive, which gives 16385 members, one over the limit. The names
    // differ so that the message about a key given twice cannot come first.
    for (int i = 0; i <= 16384; ++i)
        keys += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\": 0";
    // Exactly as long as a list may be, so it passes on its own. 65 of them hold 1064960 values,
    // over the 262144 allowed in total, without breaking the limits on length or depth.
    const std::string list = "[" + repeated("0", 16384) + "]";
    const std::string tooLong = "proj/p.json: a list or object of more than 16384 items (no "
                                "setting takes more)";
    // The project's own object counts as the first level, so "[[[0]]]" inside it reaches a fourth
    // and is refused. An unknown key is reported ahead of the nesting in its value, as the last
    // case shows.
    const struct {
        std::string Text;
        std::string Message;
    } cases[] = {
        {"{\"fallback\": [" + repeated("\"a\"", 16385) + "]}", tooLong},
        {"{\"map\": {" + keys + "}}", tooLong},
        {"{\"fallback\": " + std::string(100000, '['), "proj/p.json: lists or objects nested "
                                                       "deeper than 3 levels (no setting needs "
                                                       "more)"},
        {"{\"fallback\": [[[0]]]}",
         "proj/p.json: lists or objects nested deeper than 3 levels (no setting needs more)"},
        {"{\"fallback\": [" + repeated(list, 65) + "]}",
         "proj/p.json: more than 262144 values (no project needs more)"},
        {"{\"colour\": " + std::string(100000, '['), "proj/p.json: unknown key \"colour\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Text), c.Message) << c.Text.substr(0, 40);
    // A glyph as tall as the longest list, in a form only the parser reads ("\u0023" is "#").
    const std::string rows = repeated("\"\\u0023.\"", 16384);
    // The other side of the limits: 16384 rows are still allowed, and a list in "glyphs" in the
    // project is exactly the third level. The count must not depend on how the strings are
    // escaped.
    const TSettings settings = ParseProject("{\"glyphs\": {\"0x41\": [" + rows + "]}}", "p.json");
    ASSERT_EQ(settings.Glyphs.size(), 1u);
    EXPECT_EQ(settings.Glyphs.at(0x41).Height, 16384);
}

TEST(Project, AProjectThroughALinkTakesItsPathsFromItsRealFolder) {
    namespace fs = std::filesystem;
    TTempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    WriteFile(dir / "real/face.bdf", "font");
    WriteFile(dir / "real/p.json", R"({"font-file": "face.bdf", "output": "out.c"})");
    // The target of a link is resolved from the link's own folder, so "../real/p.json" leads from
    // links to real.
    fs::create_symlink("../real/p.json", dir / "links/p.json");
    const TSettings read = ReadProject(dir / "links/p.json");
    EXPECT_TRUE(fs::equivalent(read.Font.FilePath, dir / "real/face.bdf")) << read.Font.FilePath;
    // The output does not exist yet, and fs::equivalent needs files that do; weakly_canonical
    // resolves the part of the path that exists and keeps the rest.
    EXPECT_EQ(fs::weakly_canonical(read.Output), fs::weakly_canonical(dir / "real/out.c"));
    WriteProject(read, dir / "links/p.json");
    // Saving has to replace the file the link points to. Renaming a new file onto the link's own
    // name would turn the link into a regular file and leave real/p.json as it was.
    EXPECT_TRUE(fs::is_symlink(dir / "links/p.json"));
    // The paths are again relative to the real folder, so reading and saving through the link
    // gives back the short names.
    EXPECT_EQ(ReadFile(dir / "real/p.json"),
              "{\n  \"font-file\": \"face.bdf\",\n  \"output\": \"out.c\"\n}\n");
}

TEST(Project, OnlyJsonTextInARegularFileIsAProject) {
    TTempDir dir;
    // The length is passed because a string built from the pointer alone would end at the first
    // NUL. The JSON before it is complete after 17 characters, so the text must not be accepted up
    // to there; the NUL is reported at column 18.
    EXPECT_EQ(ErrorOf(std::string("{\"range\": \"0x41\"}\0garbage", 26)),
              "proj/p.json: a NUL byte at line 1, column 18 (a project is JSON text only)");
    EXPECT_EQ(ErrorOf(std::string("{\"range\"\0: \"0x41\"}", 18)),
              "proj/p.json: a NUL byte at line 1, column 9 (a project is JSON text only)");
    // Opening a pipe for reading normally waits for a writer, and here there is none. The test can
    // only end if the kind of file is checked without such a wait.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    try {
        ReadProject(dir / "fifo.json");
        // Reached only if nothing was thrown, which the catch below would not notice.
        ADD_FAILURE() << "a pipe was read as a project";
    } catch (const TProjectError& error) {
        EXPECT_EQ(ErrorText(error),
                  dir / "fifo.json" + ": cannot read the project: not a regular file");
    }
}

TEST(Project, AFileNamedDashIsSavedAsAPath) {
    TSettings settings;
    // The "./" sets a file called "-" apart from standard output. Shortening the path on saving
    // would change where the output goes, so both spellings must come back unchanged.
    settings.Output = "./-";
    settings.Preview = "-";
    const std::string text = ProjectText(settings, "p.json");
    EXPECT_EQ(text, "{\n  \"output\": \"./-\",\n  \"preview\": \"-\"\n}\n");
    const TSettings back = ParseProject(text, "p.json");
    EXPECT_EQ(back.Output, "./-");
    EXPECT_EQ(back.Preview, "-");
}

// Edits of every code a project may edit, in cells of 256 x 256 pixels, fit within the limit.
TEST(Project, EditsOfAFullRangeOfLargeCellsReadBack) {
    TTempDir dir;
    TSettings settings;
    settings.FirstChar = 0x20;
    settings.LastChar = 0xFF;
    for (int code = 0x20; code <= 0xFF; ++code) {
        TBitRows glyph;
        glyph.Width = 256;
        glyph.Height = 256;
        // Bytes in a row: 256 pixels at 8 to the byte, which makes 32 * 256 = 8192 bytes a glyph.
        glyph.Pitch = 32;
        glyph.Bits.resize(32 * 256);
        // A pattern that differs between neighbouring bytes and between codes, so that rows or
        // glyphs swapped or shifted on the way would show.
        for (size_t i = 0; i < glyph.Bits.size(); ++i)
            glyph.Bits[i] = static_cast<unsigned char>(i * 37 + static_cast<size_t>(code));
        settings.Glyphs.emplace(code, std::move(glyph));
    }
    // 224 codes of 256 x 256 pixels are 14680064 pixels. At a character a pixel, as in the "#."
    // rows above, that is 14 MiB plus quotes and layout, below the 24 MiB for a file; the 57344
    // rows stay below the limit on values.
    WriteProject(settings, dir / "full.json");
    EXPECT_EQ(ReadProject(dir / "full.json").Glyphs, settings.Glyphs);
}
