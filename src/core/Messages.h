#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Marks a text of the core for the window's translation: lupdate reads it as QT_TR_NOOP, in the
// context "Raskelt::CoreText". The core itself uses the English text as it stands.
#define RASKELT_TEXT(text) text
// The same for a text whose words follow a count: lupdate reads it as QT_TR_N_NOOP.
#define RASKELT_PLURAL(text) text

namespace Raskelt {

// A value for a named argument of a message template: {name} in the template.
using TMessageArgs = std::vector<std::pair<std::string, std::string>>;

// The texts of the core that the window shows translated: templates with named arguments,
// "{font} lacks {count:code|codes} {codes} (drawn as its missing glyph)". {count:one|many}
// is the word for a count of 1 or any other; an argument written {name:text} holds one of the
// roles below ("the output"), {name:value} one of the Values ("pixel size"), and {name:core}
// any text of this list (a cause, "code '0x10' is outside 0x20..0xFF"): all are translated too.
namespace CoreText {
inline constexpr const char* UnableToCreateFile = RASKELT_TEXT("Unable to Create File");
inline constexpr const char* UnableToWriteFile = RASKELT_TEXT("Unable to Write File");
inline constexpr const char* FolderMissing = RASKELT_TEXT("its folder '{folder}' does not exist");
inline constexpr const char* FolderTakesNoFile =
    RASKELT_TEXT("its folder '{folder}' exists, but the file cannot be created there: {reason}");
inline constexpr const char* FolderNotWritable =
    RASKELT_TEXT("its folder '{folder}' is not writable, so it cannot be replaced through a "
                 "temporary file");
inline constexpr const char* Lacks =
    RASKELT_PLURAL("{font} lacks {count:code|codes} {codes} (drawn as its missing glyph)");
inline constexpr const char* FallbacksLack = RASKELT_PLURAL(
    "{font} and its fallbacks lack {count:code|codes} {codes} (drawn as its missing glyph)");
inline constexpr const char* CutLeft = RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the left edge of the cell");
inline constexpr const char* CutRight = RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the right edge of the cell");
inline constexpr const char* CutTop = RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the top edge of the cell");
inline constexpr const char* CutBottom = RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the bottom edge of the cell");
inline constexpr const char* FamilyMissing = RASKELT_TEXT("Font family not installed: {family}");
inline constexpr const char* FamilyMissingNearest =
    RASKELT_TEXT("Font family not installed: {family} (did you mean \"{nearest}\"?)");
inline constexpr const char* FamilyMissingFile =
    RASKELT_TEXT("Font family not installed: {family} (a font file? give it with --font-file)");
inline constexpr const char* StyleMissing = RASKELT_TEXT("Unable to find the style");
inline constexpr const char* StyleNone = RASKELT_TEXT("'{style}' is none of its styles ({styles})");
inline constexpr const char* UnableToReadFont = RASKELT_TEXT("Unable to read font file");
inline constexpr const char* UnableToSizeFont = RASKELT_TEXT("Unable to size font");
inline constexpr const char* UnableToConvertRange = RASKELT_TEXT("Unable to convert the range");
inline constexpr const char* WrotePreview =
    RASKELT_TEXT("wrote {file}: {size} picture of {cell} pixel cells, {scale} screen pixels a bit");
inline constexpr const char* WroteSample = RASKELT_TEXT(
    "wrote {file}: {size} picture of the sample text in {cell} pixel cells, {scale} screen "
    "pixels a bit");
inline constexpr const char* FromFallback = RASKELT_TEXT("{codes} from {font}");
inline constexpr const char* SameFile = RASKELT_TEXT("{role:text} is {other:text}");
inline constexpr const char* SameFileNamed = RASKELT_TEXT("{role:text} is {other:text} {path}");
inline constexpr const char* SameFileOnStandardInput =
    RASKELT_TEXT("{role:text} is {other:text} on standard input");
// Reading a project and the values of its settings and options.
inline constexpr const char* UnableToResolvePath = RASKELT_TEXT("Unable to resolve the path");
inline constexpr const char* CannotReadProject = RASKELT_TEXT("cannot read the project");
inline constexpr const char* NotARegularFile = RASKELT_TEXT("not a regular file");
inline constexpr const char* ProjectTooLarge =
    RASKELT_TEXT("too large for a project (over {size} MiB)");
inline constexpr const char* ProjectNulByte =
    RASKELT_TEXT("a NUL byte at line {line}, column {column} (a project is JSON text only)");
inline constexpr const char* ProjectSyntaxError =
    RASKELT_TEXT("syntax error at line {line}, column {column}: {detail}");
inline constexpr const char* ProjectNumberTooLarge = RASKELT_TEXT("a number is too large for JSON");
inline constexpr const char* ProjectNotAnObject =
    RASKELT_TEXT("a project is a JSON object of settings, not {value}");
inline constexpr const char* ProjectTooManyItems =
    RASKELT_TEXT("a list or object of more than {limit} items (no setting takes more)");
inline constexpr const char* ProjectTooManyValues =
    RASKELT_TEXT("more than {limit} values (no project needs more)");
inline constexpr const char* ProjectTooDeep =
    RASKELT_TEXT("lists or objects nested deeper than {limit} levels (no setting needs more)");
inline constexpr const char* UnknownKey = RASKELT_TEXT("unknown key {key}");
inline constexpr const char* UnknownKeyNearest =
    RASKELT_TEXT("unknown key {key} (did you mean \"{nearest}\"?)");
inline constexpr const char* KeyGivenTwice = RASKELT_TEXT("{key} is given twice");
inline constexpr const char* EitherKey =
    RASKELT_TEXT("use either \"{key}\" or \"{second}\", not both");
inline constexpr const char* KeyTakes = RASKELT_TEXT("\"{key}\" takes {takes:core}, not {value}");
inline constexpr const char* SettingNotUtf8 =
    RASKELT_TEXT("the \"{key}\" setting is not UTF-8 text, which a project cannot hold");
inline constexpr const char* GlyphsKeyFault = RASKELT_TEXT("\"glyphs\": {problem:core}");
inline constexpr const char* GlyphTakesRows =
    RASKELT_TEXT("\"glyphs\": glyph {code} takes an array of rows of # and ., not {value}");
inline constexpr const char* GlyphGivenTwice =
    RASKELT_TEXT("\"glyphs\": glyph {code} is given twice");
inline constexpr const char* TooManyFallbacks =
    RASKELT_TEXT("more than {limit} fallbacks (give at most {most})");
inline constexpr const char* InvalidFlag = RASKELT_TEXT("invalid flag {value} (use true or false)");
inline constexpr const char* UnknownHinting =
    RASKELT_TEXT("unknown hinting {value} (use native, auto or none)");
inline constexpr const char* InvalidCode =
    RASKELT_TEXT("invalid code {value} (use decimal or 0x hex)");
inline constexpr const char* CodeOutside = RASKELT_TEXT("code {value} is outside 0x20..0xFF");
inline constexpr const char* InvalidRange = RASKELT_TEXT("invalid range {value} (use FIRST-LAST)");
inline constexpr const char* InvalidRangeBecause =
    RASKELT_TEXT("invalid range {value}: {problem:core}");
inline constexpr const char* RangeReversed = RASKELT_TEXT("range {value} is reversed");
inline constexpr const char* InvalidEmbolden =
    RASKELT_TEXT("invalid embolden {value} (use pixels 0..2, e.g. 0.25)");
inline constexpr const char* EmboldenOutside = RASKELT_TEXT("embolden {value} is outside 0..2");
inline constexpr const char* InvalidDisplay =
    RASKELT_TEXT("invalid display {value} (use WxH, e.g. 128x64)");
inline constexpr const char* InvalidDisplayBecause =
    RASKELT_TEXT("invalid display {value}: {problem:core}");
inline constexpr const char* InvalidCell =
    RASKELT_TEXT("invalid cell {value} (use WxH, e.g. 8x12)");
inline constexpr const char* InvalidCellBecause =
    RASKELT_TEXT("invalid cell {value}: {problem:core}");
inline constexpr const char* InvalidMap = RASKELT_TEXT("invalid map {value} (use SLOTS=U+XXXX)");
inline constexpr const char* InvalidMapBecause =
    RASKELT_TEXT("invalid map {value}: {problem:core}");
inline constexpr const char* InvalidMapCharacter =
    RASKELT_TEXT("invalid character {value} in the map {map} (use U+XXXX)");
inline constexpr const char* MapNoCharacter =
    RASKELT_TEXT("the map {map} reaches {character}, which is no character (use U+0001..U+10FFFF "
                 "without U+D800..U+DFFF)");
inline constexpr const char* NoCommentLine =
    RASKELT_TEXT("comment {value} is no comment line (start it with // and keep it to one line)");
// Reading strings files and placing their characters.
inline constexpr const char* StringsFault = RASKELT_TEXT("{file}:{line}:{column}: {problem:core}");
inline constexpr const char* UnableToReadStrings = RASKELT_TEXT("Unable to read the strings file");
inline constexpr const char* StringsNotStandardInput =
    RASKELT_TEXT("standard input is no strings file: name the file");
inline constexpr const char* LargerThan = RASKELT_TEXT("larger than {size} MiB");
inline constexpr const char* StringsUnknownEscape =
    RASKELT_TEXT("unknown escape '\\{escape}' (use \\n \\t \\\\ \\\" or \\xNN)");
inline constexpr const char* StringsBadName =
    RASKELT_TEXT("the name '{name}' {fault:core} (a name is a C identifier)");
inline constexpr const char* StringsExpectedEquals =
    RASKELT_TEXT("expected '=' after the name {name}");
inline constexpr const char* StringsBadContext =
    RASKELT_TEXT("the msgctxt '{name}' {fault:core} (it names the macro: a C identifier)");
inline constexpr const char* StringsGivenTwice =
    RASKELT_TEXT("{where}:1: {name} is given twice (first at {first})");
inline constexpr const char* StringsNotInFont =
    RASKELT_TEXT("{where}: {character} is not in {font}");
inline constexpr const char* StringsNotInFallbacks =
    RASKELT_TEXT("{where}: {character} is in neither {font} nor its fallbacks");
inline constexpr const char* StringsBackslashEnds =
    RASKELT_TEXT("a backslash ends the line (write \\\\ for one)");
inline constexpr const char* StringsHexDigits = RASKELT_TEXT("\\x takes two hex digits (\\x80)");
inline constexpr const char* StringsHexZero =
    RASKELT_TEXT("\\x00 cannot be in a string (it would end it)");
inline constexpr const char* StringsNulInString = RASKELT_TEXT("a NUL byte cannot be in a string");
inline constexpr const char* NotUtf8 = RASKELT_TEXT("not UTF-8 text");
inline constexpr const char* StringsNulInFile =
    RASKELT_TEXT("a NUL byte cannot be in a strings file");
inline constexpr const char* StringsNameMissing = RASKELT_TEXT("a name is missing before '='");
inline constexpr const char* StringsNeedsContext =
    RASKELT_TEXT("an entry needs a msgctxt, a C identifier that names its macro");
inline constexpr const char* StringsExpectedKeyword =
    RASKELT_TEXT("expected msgctxt, msgid, msgstr or a quoted string");
inline constexpr const char* StringsMustFollow =
    RASKELT_TEXT("a string must follow msgctxt, msgid or msgstr");
inline constexpr const char* StringsExpectedQuoted = RASKELT_TEXT("expected a quoted string");
inline constexpr const char* StringsNotClosed = RASKELT_TEXT("the string is not closed with '\"'");
inline constexpr const char* StringsAfterClosing =
    RASKELT_TEXT("nothing may follow the closing '\"'");
// Importing a table, an array, a GFX header or a picture.
inline constexpr const char* UnableToImport = RASKELT_TEXT("Unable to import the file");
inline constexpr const char* AtLine = RASKELT_TEXT("line {line}: {problem:core}");
inline constexpr const char* ImportUnknownFormat =
    RASKELT_TEXT("unknown import format '{value}' (use raskelt, array, gfx or picture)");
inline constexpr const char* ImportUnknownLayout =
    RASKELT_TEXT("unknown layout '{value}' (use landscape, portrait, rows-lsb or columns-msb)");
inline constexpr const char* ImportNoKind =
    RASKELT_TEXT("the file is neither a C table, array or GFX header nor a PNG picture");
inline constexpr const char* ImportTakesOptions =
    RASKELT_PLURAL("{file} is read as {format}, which takes {takes}: {options} {count:does|do} "
                   "not apply to it");
inline constexpr const char* ImportTakesNoOptions =
    RASKELT_PLURAL("{file} is read as {format}, which states its cell, codes and layout itself: "
                   "{options} {count:does|do} not apply to it");
inline constexpr const char* ImportFormatWasGuessed =
    RASKELT_TEXT("(its format was guessed from its content: name another with --import-format)");
inline constexpr const char* ArrayNoCell =
    RASKELT_TEXT("a plain array does not say its cell (give it, e.g. 8x8)");
inline constexpr const char* ArrayNoInitializer =
    RASKELT_TEXT("no array initializer ('= {') in the file");
inline constexpr const char* ArrayNoGlyph = RASKELT_TEXT("the array holds no glyph");
inline constexpr const char* NoneInRange =
    RASKELT_TEXT("none of its {glyphs} glyphs has a code within 0x20..0xFF");
inline constexpr const char* GfxNoFont = RASKELT_TEXT("no GFXfont in the file");
inline constexpr const char* GfxNoGlyphs = RASKELT_TEXT("no GFXglyph array in the file");
inline constexpr const char* GfxNoneInRange =
    RASKELT_TEXT("none of its glyphs has a code within 0x20..0xFF");
inline constexpr const char* PngNoDecoder = RASKELT_TEXT("the PNG decoder could not start");
inline constexpr const char* PngPalette = RASKELT_TEXT("the picture's pixels pass its palette");
inline constexpr const char* PictureNoCell =
    RASKELT_TEXT("a picture does not say its cell (give it, e.g. 8x12)");
inline constexpr const char* TableNoLine = RASKELT_TEXT("the table has no {key} line");
inline constexpr const char* TableNoOpening =
    RASKELT_TEXT("the table has no opening '{' after its header");
inline constexpr const char* TableNoSemicolon =
    RASKELT_TEXT("the table's '}' is not followed by ';'");
inline constexpr const char* TableCommaFirst = RASKELT_TEXT("a ',' without an item before it");
// The report of a conversion, glyph edits, font lookup and pictures.
inline constexpr const char* WroteTable = RASKELT_PLURAL(
    "wrote {file}: {cell} pixel cell, {glyphs} {count:glyph|glyphs}, {bytes} table bytes");
inline constexpr const char* WroteProject = RASKELT_TEXT("wrote the project {path}");
inline constexpr const char* CodesWithoutGlyph = RASKELT_PLURAL(
    "{count:code|codes} {codes} of the range {count:has|have} no glyph of those given in the "
    "{cell} pixel cell ({glyphs}), and no font is named to draw {count:it|them}: name one with "
    "--font or --font-file, or keep the range to those glyphs");
inline constexpr const char* HeaderNeedsSymbol =
    RASKELT_TEXT("the header declares the table: name it with -o FILE or --symbol");
inline constexpr const char* DepFileCannotName =
    RASKELT_TEXT("the dependency file cannot name this file");
inline constexpr const char* GlyphEditInvalid =
    RASKELT_TEXT("invalid glyph edit '{entry}' (use CODE=ROW/ROW/...)");
inline constexpr const char* GlyphTwice = RASKELT_TEXT("glyph {code} is given twice");
inline constexpr const char* GlyphRowHolds =
    RASKELT_TEXT("glyph {code}: row {row} holds {character} (use # for ink and . for blank)");
inline constexpr const char* FamilyMissingSplit =
    RASKELT_TEXT("Font family not installed: {family} (did you mean {split}?)");
inline constexpr const char* FamilyMissingStarting = RASKELT_TEXT(
    "Font family not installed: {family} (installed: {families}; --list-fonts lists them all)");
inline constexpr const char* FamilyMissingSubstitute =
    RASKELT_TEXT("Font family not installed: {family} (fontconfig would give \"{substitute}\" "
                 "instead; --list-fonts lists the installed families)");
inline constexpr const char* FontconfigNotLoaded =
    RASKELT_TEXT("Unable to load the fontconfig configuration");
inline constexpr const char* OutOfMemoryLookingUp =
    RASKELT_TEXT("Out of memory while looking up a font");
inline constexpr const char* OutOfMemoryListing = RASKELT_TEXT("Out of memory while listing fonts");
inline constexpr const char* UnableToDrawPicture = RASKELT_TEXT("Unable to draw the picture");
inline constexpr const char* PngEncoderFailed = RASKELT_TEXT("PNG encoder failed");
inline constexpr const char* PngEncoderMemory = RASKELT_TEXT("PNG encoder: out of memory");
inline constexpr const char* PictureIncomplete =
    RASKELT_TEXT("the picture is incomplete after an earlier error");
inline constexpr const char* NoUtf8CodePage = RASKELT_TEXT("Code page not available: UTF-8");
inline constexpr const char* BitmapIgnoresRendering =
    RASKELT_TEXT("{font} is a bitmap font: hinting, threshold and embolden do not apply");
inline constexpr const char* NoUnicodeMap =
    RASKELT_TEXT("{font} has no Unicode map: its codes are the font's own encoding, and the "
                 "charset {charset} does not apply");
inline constexpr const char* StringTooWide =
    RASKELT_TEXT("{where} is {width} pixels wide, wider than the {display} display");
inline constexpr const char* HeaderDefinesTwice =
    RASKELT_TEXT("{where}: the header would define {name} twice, as a string and as the table or a "
                 "character's code: rename the string");
inline constexpr const char* RangeHoldsNoCode = RASKELT_TEXT("the range {range} holds no code");
inline constexpr const char* CellLeavesNoTable = RASKELT_TEXT(
    "the cell of {range} is {cell} pixels (no glyph advances the pen), which leaves no table");
inline constexpr const char* FontHasNoGlyphs = RASKELT_TEXT("Font file has no glyphs");
inline constexpr const char* FontHasNoSizes = RASKELT_TEXT("Font file has no usable sizes");
inline constexpr const char* UnableToReadFile = RASKELT_TEXT("Unable to read file");
inline constexpr const char* NoFontSelected = RASKELT_TEXT("No font selected");
inline constexpr const char* UnableToStartFreeType = RASKELT_TEXT("Unable to start FreeType");
inline constexpr const char* FamilyMissingNoFonts = RASKELT_TEXT(
    "Font family not installed: {family} (no fonts are installed here: give a font file)");
// Naming the table's symbol.
inline constexpr const char* FileNameEmpty = RASKELT_TEXT("the file name is empty");
inline constexpr const char* NamesADirectory =
    RASKELT_TEXT("'{path}' names a directory, not a file");
inline constexpr const char* NoNameBeforeDot =
    RASKELT_TEXT("'{path}' has no name before its first full stop");
inline constexpr const char* SymbolRefusedRule =
    RASKELT_TEXT("symbol '{symbol}' {fault:core} (use {rule:core})");
inline constexpr const char* SymbolRefusedIdentifier =
    RASKELT_TEXT("symbol '{symbol}' {fault:core} (use a C identifier)");
inline constexpr const char* SymbolRule =
    RASKELT_TEXT("an ASCII letter or '_', then letters, digits or '_'; not beginning with two '_' "
                 "or with '_' and a capital; no C keyword, no xdata, xmem or root, and none of the "
                 "predefined macros {macros}");
inline constexpr const char* SymbolEmpty = RASKELT_TEXT("is empty");
inline constexpr const char* SymbolDigit = RASKELT_TEXT("begins with a digit");
inline constexpr const char* SymbolCharacter =
    RASKELT_TEXT("holds a character other than an ASCII letter, digit or '_'");
inline constexpr const char* SymbolStorageWord =
    RASKELT_TEXT("is a storage word of the generated file");
inline constexpr const char* SymbolKeyword = RASKELT_TEXT("is a C keyword");
inline constexpr const char* SymbolReserved =
    RASKELT_TEXT("is reserved to C (it begins with two '_' or with '_' and a capital)");
inline constexpr const char* SymbolMacro = RASKELT_TEXT("is a macro that C compilers predefine");
// A value of a setting that cannot be taken; {what} is one of the Values below.
inline constexpr const char* InvalidWhole =
    RASKELT_TEXT("invalid {what:value} '{value}' (use whole {unit:value} {bounds})");
inline constexpr const char* WholeOutside =
    RASKELT_TEXT("{what:value} '{value}' is outside {bounds}");
inline constexpr const char* UnknownChoice =
    RASKELT_TEXT("unknown {what:value} '{value}' (use {names:core})");
inline constexpr const char* EmptyValue = RASKELT_TEXT("empty {what:value}");
// The names of settings' values, their units and choices, as the settings' messages say them.
inline constexpr const char* Values[] = {
    RASKELT_TEXT("size"),
    RASKELT_TEXT("pixel size"),
    RASKELT_TEXT("threshold"),
    RASKELT_TEXT("display width"),
    RASKELT_TEXT("display height"),
    RASKELT_TEXT("cell width"),
    RASKELT_TEXT("cell height"),
    RASKELT_TEXT("zoom"),
    RASKELT_TEXT("points"),
    RASKELT_TEXT("pixels"),
    RASKELT_TEXT("levels"),
    RASKELT_TEXT("times"),
    RASKELT_TEXT("mode"),
    RASKELT_TEXT("storage"),
    RASKELT_TEXT("strings range"),
    RASKELT_TEXT("charset"),
    RASKELT_TEXT("landscape or portrait"),
    RASKELT_TEXT("xmem or root"),
    RASKELT_TEXT("keep or pack"),
    RASKELT_TEXT("font family"),
    RASKELT_TEXT("font file name"),
    RASKELT_TEXT("output file name"),
    RASKELT_TEXT("preview file name"),
    RASKELT_TEXT("fallback family"),
    RASKELT_TEXT("fallback file name"),
    RASKELT_TEXT("description"),
    RASKELT_TEXT("sample"),
    RASKELT_TEXT("strings file name"),
    RASKELT_TEXT("header file name"),
};
// What a setting's value may be, as "\"{key}\" takes {takes:core}" says it.
inline constexpr const char* Takes[] = {
    RASKELT_TEXT("a family name"),
    RASKELT_TEXT("a style name"),
    RASKELT_TEXT("a file name"),
    RASKELT_TEXT("whole points 1..1000"),
    RASKELT_TEXT("whole pixels 1..1333"),
    RASKELT_TEXT("true or false"),
    RASKELT_TEXT("\"FIRST-LAST\" or one code, in decimal or 0x hex within 0x20..0xFF"),
    RASKELT_TEXT("a C identifier that is no keyword"),
    RASKELT_TEXT("\"U+XXXX\" characters for codes within 0x20..0xFF"),
    RASKELT_TEXT("a list of file names"),
    RASKELT_TEXT("an object of codes (\"0x41\") to arrays of rows of # and ."),
    RASKELT_TEXT("\"WxH\" pixels, 1..4096 each"),
    RASKELT_TEXT("a text"),
    RASKELT_TEXT("a list of comment lines starting with //"),
    RASKELT_TEXT("native, auto or none"),
    RASKELT_TEXT("whole levels 1..255"),
    RASKELT_TEXT("pixels 0..2"),
    RASKELT_TEXT("whole times 1..8"),
};
// The roles of the files a conversion reads and writes.
inline constexpr const char* Roles[] = {
    RASKELT_TEXT("the output"),          RASKELT_TEXT("the header"),
    RASKELT_TEXT("the preview"),         RASKELT_TEXT("the saved project"),
    RASKELT_TEXT("the dependency file"), RASKELT_TEXT("the project file"),
    RASKELT_TEXT("the imported file"),   RASKELT_TEXT("the font file"),
    RASKELT_TEXT("the fallback file"),   RASKELT_TEXT("the strings file"),
    RASKELT_TEXT("the fontconfig file"), RASKELT_TEXT("standard output"),
};
} // namespace CoreText

// The template with its arguments in place and each {count:one|many} resolved for the count:
// Fill(CoreText::Lacks, {{"font", "Sans"}, {"codes", "0x41"}}, 1) gives
// "Sans lacks code 0x41 (drawn as its missing glyph)".
std::string FillMessage(const std::string& text, const TMessageArgs& args, long long count = -1);

// The argument names of a template, each once, in order: {"font", "count", "codes"}.
std::vector<std::string> MessageArguments(const std::string& text);

// A text of the core taken apart: the template it was filled from, its arguments and the count
// its words follow (1, 2 for "many", -1 when none).
struct TMessageMatch {
    const char* Template = nullptr;
    TMessageArgs Args;
    long long Count = -1;
    bool Plural = false; // made with RASKELT_PLURAL
};
// The template and arguments that give text, if any template of CoreText does; a plain text (a
// role) matches with no arguments.
std::optional<TMessageMatch> MatchMessage(const std::string& text);

// Every template of CoreText, with whether it is plural.
const std::vector<std::pair<const char*, bool>>& MessageTemplates();

} // namespace Raskelt
