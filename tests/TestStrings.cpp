/*
 * Follows strings from their files to the bytes and C text of a header: parsing plain and gettext
 * files, giving codes to characters that the charset or range lacks, encoding, and writing
 * literals and macro names. The Unicode name lookup behind the messages and macros is checked
 * against the database itself. Most placement tests skip the parser and build their strings in
 * memory. Error cases are turned into message texts by small helpers, so that tables of inputs and
 * expected results can drive them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ErrorText.h"
#include "HeaderWriter.h"
#include "Strings.h"
#include "TempDir.h"
#include "UnicodeNames.h"

using namespace Raskelt;

namespace {

// The text of a string as its characters: raw bytes as "\xNN", characters as UTF-32.
std::u32string Chars(const TFirmwareString& string) {
    std::u32string text;
    // Without the offset a raw byte 0xB0 and the character U+00B0 would look alike, and a test
    // could not tell which of them the parser made.
    for (const TStringChar& ch : string.Text)
        text += ch.Raw ? static_cast<char32_t>(0x110000 + ch.Char) : ch.Char;
    return text;
}

// Builds expected values to match Chars. Raw(0x80) is 0x110080, beyond U+10FFFF, the last code
// point, so it cannot equal a real character.
char32_t Raw(int byte) {
    return static_cast<char32_t>(0x110000 + byte);
}

// The fixed file name is the one that the expected messages and positions begin with.
std::vector<TFirmwareString> Parsed(const std::string& text) {
    return ParseStrings(text, "ui.txt");
}

// The message of the syntax error that parsing the text raises; empty for none.
std::string SyntaxError(const std::string& text) {
    // Only a syntax error becomes text; an exception of another type leaves the helper and fails
    // the test.
    try {
        Parsed(text);
    } catch (const TStringsSyntaxError& error) {
        return error.what();
    }
    return {};
}

// Strings of one line each, named S1, S2, ...
std::vector<TFirmwareString> Strings(const std::vector<std::u32string>& texts) {
    std::vector<TFirmwareString> strings;
    for (size_t i = 0; i < texts.size(); ++i) {
        TFirmwareString string{"ui.txt", static_cast<int>(i + 1), "S" + std::to_string(i + 1), {}};
        // Characters below 0x20 are marked as raw bytes, so they need no code of their own. A test
        // that wants a higher raw byte, such as 0x81, adds it to the text itself.
        for (char32_t ch : texts[i])
            string.Text.push_back({ch, ch < 0x20});
        strings.push_back(string);
    }
    return strings;
}

// The message of a placement that fails, or an empty text when each character got a code. The
// charset is Western throughout, and no earlier slots are passed.
std::string PlacementError(const std::vector<TFirmwareString>& strings, int first, int last,
                           bool pack, const std::map<int, char32_t>& map = {}) {
    try {
        PlaceStrings(strings, TCharset::Western, map, first, last, pack);
    } catch (const TStringsError& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(Strings, LinesGiveNamesAndTheirCharactersWithEscapes) {
    // The literal is split before "C" because a \x escape in C++ takes all hex digits that follow
    // it: "\xB0C" would be read as a single escape.
    const auto strings = Parsed("# a comment\n"
                                "\n"
                                "  # indented comment\n"
                                "TEMP = 25\xC2\xB0"
                                "C\r\n"
                                "esc=a\\n\\t\\\\\\\"\\x80\\x7f\n"
                                "\tEMPTY =\n"
                                "TRAIL = a  \n"
                                "CTRL = \x01|\xF0\x9F\x98\x80");
    ASSERT_EQ(strings.size(), 5u);
    EXPECT_EQ(strings[0].Name, "TEMP");
    EXPECT_EQ(strings[0].Line, 4);
    // The two UTF-8 bytes C2 B0 make one character, not two raw bytes, and the carriage return
    // before the line's end is dropped.
    EXPECT_EQ(Chars(strings[0]), U"25\u00B0C");
    EXPECT_EQ(strings[0].Where(), "ui.txt:4 TEMP");
    // Escapes for control characters and \xNN give raw bytes, while an escaped backslash or quote
    // gives an ordinary character.
    EXPECT_EQ(Chars(strings[1]),
              std::u32string({U'a', Raw('\n'), Raw('\t'), U'\\', U'"', Raw(0x80), Raw(0x7F)}));
    EXPECT_EQ(strings[2].Name, "EMPTY");
    EXPECT_TRUE(strings[2].Text.empty());
    // Blanks at the end belong to the text; the one after '=' does not.
    EXPECT_EQ(Chars(strings[3]), U"a  ");
    // A control byte that stands unescaped in the file is raw as well.
    EXPECT_EQ(Chars(strings[4]), std::u32string({Raw(1), U'|', U'\U0001F600'}));
    // A byte order mark at the start is no part of the first name.
    EXPECT_EQ(Parsed("\xEF\xBB\xBF"
                     "A = x")
                  .at(0)
                  .Name,
              "A");
    EXPECT_EQ(ParsePoStrings("\xEF\xBB\xBFmsgctxt \"A\"\nmsgid \"x\"\nmsgstr \"y\"\n", "de.po")
                  .at(0)
                  .Name,
              "A");
}

TEST(Strings, ABadLineNamesFileLineAndColumn) {
    // Columns count characters from 1, not bytes: in the case with ° before "\x0", the sign fills
    // column 5 with two bytes and the backslash is at column 6. Text is a std::string because some
    // cases hold NUL bytes, where a plain C string would end.
    const struct {
        std::string Text;
        const char* Message;
    } cases[] = {
        {"= x", "ui.txt:1:1: a name is missing before '='"},
        {"OK = a\nNAME x", "ui.txt:2:6: expected '=' after the name NAME"},
        {"9LIVES = x", "ui.txt:1:1: the name '9LIVES' begins with a digit"},
        {"int = x", "ui.txt:1:1: the name 'int' is a C keyword"},
        {"A = ab\\q", "ui.txt:1:7: unknown escape '\\q' (use \\n \\t \\\\ \\\" or \\xNN)"},
        {"A = \xC2\xB0\\x0", "ui.txt:1:6: \\x takes two hex digits (\\x80)"},
        {"A = \\x00", "ui.txt:1:5: \\x00 cannot be in a string (it would end it)"},
        {"A = ab\\", "ui.txt:1:7: a backslash ends the line (write \\\\ for one)"},
        {"A = a\xC3(", "ui.txt:1:6: not UTF-8 text"},
        {"A = \xED\xA0\x80", "ui.txt:1:5: not UTF-8 text"}, // a surrogate
        {"A = \xC0\xAF", "ui.txt:1:5: not UTF-8 text"},     // overlong
        {std::string("A = a\0b", 7), "ui.txt:1:6: a NUL byte cannot be in a string"},
        // A font given as a strings file: said at once, its bytes not quoted.
        {std::string("\0\1\0\0 = x", 9), "ui.txt:1:1: a NUL byte cannot be in a strings file"},
        {"AB\xFF\xFE = x", "ui.txt:1:3: not UTF-8 text"},
    };
    // Searching backwards from position 0 can match only at the very start, so the table may give
    // just the beginning of a longer message.
    for (const auto& c : cases)
        EXPECT_EQ(SyntaxError(c.Text).rfind(c.Message, 0), 0u)
            << c.Text << " gave " << SyntaxError(c.Text);
}

TEST(Strings, AGettextCatalogueNamesItsStringsByTheirContext) {
    const auto strings = ParsePoStrings("# German\n"
                                        "msgid \"\"\n"
                                        "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                        "\n"
                                        "#: ui.c:12\n"
                                        "msgctxt \"TEMP\"\n"
                                        "msgid \"Temperature\"\n"
                                        "msgstr \"Temp\"\n"
                                        "\"eratur \\xB0\"\n"
                                        "\n"
                                        "msgctxt \"SAVE\"\n"
                                        "msgid \"Save\"\n"
                                        "msgstr \"\"\n"
                                        "\n"
                                        "#, fuzzy\n"
                                        "msgctxt \"QUIT\"\n"
                                        "msgid \"Quit\"\n"
                                        "msgstr \"Beenden\"\n"
                                        "msgctxt \"FILES\"\n"
                                        "msgid \"%d file\"\n"
                                        "msgid_plural \"%d files\"\n"
                                        "msgstr[0] \"%d Datei\"\n"
                                        "msgstr[1] \"%d Dateien\"\n"
                                        "msgctxt \"GREET\"\n"
                                        "msgid \"Hello\" \"!\"\n"
                                        "msgstr \"Hal\" \"lo\"\n"
                                        "\"\"\"!\"\t\"\"\n",
                                        "de.po");
    // Six entries give five strings: the header entry with the empty msgid is left out, and it
    // needs no msgctxt.
    ASSERT_EQ(strings.size(), 5u);
    EXPECT_EQ(Chars(strings[4]), U"Hallo!"); // literals side by side join, as gettext reads them
    EXPECT_EQ(strings[0].Name, "TEMP");
    // The position is that of the msgctxt line, not of the comment above it or of the msgstr.
    EXPECT_EQ(strings[0].Line, 6);
    // The msgstr goes on over two lines, and its \xB0 escape gives a raw byte here too, not the
    // character U+00B0.
    EXPECT_EQ(Chars(strings[0]), U"Temperatur " + std::u32string(1, Raw(0xB0)));
    EXPECT_EQ(Chars(strings[1]), U"Save"); // not translated: the msgid, as gettext shows it
    EXPECT_EQ(Chars(strings[2]), U"Quit"); // fuzzy: the same
    EXPECT_EQ(strings[3].Name, "FILES");
    // Of an entry with plural forms, only msgstr[0] is taken.
    EXPECT_EQ(Chars(strings[3]), U"%d Datei");
    // An unclosed string is reported where the line ends, not where the quote opens: in the line
    // msgid "a the quote is at column 7 and the error at column 9.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"msgid \"Save\"\nmsgstr \"x\"\n", "de.po:1:1: an entry needs a msgctxt"},
        {"msgctxt \"9x\"\nmsgid \"a\"\nmsgstr \"b\"\n", "de.po:1:1: the msgctxt '9x' begins"},
        {"msgctxt \"A\"\nmsgid a\n", "de.po:2:7: expected a quoted string"},
        {"msgctxt \"A\"\nmsgid \"a\\q\"\n", "de.po:2:9: unknown escape"},
        {"msgctxt \"A\"\nmsgid \"a\n", "de.po:2:9: the string is not closed"},
        {"msgctxt \"A\" x\n", "de.po:1:13: nothing may follow"},
        {"msgctxt \"A\" \"B\" x\n", "de.po:1:17: nothing may follow"},
        {"msgctxt \"A\" \"B\n", "de.po:1:15: the string is not closed"},
        {"msgtxt \"A\"\n", "de.po:1:1: expected msgctxt, msgid, msgstr"},
    };
    for (const auto& c : cases) {
        // Stays empty when nothing is thrown. The prefix search then finds nothing, so input that
        // is wrongly accepted fails its case.
        std::string message;
        try {
            ParsePoStrings(c.Text, "de.po");
        } catch (const TStringsSyntaxError& error) {
            message = error.what();
        }
        EXPECT_EQ(message.rfind(c.Message, 0), 0u) << c.Text << " gave " << message;
    }
}

TEST(Strings, ANameGivenTwiceOverTheFilesIsRefused) {
    const TTempDir temp;
    const std::string dir = temp.Path();
    WriteFile(dir + "/a.txt", "ONE = a\nTWO = b\n");
    WriteFile(dir + "/b.txt", "\nTWO = c\n");
    try {
        ReadStrings({dir + "/a.txt", dir + "/b.txt"});
        // Reached only when no exception came; without it, accepting the input would pass the test
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const TStringsSyntaxError& error) {
        EXPECT_EQ(std::string(error.what()),
                  dir + "/b.txt:2:1: TWO is given twice (first at " + dir + "/a.txt:2)");
    }
    try {
        ReadStrings({dir + "/none.txt"});
        ADD_FAILURE() << "accepted";
    } catch (const TRaskeltError& error) {
        EXPECT_EQ(error.Path(), dir + "/none.txt");
        // A file that cannot be opened keeps its path and the system's error number as separate
        // values, not only as message text.
        EXPECT_EQ(error.ErrorNumber(), ENOENT);
    }
    try {
        // A single dash is refused as standard input and is not looked up as a file of that name.
        ReadStrings({"-"});
        ADD_FAILURE() << "accepted";
    } catch (const TRaskeltError& error) {
        EXPECT_EQ(ErrorText(error),
                  "-: Unable to read the strings file: standard input is no strings file: name "
                  "the file");
    }
}

TEST(Strings, MissingCharactersTakeUndefinedCodesFirstThenFreeOnesFrom0x7F) {
    // In Western the € is 0x80 and the ° 0xB0; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined.
    const auto strings =
        Strings({U"\u2190\u00B0\u20AC\u2191", U"\u2192 \u2193\u2194\u2195\u2196\u2190"});
    const TPlacement placement = PlaceStrings(strings, TCharset::Western, {}, 0x20, 0xFF, false);
    EXPECT_EQ(placement.FirstChar, 0x20);
    EXPECT_EQ(placement.LastChar, 0xFF);
    // Codes go out in the order in which the strings first need them. The arrows ← ↑ → ↓ ↔ use up
    // the five undefined codes, ↕ takes 0x7F, and ↖ takes 0x82, because 0x80 belongs to the € in
    // the first string and 0x81 is gone. The second ← shares the code of the first.
    const std::map<int, char32_t> placed = {{0x81, U'\u2190'}, {0x8D, U'\u2191'}, {0x8F, U'\u2192'},
                                            {0x90, U'\u2193'}, {0x9D, U'\u2194'}, {0x7F, U'\u2195'},
                                            {0x82, U'\u2196'}};
    EXPECT_EQ(placement.Placed, placed);
    // With no entries from the user, the full map is just what was placed.
    EXPECT_EQ(placement.Map, placed);
    EXPECT_EQ(EncodeString(strings[0], TCharset::Western, placement.Map, 0x20, 0xFF),
              "\x81\xB0\x80\x8D");

    // The same strings again place the same way.
    EXPECT_EQ(PlaceStrings(strings, TCharset::Western, {}, 0x20, 0xFF, false).Map, placed);
}

TEST(Strings, ExplicitMapEntriesWinAndBytesGivenAsTheyAreAreNotTaken) {
    // The map holds 0xB0, so the ° needs a code; it gives the → a code of its own already.
    const std::map<int, char32_t> map = {{0xB0, U'\u2713'}, {0x90, U'\u2192'}};
    auto strings = Strings({U"\u00B0\u2192", U"\u2190"});
    strings[1].Text.push_back({0x81, true}); // \x81 in the strings file
    const TPlacement placement = PlaceStrings(strings, TCharset::Western, map, 0x20, 0xFF, false);
    // Of the undefined codes, 0x81 is held by the raw byte and 0x90 by the user's →. The °
    // therefore gets 0x8D and the ← gets 0x8F.
    EXPECT_EQ(placement.Placed, (std::map<int, char32_t>{{0x8D, U'\u00B0'}, {0x8F, U'\u2190'}}));
    EXPECT_EQ(placement.Map.at(0xB0), U'\u2713');
    EXPECT_EQ(EncodeString(strings[0], TCharset::Western, placement.Map, 0x20, 0xFF), "\x8D\x90");
    // The raw byte passes through encoding unchanged, after the code placed for the arrow.
    EXPECT_EQ(EncodeString(strings[1], TCharset::Western, placement.Map, 0x20, 0xFF), "\x8F\x81");
}

TEST(Strings, KeptSlotsStayWhileAStringNeedsTheirCharacterAndNothingElseHoldsTheCode) {
    // Western leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; the arrows have no code in it.
    const struct {
        const char* What;
        std::u32string Text;
        // The upper end of the range; the lower end is 0x20 in all cases. With 0x90 here, a slot
        // kept at 0x9D falls outside and its character moves to 0x81.
        int Last;
        bool Pack;
        std::map<int, char32_t> Map;
        // Slots from an earlier placement, offered as a preference. Keeping them lets text change
        // without moving characters that already have a code.
        std::map<int, char32_t> Kept;
        // In the packed case, thirteen characters need 0x30 to 0x3C. The digits and ':' stay where
        // they are, the ° keeps 0x3C, and C gets the remaining 0x3B. Without the kept slot the
        // last two would be the other way round, as the clock face in the pack test shows.
        std::map<int, char32_t> Placed;
    } cases[] = {
        {"a kept slot stays; a new character takes the first free code",
         U"\u2192\u2190",
         0xFF,
         false,
         {},
         {{0x9D, U'\u2190'}},
         {{0x81, U'\u2192'}, {0x9D, U'\u2190'}}},
        {"a character no string needs gives its code up",
         U"\u2190",
         0xFF,
         false,
         {},
         {{0x81, U'\u0142'}, {0x8D, U'\u2190'}},
         {{0x8D, U'\u2190'}}},
        {"the user's map takes the code",
         U"\u2190",
         0xFF,
         false,
         {{0x9D, U'\u2713'}},
         {{0x9D, U'\u2190'}},
         {{0x81, U'\u2190'}}},
        {"the user's map gives the character a code of its own",
         U"\u2190",
         0xFF,
         false,
         {{0x90, U'\u2190'}},
         {{0x81, U'\u2190'}},
         {}},
        {"a code outside the range",
         U"\u2190",
         0x90,
         false,
         {},
         {{0x9D, U'\u2190'}},
         {{0x81, U'\u2190'}}},
        {"the range holds the character's own code now",
         U"\u00C4",
         0xFF,
         false,
         {},
         {{0x81, U'\u00C4'}},
         {}},
        {"the lower of two kept slots",
         U"\u2190",
         0xFF,
         false,
         {},
         {{0x8D, U'\u2190'}, {0x90, U'\u2190'}},
         {{0x8D, U'\u2190'}}},
        {"packed: a kept slot counts as the character's own code",
         U"0123456789:\u00B0C",
         0xFF,
         true,
         {},
         {{0x3C, U'\u00B0'}},
         {{0x3B, U'C'}, {0x3C, U'\u00B0'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TPlacement placement =
            PlaceStrings(Strings({c.Text}), TCharset::Western, c.Map, 0x20, c.Last, c.Pack, c.Kept);
        EXPECT_EQ(placement.Placed, c.Placed);
        // The resulting map must be the user's entries plus the placed ones, with no trace of kept
        // slots that were given up.
        std::map<int, char32_t> map = c.Map;
        map.insert(c.Placed.begin(), c.Placed.end());
        EXPECT_EQ(placement.Map, map);
    }
    // A byte the strings give as it is takes the code from a kept slot.
    auto strings = Strings({U"\u2190"});
    // A raw byte cannot move, since its value is fixed by the text, so the arrow leaves 0x9D for
    // the first undefined code, 0x81.
    strings[0].Text.push_back({0x9D, true});
    EXPECT_EQ(
        PlaceStrings(strings, TCharset::Western, {}, 0x20, 0xFF, false, {{0x9D, U'\u2190'}}).Placed,
        (std::map<int, char32_t>{{0x81, U'\u2190'}}));
}

TEST(Strings, PlacedSettingsKeepTheUsersMapApartAndPlaceTheSameWayAgain) {
    TSettings settings;
    settings.Map = {{0x90, U'\u2713'}};
    settings.Strings = {"ui.txt"};
    const auto strings = Strings({U"\u2190\u2192"});
    const TSettings placed = PlacedSettings(settings, strings);
    const std::map<int, char32_t> entries{{0x81, U'\u2190'}, {0x8D, U'\u2192'}};
    EXPECT_EQ(placed.Placed, entries);
    // One entry from the user and two placed ones.
    EXPECT_EQ(placed.Map.size(), 3u);
    // The second call starts from a map that already holds the placed entries. If it took them for
    // the user's own, the arrows would count as mapped and Placed would come out empty.
    EXPECT_EQ(PlacedSettings(placed, strings), placed);
    EXPECT_EQ(UnplacedSettings(placed).Map, settings.Map);
    // Taking the placed entries out of the map leaves them in Placed, where they remain available
    // as kept slots for the next placement.
    EXPECT_EQ(UnplacedSettings(placed).Placed, entries);
    // Without strings nothing is placed, and nothing is kept.
    const TSettings none = PlacedSettings(placed, {});
    EXPECT_EQ(none.Map, settings.Map);
    EXPECT_TRUE(none.Placed.empty());
}

TEST(Strings, PrintableAsciiIsNeverTakenAndTooManyCharactersNameTheFirstWithoutACode) {
    // A and B have their own codes, so three characters need one: °, ← and ł, in this order. Up to
    // 0x7E nothing is free; 0x7F serves the °, 0x80 the next one, as no string has a €, and 0x81
    // completes the set. Each message names the first character left over and the string that
    // needs it.
    const auto strings = Strings({U"A\u00B0", U"B\u2190\u0142"});
    EXPECT_EQ(PlacementError(strings, 0x20, 0x7E, false),
              "ui.txt:1 S1: no free code for U+00B0 DEGREE SIGN in the range 0x20-0x7E: the "
              "strings need 3 codes for characters the range lacks, 0 are free");
    EXPECT_EQ(PlacementError(strings, 0x20, 0x7F, false),
              "ui.txt:2 S2: no free code for U+2190 LEFTWARDS ARROW in the range 0x20-0x7F: the "
              "strings need 3 codes for characters the range lacks, 1 is free");
    EXPECT_EQ(PlacementError(strings, 0x20, 0x80, false),
              "ui.txt:2 S2: no free code for U+0142 LATIN SMALL LETTER L WITH STROKE in the range "
              "0x20-0x80: the strings need 3 codes for characters the range lacks, 2 are free");
    EXPECT_EQ(PlacementError(strings, 0x20, 0x81, false), "");
}

// Packing narrows the range to as many codes as there are different characters. Unlike the
// placement above, it may also give out codes of printable ASCII, such as 0x20 for an arrow.
TEST(Strings, PackKeepsTheMostCharactersAtTheirCodesAndFillsTheRest) {
    const struct {
        std::u32string Text;
        int First;
        int Last;
        std::map<int, char32_t> Placed;
    } cases[] = {
        // The clock face: the digits and ':' keep 0x30..0x3A.
        {U"0123456789:\u00B0C", 0x30, 0x3C, {{0x3B, U'\u00B0'}, {0x3C, U'C'}}},
        // Ties go to the lowest start: "AZ" fits 0x41..0x42 with A kept, as 0x59..0x5A with Z.
        {U"AZ", 0x41, 0x42, {{0x42, U'Z'}}},
        // Nothing keeps its code: the range starts at 0x20.
        {U"\u2190\u2192", 0x20, 0x21, {{0x20, U'\u2190'}, {0x21, U'\u2192'}}},
        {U"\u00FF\u00FE", 0xFE, 0xFF, {}},
    };
    for (const auto& c : cases) {
        // The range passed in is only the limit; the one that comes back is the packed range.
        const TPlacement placement =
            PlaceStrings(Strings({c.Text}), TCharset::Western, {}, 0x20, 0xFF, true);
        EXPECT_EQ(placement.FirstChar, c.First);
        EXPECT_EQ(placement.LastChar, c.Last);
        EXPECT_EQ(placement.Placed, c.Placed);
    }
    std::u32string many;
    // The range 0x20-0xFF has 224 codes, so 225 characters are one too many. The first 224 end at
    // U+25DF, which makes U+25E0 the one named.
    for (char32_t ch = 0x2500; ch < 0x2500 + 225; ++ch)
        many += ch;
    EXPECT_EQ(PlacementError(Strings({many}), 0x20, 0xFF, true),
              "ui.txt:1 S1: no free code for U+25E0 UPPER HALF CIRCLE in the range 0x20-0xFF: the "
              "strings need 225 codes for characters the range lacks, 224 are free");
}

TEST(Strings, WidthIsTheWidestLineInCells) {
    auto strings = Strings({U"ab\ncde", U"\u00B0\t"});
    // The longer line "cde" has three characters of 6 pixels each, which makes 18; the line break
    // separates lines and adds no width.
    EXPECT_EQ(StringWidth(strings[0], 6), 18);
    // The tab takes no cell, so only the ° counts.
    EXPECT_EQ(StringWidth(strings[1], 6), 6);
}

TEST(HeaderWriter, LiteralsReadBackToTheirBytes) {
    const struct {
        std::string Bytes;
        const char* Literal;
    } cases[] = {
        {"25\xB0"
         "C",
         "\"25\\xB0\" \"C\""},
        {"\x80"
         "a9",
         "\"\\x80\" \"a9\""},
        {"\x80g", "\"\\x80g\""},
        {"\x80\x81", "\"\\x80\\x81\""},
        {"?\?=", "\"?\\?=\""},
        {"a?b??", "\"a?b?\\?\""},
        {"\"\\\n\t", "\"\\\"\\\\\\n\\t\""},
        {"\x01\x7F", "\"\\x01\\x7F\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLiteral(c.Bytes), c.Literal) << c.Literal;
}

TEST(HeaderWriter, CharacterMacrosAreTheSymbolAndTheName) {
    // The symbol is put in capitals and joined to the character's Unicode name, with underscores
    // for the spaces and hyphens. A character without a name, such as U+E000, gives its number
    // instead.
    EXPECT_EQ(CharMacroName("font", U'\u00B0'), "FONT_CH_DEGREE_SIGN");
    // A string may not take a name the header defines itself.
    for (const char* name : {"font", "FONT_STRINGS_H", "FONT_CH_DEGREE_SIGN"})
        EXPECT_EQ(HeaderNameClash({"font", TStorage::Root, {{U'\u00B0', 0x80}}, {{name, "x"}}}),
                  name);
    EXPECT_EQ(HeaderNameClash({"font", TStorage::Root, {{U'\u00B0', 0x80}}, {{"TEMP", "x"}}}), "");
    EXPECT_EQ(CharMacroName("ui_8", U'-'), "UI_8_CH_HYPHEN_MINUS");
    EXPECT_EQ(CharMacroName("f", U'\uE000'), "F_CH_U_E000");
}

TEST(UnicodeNames, EveryNameOfTheDatabaseReadsBack) {
    std::ifstream in(RASKELT_UNICODE_DATA);
    ASSERT_TRUE(in) << RASKELT_UNICODE_DATA;
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        // Fields are separated by semicolons; the first is the code in hex and the second the
        // name.
        std::istringstream fields(line);
        std::string code, name;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        const auto ch = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        // Entries in angle brackets are labels, not names. Control characters must give an empty
        // name; the others, such as the ends of ideograph ranges, are passed over here and sampled
        // in the table below.
        if (name.front() == '<') {
            if (name == "<control>") {
                EXPECT_EQ(UnicodeName(ch), "") << code;
            }
            continue;
        }
        // An assertion, so that a shifted name table stops at its first wrong entry and does not
        // report thousands.
        ASSERT_EQ(UnicodeName(ch), name) << code;
        ++checked;
    }
    // Guards against passing on an empty or shortened database, where the loop would compare
    // little or nothing.
    EXPECT_GT(checked, 30000);
    const struct {
        char32_t Char;
        const char* Text;
    } made[] = {
        {U'\u4E00', "U+4E00 CJK UNIFIED IDEOGRAPH-4E00"},
        {U'\U00020000', "U+20000 CJK UNIFIED IDEOGRAPH-20000"},
        {U'\uAC00', "U+AC00 HANGUL SYLLABLE GA"},
        {U'\uD7A3', "U+D7A3 HANGUL SYLLABLE HIH"},
        {U'\U00017000', "U+17000 TANGUT IDEOGRAPH-17000"},
        {U'\uE000', "U+E000"},
        {U'\U0010FFFF', "U+10FFFF"},
        {U'\u0378', "U+0378"}, // unassigned
    };
    for (const auto& c : made)
        EXPECT_EQ(CharacterText(c.Char), c.Text);
}
