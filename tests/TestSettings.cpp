/*
 * Tests the table of options through which settings are read from text and written back. An option
 * is found by name, its Set parses a value into a TSettings, and Get or GetAll turns the setting
 * back into normalised text, or into nothing when it stands at its default. One test walks the
 * whole table for consistency, two long tables of cases cover accepted and refused values, and
 * others check how options act on each other when set in sequence. The last compares the
 * emboldening conversions with the standard library's. Order matters wherever several options
 * share one TSettings, as later ones may replace what earlier ones set.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

#include "Settings.h"

using namespace Raskelt;

// Default settings must give back nothing for any option; otherwise saved settings would list
// values nobody chose.
TEST(Settings, EveryOptionIsNamedOnceAndLeftOutAtItsDefault) {
    std::set<std::string> names;
    std::set<char> letters;
    for (const auto& option : SettingOptions()) {
        EXPECT_TRUE(names.insert(option.Name).second) << option.Name;
        // A zero letter means the option has no short form, so such options are kept out of the
        // uniqueness check.
        if (option.Short) {
            EXPECT_TRUE(letters.insert(option.Short).second) << option.Short;
        }
        // Compares addresses, so lookup must return the entry of the table itself and not a copy
        // or a second entry of the same name.
        EXPECT_EQ(FindOption(option.Name), &option);
        // Looking up the zero letter must find nothing, although several options may carry it.
        EXPECT_EQ(FindShortOption(option.Short), option.Short ? &option : nullptr);
        EXPECT_EQ(option.Get(TSettings{}), std::nullopt) << option.Name;
        // Exclusion has to be mutual: the option named here must name this one in return, so the
        // order in which the two are given does not matter.
        if (option.Excludes) {
            ASSERT_NE(FindOption(option.Excludes), nullptr) << option.Excludes;
            EXPECT_STREQ(FindOption(option.Excludes)->Excludes, option.Name);
        }
    }
    EXPECT_EQ(FindOption("help"), nullptr);
}

TEST(Settings, EachOptionSetsItsSettingAndGivesItBack) {
    // The third column differs from the second where the text is normalised: 65-0x5a comes back as
    // 0x41-0x5A, keywords in lower case, and glyphs sorted by code. Emboldening is stored in
    // 64ths: 0.3 * 64 = 19.2 becomes 19, which reads back as 19 / 64 = 0.296875, and 0.0078125 *
    // 64 = 0.5 rounds up to 1.
    const struct {
        const char* Name;
        const char* Value;
        const char* Back; // what Get gives afterwards
    } cases[] = {
        {"font", "DejaVu Sans", "DejaVu Sans"},
        {"style", "Condensed Bold", "Condensed Bold"},
        {"font-file", "fonts/face.ttf", "fonts/face.ttf"},
        {"size", "12", "12"},
        {"pixels", "15", "15"},
        {"pixel-grid", "true", "true"},
        {"bold", "true", "true"},
        {"italic", "true", "true"},
        {"underline", "true", "true"},
        {"strikeout", "true", "true"},
        {"charset", "central-european", "central-european"},
        {"range", "65-0x5a", "0x41-0x5A"},
        {"range", "0x41", "0x41-0x41"},
        {"range", "0x30..0x39", "0x30-0x39"}, // as the file's "// Range" line writes it
        {"mode", "portrait", "portrait"},
        {"mode", "Portrait", "portrait"},
        {"charset", "GREEK", "greek"},
        {"storage", "root", "root"},
        {"storage", "ROOT", "root"},
        {"symbol", "pfont", "pfont"},
        {"output", "out/pfont.c", "out/pfont.c"},
        {"preview", "out/pfont.png", "out/pfont.png"},
        {"hinting", "auto", "auto"},
        {"hinting", "NONE", "none"},
        {"threshold", "1", "1"},
        {"threshold", "255", "255"},
        {"embolden", "0.25", "0.25"},
        {"embolden", "2", "2"},
        {"embolden", "0.3", "0.296875"},       // the nearest 1/64
        {"embolden", "0.0078125", "0.015625"}, // half a step rounds up
        {"sample", "The quick brown fox", "The quick brown fox"},
        {"display", "128x64", "128x64"},
        {"display", "240X320", "240x320"},
        {"zoom", "8", "8"},
        {"map", "0x80=u+2192", "0x80=U+2192"},
        {"map", "0x20=U+1F600", "0x20=U+1F600"},
        {"fallback", "DejaVu Sans", "DejaVu Sans"},
        {"fallback-file", "fonts/symbols.ttf", "fonts/symbols.ttf"},
        {"glyphs", " 66=#./.#   0x41=.#. ", "0x41=.#. 0x42=#./.#"},
        {"cell", "5X7", "5x7"},
        {"description", "Old Font (8pt)", "Old Font (8pt)"},
        {"comment", "// Map    : 0x80=U+2190", "// Map    : 0x80=U+2190"},
        {"strings", "ui/de.txt", "ui/de.txt"},
        {"strings-range", "PACK", "pack"},
        {"placed", "0x81=u+00b0", "0x81=U+00B0"},
        {"header", "out/pfont.h", "out/pfont.h"},
    };
    // Collects the names tried, so that an option added to the table without a case here fails the
    // count below.
    std::set<std::string> covered;
    for (const auto& c : cases) {
        const TOption& option = *FindOption(c.Name);
        // Fresh settings for each case, so no value can be carried over from the one before.
        TSettings settings;
        option.Set(settings, c.Value);
        // Options that may be given repeatedly return a list through GetAll, here with one
        // element.
        if (option.Repeat == TRepeat::Once)
            EXPECT_EQ(option.Get(settings), c.Back) << c.Name;
        else
            EXPECT_EQ(option.GetAll(settings), std::vector<std::string>{c.Back}) << c.Name;
        covered.insert(c.Name);
    }
    EXPECT_EQ(covered.size(), SettingOptions().size()) << "an option without a case";

    // The round trip above would also pass if Set and Get shared the same mistake, so the fields
    // themselves are checked here.
    TSettings settings;
    FindOption("font")->Set(settings, "DejaVu Sans");
    FindOption("size")->Set(settings, "12");
    FindOption("bold")->Set(settings, "true");
    FindOption("range")->Set(settings, "0x30-0x39");
    FindOption("mode")->Set(settings, "portrait");
    EXPECT_EQ(settings.Font.Name, "DejaVu Sans");
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign marks an em
    // height.
    EXPECT_EQ(settings.Font.Height, -16);
    EXPECT_TRUE(settings.Font.Bold);
    EXPECT_EQ(settings.FirstChar, 0x30);
    EXPECT_EQ(settings.LastChar, 0x39);
    EXPECT_EQ(settings.Mode, TMode::Portrait);
    // A flag has to accept false as well, so that a later source can switch off what an earlier
    // one switched on.
    FindOption("bold")->Set(settings, "false");
    EXPECT_FALSE(settings.Font.Bold);
}

TEST(Settings, MapsCoverRangesAndReplaceEarlierMapsAndFallbacksKeepTheirOrder) {
    TSettings settings;
    const TOption& map = *FindOption("map");
    // A range of slots takes consecutive characters: 0x80 gets U+2190 and 0x83 gets U+2193. The
    // next map replaces slot 0x81 alone and leaves the other three.
    map.Set(settings, "0x80-0x83=U+2190");
    map.Set(settings, "0x81=U+00B0");
    // The last slot and the last Unicode character, both still allowed.
    map.Set(settings, "0xFF=U+10FFFF");
    EXPECT_EQ(map.GetAll(settings),
              (std::vector<std::string>{"0x80=U+2190", "0x81=U+00B0", "0x82=U+2192", "0x83=U+2193",
                                        "0xFF=U+10FFFF"}));
    // Both fallback options append to one list, which keeps the order across them. GetAll then
    // picks out the entries of its own kind, family or file.
    FindOption("fallback-file")->Set(settings, "b.ttf");
    FindOption("fallback")->Set(settings, "A");
    FindOption("fallback-file")->Set(settings, "c.ttf");
    EXPECT_EQ(settings.Fallbacks,
              (std::vector<TFallback>{{"", "b.ttf"}, {"A", ""}, {"", "c.ttf"}}));
    EXPECT_EQ(FindOption("fallback-file")->GetAll(settings),
              (std::vector<std::string>{"b.ttf", "c.ttf"}));
    // Get answers nothing for an option that may be repeated, even though the family A is set;
    // GetAll is the way to read it.
    EXPECT_EQ(FindOption("fallback")->Get(settings), std::nullopt);
}

TEST(Settings, ALaterSourceReplacesTheFontAndTheSize) {
    TSettings settings;
    // 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(settings.Font.Height, -11) << "8 points";
    FindOption("font-file")->Set(settings, "f.bdf");
    // The default of 8 points is not treated as a given size, so choosing a file drops it to 0.
    EXPECT_EQ(settings.Font.Height, 0) << "an unsized font file keeps its own size";
    FindOption("font")->Set(settings, "DejaVu Sans");
    EXPECT_EQ(settings.Font.FilePath, "");
    EXPECT_EQ(settings.Font.Height, -11) << "an unsized family is 8 points again";
    // An explicit size, in contrast to the default, must outlast the change of font that follows.
    FindOption("pixels")->Set(settings, "15");
    FindOption("font-file")->Set(settings, "f.bdf");
    EXPECT_EQ(settings.Font.Name, "");
    EXPECT_EQ(settings.Font.Height, -15) << "a given size stays with another font";
    // Size and pixels describe the same height, so the later one wins, and pixels must then report
    // nothing.
    FindOption("size")->Set(settings, "12");
    EXPECT_EQ(settings.Font.Height, -16);
    EXPECT_EQ(FindOption("pixels")->Get(settings), std::nullopt);
}

TEST(Settings, BadValuesNameTheValueAndChangeNothing) {
    // A value that cannot be read is called invalid, while a number that can be read but is too
    // small or too large is called outside its range. The top of 1333 pixels matches 1000 points:
    // 1000 * 96 / 72 = 1333.3. The display 0x64 is read as width 0 and height 64, not as a
    // hexadecimal number. A map range is checked at each character it reaches: U+D7FF over three
    // slots runs into U+D800. Line breaks in a value are shown as \x0A, which keeps the message on
    // one line.
    const struct {
        const char* Name;
        const char* Value;
        const char* Message;
    } cases[] = {
        {"font", "", "empty font family"},
        {"font-file", "", "empty font file name"},
        {"size", "0", "size '0' is outside 1..1000"},
        {"size", "1001", "size '1001' is outside 1..1000"},
        {"size", "12pt", "invalid size '12pt' (use whole points 1..1000)"},
        {"size", "0x10", "invalid size '0x10' (use whole points 1..1000)"},
        {"size", "-5", "invalid size '-5' (use whole points 1..1000)"},
        {"pixels", "1334", "pixel size '1334' is outside 1..1333"},
        {"bold", "yes", "invalid flag 'yes' (use true or false)"},
        {"charset", "klingon",
         "unknown charset 'klingon' (use western, central-european, cyrillic, greek, turkish, "
         "hebrew, arabic, baltic, vietnamese, thai)"},
        {"range", "0x10-0x41", "invalid range '0x10-0x41': code '0x10' is outside 0x20..0xFF"},
        {"range", "0x50-0x41", "range '0x50-0x41' is reversed"},
        {"range", "0x41-", "invalid range '0x41-' (use FIRST-LAST)"},
        {"range", "0x30..", "invalid range '0x30..' (use FIRST-LAST)"},
        {"range", "..0x39", "invalid range '..0x39' (use FIRST-LAST)"},
        {"range", "0x30...0x39", "invalid range '0x30...0x39' (use FIRST-LAST)"},
        {"range", "0x30..0x35-0x39", "invalid range '0x30..0x35-0x39' (use FIRST-LAST)"},
        {"range", "0x30-0x35..0x39", "invalid range '0x30-0x35..0x39' (use FIRST-LAST)"},
        {"range", "a", "invalid code 'a' (use decimal or 0x hex)"},
        {"mode", "sideways", "unknown mode 'sideways' (use landscape or portrait)"},
        {"storage", "flash", "unknown storage 'flash' (use xmem or root)"},
        {"symbol", "1st", "symbol '1st' begins with a digit (use a C identifier)"},
        {"symbol", "a\nb",
         "symbol 'a\\x0Ab' holds a character other than an ASCII letter, digit or '_' (use a C "
         "identifier)"},
        {"symbol", "__LINE__",
         "symbol '__LINE__' is reserved to C (it begins with two '_' or with '_' and a capital) "
         "(use an ASCII letter or '_', then letters, digits or '_'; not beginning with two '_' "
         "or with '_' and a capital; no C keyword, no xdata, xmem or root, and none of the "
         "predefined macros linux, unix, i386, mips, sparc, sun, vax, m68k, mc68000)"},
        {"output", "", "empty output file name"},
        {"preview", "", "empty preview file name"},
        {"hinting", "light", "unknown hinting 'light' (use native, auto or none)"},
        {"threshold", "0", "threshold '0' is outside 1..255"},
        {"threshold", "256", "threshold '256' is outside 1..255"},
        {"threshold", "12.5", "invalid threshold '12.5' (use whole levels 1..255)"},
        {"embolden", "2.01", "embolden '2.01' is outside 0..2"},
        {"embolden", "-0.5", "embolden '-0.5' is outside 0..2"},
        {"embolden", "nan", "embolden 'nan' is outside 0..2"},
        {"embolden", "1e-2", "invalid embolden '1e-2' (use pixels 0..2, e.g. 0.25)"},
        {"embolden", "", "invalid embolden '' (use pixels 0..2, e.g. 0.25)"},
        {"embolden", "0.5px", "invalid embolden '0.5px' (use pixels 0..2, e.g. 0.25)"},
        {"sample", "", "empty sample"},
        {"display", "128", "invalid display '128' (use WxH, e.g. 128x64)"},
        {"display", "128x", "invalid display '128x' (use WxH, e.g. 128x64)"},
        {"display", "0x64", "invalid display '0x64': display width '0' is outside 1..4096"},
        {"display", "128x5000",
         "invalid display '128x5000': display height '5000' is outside 1..4096"},
        {"cell", "8", "invalid cell '8' (use WxH, e.g. 8x12)"},
        {"cell", "8x0", "invalid cell '8x0': cell height '0' is outside 1..4096"},
        {"comment", "Map: 0x80",
         "comment 'Map: 0x80' is no comment line (start it with // and "
         "keep it to one line)"},
        {"comment", "// a\nb",
         "comment '// a\\x0Ab' is no comment line (start it with // and "
         "keep it to one line)"},
        {"zoom", "0", "zoom '0' is outside 1..8"},
        {"map", "0x80", "invalid map '0x80' (use SLOTS=U+XXXX)"},
        {"map", "=U+2192", "invalid map '=U+2192' (use SLOTS=U+XXXX)"},
        {"map", "0x80=", "invalid map '0x80=' (use SLOTS=U+XXXX)"},
        {"map", "0x10=U+2192", "invalid map '0x10=U+2192': code '0x10' is outside 0x20..0xFF"},
        {"map", "0x100=U+2192", "invalid map '0x100=U+2192': code '0x100' is outside 0x20..0xFF"},
        {"map", "0x83-0x80=U+2192",
         "invalid map '0x83-0x80=U+2192': range '0x83-0x80' is reversed"},
        {"map", "0x80=2192", "invalid character '2192' in the map '0x80=2192' (use U+XXXX)"},
        {"map", "0x80=U+", "invalid character 'U+' in the map '0x80=U+' (use U+XXXX)"},
        {"map", "0x80=U+-1", "invalid character 'U+-1' in the map '0x80=U+-1' (use U+XXXX)"},
        {"map", "0x80=U+21G2", "invalid character 'U+21G2' in the map '0x80=U+21G2' (use U+XXXX)"},
        {"map", "0x80=U+D800",
         "the map '0x80=U+D800' reaches U+D800, which is no character (use U+0001..U+10FFFF "
         "without U+D800..U+DFFF)"},
        {"map", "0x80-0x82=U+D7FF",
         "the map '0x80-0x82=U+D7FF' reaches U+D800, which is no character (use U+0001..U+10FFFF "
         "without U+D800..U+DFFF)"},
        {"map", "0x80=U+110000",
         "the map '0x80=U+110000' reaches U+110000, which is no character (use U+0001..U+10FFFF "
         "without U+D800..U+DFFF)"},
        {"map", "0xFE-0xFF=U+10FFFF",
         "the map '0xFE-0xFF=U+10FFFF' reaches U+110000, which is no character (use "
         "U+0001..U+10FFFF without U+D800..U+DFFF)"},
        {"map", "0x80=U+0",
         "the map '0x80=U+0' reaches U+0000, which is no character (use U+0001..U+10FFFF "
         "without U+D800..U+DFFF)"},
        {"fallback", "", "empty fallback family"},
        {"fallback-file", "", "empty fallback file name"},
    };
    for (const auto& c : cases) {
        TSettings settings;
        try {
            FindOption(c.Name)->Set(settings, c.Value);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.Name << " " << c.Value;
        } catch (const TSettingsError& error) {
            // The full text is compared, so rewording a message means changing this table as well.
            EXPECT_STREQ(error.what(), c.Message);
        }
        // Checks the whole of the settings and not just the option's own field: a value must be
        // refused before anything is stored.
        EXPECT_TRUE(settings == TSettings{}) << c.Name;
    }
}

TEST(Settings, EmboldeningReadsAndPrintsAsTheStandardDecimalConversions) {
    // Runs past both ends of the accepted 0 to 128, since printing has to work for values that
    // parsing refuses. Only accepted values are read back.
    for (int sixtyFourths = -130; sixtyFourths <= 130; ++sixtyFourths) {
        char text[32];
        // A 64th is exact in binary and needs at most six decimals, so the shortest form
        // std::to_chars gives is the exact value, such as 0.015625 for 1. It writes no terminating
        // zero, hence the string built from the two pointers.
        const auto printed = std::to_chars(text, text + sizeof text, sixtyFourths / 64.0);
        EXPECT_EQ(EmboldenText(sixtyFourths), std::string(text, printed.ptr)) << sixtyFourths;
        if (sixtyFourths >= 0 && sixtyFourths <= 128) {
            EXPECT_EQ(ParseEmbolden(EmboldenText(sixtyFourths)), sixtyFourths);
        }
    }
    // What std::from_chars in fixed format gives, or the message of a value it refuses.
    const auto reference = [](const std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] =
            std::from_chars(text.data(), end, value, std::chars_format::fixed);
        // Text left over after the number makes it invalid: 2e0 stops at the e because the fixed
        // format takes no exponent, and infinit stops after inf. A number too large for a double,
        // such as 400 nines, reports an error and counts as invalid too.
        if (text.empty() || error != std::errc() || stop != end)
            return "invalid";
        // Written as a negated condition so that NaN, for which both comparisons are false, lands
        // outside. Minus zero passes, as it equals zero.
        if (!(value >= 0 && value <= 2))
            return "outside";
        // std::lround rounds halves away from zero, so 0.0078125 gives 1 while 0.0078124 gives 0.
        return std::to_string(std::lround(value * 64));
    };
    // Reduces ParseEmbolden's result to the same three kinds of answer; a refusal is sorted by
    // whether its message begins with invalid.
    const auto parsed = [](const std::string& text) -> std::string {
        try {
            return std::to_string(ParseEmbolden(text));
        } catch (const TSettingsError& error) {
            return std::string(error.what()).rfind("invalid", 0) == 0 ? "invalid" : "outside";
        }
    };
    // The texts sit on the edges of the number format: missing digits before or after the point,
    // signs, blanks, a comma, the spellings of infinity and NaN, and long runs of digits. 0.
    // followed by 40 nines rounds to 1 and so gives 64, and many leading zeros must not disturb
    // 0.25, which gives 16.
    const std::vector<std::string> texts = {"",
                                            ".",
                                            "-",
                                            "+1",
                                            "1.",
                                            ".5",
                                            "-.5",
                                            "-0",
                                            "0.0078125",
                                            "0.0078124",
                                            "1.99999",
                                            "2.000001",
                                            "2e0",
                                            "0x1",
                                            " 1",
                                            "1 ",
                                            "1..2",
                                            "inf",
                                            "-INF",
                                            "infinity",
                                            "infinit",
                                            "nan",
                                            "NaN(12ab)",
                                            "nan(",
                                            "1,5",
                                            "00000000000000000000000000.25",
                                            "0." + std::string(40, '9'),
                                            std::string(400, '9')};
    for (const std::string& text : texts)
        EXPECT_EQ(parsed(text), reference(text)) << "'" << text << "'";
}
