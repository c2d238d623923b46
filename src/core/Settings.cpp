/*
 * Turns the text of each setting into fields of a TSettings and back into text. Table holds one
 * row per setting: its setter parses a value, throws TSettingsError on a bad one and stores the
 * result, and its getter gives text, or nothing while the field has its default. Callers find a
 * row by long name or by letter, then run its functions. Settings share fields, so setters also
 * keep related ones in step: a font family and a font file clear each other, and a map entry takes
 * a code from a placement.
 */
#include "Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <tuple>

#include "CodePage.h"
#include "ErrorText.h"
#include "Messages.h"
#include "SymbolName.h"

namespace Raskelt {
namespace {

// A value as the user typed it, quoted and on one line, for messages.
std::string Shown(const std::string& value) {
    return "'" + OneLine(value) + "'";
}

// A whole number in decimal or, after "0x", in hex; no sign.
bool ParseInteger(const std::string& text, long& value) {
    // A view is enough, since from_chars needs no terminating zero and the prefix can be cut
    // without a copy.
    std::string_view digits = text;
    int base = 10;
    // More than two characters are asked for, so a bare "0x" stays decimal; from_chars then stops
    // at the x and the end check below refuses it.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    // This comes after the prefix is cut so that "0x-5" is refused as well as "-5": from_chars
    // reads a minus sign for a signed type.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+')
        return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole text must be used up: "12a" parses as 12 but stops before the a. A number too
    // large for long is reported through error.
    return error == std::errc() && end == digits.data() + digits.size();
}

// A decimal whole number within min..max; throws TSettingsError naming what it is.
int ParseWhole(const std::string& text, TCoreText what, TCoreText unit, long min, long max) {
    // ParseInteger also takes hex, so the prefix is tested separately to keep these values
    // decimal. A number that does not fit a long fails in ParseInteger and is reported as invalid,
    // not as outside the bounds.
    long value = 0;
    const std::string bounds = std::to_string(min) + ".." + std::to_string(max);
    if (!ParseInteger(text, value) || text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)
        throw TSettingsError(TMessage(
            CoreText::InvalidWhole,
            {{"what", what}, {"value", OneLine(text)}, {"unit", unit}, {"bounds", bounds}}));
    if (value < min || value > max)
        throw TSettingsError(
            TMessage(CoreText::WholeOutside,
                     {{"what", what}, {"value", OneLine(text)}, {"bounds", bounds}}));
    // The bounds passed in this file go no higher than 4096, so the cast loses nothing.
    return static_cast<int>(value);
}

// Just these two spellings count, in small letters; unlike the choices below, "True" is refused.
bool ParseFlag(const std::string& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw TSettingsError(TMessage(CoreText::InvalidFlag, {{"value", Shown(text)}}));
}

// False is the default of the flags in Table, so it yields no text, and "true" is the one value a
// getter hands back to ParseFlag.
std::optional<std::string> FlagText(bool value) {
    return value ? std::optional<std::string>("true") : std::nullopt;
}

// An empty field means the setting is not given. Most setters of such fields go through NonEmpty
// or another check first, while an empty style is accepted and simply unsets it.
std::optional<std::string> TextUnlessEmpty(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

// It returns its argument so that a setter can check and assign in one expression; on a throw the
// field keeps its old value.
std::string NonEmpty(const std::string& value, TCoreText what) {
    if (value.empty())
        throw TSettingsError(TMessage(CoreText::EmptyValue, {{"what", what}}));
    return value;
}

// An unsized font is 8 points from a family and its own size from a file.
void SettleSize(TSettings& settings) {
    // A size given in points or pixels stays as it is, so size and font may be set in either
    // order. Just an unsized font changes here when its source changes, and the file path must
    // already be up to date.
    if (settings.SizeUnit != TSizeUnit::Own)
        return;
    if (settings.Font.FilePath.empty())
        settings.Font.SetSize(8);
    else
        settings.Font.Height = 0;
}

// The names of a choice, first the default.
template <typename T> struct TChoice {
    // ParseChoice compares the lowered input with Name, so a name holding a capital would not
    // match any input.
    T Value;
    const char* Name;
};

// The order matters: ChoiceText treats the first entry as the default and gives no text for it.
constexpr TChoice<TMode> Modes[] = {{TMode::Landscape, "landscape"}, {TMode::Portrait, "portrait"}};
constexpr TChoice<TStorage> Storages[] = {{TStorage::Xmem, "xmem"}, {TStorage::Root, "root"}};
constexpr TChoice<TStringsRange> StringsRanges[] = {{TStringsRange::Keep, "keep"},
                                                    {TStringsRange::Pack, "pack"}};

// The text with ASCII capitals made small: choices ignore case.
std::string Lower(std::string text) {
    // It compares the characters directly rather than calling tolower, so the result does not
    // depend on the locale and bytes of UTF-8 text pass unchanged.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The array length is deduced, so a choice added to one of the arrays above is found without a
// change here. The names parameter is the list shown in the message and has to be kept in step by
// hand.
template <typename T, size_t N>
T ParseChoice(const TChoice<T> (&choices)[N], const std::string& text, TCoreText what,
              TCoreText names) {
    for (const auto& choice : choices)
        if (Lower(text) == choice.Name)
            return choice.Value;
    throw TSettingsError(TMessage(CoreText::UnknownChoice,
                                  {{"what", what}, {"value", OneLine(text)}, {"names", names}}));
}

// No text comes back for the default, nor for a value that has no entry in the array.
template <typename T, size_t N>
std::optional<std::string> ChoiceText(const TChoice<T> (&choices)[N], T value) {
    if (value == choices[0].Value)
        return std::nullopt;
    for (const auto& choice : choices)
        if (choice.Value == value)
            return choice.Name;
    return std::nullopt;
}

// The charsets' names in a list, last joining the final two: "western, ..., vietnamese or thai".
std::string CharsetKeys(const char* last) {
    // With the keys a, b, c and last as " or ", the loop gives "a, b or c". The test for the first
    // key comes first, so a single key gets no separator.
    std::string text;
    const auto& charsets = Charsets();
    for (size_t i = 0; i < charsets.size(); ++i)
        text += (i == 0                     ? ""
                 : i + 1 == charsets.size() ? last
                                            : ", ") +
                std::string(charsets[i].Key);
    return text;
}

// The Get of a repeated setting, which gives its values through GetAll instead.
std::optional<std::string> NoneOnce(const TSettings&) {
    return std::nullopt;
}

// Adds the fallback; throws TSettingsError beyond MaxFallbacks.
void AddFallback(TSettings& settings, TFallback fallback) {
    // Checked before adding, so the list holds at most MaxFallbacks entries, families and files
    // counted together.
    if (settings.Fallbacks.size() >= MaxFallbacks)
        throw TSettingsError(
            TMessage(CoreText::TooManyFallbacks, {{"limit", std::to_string(MaxFallbacks)},
                                                  {"most", std::to_string(MaxFallbacks)}}));
    settings.Fallbacks.push_back(std::move(fallback));
}

// The fallbacks' families or files, in order.
std::vector<std::string> FallbackValues(const TSettings& settings, std::string TFallback::*part) {
    // AddFallback's callers fill one part of a fallback and leave the other empty, so the empty
    // test picks out the entries that belong to the setting being asked for.
    std::vector<std::string> values;
    for (const TFallback& fallback : settings.Fallbacks)
        if (!(fallback.*part).empty())
            values.push_back(fallback.*part);
    return values;
}

// "U+2192" as a Unicode scalar value; throws TSettingsError naming the map it is in.
char32_t ParseCodePoint(const std::string& text, const std::string& map) {
    // The length limits allow one to six hex digits after "U+". Putting "0x" in front makes
    // ParseInteger read them as hex, and its sign check refuses "U+-5". Whether the number is a
    // usable character is left to CheckScalar.
    long value = 0;
    if (text.size() < 3 || text.size() > 8 || (text[0] != 'U' && text[0] != 'u') ||
        text[1] != '+' || !ParseInteger("0x" + text.substr(2), value))
        throw TSettingsError(
            TMessage(CoreText::InvalidMapCharacter, {{"value", Shown(text)}, {"map", Shown(map)}}));
    return static_cast<char32_t>(value);
}

// Refuses a character that is no Unicode scalar value, or U+0000, which draws nothing.
void CheckScalar(long value, const std::string& map) {
    // Unicode ends at U+10FFFF, and U+D800..U+DFFF are surrogates, which UTF-16 uses in pairs and
    // which are not characters by themselves.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        throw TSettingsError(TMessage(
            CoreText::MapNoCharacter,
            {{"map", Shown(map)}, {"character", CodePointText(static_cast<char32_t>(value))}}));
}

// Must stay above Table: objects in one source file are initialised from top to bottom, and the
// charset row takes this string's c_str(). TakesMessage also recognises that row by it.
const std::string CharsetTakes = CharsetKeys(" or ");

// "western, ..., vietnamese" and "thai": the charsets before the last one, and the last.
std::pair<std::string, std::string> CharsetsAndLast() {
    // Splits at the last separator, so "a, b, c" gives "a, b" and "c". It needs at least two
    // charsets and keys without a comma and blank in them.
    const std::string all = CharsetKeys(", ");
    const size_t comma = all.rfind(", ");
    return {all.substr(0, comma), all.substr(comma + 2)};
}

// The allowed words of the charset row, taken from Charsets() so that they follow its list and
// order.
std::vector<std::string> CharsetWords() {
    std::vector<std::string> words;
    for (const auto& charset : Charsets())
        words.emplace_back(charset.Key);
    return words;
}

// A whole number's bounds.
TAllowed Between(double min, double max, std::vector<std::string> words = {}) {
    // The words are values accepted besides the number, such as "off" for the threshold.
    return {std::move(words), min, max};
}

// The name after the Takes text links settings that replace each other: font with font-file, size
// with pixels. Then come the setter and the getter; a repeatable setting has NoneOnce as getter
// and gives its values through the list function after TRepeat. A letter of 0 means no short form.
// A getter's text is meant to go back through the setter of the same row, so change the two
// together.
const TOption Table[] = {
    {"font", 'f', TValueKind::Text, "FAMILY", "fontconfig's \"sans-serif\" face",
     "installed family", CoreText::TakesFamily, "font-file",
     [](TSettings& s, const std::string& v) {
         // A font has one source, so the path is cleared. SettleSize comes last because it looks
         // at the path to choose between 8 points and the file's own size.
         s.Font.Name = NonEmpty(v, CoreText::ValueFontFamily);
         s.Font.FilePath.clear();
         SettleSize(s);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Font.Name); }},
    {"style", 0, TValueKind::Text, "STYLE", "",
     "a style of that family, or of the faces in a font file, e.g. \"Condensed Bold\"",
     CoreText::TakesStyle, nullptr,
     [](TSettings& s, const std::string& v) { s.Font.StyleName = v; },
     [](const TSettings& s) { return TextUnlessEmpty(s.Font.StyleName); }},
    {"font-file", 0, TValueKind::Path, "PATH", "", "a font file instead of an installed family",
     CoreText::TakesFile, "font",
     [](TSettings& s, const std::string& v) {
         // The mirror of the font setter: the family goes and an unsized font gets height 0.
         // NonEmpty throws before anything is changed.
         s.Font.FilePath = NonEmpty(v, CoreText::ValueFontFileName);
         s.Font.Name.clear();
         SettleSize(s);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Font.FilePath); }},
    {"size", 's', TValueKind::Whole, "POINTS",
     "8, an outline font file's too; a bitmap font file's first strike", "size in points at 96 dpi",
     CoreText::TakesPoints, "pixels",
     [](TSettings& s, const std::string& v) {
         // Parsed before the unit is switched, so a bad value leaves both as they were.
         s.Font.SetSize(ParseSize(v));
         s.SizeUnit = TSizeUnit::Points;
     },
     [](const TSettings& s) {
         // Size and pixels describe the same font height, so just the one matching SizeUnit gives
         // a text; a font left at its own size gives neither.
         return s.SizeUnit == TSizeUnit::Points ? std::optional(std::to_string(s.Font.Size()))
                                                : std::nullopt;
     },
     TRepeat::Once, nullptr, Between(1, 1000)},
    {"pixels", 'p', TValueKind::Whole, "N", "", "size as the em in pixels instead of --size",
     CoreText::TakesPixels, "size",
     [](TSettings& s, const std::string& v) {
         // The em is kept as a negative height: "16" is stored as -16, and the getter negates it
         // again.
         s.Font.Height = -ParsePixels(v);
         s.SizeUnit = TSizeUnit::Pixels;
     },
     [](const TSettings& s) {
         return s.SizeUnit == TSizeUnit::Pixels ? std::optional(std::to_string(-s.Font.Height))
                                                : std::nullopt;
     },
     TRepeat::Once, nullptr, Between(1, 1333)},
    {"pixel-grid", 0, TValueKind::Flag, "", "false",
     "for a font drawn on a pixel grid: the smallest size that draws it exactly, at or above the "
     "size given",
     CoreText::TakesFlag, nullptr,
     [](TSettings& s, const std::string& v) { s.PixelGrid = ParseFlag(v); },
     [](const TSettings& s) { return FlagText(s.PixelGrid); }},
    {"bold", 'b', TValueKind::Flag, "", "false", "bold", CoreText::TakesFlag, nullptr,
     [](TSettings& s, const std::string& v) { s.Font.Bold = ParseFlag(v); },
     [](const TSettings& s) { return FlagText(s.Font.Bold); }},
    {"italic", 'i', TValueKind::Flag, "", "false", "italic", CoreText::TakesFlag, nullptr,
     [](TSettings& s, const std::string& v) { s.Font.Italic = ParseFlag(v); },
     [](const TSettings& s) { return FlagText(s.Font.Italic); }},
    {"underline", 0, TValueKind::Flag, "", "false", "underlined", CoreText::TakesFlag, nullptr,
     [](TSettings& s, const std::string& v) { s.Font.Underline = ParseFlag(v); },
     [](const TSettings& s) { return FlagText(s.Font.Underline); }},
    {"strikeout", 0, TValueKind::Flag, "", "false", "struck out", CoreText::TakesFlag, nullptr,
     [](TSettings& s, const std::string& v) { s.Font.StrikeOut = ParseFlag(v); },
     [](const TSettings& s) { return FlagText(s.Font.StrikeOut); }},
    {"charset",
     0,
     TValueKind::Text,
     "NAME",
     "western",
     "the code page of the codes 0x80..0xFF",
     TCoreText(CharsetTakes.c_str()),
     nullptr,
     [](TSettings& s, const std::string& v) {
         // Lowered first, so "Western" is found like "western".
         const auto charset = FindCharset(Lower(v));
         if (!charset)
             throw TSettingsError(
                 TMessage(CoreText::UnknownChoice, {{"what", CoreText::ValueCharset},
                                                    {"value", OneLine(v)},
                                                    {"names", CharsetKeys(", ")}}));
         s.Font.Charset = *charset;
     },
     [](const TSettings& s) {
         // Western is the default and is left out; the other charsets give their key, which
         // FindCharset takes again.
         return s.Font.Charset == TCharset::Western
                    ? std::nullopt
                    : std::optional<std::string>(CharsetInfo(s.Font.Charset).Key);
     },
     TRepeat::Once,
     nullptr,
     {CharsetWords()}},
    {"range", 'r', TValueKind::Text, "FIRST-LAST", "0x20-0xFF",
     "codes in decimal or 0x hex within 0x20..0xFF (FIRST..LAST too)", CoreText::TakesRange,
     nullptr,
     [](TSettings& s, const std::string& v) { std::tie(s.FirstChar, s.LastChar) = ParseRange(v); },
     [](const TSettings& s) {
         // Both ends must match for the range to count as the default; 0x20 to 0x7E is still given
         // as text.
         return s.FirstChar == 0x20 && s.LastChar == 0xFF
                    ? std::nullopt
                    : std::optional(RangeText(s.FirstChar, s.LastChar));
     }},
    {"mode",
     'm',
     TValueKind::Text,
     "",
     "landscape",
     "rows MSB first, or columns LSB first",
     CoreText::ValueLandscapeOrPortrait,
     nullptr,
     [](TSettings& s, const std::string& v) {
         s.Mode = ParseChoice(Modes, v, CoreText::ValueMode, CoreText::ValueLandscapeOrPortrait);
     },
     [](const TSettings& s) { return ChoiceText(Modes, s.Mode); },
     TRepeat::Once,
     nullptr,
     {{"landscape", "portrait"}}},
    {"storage",
     't',
     TValueKind::Text,
     "",
     "xmem",
     "where the target keeps the table",
     CoreText::ValueXmemOrRoot,
     nullptr,
     [](TSettings& s, const std::string& v) {
         s.Storage = ParseChoice(Storages, v, CoreText::ValueStorage, CoreText::ValueXmemOrRoot);
     },
     [](const TSettings& s) { return ChoiceText(Storages, s.Storage); },
     TRepeat::Once,
     nullptr,
     {{"xmem", "root"}}},
    {"symbol", 0, TValueKind::Text, "NAME", "",
     "use NAME (a C identifier, not a keyword) instead of the name derived from FILE",
     CoreText::TakesSymbol, nullptr,
     [](TSettings& s, const std::string& v) {
         // An empty message means that the name is accepted. The check runs before the assignment,
         // so a refused name does not replace the earlier one.
         if (const TMessage refusal = SymbolRefusal(OneLine(v), v); !refusal.Empty())
             throw TSettingsError(refusal);
         s.Symbol = v;
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Symbol); }},
    {"output", 'o', TValueKind::Path, "FILE", "",
     "the C table; - writes it to standard output (needs --symbol)", CoreText::TakesFile, nullptr,
     [](TSettings& s, const std::string& v) {
         s.Output = NonEmpty(v, CoreText::ValueOutputFileName);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Output); }},
    {"preview", 0, TValueKind::Path, "FILE.png", "",
     "also draw every glyph as written into a PNG picture, 16 a row, each under its hex code; "
     "without -o only the picture is written; - writes it to standard output",
     CoreText::TakesFile, nullptr,
     [](TSettings& s, const std::string& v) {
         s.Preview = NonEmpty(v, CoreText::ValuePreviewFileName);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Preview); }},
    {"map", 0, TValueKind::Text, "SLOTS=U+XXXX", "",
     "draw the code, or the codes FIRST-LAST one after the other, with that Unicode character "
     "instead of the charset's; repeatable, a later map of a code replaces an earlier one",
     CoreText::TakesMap, nullptr,
     [](TSettings& s, const std::string& v) {
         // ParseMap reads the whole value before the loop starts, so a bad one changes no code.
         for (const auto& [code, ch] : ParseMap(v)) {
             s.Map[code] = ch;
             // Without this, an entry equal to the placed character would be taken for a placement
             // by the list function below and would be missing from the map values.
             s.Placed.erase(code); // the user's own entry now
         }
     },
     NoneOnce, TRepeat::Map,
     [](const TSettings& s) {
         // An entry whose character equals the one in Placed is left to the placed setting; a
         // different character is the user's and is given here. Values come out one code at a
         // time, so a map of three codes set as one range comes back as three values.
         std::vector<std::string> values;
         for (const auto& [code, ch] : s.Map)
             if (const auto placed = s.Placed.find(code);
                 placed == s.Placed.end() || placed->second != ch)
                 values.push_back(CodeText(code) + "=" + CodePointText(ch));
         return values;
     }},
    {"fallback", 0, TValueKind::Text, "FAMILY", "",
     "an installed family for the characters the font lacks; repeatable, tried in order",
     CoreText::TakesFallbacks, nullptr,
     [](TSettings& s, const std::string& v) {
         // Fills the family and leaves the file empty, which is how FallbackValues tells the two
         // kinds apart.
         AddFallback(s, {NonEmpty(v, CoreText::ValueFallbackFamily), {}});
     },
     NoneOnce, TRepeat::List,
     [](const TSettings& s) { return FallbackValues(s, &TFallback::Family); }},
    {"fallback-file", 0, TValueKind::Path, "FILE", "",
     "a font file for the characters the font lacks; repeatable, tried in order with --fallback",
     CoreText::TakesFiles, nullptr,
     [](TSettings& s, const std::string& v) {
         // Shares one list with the fallback families, so the order in which the two settings are
         // given is the order of the list.
         AddFallback(s, {{}, NonEmpty(v, CoreText::ValueFallbackFileName)});
     },
     NoneOnce, TRepeat::List,
     [](const TSettings& s) { return FallbackValues(s, &TFallback::File); }},
    {"glyphs", 0, TValueKind::Glyphs, "EDITS", "",
     "write these glyphs instead of the font's: CODE=ROW/ROW/... one blank apart, rows top to "
     "bottom, # ink and . blank, placed at the cell's top-left corner",
     CoreText::TakesGlyphs, nullptr,
     [](TSettings& s, const std::string& v) { s.Glyphs = ParseGlyphEdits(v); },
     [](const TSettings& s) {
         // The setter replaces the whole set of edits rather than adding to it, so one text stands
         // for all of them.
         return s.Glyphs.empty() ? std::nullopt : std::optional(GlyphEditsText(s.Glyphs));
     }},
    {"cell", 0, TValueKind::Text, "WxH", "",
     "write the table in a cell of W x H pixels instead of the one measured over the range; "
     "with a glyph edit of every code no font is read",
     CoreText::TakesExtent, nullptr,
     [](TSettings& s, const std::string& v) { s.Cell = ParseCell(v); },
     [](const TSettings& s) {
         // A width of 0 means that no cell is given; ParseCell does not accept 0, so the two
         // cannot be confused.
         return s.Cell.Width > 0 ? std::optional(std::to_string(s.Cell.Width) + "x" +
                                                 std::to_string(s.Cell.Height))
                                 : std::nullopt;
     }},
    {"description", 0, TValueKind::Text, "TEXT", "",
     "write TEXT in the table's Font line instead of the font's description", CoreText::TakesText,
     nullptr,
     [](TSettings& s, const std::string& v) {
         s.Description = NonEmpty(v, CoreText::ValueDescription);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Description); }},
    {"comment", 0, TValueKind::Text, "LINE", "",
     "write LINE, a comment starting with //, after the table's Init line as it stands; "
     "repeatable",
     CoreText::TakesComments, nullptr,
     [](TSettings& s, const std::string& v) {
         // Since the line is written as it stands, it must begin with the slashes and come through
         // CommentText unchanged; otherwise it is refused rather than altered.
         if (v.rfind("//", 0) != 0 || CommentText(v) != v)
             throw TSettingsError(TMessage(CoreText::NoCommentLine, {{"value", Shown(v)}}));
         s.Comments.push_back(v);
     },
     NoneOnce, TRepeat::List, [](const TSettings& s) { return s.Comments; }},
    {"hinting",
     0,
     TValueKind::Text,
     "",
     "native",
     "the font's own hinting, FreeType's auto-hinter, or none",
     CoreText::TakesHinting,
     nullptr,
     [](TSettings& s, const std::string& v) {
         const auto hinting = FindHinting(v);
         if (!hinting)
             throw TSettingsError(TMessage(CoreText::UnknownHinting, {{"value", Shown(v)}}));
         s.Rendering.Hinting = *hinting;
     },
     [](const TSettings& s) {
         return s.Rendering.Hinting == THinting::Native
                    ? std::nullopt
                    : std::optional<std::string>(HintingName(s.Rendering.Hinting));
     },
     TRepeat::Once,
     nullptr,
     {{"native", "auto", "none"}}},
    {"threshold", 0, TValueKind::Whole, "N|off", "off",
     "render 8-bit coverage and make ink where it is at least N; off renders one-bit",
     CoreText::TakesLevels, nullptr,
     [](TSettings& s, const std::string& v) { s.Rendering.Threshold = ParseThreshold(v); },
     [](const TSettings& s) {
         // A threshold of 0 stands for "off", the default, and gives no text.
         return s.Rendering.Threshold > 0 ? std::optional(std::to_string(s.Rendering.Threshold))
                                          : std::nullopt;
     },
     TRepeat::Once, nullptr, Between(1, 255, {"off"})},
    {"embolden", 0, TValueKind::Real, "PX", "0",
     "thicken the outlines by PX pixels, in steps of 1/64", CoreText::TakesEmbolden, nullptr,
     [](TSettings& s, const std::string& v) { s.Rendering.Embolden = ParseEmbolden(v); },
     [](const TSettings& s) {
         // The field counts 64ths of a pixel, so the bound below is divided by 64 to show pixels.
         return s.Rendering.Embolden > 0 ? std::optional(EmboldenText(s.Rendering.Embolden))
                                         : std::nullopt;
     },
     TRepeat::Once, nullptr, Between(0, MaxEmbolden / 64.0)},
    {"sample", 0, TValueKind::Text, "TEXT", "",
     "the preview shows TEXT in the table's cells, as the target draws it, instead of the grid",
     CoreText::TakesText, nullptr,
     [](TSettings& s, const std::string& v) { s.Sample = NonEmpty(v, CoreText::ValueSample); },
     [](const TSettings& s) { return TextUnlessEmpty(s.Sample); }},
    {"display", 0, TValueKind::Text, "WxH", "",
     "frame the sample in a display of W x H pixels, wrapping it at its width",
     CoreText::TakesExtent, nullptr,
     [](TSettings& s, const std::string& v) {
         // Both numbers are parsed before either is assigned, so a bad height does not leave a new
         // width behind.
         std::tie(s.DisplayWidth, s.DisplayHeight) = ParseDisplay(v);
     },
     [](const TSettings& s) {
         // The width alone decides, because the setter stores both and neither can be 0 there.
         return s.DisplayWidth > 0 ? std::optional(std::to_string(s.DisplayWidth) + "x" +
                                                   std::to_string(s.DisplayHeight))
                                   : std::nullopt;
     }},
    {"zoom", 0, TValueKind::Whole, "N", "1", "magnify the sample picture N times",
     CoreText::TakesTimes, nullptr,
     [](TSettings& s, const std::string& v) {
         // The limits stand here and again in Between below, which describes them to the user;
         // change both together.
         s.Zoom = ParseWhole(v, CoreText::ValueZoom, CoreText::ValueTimes, 1, 8);
     },
     [](const TSettings& s) {
         return s.Zoom != 1 ? std::optional(std::to_string(s.Zoom)) : std::nullopt;
     },
     TRepeat::Once, nullptr, Between(1, 8)},
    {"strings", 0, TValueKind::Path, "FILE", "",
     "a file of the firmware's strings, one NAME = text a line: the table holds their characters, "
     "placing those the range lacks in free codes; repeatable",
     CoreText::TakesFiles, nullptr,
     [](TSettings& s, const std::string& v) {
         s.Strings.push_back(NonEmpty(v, CoreText::ValueStringsFileName));
     },
     NoneOnce, TRepeat::List, [](const TSettings& s) { return s.Strings; }},
    {"strings-range",
     0,
     TValueKind::Text,
     "",
     "keep",
     "keep the range as given, or pack it to just the codes the strings need",
     CoreText::ValueKeepOrPack,
     nullptr,
     [](TSettings& s, const std::string& v) {
         s.StringsRange =
             ParseChoice(StringsRanges, v, CoreText::ValueStringsRange, CoreText::ValueKeepOrPack);
     },
     [](const TSettings& s) { return ChoiceText(StringsRanges, s.StringsRange); },
     TRepeat::Once,
     nullptr,
     {{"keep", "pack"}}},
    {"placed", 0, TValueKind::Text, "SLOTS=U+XXXX", "",
     "a code where an earlier conversion placed a character of the strings: it stays there while "
     "a string needs it and no --map takes the code, and goes when none does; a saved project "
     "keeps these; repeatable",
     CoreText::TakesMap, nullptr,
     [](TSettings& s, const std::string& v) {
         // A code that has a map entry is skipped here, and the map setter erases a placement of
         // its code. Whichever of the two settings comes first, the user's entry wins.
         for (const auto& [code, ch] : ParseMap(v))
             if (!s.Map.count(code)) // the user's own entry holds it
                 s.Placed[code] = ch;
     },
     NoneOnce, TRepeat::Map,
     [](const TSettings& s) {
         // One value per code, as with map, in ascending order of the codes.
         std::vector<std::string> values;
         for (const auto& [code, ch] : s.Placed)
             values.push_back(CodeText(code) + "=" + CodePointText(ch));
         return values;
     }},
    {"header", 0, TValueKind::Path, "FILE.h", "",
     "also write a C header declaring the table, with each string encoded for it as a macro",
     CoreText::TakesFile, nullptr,
     [](TSettings& s, const std::string& v) {
         s.Header = NonEmpty(v, CoreText::ValueHeaderFileName);
     },
     [](const TSettings& s) { return TextUnlessEmpty(s.Header); }},
};

} // namespace

// The other rows return their text as it is. For charset the names are passed as values, so the
// word before the last one comes from the ChoicesOr message instead of the " or " built into
// CharsetTakes.
TMessage TakesMessage(const TOption& option) {
    if (option.Takes.Text != CharsetTakes.c_str())
        return option.Takes;
    const auto [names, last] = CharsetsAndLast();
    return TMessage(CoreText::ChoicesOr, {{"names", names}, {"last", last}});
}

// Takes decimal or hex, so "48" and "0x30" are the same code. The limits 0x20 and 0xFF also bound
// the codes that ParseRange and ParseMap can return.
int ParseCode(const std::string& text) {
    long value = 0;
    if (!ParseInteger(text, value))
        throw TSettingsError(TMessage(CoreText::InvalidCode, {{"value", Shown(text)}}));
    if (value < 0x20 || value > 0xFF)
        throw TSettingsError(TMessage(CoreText::CodeOutside, {{"value", Shown(text)}}));
    return static_cast<int>(value);
}

std::pair<int, int> ParseRange(const std::string& text) {
    // "0x30-0x39", or "0x30..0x39" as the file's own "// Range" line writes it.
    const auto dots = text.find("..");
    // Two dots take precedence over a dash. In "0x30..0x39" they are found at 4, and cutting two
    // characters there leaves "0x39" as the rest.
    const auto dash = dots != std::string::npos ? dots : text.find('-');
    if (dash == std::string::npos) {
        // A text without a separator is a range of one code: "65" gives 65 to 65.
        const int code = ParseCode(text);
        return {code, code};
    }
    const size_t width = dots != std::string::npos ? 2 : 1;
    const std::string rest = text.substr(dash + width);
    // Refuses an empty side and a second separator. "0x30-0x39-0x40" leaves a dash in the rest,
    // "0x30...0x39" leaves a dot, and "0x30-0x35..0x39" has a dash before the dots, which the last
    // test finds.
    if (dash == 0 || rest.empty() || rest.find_first_of("-.") != std::string::npos ||
        text.substr(0, dash).find('-') != std::string::npos)
        throw TSettingsError(TMessage(CoreText::InvalidRange, {{"value", Shown(text)}}));
    std::pair<int, int> range;
    // A bad end is reported again with the whole range quoted, keeping ParseCode's message as the
    // reason.
    try {
        range = {ParseCode(text.substr(0, dash)), ParseCode(rest)};
    } catch (const TSettingsError& error) {
        throw TSettingsError(TMessage(CoreText::InvalidRangeBecause,
                                      {{"value", Shown(text)}, {"problem", error.WhatMessage()}}));
    }
    // Equal ends are fine and mean one code. Loops over a range count upwards from first, so a
    // reversed one would visit nothing.
    if (range.first > range.second)
        throw TSettingsError(TMessage(CoreText::RangeReversed, {{"value", Shown(text)}}));
    return range;
}

int ParseSize(const std::string& text) {
    // The same limits appear in the size row of Table. Pixels and threshold also hold theirs in
    // both places.
    return ParseWhole(text, CoreText::ValueSize, CoreText::ValuePoints, 1, 1000);
}

int ParsePixels(const std::string& text) {
    // For comparison, 1000 points at 96 dpi are 1000 * 96 / 72, or about 1333.3 pixels.
    return ParseWhole(text, CoreText::ValuePixelSize, CoreText::ValuePixels, 1, 1333);
}

int ParseThreshold(const std::string& text) {
    // "off" in any case gives 0. The number 0 itself is refused by the lower bound of 1, so 0 in
    // the settings means off and nothing else.
    if (Lower(text) == "off")
        return 0;
    return ParseWhole(text, CoreText::ValueThreshold, CoreText::ValueLevels, 1, 255);
}

namespace {

// A decimal in fixed notation as the C locale reads it: an optional minus, digits with at most
// one point ("2", "0.25", ".5", "1."), or "inf", "infinity", "nan", "nan(...)" in any case;
// none for anything else, an exponent, or a number too large for a double.
std::optional<double> ParseFixed(const std::string& text) {
    // The minus is cut just for the checks; the stream at the end reads the full text with its
    // sign.
    std::string_view rest = text;
    const bool minus = !rest.empty() && rest.front() == '-';
    if (minus)
        rest.remove_prefix(1);
    const std::string word = Lower(std::string(rest));
    // In "nan(...)" the search from index 4 must meet its first foreign character at the closing
    // bracket. For "nan(1)" that is index 5, the last one; a blank or a second bracket inside
    // stops it sooner and the text is refused.
    const bool nan =
        word == "nan" ||
        (word.rfind("nan(", 0) == 0 && word.back() == ')' &&
         word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_", 4) == word.size() - 1);
    if (nan)
        return minus ? -std::numeric_limits<double>::quiet_NaN()
                     : std::numeric_limits<double>::quiet_NaN();
    if (word == "inf" || word == "infinity")
        return minus ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    // Counts the characters besides one point, so an empty text and "." have no digits and are
    // refused. The search for a second point refuses "1.2.3", and a second minus or an exponent
    // fails the character test.
    const size_t point = rest.find('.');
    const size_t digits = rest.size() - (point == std::string_view::npos ? 0 : 1);
    if (digits == 0 || rest.find_first_not_of("0123456789.") != std::string_view::npos ||
        (point != std::string_view::npos && rest.find('.', point + 1) != std::string_view::npos))
        return std::nullopt;
    std::istringstream in{std::string(text)};
    // Keeps the point as the decimal sign even when the program's global locale uses a comma.
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

int ParseEmbolden(const std::string& text) {
    const std::optional<double> parsed = ParseFixed(text);
    const double value = parsed.value_or(0);
    if (!parsed)
        throw TSettingsError(TMessage(CoreText::InvalidEmbolden, {{"value", Shown(text)}}));
    // Written as a negated test because comparisons with NaN are false: "nan" lands here, as "inf"
    // does, and is reported as outside the limits, not as unreadable.
    if (!(value >= 0 && value <= MaxEmbolden / 64.0))
        throw TSettingsError(TMessage(CoreText::EmboldenOutside, {{"value", Shown(text)}}));
    // Rounds to the nearest 64th: "0.25" gives 16, "0.01" is 0.64 and gives 1, "0.005" is 0.32 and
    // gives 0.
    return static_cast<int>(std::lround(value * 64));
}

std::pair<int, int> ParseDisplay(const std::string& text) {
    // Splits at the first x: "320x240" gives 320 and 240. In "320x240x2" the second part is
    // "240x2", which ParseWhole refuses. Both sides must be present.
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos || cross == 0 || cross + 1 == text.size())
        throw TSettingsError(TMessage(CoreText::InvalidDisplay, {{"value", Shown(text)}}));
    // The inner message names the side that failed, width or height; the outer one quotes the
    // whole value.
    try {
        return {ParseWhole(text.substr(0, cross), CoreText::ValueDisplayWidth,
                           CoreText::ValuePixels, 1, 4096),
                ParseWhole(text.substr(cross + 1), CoreText::ValueDisplayHeight,
                           CoreText::ValuePixels, 1, 4096)};
    } catch (const TSettingsError& error) {
        throw TSettingsError(TMessage(CoreText::InvalidDisplayBecause,
                                      {{"value", Shown(text)}, {"problem", error.WhatMessage()}}));
    }
}

// The same form and limits as ParseDisplay, with messages of its own. The lower limit of 1
// matters, because Fontless and CodesWithoutGlyph read a width of 0 as no cell given.
TExtent ParseCell(const std::string& text) {
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos || cross == 0 || cross + 1 == text.size())
        throw TSettingsError(TMessage(CoreText::InvalidCell, {{"value", Shown(text)}}));
    try {
        return {ParseWhole(text.substr(0, cross), CoreText::ValueCellWidth, CoreText::ValuePixels,
                           1, 4096),
                ParseWhole(text.substr(cross + 1), CoreText::ValueCellHeight, CoreText::ValuePixels,
                           1, 4096)};
    } catch (const TSettingsError& error) {
        throw TSettingsError(TMessage(CoreText::InvalidCellBecause,
                                      {{"value", Shown(text)}, {"problem", error.WhatMessage()}}));
    }
}

// True when the glyph edits can supply the whole table: the cell is given and each code of the
// range has an edit. It reads the range as it is now, so ask after the settings are complete; a
// later, wider range can change the answer.
bool Fontless(const TSettings& settings) {
    if (settings.Cell.Width <= 0 || settings.Cell.Height <= 0)
        return false;
    for (int code = settings.FirstChar; code <= settings.LastChar; ++code)
        if (!settings.Glyphs.contains(code))
            return false;
    return true;
}

// Lists the codes still lacking an edit when a cell and some edits are given but no font is named.
// With cell 8x8, range 0x41-0x43 and an edit of 0x41 it gives 0x42 and 0x43. An empty result does
// not prove the settings fontless: it also comes back when there is no cell, no edit, or a font is
// named.
std::vector<int> CodesWithoutGlyph(const TSettings& settings) {
    std::vector<int> codes;
    if (settings.Cell.Width <= 0 || settings.Glyphs.empty() || !settings.Font.Name.empty() ||
        !settings.Font.FilePath.empty())
        return codes;
    for (int code = settings.FirstChar; code <= settings.LastChar; ++code)
        if (!settings.Glyphs.contains(code))
            codes.push_back(code);
    return codes;
}

// Uses the row's own placeholder if it has one, otherwise the allowed words, as in
// "landscape|portrait". A flag has neither and gives an empty text.
std::string ValueName(const TOption& option) {
    if (option.Value && *option.Value)
        return option.Value;
    std::string name;
    for (const std::string& word : option.Allowed.Words)
        name += (name.empty() ? "" : "|") + word;
    return name;
}

// The span refers to Table itself, which lives until the program ends. Table is built at start-up
// by running code, so do not ask for it from another file's static initialiser.
std::span<const TOption> SettingOptions() {
    return Table;
}

// The name must match exactly, in case too and without leading dashes. The result points into
// Table, so it is not to be freed; null means no such setting.
const TOption* FindOption(std::string_view name) {
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [&](const TOption& option) { return name == option.Name; });
    return found == std::end(Table) ? nullptr : &*found;
}

const TOption* FindShortOption(char letter) {
    // Rows without a short form hold 0, so without this a letter of 0 would find the first of
    // them, style.
    if (letter == 0)
        return nullptr;
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [&](const TOption& option) { return letter == option.Short; });
    return found == std::end(Table) ? nullptr : &*found;
}

// Gives each code of the range the next character: "0x80-0x82=U+2190" maps 0x80 to U+2190, 0x81 to
// U+2191 and 0x82 to U+2192. A single code is a range of one.
std::map<int, char32_t> ParseMap(const std::string& text) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        throw TSettingsError(TMessage(CoreText::InvalidMap, {{"value", Shown(text)}}));
    std::pair<int, int> codes;
    try {
        codes = ParseRange(text.substr(0, equals));
    } catch (const TSettingsError& error) {
        throw TSettingsError(TMessage(CoreText::InvalidMapBecause,
                                      {{"value", Shown(text)}, {"problem", error.WhatMessage()}}));
    }
    // Kept as a long so that the steps below can pass the end of Unicode and still be compared by
    // CheckScalar.
    const long first = static_cast<long>(ParseCodePoint(text.substr(equals + 1), text));
    std::map<int, char32_t> map;
    for (int code = codes.first; code <= codes.second; ++code) {
        const long ch = first + (code - codes.first);
        // Checked at each step, since a run can start well and end badly: "0x80-0x81=U+D7FF" fails
        // at its second code, on U+D800. The throw drops the entries made so far.
        CheckScalar(ch, text);
        map[code] = static_cast<char32_t>(ch);
    }
    return map;
}

std::string CodePointText(char32_t ch) {
    const char* hex = "0123456789ABCDEF";
    std::string digits;
    // Takes the lowest four bits each time and puts the digit in front, going on until the number
    // is used up and there are four digits. 0x41 gives "U+0041" and 0x1F600 gives "U+1F600".
    for (char32_t rest = ch; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), hex[rest & 15]);
    return "U+" + digits;
}

// Joins the bounds and the words into one list, bounds first: for the threshold, with last as " or
// ", it gives "1..255 or off". With neither bounds nor words the text is empty.
std::string AllowedText(const TAllowed& allowed, const char* last) {
    std::vector<std::string> parts;
    if (allowed.Bounded()) {
        const auto number = [](double value) {
            std::ostringstream out;
            // The classic locale keeps digit grouping and a decimal comma out of the numbers;
            // whole bounds print without a fraction.
            out.imbue(std::locale::classic());
            out << value;
            return out.str();
        };
        parts.push_back(number(allowed.Min) + ".." + number(allowed.Max));
    }
    parts.insert(parts.end(), allowed.Words.begin(), allowed.Words.end());
    std::string text;
    // The first part is tested before the last, so a single part stands without a separator.
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? last : ", ") + parts[i];
    return text;
}

// Uses the dash form, one of the two that ParseRange reads, and writes both ends even when they
// are the same code.
std::string RangeText(int first, int last) {
    return CodeText(first) + "-" + CodeText(last);
}

} // namespace Raskelt
