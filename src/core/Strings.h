#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Convert.h"
#include "Errors.h"
#include "Font.h"

namespace Raskelt {

// A strings file that cannot be used: what() is "ui.txt:3:7: what is wrong", in one line.
class TStringsSyntaxError : public TUsageError {
public:
    using TUsageError::TUsageError;
};

// The strings cannot be put into the table: a character no font has, more characters than
// free codes. what() names the string ("ui.txt:4 TEMP") and the character ("U+00B0 DEGREE SIGN").
class TStringsError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// One character of a string: a Unicode character that needs a glyph, or a byte written to the
// string as it is (given as \xNN, or a control character below 0x20, which needs no glyph).
struct TStringChar {
    char32_t Char = 0; // the character, or the byte's value when Raw
    bool Raw = false;

    bool operator==(const TStringChar&) const = default;
};

// One line "NAME = text" of a strings file.
struct TFirmwareString {
    std::string File; // the strings file as named
    int Line = 0;     // 1-based
    std::string Name; // a C identifier
    std::vector<TStringChar> Text;

    // "ui.txt:4 TEMP", as messages name the string.
    std::string Where() const;
};

// The most bytes a strings file may have.
inline constexpr size_t MaxStringsFileBytes = 16 << 20;

// The strings of a file's text, read as if it were the file at path: one "NAME = text" a line,
// blanks around '=' skipped; blank lines and lines whose first non-blank is '#' left out; the
// escapes \n \t \\ \" and \xNN (not \x00) in the text. Throws TStringsSyntaxError naming line and
// column (counted in characters, from 1).
std::vector<TFirmwareString> ParseStrings(std::string_view text, const std::string& path);
// The strings of a gettext catalogue (.po), read as if it were the file at path: each entry's
// msgctxt, a C identifier, names the string, and its msgstr is the text (its msgid where the
// msgstr is empty or the entry fuzzy, as gettext shows it; msgstr[0] for plural forms); the
// header entry is left out. Throws TStringsSyntaxError naming line and column.
std::vector<TFirmwareString> ParsePoStrings(std::string_view text, const std::string& path);
// The strings of every file in turn (a name ending in .po is a gettext catalogue); a name may be
// given once over all of them. Throws TStringsSyntaxError, and TRaskeltError ("Unable to read the
// strings file") with the errno.
std::vector<TFirmwareString> ReadStrings(const std::vector<std::string>& paths);

// A character that the strings need a glyph for, and the first string that uses it.
struct TNeededChar {
    char32_t Char = 0;
    size_t String = 0; // index into the strings
};
// Every character that needs a glyph, each once, in the order they first appear.
std::vector<TNeededChar> NeededChars(const std::vector<TFirmwareString>& strings);

// The table's code of a character under the charset and the map within first..last: its
// charset code unless a map entry holds that code, else the lowest code a map entry gives it;
// -1 when it has none.
int CodeOfChar(char32_t ch, TCharset charset, const std::map<int, char32_t>& map, int first,
               int last);

// The range and map that give every character of the strings a code.
struct TPlacement {
    int FirstChar = 0x20;
    int LastChar = 0xFF;
    std::map<int, char32_t> Map;    // the given map with the placed characters added
    std::map<int, char32_t> Placed; // the entries added
};

// Places each character the strings need but the range lacks in a free code, in the order the
// characters first appear: first the codes within the range that the charset leaves undefined,
// then those from 0x7F up that no string uses, lowest first; the map's entries always stay.
// With pack the range becomes as many codes as there are characters, starting where most of them
// keep their own code (ties: the lowest start), and the others fill the codes left, lowest first.
// A kept slot (where an earlier placement put a character) holds its character like a map entry
// while a string needs it, the map neither holds its code nor maps the character, and the
// character takes that code in the range; such slots are among Placed, the others dropped.
// Throws TStringsError naming the first character that finds no code.
TPlacement PlaceStrings(const std::vector<TFirmwareString>& strings, TCharset charset,
                        const std::map<int, char32_t>& map, int first, int last, bool pack,
                        const std::map<int, char32_t>& kept = {});

// The settings without the map entries placed for the strings: Map as the user gave it, Placed
// the slots kept for the next placement.
TSettings UnplacedSettings(const TSettings& settings);
// The settings with the strings placed (PlaceStrings over their charset, own map, range and
// Placed as kept slots, packed as their StringsRange says): the range and the map the table is
// written with, and Placed the entries placed; placing them again changes nothing. Without
// strings nothing is placed and nothing kept.
TSettings PlacedSettings(const TSettings& settings, const std::vector<TFirmwareString>& strings);

// Throws TStringsError for the first character of the strings that the settings' table cannot
// draw: one that neither the canvas's font nor a fallback has, nor a glyph edit of its code gives.
// The settings are those PlacedSettings gave, the canvas set to their font and map.
void CheckStringChars(const std::vector<TFirmwareString>& strings, const TSettings& settings,
                      const IGlyphCanvas& canvas);

// What the strings of settings come to, for a window to show: the strings of each code that a
// string character has through the map, and the first error that a conversion would raise.
struct TStringsReport {
    std::map<int, std::vector<std::string>> Users; // code -> "ui.txt:4 TEMP", ...
    std::optional<TRaskeltError> Error;            // none when the strings fit
};
// The report of the settings' strings placed as a conversion places them, checked on the canvas
// when one is given; empty without strings.
TStringsReport ReportStrings(const TSettings& settings, const IGlyphCanvas* canvas);
// The same for strings already read from the settings' files.
TStringsReport ReportStrings(const TSettings& settings, const std::vector<TFirmwareString>& strings,
                             const IGlyphCanvas* canvas);

// The bytes of the string in the table's codes; every character must have one (PlaceStrings).
std::string EncodeString(const TFirmwareString& string, TCharset charset,
                         const std::map<int, char32_t>& map, int first, int last);

// The width in pixels of the string's widest line when each character takes one cell of
// cellWidth pixels (a byte below 0x20 none; a line feed starts a new line).
int StringWidth(const TFirmwareString& string, int cellWidth);

} // namespace Raskelt
