#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Errors.h"
#include "Font.h"
#include "GlyphEdits.h"
#include "Rendering.h"
#include "Writer.h"

namespace Raskelt {

// How the size of a conversion was given, and so how it is written back.
enum class TSizeUnit {
    Own,    // not given: 8 points for an installed family, a font file's own size
    Points, // Font.Height is the em of whole points
    Pixels, // Font.Height is minus the em in pixels
};

// What the strings do to the range: keep it as given, or pack it to the characters they need.
enum class TStringsRange { Keep, Pack };

// A font that gives the characters the main font lacks: an installed family or a font file.
struct TFallback {
    std::string Family;
    std::string File;

    bool operator==(const TFallback&) const = default;
};

// The most fallbacks one conversion may have.
inline constexpr size_t MaxFallbacks = 64;

// Every setting of one conversion: what the command line, a project file and the window give.
// Relative paths are relative to the working directory.
struct TSettings {
    TFont Font;
    TSizeUnit SizeUnit = TSizeUnit::Own;
    int FirstChar = 0x20; // first code of the range, inclusive
    int LastChar = 0xFF;  // last code of the range, inclusive
    TMode Mode = TMode::Landscape;
    TStorage Storage = TStorage::Xmem;
    std::string Symbol;               // the table's identifier; empty: derived from Output
    std::string Output;               // the font source file; empty for none
    std::string Preview;              // a PNG picture of the glyphs as written; empty for none
    std::map<int, char32_t> Map;      // code -> the Unicode character drawn for it instead
    std::vector<TFallback> Fallbacks; // tried in order for a character the font lacks
    TGlyphEdits Glyphs;               // glyphs drawn by hand, written in place of the font's
    TExtent Cell;                     // the cell written instead of the measured one; 0 x 0: none
    std::string Description;          // the Font line's text instead of the font's; empty: none
    std::vector<std::string> Comments; // comment lines written after the Init line as they stand
    TRendering Rendering;
    std::string Sample;   // text the preview shows instead of the glyph grid; empty for none
    int DisplayWidth = 0; // the display's frame around the sample, in pixels; 0 for none
    int DisplayHeight = 0;
    int Zoom = 1; // screen pixels a bit of the sample picture, each way, 1..8
    std::vector<std::string>
        Strings; // the firmware's strings files, whose characters the table holds
    TStringsRange StringsRange = TStringsRange::Keep;
    // The map entries placed for the strings' characters, not the user's own: once placed, those
    // of Map's entries that equal one; before, the codes the characters keep when placed again
    // (from a saved project) while a string still needs them.
    std::map<int, char32_t> Placed;
    std::string Header; // a C header of the table and the strings encoded for it; empty for none
    // Convert an outline font drawn on a pixel grid at the smallest size that draws the grid
    // exactly, at or above the size given.
    bool PixelGrid = false;

    bool operator==(const TSettings&) const = default;
};

// A setting's value that the setting does not take; what() names the value and what it takes.
class TSettingsError : public TRaskeltError {
public:
    using TRaskeltError::TRaskeltError;
};

// How an option's value is spelt on the command line and in a project.
enum class TValueKind {
    Flag,   // no value on the command line; true or false in a project
    Whole,  // a decimal whole number; a JSON number in a project
    Real,   // a decimal number such as 0.25; a JSON number in a project
    Text,   // a string
    Path,   // a file name; in a project, relative ones are relative to the project's folder
    Glyphs, // glyph edits: CODE=ROW/ROW/... entries; in a project an object of codes to rows
};

// How often one source may give a setting.
enum class TRepeat {
    Once, // a later value replaces an earlier one
    List, // each value is added after the earlier ones; a list of strings in a project
    Map,  // each "KEY=VALUE" is laid over the earlier ones; an object of strings in a project
};

// The values an option takes, as data: the help, the manual page, shell completion and the
// page's form show them, and the option's own parser takes exactly these.
struct TAllowed {
    std::vector<std::string> Words; // words it takes in any case ("landscape"), or beside a number
    double Min = 0;                 // a number's bounds, inclusive; both 0 for no number
    double Max = 0;

    bool Bounded() const { return Min < Max; }
};

// One setting as the command line and a project name it.
struct TOption {
    const char* Name; // the long option without "--", and the project's key: "font-file"
    char Short;       // the short option's letter, 0 for none
    TValueKind Kind;
    const char* Value;    // the value's name in the help, "FAMILY"; empty for a flag
    const char* Default;  // the value that applies when none is given, as the help shows it
    const char* Help;     // what the option does, for the help
    TCoreText Takes;      // what the value may be, for messages: "landscape or portrait"
    const char* Excludes; // the option that one source may not give as well, or null
    // Sets the value as the command line spells it (a flag's as "true" or "false"), replacing
    // what an earlier source gave (adding to it when repeated); throws TSettingsError and then
    // changes nothing.
    void (*Set)(TSettings& settings, const std::string& value);
    // The value as the command line spells it; none when it is at its default.
    std::optional<std::string> (*Get)(const TSettings& settings);
    TRepeat Repeat = TRepeat::Once;
    // A repeated setting's values as the command line spells them, in order; empty at its
    // default. Get gives none for it.
    std::vector<std::string> (*GetAll)(const TSettings& settings) = nullptr;
    TAllowed Allowed = {}; // the words and bounds of its value; empty when it takes any text
};

// "1..1000", "landscape or portrait", "1..255 or off": what the value may be, from its data;
// empty for an option that takes any text.
std::string AllowedText(const TAllowed& allowed, const char* last = " or ");

// The name of the option's value in the help: its Value ("FAMILY"), or else its words
// ("landscape|portrait"); empty for a flag.
std::string ValueName(const TOption& option);

// What the option's value may be, as a message: its Takes, the charsets listed in words.
TMessage TakesMessage(const TOption& option);

// Every setting's option, in the order of the help and of a project's keys.
std::span<const TOption> SettingOptions();
// The option with the long name, or null.
const TOption* FindOption(std::string_view name);
// The option with the short letter, or null.
const TOption* FindShortOption(char letter);

// A code "65", "0x41" within 0x20..0xFF; throws TSettingsError.
int ParseCode(const std::string& text);
// "FIRST-LAST" or a single code; throws TSettingsError for malformed, out-of-range or reversed.
std::pair<int, int> ParseRange(const std::string& text);
// Points 1..1000; throws TSettingsError.
int ParseSize(const std::string& text);
// Pixels of the em 1..1333 (as many as 1000 points); throws TSettingsError.
int ParsePixels(const std::string& text);

// "0x80=U+2192" or "0x80-0x83=U+2190" (codes in turn take the characters from there on): the
// characters of a map as option values spell it; throws TSettingsError naming the culprit.
std::map<int, char32_t> ParseMap(const std::string& text);
// "U+2192": a character as maps spell it, at least four upper-case hex digits.
std::string CodePointText(char32_t ch);
// Coverage threshold 1..255, or 0 for "off"; throws TSettingsError.
int ParseThreshold(const std::string& text);
// Emboldening of 0..2 pixels as a decimal, in 1/64 pixel rounded to the nearest; throws
// TSettingsError.
int ParseEmbolden(const std::string& text);

// "WxH" of 1..4096 pixels each; throws TSettingsError.
std::pair<int, int> ParseDisplay(const std::string& text);
// A cell "WxH" of 1..4096 pixels each; throws TSettingsError.
TExtent ParseCell(const std::string& text);
// True when the settings convert without a font: a cell is stated and every code of the range
// has a glyph edit.
bool Fontless(const TSettings& settings);
// The codes of the range that the settings' glyph edits leave out, when the settings state a
// cell and name no font to draw them (the default face would, unasked); empty otherwise.
std::vector<int> CodesWithoutGlyph(const TSettings& settings);

// "0x41-0x5A": a range as options and projects spell it.
std::string RangeText(int first, int last);

} // namespace Raskelt
