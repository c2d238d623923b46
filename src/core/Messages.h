/*
 * Holds what the core says in a form that can still be worded in another language. A message is
 * either plain words or the address of a catalogue template with named arguments and a count;
 * Text() fills the template, and an argument that is itself a message is worded first. The marks
 * inside the templates are the contract between the catalogue and FillTemplate: the name before a
 * colon must match an argument, and a part with "|" is chosen by the count. Because a message
 * keeps only the address of its template, the catalogue is made of string literals, which last as
 * long as the program.
 */
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Marks a text of the core for the window's translation: lupdate reads it as QT_TR_NOOP, in the
// context "Raskelt::CoreText". The core itself uses the English text as it stands.
#define RASKELT_TEXT(text) text
// The same for a text whose words follow a count: lupdate reads it as QT_TR_N_NOOP.
#define RASKELT_PLURAL(text) text

namespace Raskelt {

// A text of the catalogue below, told apart by its type from other words: a message made from it
// is translated, one made from other text is not.
struct TCoreText {
    // Explicit, so that a string literal does not turn into a catalogue text by itself:
    // TMessage("x") takes the const char* constructor and stays plain. Being constexpr, it lets
    // the compiler build the catalogue below, which is therefore ready before any code runs.
    constexpr explicit TCoreText(const char* text) : Text(text) {}
    // Neither owned nor copied. A message keeps this pointer for its whole life, so it must point
    // to text that outlives the messages made from it, as a string literal does.
    const char* Text;
    friend bool operator==(TCoreText a, TCoreText b);
};

// Declared ahead because the two types hold each other: a message has a vector of arguments, and
// an argument has a message. A std::vector may be named with an incomplete element type since
// C++17, but using its members needs the complete type, which follows after TMessage.
struct TMessageArg;
// The named arguments of a message: {{"font", "DejaVu Sans"}, {"codes", "0x7F"}}.
using TMessageArgs = std::vector<TMessageArg>;

// What the core says, kept as a template of CoreText with its named arguments (each a plain
// value or a message itself) and the count its words follow, so that each front end words it:
// Text() in English as the CLI prints it, the window in its own language. A plain message (one
// made from a std::string or a const char*) is words that are never translated: the system's
// reason, a library's words, the user's input, a path.
class TMessage {
public:
    // Makes a plain message with no words: Template() is nullptr, Count() is -1 and Empty() is
    // true, so it can stand for "no fault".
    TMessage();
    // A text of CoreText without arguments ("Unable to Create File").
    TMessage(TCoreText text);
    // A template of CoreText with its arguments; count >= 0 for a RASKELT_PLURAL template.
    TMessage(TCoreText text, TMessageArgs args, long long count = -1);
    // Words as they stand, never taken apart or translated.
    TMessage(std::string plain);
    // Lets a literal become a message in one step; through std::string it would take two
    // conversions, which C++ does not do implicitly. The pointer must not be null, since a
    // std::string is built from it.
    TMessage(const char* plain);

    // The template of CoreText; nullptr for a plain message.
    const char* Template() const { return FTemplate; }
    // The reference is good only while the message lives. The arguments keep the order they were
    // given in, but FillTemplate finds them by name and takes the first if two share one.
    const TMessageArgs& Args() const { return FArgs; }
    // The count the words follow; -1 when none.
    long long Count() const { return FCount; }
    // The English text: the template with its arguments in place, or the plain words.
    std::string Text() const;
    // Looks at the template or the plain words alone, without filling anything in. A template that
    // is only "{x}" is therefore not empty, even if its argument is.
    bool Empty() const;

    // Two templates are equal when their characters, their arguments in order and their counts are
    // equal. The same arguments in another order make unequal messages, although both give the
    // same text.
    friend bool operator==(const TMessage& a, const TMessage& b);
    // A message is no text: compare its Text().
    friend bool operator==(const TMessage&, const char*) = delete;
    // Without these two deleted overloads a string would convert to a plain message, and the
    // comparison with a message made from a template would compile and be false even where the
    // words agree.
    friend bool operator==(const TMessage&, const std::string&) = delete;

private:
    // Tells the two sorts of message apart: nullptr means plain words in FPlain, anything else a
    // template, for which Text() ignores FPlain.
    const char* FTemplate = nullptr;
    // A copy of its own, unlike the template, so the string it was made from may go away.
    std::string FPlain;
    // Only a message made with the three-argument constructor has any; for a plain message they
    // stay empty.
    TMessageArgs FArgs;
    // The default -1 does not stop a "one|many" field from being resolved: only 1 picks the first
    // word, so a plural template given no count reads as for many.
    long long FCount = -1;
};

// One named argument: a plain value ("0x7F", a path) or a message ("the output").
struct TMessageArg {
    // The value becomes a plain message, so a path or a code given here keeps its words in any
    // language.
    TMessageArg(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    // Needed for string literals: a const char* converts equally well to std::string and to
    // TMessage, so without this overload the call would be ambiguous. Like TMessage's own
    // constructor, it takes no null pointer.
    TMessageArg(std::string name, const char* text) : Name(std::move(name)), Value(text) {}
    // Takes a catalogue entry as well, since a TCoreText converts to a TMessage: {"role",
    // CoreText::RoleOutput} gives an argument that can be translated.
    TMessageArg(std::string name, TMessage value)
        : Name(std::move(name)), Value(std::move(value)) {}
    // Must equal the part of the field before the colon: "what" for {what:value}. If no argument
    // has that name, the field stays in the text with its braces.
    std::string Name;
    TMessage Value;
    // Compares nested messages in turn, since Value is a message with arguments of its own. This
    // goes on to whatever depth they are nested.
    friend bool operator==(const TMessageArg& a, const TMessageArg& b) {
        return a.Name == b.Name && a.Value == b.Value;
    }
};

// The texts of the core that the window shows translated: templates with named arguments,
// "{font} lacks {count:code|codes} {codes} (drawn as its missing glyph)". {count:one|many}
// is the word for a count of 1 or any other (a RASKELT_PLURAL text; a text with two counts takes
// each as a message of its own, such as CodesCount); an argument written {name:text} holds one
// of the roles below ("the output"), {name:value} one of the Value texts ("pixel size"), and
// {name:core} any text of this list (a cause, "code '0x10' is outside 0x20..0xFF"): each is a
// message, worded in turn.
namespace CoreText {
// Code refers to an entry by its C++ name, but Qt finds a translation by the English source text.
// Editing the words here thus leaves an existing translation unmatched until the translation files
// are updated too.
inline constexpr TCoreText UnableToCreateFile{RASKELT_TEXT("Unable to Create File")};
inline constexpr TCoreText UnableToWriteFile{RASKELT_TEXT("Unable to Write File")};
// "its" points back to a file that this text does not name, so these folder reasons need words
// before them that do.
inline constexpr TCoreText FolderMissing{RASKELT_TEXT("its folder '{folder}' does not exist")};
// {reason} has no kind, yet it may hold any message: Text() words an argument in the same way
// whatever the template says about it. The kinds text, value, core and number inform a front end
// and leave the English filling unchanged.
inline constexpr TCoreText FolderTakesNoFile{
    RASKELT_TEXT("its folder '{folder}' exists, but the file cannot be created there: {reason}")};
// The compiler joins neighbouring literals with nothing between them, so the blank that ends the
// first one must stay; without it the text would read "through atemporary file". The same holds
// for the other texts here that are broken over lines.
inline constexpr TCoreText FolderNotWritable{
    RASKELT_TEXT("its folder '{folder}' is not writable, so it cannot be replaced through a "
                 "temporary file")};
// The count is the number of codes listed in {codes} and is passed beside the arguments, not as
// one of them. With a count of 2 and codes "0x7F, 0x80" the text reads "DejaVu Sans lacks codes
// 0x7F, 0x80 (drawn as its missing glyph)".
inline constexpr TCoreText Lacks{
    RASKELT_PLURAL("{font} lacks {count:code|codes} {codes} (drawn as its missing glyph)")};
// The verb stays "lack" whatever the count, because its subject is the font with its fallbacks;
// the count turns only "code" into "codes".
inline constexpr TCoreText FallbacksLack{RASKELT_PLURAL(
    "{font} and its fallbacks lack {count:code|codes} {codes} (drawn as its missing glyph)")};
// One count settles both fields, so noun and verb agree: 1 gives "ink of code 0x57 is cut", 3
// gives "ink of codes 0x57, 0x6D, 0x77 are cut".
inline constexpr TCoreText CutLeft{RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the left edge of the cell")};
inline constexpr TCoreText CutRight{RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the right edge of the cell")};
inline constexpr TCoreText CutTop{RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the top edge of the cell")};
// The edge belongs to the fixed words, so the four edges take four texts, and a change of wording
// has to be made in each of them.
inline constexpr TCoreText CutBottom{RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} {count:is|are} cut at the bottom edge of the cell")};
inline constexpr TCoreText FamilyMissing{RASKELT_TEXT("Font family not installed: {family}")};
// The quotes around {nearest} are in the template, so the name is passed bare: family "Dejavu" and
// nearest "DejaVu Sans" end in (did you mean "DejaVu Sans"?).
inline constexpr TCoreText FamilyMissingNearest{
    RASKELT_TEXT("Font family not installed: {family} (did you mean \"{nearest}\"?)")};
inline constexpr TCoreText FamilyMissingFile{
    RASKELT_TEXT("Font family not installed: {family} (a font file? give it with --font-file)")};
inline constexpr TCoreText StyleMissing{RASKELT_TEXT("Unable to find the style")};
// {styles} is one argument, so a list of styles must be joined into one string before it is
// passed; FillTemplate knows nothing of lists.
inline constexpr TCoreText StyleNone{RASKELT_TEXT("'{style}' is none of its styles ({styles})")};
inline constexpr TCoreText UnableToReadFont{RASKELT_TEXT("Unable to read font file")};
inline constexpr TCoreText UnableToSizeFont{RASKELT_TEXT("Unable to size font")};
inline constexpr TCoreText UnableToConvertRange{RASKELT_TEXT("Unable to convert the range")};
// Numbers and sizes must arrive as text, since TMessageArg has no constructor for a number: size
// "320x240", cell "8x12" and scale "2" read "320x240 picture of 8x12 pixel cells, 2 screen pixels
// a bit".
inline constexpr TCoreText WrotePreview{RASKELT_TEXT(
    "wrote {file}: {size} picture of {cell} pixel cells, {scale} screen pixels a bit")};
inline constexpr TCoreText WroteSample{RASKELT_TEXT(
    "wrote {file}: {size} picture of the sample text in {cell} pixel cells, {scale} screen "
    "pixels a bit")};
inline constexpr TCoreText FromFallback{RASKELT_TEXT("{codes} from {font}")};
// Both arguments are meant to be roles from the end of the catalogue, which bring their own
// article: RoleOutput and RoleFontFile give "the output is the font file".
inline constexpr TCoreText SameFile{RASKELT_TEXT("{role:text} is {other:text}")};
// Adds the path after the second role, so {other} and {path} must speak of the same file: "the
// header is the output /tmp/a.h".
inline constexpr TCoreText SameFileNamed{RASKELT_TEXT("{role:text} is {other:text} {path}")};
inline constexpr TCoreText SameFileOnStandardInput{
    RASKELT_TEXT("{role:text} is {other:text} on standard input")};
// Reading a project and the values of its settings and options.
inline constexpr TCoreText UnableToResolvePath{RASKELT_TEXT("Unable to resolve the path")};
inline constexpr TCoreText CannotReadProject{RASKELT_TEXT("cannot read the project")};
inline constexpr TCoreText NotARegularFile{RASKELT_TEXT("not a regular file")};
// The unit is fixed here as MiB, so {size} must be converted from bytes before it is passed:
// 1048576 bytes are "1".
inline constexpr TCoreText ProjectTooLarge{
    RASKELT_TEXT("too large for a project (over {size} MiB)")};
inline constexpr TCoreText ProjectNulByte{
    RASKELT_TEXT("a NUL byte at line {line}, column {column} (a project is JSON text only)")};
inline constexpr TCoreText ProjectSyntaxError{
    RASKELT_TEXT("syntax error at line {line}, column {column}: {detail}")};
inline constexpr TCoreText ProjectNumberTooLarge{RASKELT_TEXT("a number is too large for JSON")};
// {value} follows "not", so it has to be a noun phrase or a quoted value. ValueAnArray fits: "a
// project is a JSON object of settings, not an array".
inline constexpr TCoreText ProjectNotAnObject{
    RASKELT_TEXT("a project is a JSON object of settings, not {value}")};
inline constexpr TCoreText ProjectTooManyItems{
    RASKELT_TEXT("a list or object of more than {limit} items (no setting takes more)")};
inline constexpr TCoreText ProjectTooManyValues{
    RASKELT_TEXT("more than {limit} values (no project needs more)")};
inline constexpr TCoreText ProjectTooDeep{
    RASKELT_TEXT("lists or objects nested deeper than {limit} levels (no setting needs more)")};
// {key} stands without quotes here and in KeyGivenTwice, so any quotes must come with the
// argument. EitherKey and KeyTakes write the quotes themselves and need the bare key, or the
// quotes would double.
inline constexpr TCoreText UnknownKey{RASKELT_TEXT("unknown key {key}")};
inline constexpr TCoreText UnknownKeyNearest{
    RASKELT_TEXT("unknown key {key} (did you mean \"{nearest}\"?)")};
inline constexpr TCoreText KeyGivenTwice{RASKELT_TEXT("{key} is given twice")};
inline constexpr TCoreText EitherKey{
    RASKELT_TEXT("use either \"{key}\" or \"{second}\", not both")};
// {takes:core} is meant for a noun phrase, one of the Takes texts or a Value: key "size",
// TakesPoints and ValueAnArray give "\"size\" takes whole points 1..1000, not an array", the
// quotes shown here as C++ writes them.
inline constexpr TCoreText KeyTakes{RASKELT_TEXT("\"{key}\" takes {takes:core}, not {value}")};
inline constexpr TCoreText SettingNotUtf8{
    RASKELT_TEXT("the \"{key}\" setting is not UTF-8 text, which a project cannot hold")};
// Only a prefix for another message, which must read on after the colon; its own arguments travel
// inside it and are not given here.
inline constexpr TCoreText GlyphsKeyFault{RASKELT_TEXT("\"glyphs\": {problem:core}")};
inline constexpr TCoreText GlyphTakesRows{
    RASKELT_TEXT("\"glyphs\": glyph {code} takes an array of rows of # and ., not {value}")};
inline constexpr TCoreText GlyphGivenTwice{RASKELT_TEXT("\"glyphs\": glyph {code} is given twice")};
// {limit} and {most} are two names, so both have to be passed even when they hold the same number;
// one does not fill the other, and a forgotten {most} would be printed with its braces.
inline constexpr TCoreText TooManyFallbacks{
    RASKELT_TEXT("more than {limit} fallbacks (give at most {most})")};
// {value} has no quotes in the template: passing "'maybe'" with its quotes gives "invalid flag
// 'maybe' (use true or false)".
inline constexpr TCoreText InvalidFlag{RASKELT_TEXT("invalid flag {value} (use true or false)")};
inline constexpr TCoreText UnknownHinting{
    RASKELT_TEXT("unknown hinting {value} (use native, auto or none)")};
inline constexpr TCoreText InvalidCode{
    RASKELT_TEXT("invalid code {value} (use decimal or 0x hex)")};
// The bounds 0x20..0xFF are fixed words here and in several texts below, such as NoneInRange,
// GlyphCodeOutside, TakesRange and ImportSkipped. A change of the bounds in code would have to be
// carried into each of them by hand.
inline constexpr TCoreText CodeOutside{RASKELT_TEXT("code {value} is outside 0x20..0xFF")};
inline constexpr TCoreText InvalidRange{RASKELT_TEXT("invalid range {value} (use FIRST-LAST)")};
// Outer and inner message may both have a {value}, since each template is filled from its own
// arguments. With "'0x10-0x7F'" outside and CodeOutside holding "'0x10'" inside, it reads "invalid
// range '0x10-0x7F': code '0x10' is outside 0x20..0xFF".
inline constexpr TCoreText InvalidRangeBecause{
    RASKELT_TEXT("invalid range {value}: {problem:core}")};
inline constexpr TCoreText RangeReversed{RASKELT_TEXT("range {value} is reversed")};
// The bounds 0..2 are repeated in EmboldenOutside and TakesEmbolden, so the three texts have to
// change together.
inline constexpr TCoreText InvalidEmbolden{
    RASKELT_TEXT("invalid embolden {value} (use pixels 0..2, e.g. 0.25)")};
inline constexpr TCoreText EmboldenOutside{RASKELT_TEXT("embolden {value} is outside 0..2")};
inline constexpr TCoreText InvalidDisplay{
    RASKELT_TEXT("invalid display {value} (use WxH, e.g. 128x64)")};
// The pair follows the pattern of the range texts: one text shows the form to use, this one passes
// on a more exact cause in {problem:core}. The cell and the map have the same two.
inline constexpr TCoreText InvalidDisplayBecause{
    RASKELT_TEXT("invalid display {value}: {problem:core}")};
inline constexpr TCoreText InvalidCell{RASKELT_TEXT("invalid cell {value} (use WxH, e.g. 8x12)")};
inline constexpr TCoreText InvalidCellBecause{RASKELT_TEXT("invalid cell {value}: {problem:core}")};
inline constexpr TCoreText InvalidMap{RASKELT_TEXT("invalid map {value} (use SLOTS=U+XXXX)")};
inline constexpr TCoreText InvalidMapBecause{RASKELT_TEXT("invalid map {value}: {problem:core}")};
inline constexpr TCoreText InvalidMapCharacter{
    RASKELT_TEXT("invalid character {value} in the map {map} (use U+XXXX)")};
// U+10FFFF is the last code point of Unicode, and U+D800..U+DFFF are the UTF-16 surrogates, which
// stand for no character of their own. That is why the accepted range has a hole.
inline constexpr TCoreText MapNoCharacter{
    RASKELT_TEXT("the map {map} reaches {character}, which is no character (use U+0001..U+10FFFF "
                 "without U+D800..U+DFFF)")};
inline constexpr TCoreText NoCommentLine{
    RASKELT_TEXT("comment {value} is no comment line (start it with // and keep it to one line)")};
// Reading strings files and placing their characters.
inline constexpr TCoreText StringsFault{RASKELT_TEXT("{file}:{line}:{column}: {problem:core}")};
inline constexpr TCoreText UnableToReadStrings{RASKELT_TEXT("Unable to read the strings file")};
inline constexpr TCoreText StringsNotStandardInput{
    RASKELT_TEXT("standard input is no strings file: name the file")};
inline constexpr TCoreText LargerThan{RASKELT_TEXT("larger than {size} MiB")};
inline constexpr TCoreText StringsUnknownEscape{
    RASKELT_TEXT("unknown escape '\\{escape}' (use \\n \\t \\\\ \\\" or \\xNN)")};
// {fault:core} must be a predicate that follows the quoted name, as the Symbol faults are:
// SymbolDigit gives "the name '9lives' begins with a digit (a name is a C identifier)".
inline constexpr TCoreText StringsBadName{
    RASKELT_TEXT("the name '{name}' {fault:core} (a name is a C identifier)")};
inline constexpr TCoreText StringsExpectedEquals{
    RASKELT_TEXT("expected '=' after the name {name}")};
inline constexpr TCoreText StringsBadContext{
    RASKELT_TEXT("the msgctxt '{name}' {fault:core} (it names the macro: a C identifier)")};
// Column 1 is written into the template, so {where} must end at the line: "ui.txt:7" gives
// "ui.txt:7:1: TITLE is given twice". A {where} with a column of its own would show two.
inline constexpr TCoreText StringsGivenTwice{
    RASKELT_TEXT("{where}:1: {name} is given twice (first at {first})")};
inline constexpr TCoreText StringsNotInFont{RASKELT_TEXT("{where}: {character} is not in {font}")};
inline constexpr TCoreText StringsNotInFallbacks{
    RASKELT_TEXT("{where}: {character} is in neither {font} nor its fallbacks")};
inline constexpr TCoreText StringsBackslashEnds{
    RASKELT_TEXT("a backslash ends the line (write \\\\ for one)")};
// The backslash has to be doubled: a single \x in a C++ literal would start a hex escape instead
// of showing the user those two characters.
inline constexpr TCoreText StringsHexDigits{RASKELT_TEXT("\\x takes two hex digits (\\x80)")};
inline constexpr TCoreText StringsHexZero{
    RASKELT_TEXT("\\x00 cannot be in a string (it would end it)")};
inline constexpr TCoreText StringsNulInString{RASKELT_TEXT("a NUL byte cannot be in a string")};
inline constexpr TCoreText NotUtf8{RASKELT_TEXT("not UTF-8 text")};
inline constexpr TCoreText StringsNulInFile{RASKELT_TEXT("a NUL byte cannot be in a strings file")};
inline constexpr TCoreText StringsNameMissing{RASKELT_TEXT("a name is missing before '='")};
inline constexpr TCoreText StringsNeedsContext{
    RASKELT_TEXT("an entry needs a msgctxt, a C identifier that names its macro")};
inline constexpr TCoreText StringsExpectedKeyword{
    RASKELT_TEXT("expected msgctxt, msgid, msgstr or a quoted string")};
inline constexpr TCoreText StringsMustFollow{
    RASKELT_TEXT("a string must follow msgctxt, msgid or msgstr")};
inline constexpr TCoreText StringsExpectedQuoted{RASKELT_TEXT("expected a quoted string")};
inline constexpr TCoreText StringsNotClosed{RASKELT_TEXT("the string is not closed with '\"'")};
inline constexpr TCoreText StringsAfterClosing{RASKELT_TEXT("nothing may follow the closing '\"'")};
// Importing a table, an array, a GFX header or a picture.
inline constexpr TCoreText UnableToImport{RASKELT_TEXT("Unable to import the file")};
inline constexpr TCoreText AtLine{RASKELT_TEXT("line {line}: {problem:core}")};
inline constexpr TCoreText ImportUnknownFormat{
    RASKELT_TEXT("unknown import format '{value}' (use raskelt, array, gfx or picture)")};
inline constexpr TCoreText ImportUnknownLayout{
    RASKELT_TEXT("unknown layout '{value}' (use landscape, portrait, rows-lsb or columns-msb)")};
inline constexpr TCoreText ImportNoKind{
    RASKELT_TEXT("the file is neither a C table, array or GFX header nor a PNG picture")};
// The count is the number of options in {options}, so that one option "does not apply" and several
// "do not apply". {how:core} takes ImportFormatGuessed or ImportFormatNamed, which are worded to
// stand inside the parentheses.
inline constexpr TCoreText ImportTakesOptions{
    RASKELT_PLURAL("{file} is read as {format} ({how:core}), which takes {takes}: {options} "
                   "{count:does|do} not apply to it")};
inline constexpr TCoreText ImportTakesNoOptions{
    RASKELT_PLURAL("{file} is read as {format} ({how:core}), which states its cell, codes and "
                   "layout itself: {options} {count:does|do} not apply to it")};
inline constexpr TCoreText ImportFormatGuessed{
    RASKELT_TEXT("guessed from its content: name another with --import-format")};
inline constexpr TCoreText ImportFormatNamed{RASKELT_TEXT("as --import-format names it")};
inline constexpr TCoreText ArrayNoCell{
    RASKELT_TEXT("a plain array does not say its cell (give it, e.g. 8x8)")};
// The lone '{' is literal. Fields looks for a closing brace, finds none and stops, so the text
// comes out whole; a '}' or a {field} added after it would pair with this brace and break that.
inline constexpr TCoreText ArrayNoInitializer{
    RASKELT_TEXT("no array initializer ('= {') in the file")};
inline constexpr TCoreText ArrayNoGlyph{RASKELT_TEXT("the array holds no glyph")};
inline constexpr TCoreText NoneInRange{
    RASKELT_TEXT("none of its {glyphs} glyphs has a code within 0x20..0xFF")};
inline constexpr TCoreText GfxNoFont{RASKELT_TEXT("no GFXfont in the file")};
inline constexpr TCoreText GfxNoGlyphs{RASKELT_TEXT("no GFXglyph array in the file")};
inline constexpr TCoreText GfxNoneInRange{
    RASKELT_TEXT("none of its glyphs has a code within 0x20..0xFF")};
inline constexpr TCoreText PngNoDecoder{RASKELT_TEXT("the PNG decoder could not start")};
inline constexpr TCoreText PngPalette{RASKELT_TEXT("the picture's pixels pass its palette")};
inline constexpr TCoreText PictureNoCell{
    RASKELT_TEXT("a picture does not say its cell (give it, e.g. 8x12)")};
inline constexpr TCoreText TableNoLine{RASKELT_TEXT("the table has no {key} line")};
// Another literal '{' that works only because no '}' follows it in the text.
inline constexpr TCoreText TableNoOpening{
    RASKELT_TEXT("the table has no opening '{' after its header")};
// A '}' with no '{' before it is harmless to the scan, which starts from opening braces only.
inline constexpr TCoreText TableNoSemicolon{RASKELT_TEXT("the table's '}' is not followed by ';'")};
inline constexpr TCoreText TableCommaFirst{RASKELT_TEXT("a ',' without an item before it")};
// The report of a conversion, glyph edits, font lookup and pictures.
inline constexpr TCoreText WroteTable{RASKELT_PLURAL(
    "wrote {file}: {cell} pixel cell, {glyphs:number} {count:glyph|glyphs}, {bytes:number} table "
    "bytes")};
inline constexpr TCoreText WroteProject{RASKELT_TEXT("wrote the project {path}")};
// Four fields follow the one count: 1 gives "code 0x41 of the range has no glyph" and "to draw
// it", 2 gives "codes", "have" and "them". A translation must likewise resolve them from the same
// count.
inline constexpr TCoreText CodesWithoutGlyph{RASKELT_PLURAL(
    "{count:code|codes} {codes} of the range {count:has|have} no glyph of those given in the "
    "{cell} pixel cell ({glyphs}), and no font is named to draw {count:it|them}: name one with "
    "--font or --font-file, or keep the range to those glyphs")};
inline constexpr TCoreText WroteHeaderOnly{
    RASKELT_TEXT("wrote {file}: the declaration of the table {symbol}, without strings")};
inline constexpr TCoreText HeaderNeedsSymbol{
    RASKELT_TEXT("the header declares the table: name it with -o FILE or --symbol")};
inline constexpr TCoreText DepFileCannotName{
    RASKELT_TEXT("the dependency file cannot name this file")};
inline constexpr TCoreText GlyphEditInvalid{
    RASKELT_TEXT("invalid glyph edit '{entry}' (use CODE=ROW/ROW/...)")};
inline constexpr TCoreText GlyphTwice{RASKELT_TEXT("glyph {code} is given twice")};
inline constexpr TCoreText GlyphRowHolds{
    RASKELT_TEXT("glyph {code}: row {row} holds {character} (use # for ink and . for blank)")};
// Unlike {nearest}, {split} has no quotes around it here, so it can hold a longer phrase with its
// own quotes in the right places.
inline constexpr TCoreText FamilyMissingSplit{
    RASKELT_TEXT("Font family not installed: {family} (did you mean {split}?)")};
inline constexpr TCoreText FamilyMissingStarting{RASKELT_TEXT(
    "Font family not installed: {family} (installed: {families}; --list-fonts lists them all)")};
// fontconfig answers a request for an unknown family with its best match rather than with nothing,
// which is why a substitute can be named here although the family is missing.
inline constexpr TCoreText FamilyMissingSubstitute{
    RASKELT_TEXT("Font family not installed: {family} (fontconfig would give \"{substitute}\" "
                 "instead; --list-fonts lists the installed families)")};
inline constexpr TCoreText FontconfigNotLoaded{
    RASKELT_TEXT("Unable to load the fontconfig configuration")};
inline constexpr TCoreText OutOfMemoryLookingUp{
    RASKELT_TEXT("Out of memory while looking up a font")};
inline constexpr TCoreText OutOfMemoryListing{RASKELT_TEXT("Out of memory while listing fonts")};
inline constexpr TCoreText UnableToDrawPicture{RASKELT_TEXT("Unable to draw the picture")};
inline constexpr TCoreText PngEncoderFailed{RASKELT_TEXT("PNG encoder failed")};
inline constexpr TCoreText PngEncoderMemory{RASKELT_TEXT("PNG encoder: out of memory")};
inline constexpr TCoreText PictureIncomplete{
    RASKELT_TEXT("the picture is incomplete after an earlier error")};
inline constexpr TCoreText NoUtf8CodePage{RASKELT_TEXT("Code page not available: UTF-8")};
inline constexpr TCoreText BitmapIgnoresRendering{
    RASKELT_TEXT("{font} is a bitmap font: hinting, threshold and embolden do not apply")};
inline constexpr TCoreText NoUnicodeMap{
    RASKELT_TEXT("{font} has no Unicode map: its codes are the font's own encoding, and the "
                 "charset {charset} does not apply")};
// Width is a bare number and the display comes as "WxH": "ui.txt:3 is 140 pixels wide, wider than
// the 128x64 display".
inline constexpr TCoreText StringTooWide{
    RASKELT_TEXT("{where} is {width} pixels wide, wider than the {display} display")};
inline constexpr TCoreText HeaderDefinesTwice{
    RASKELT_TEXT("{where}: the header would define {name} twice, as a string and as the table or a "
                 "character's code: rename the string")};
inline constexpr TCoreText RangeHoldsNoCode{RASKELT_TEXT("the range {range} holds no code")};
inline constexpr TCoreText CellLeavesNoTable{RASKELT_TEXT(
    "the cell of {range} is {cell} pixels (no glyph advances the pen), which leaves no table")};
inline constexpr TCoreText FontHasNoGlyphs{RASKELT_TEXT("Font file has no glyphs")};
inline constexpr TCoreText FontHasNoSizes{RASKELT_TEXT("Font file has no usable sizes")};
inline constexpr TCoreText UnableToReadFile{RASKELT_TEXT("Unable to read file")};
inline constexpr TCoreText NoFontSelected{RASKELT_TEXT("No font selected")};
inline constexpr TCoreText UnableToStartFreeType{RASKELT_TEXT("Unable to start FreeType")};
inline constexpr TCoreText FamilyMissingNoFonts{RASKELT_TEXT(
    "Font family not installed: {family} (no fonts are installed here: give a font file)")};
// Naming the table's symbol.
inline constexpr TCoreText FileNameEmpty{RASKELT_TEXT("the file name is empty")};
inline constexpr TCoreText NamesADirectory{RASKELT_TEXT("'{path}' names a directory, not a file")};
inline constexpr TCoreText NoNameBeforeDot{
    RASKELT_TEXT("'{path}' has no name before its first full stop")};
// Both nested messages are worded first: {fault:core} continues "symbol 'x'", and {rule:core}
// follows "use", so SymbolRule begins with a noun. SymbolRefusedIdentifier is the shorter choice,
// with the rule in fixed words.
inline constexpr TCoreText SymbolRefusedRule{
    RASKELT_TEXT("symbol '{symbol}' {fault:core} (use {rule:core})")};
inline constexpr TCoreText SymbolRefusedIdentifier{
    RASKELT_TEXT("symbol '{symbol}' {fault:core} (use a C identifier)")};
// Each ban in this rule has a fault of its own below: digit, other character, storage word,
// keyword, reserved name and predefined macro. A ban added to the rule needs a fault to match, and
// the other way round.
inline constexpr TCoreText SymbolRule{
    RASKELT_TEXT("an ASCII letter or '_', then letters, digits or '_'; not beginning with two '_' "
                 "or with '_' and a capital; no C keyword, no xdata, xmem or root, and none of the "
                 "predefined macros {macros}")};
// The faults from here to SymbolMacro start with a verb and name no subject, because the symbol,
// name or msgctxt texts put the quoted word before them: "symbol '' is empty".
inline constexpr TCoreText SymbolEmpty{RASKELT_TEXT("is empty")};
inline constexpr TCoreText SymbolDigit{RASKELT_TEXT("begins with a digit")};
inline constexpr TCoreText SymbolCharacter{
    RASKELT_TEXT("holds a character other than an ASCII letter, digit or '_'")};
inline constexpr TCoreText SymbolStorageWord{
    RASKELT_TEXT("is a storage word of the generated file")};
inline constexpr TCoreText SymbolKeyword{RASKELT_TEXT("is a C keyword")};
// The C standard keeps such names for the compiler and its library: "__x" and "_X" are refused by
// this text, while "_x" does not fall under it.
inline constexpr TCoreText SymbolReserved{
    RASKELT_TEXT("is reserved to C (it begins with two '_' or with '_' and a capital)")};
inline constexpr TCoreText SymbolMacro{RASKELT_TEXT("is a macro that C compilers predefine")};
// A value of a setting that cannot be taken; {what} is one of the Values below.
inline constexpr TCoreText InvalidWhole{
    RASKELT_TEXT("invalid {what:value} '{value}' (use whole {unit:value} {bounds})")};
// With ValueSize as {what}, "2000" as {value} and "1..1000" as {bounds} it reads "size '2000' is
// outside 1..1000". The quotes around the value are in the template.
inline constexpr TCoreText WholeOutside{RASKELT_TEXT("{what:value} '{value}' is outside {bounds}")};
// {names:core} takes a ready list of choices such as ValueLandscapeOrPortrait, or ChoicesOr filled
// with the names: "unknown mode 'wide' (use landscape or portrait)".
inline constexpr TCoreText UnknownChoice{
    RASKELT_TEXT("unknown {what:value} '{value}' (use {names:core})")};
inline constexpr TCoreText EmptyValue{RASKELT_TEXT("empty {what:value}")};
// Counts of their own, for texts with two counts: "{needed:core}" in the strings' fault.
inline constexpr TCoreText CodesCount{RASKELT_PLURAL("{n:number} {count:code|codes}")};
// Counted fills both the printed n and the count that picks the verb: 1 gives "1 is free", while 0
// gives "0 are free", since only 1 is singular.
inline constexpr TCoreText FreeCount{RASKELT_PLURAL("{n:number} {count:is|are} free")};
inline constexpr TCoreText StringsCount{RASKELT_PLURAL("{n:number} {count:string|strings}")};
inline constexpr TCoreText PlacedCount{
    RASKELT_PLURAL("{n:number} {count:placed character|placed characters}")};
inline constexpr TCoreText PixelsCount{RASKELT_PLURAL("{n:number} {count:pixel|pixels}")};
inline constexpr TCoreText GlyphsCount{RASKELT_PLURAL("{n:number} {count:glyph|glyphs}")};
// A message has just one count, but this sentence needs two, so each arrives as a message with its
// own: Counted(CodesCount, 3) and Counted(FreeCount, 1) give "the strings need 3 codes for
// characters the range lacks, 1 is free".
inline constexpr TCoreText NoFreeCode{
    RASKELT_TEXT("{where}: no free code for {character} in the range {range}: the strings need "
                 "{needed:core} for characters the range lacks, {free:core}")};
// Here too each number agrees with its own noun: 1 string and 2 placed characters give "wrote
// ui.h: 1 string, 2 placed characters".
inline constexpr TCoreText WroteHeader{RASKELT_TEXT("wrote {file}: {strings:core}, {placed:core}")};
// Both widths are meant as PixelsCount messages, so the unit comes with the argument and not from
// this text: widths 7 and 8 give "row 3 is 7 pixels wide, row 1 8 pixels".
inline constexpr TCoreText GlyphRowWidth{
    RASKELT_TEXT("glyph {code}: row {row} is {width:core} wide, row 1 {first:core} (rows must be "
                 "equally wide)")};
inline constexpr TCoreText InvalidGlyphCode{
    RASKELT_TEXT("invalid glyph code {value} (use decimal or 0x hex)")};
inline constexpr TCoreText GlyphCodeOutside{
    RASKELT_TEXT("glyph code {value} is outside 0x20..0xFF")};
// Glyphs and codes share one count, which holds as long as each edited glyph stands for one code:
// 1 gives "the edited glyph of code 0x41 is not 8x12 like the cell".
inline constexpr TCoreText Misfits{
    RASKELT_PLURAL("the edited {count:glyph|glyphs} of {count:code|codes} {codes} {count:is|are} "
                   "not {cell} like the cell: placed at its top-left corner, cut or padded with "
                   "blank")};
// The warnings of a conversion about the font and the map.
inline constexpr TCoreText GridExactA{
    RASKELT_TEXT("{font} is drawn on a {grid}-pixel grid: {sizes} px draw it exactly")};
// Twin of GridExactA for numbers that take "an", such as 8 or 11. FillTemplate chooses words only
// by whether the count is 1, so the article cannot be a field and the caller has to pick the text.
inline constexpr TCoreText GridExactAn{
    RASKELT_TEXT("{font} is drawn on an {grid}-pixel grid: {sizes} px draw it exactly")};
// {exact:core} is a whole sentence, one of the two above, which this one continues: "Sans is drawn
// on an 8-pixel grid: 8, 16 px draw it exactly, not 12 px (--pixel-grid takes 16 px)".
inline constexpr TCoreText GridNotExact{
    RASKELT_TEXT("{exact:core}, not {em} px (--pixel-grid takes {next} px)")};
// {asked:core} and {own:core} follow "strike of", so they take a size with its unit:
// PixelsOfPoints with 16 and 12 gives "no strike of 16 pixels (12pt)".
inline constexpr TCoreText NoStrikeConverted{
    RASKELT_TEXT("{font} has no strike of {asked:core} and is converted at its own strike of "
                 "{own:core}")};
inline constexpr TCoreText NoStrikeFallback{
    RASKELT_TEXT("the fallback {font} has no strike of {asked:core} and is used at its own strike "
                 "of {own:core}")};
inline constexpr TCoreText PixelsHigh{RASKELT_TEXT("{pixels} pixels high")};
inline constexpr TCoreText PixelsOfPoints{RASKELT_TEXT("{pixels} pixels ({points}pt)")};
// The count covers the codes only, while the verb "lies" stays singular because its subject is the
// map.
inline constexpr TCoreText MapOutside{
    RASKELT_PLURAL("the map of {count:code|codes} {codes} lies outside the range {range} and is "
                   "not written")};
inline constexpr TCoreText TableToStandardOutput{RASKELT_TEXT("the table to standard output")};
inline constexpr TCoreText PreviewToStandardOutput{RASKELT_TEXT("the preview to standard output")};
inline constexpr TCoreText Cancelled{RASKELT_TEXT("Conversion cancelled")};
inline constexpr TCoreText UnableToDeriveSymbol{
    RASKELT_TEXT("Unable to derive a symbol name from the file name")};
// {placed} and {old} name the files already exchanged and those not, so the reader can tell which
// files no longer belong together after a failure halfway. {reason:core} comes first, without a
// full stop of its own.
inline constexpr TCoreText PartlyWritten{
    RASKELT_TEXT("{reason:core}; already replaced: {placed}; left as they were: {old}")};
// Memory and what was being done when it ran out.
inline constexpr TCoreText NeedsMemory{RASKELT_TEXT("needs more than {size} MB of memory")};
// {doing:core} follows "out of memory" directly, so the Doing texts start with a verb in -ing:
// DoingReading with "a.ttf" gives "out of memory reading a.ttf". A new one has to keep that form.
inline constexpr TCoreText OutOfMemory{RASKELT_TEXT("out of memory {doing:core}")};
inline constexpr TCoreText DoingReading{RASKELT_TEXT("reading {file}")};
inline constexpr TCoreText DoingImporting{RASKELT_TEXT("importing {file}")};
inline constexpr TCoreText DoingCheckingFiles{RASKELT_TEXT("checking the files")};
inline constexpr TCoreText DoingReadingStrings{RASKELT_TEXT("reading the strings")};
inline constexpr TCoreText DoingWritingProject{RASKELT_TEXT("writing the project {file}")};
inline constexpr TCoreText DoingPixelGrid{RASKELT_TEXT("looking for the font's pixel grid")};
inline constexpr TCoreText DoingOpeningFont{RASKELT_TEXT("opening the font {font}")};
inline constexpr TCoreText DoingCheckingGlyphs{RASKELT_TEXT("checking the glyphs")};
inline constexpr TCoreText DoingWritingTable{RASKELT_TEXT("writing the table {file}")};
inline constexpr TCoreText DoingWritingTableOut{
    RASKELT_TEXT("writing the table to standard output")};
inline constexpr TCoreText DoingMeasuring{RASKELT_TEXT("measuring the glyphs")};
inline constexpr TCoreText DoingWritingHeader{RASKELT_TEXT("writing the header {file}")};
inline constexpr TCoreText DoingDrawingSample{RASKELT_TEXT("drawing the sample text into {file}")};
inline constexpr TCoreText DoingDrawingPreview{
    RASKELT_TEXT("drawing the preview {file} at {size} pixels")};
inline constexpr TCoreText DoingWritingDepFile{RASKELT_TEXT("writing the dependency file {file}")};
inline constexpr TCoreText DoingPlacing{RASKELT_TEXT("putting the files in place")};
// Fonts, code pages and pictures.
inline constexpr TCoreText FallbackFault{RASKELT_TEXT("Fallback: {problem:core}")};
inline constexpr TCoreText CodePageMissing{RASKELT_TEXT("Code page not available: {name}")};
// Wraps a cause with the code it happened at, so the inner message, such as OutlineTooLarge, need
// not know the code: "glyph of code 0x41: outline is too large to draw".
inline constexpr TCoreText GlyphOfCode{RASKELT_TEXT("glyph of code {code}: {problem:core}")};
inline constexpr TCoreText CellHeightOutOfRange{
    RASKELT_TEXT("cell height of {pixels} pixels is out of range")};
// Here "number" is the argument's name and not its kind, so NumberArguments does not list it and a
// front end leaves the error number's digits as they are.
inline constexpr TCoreText FreeTypeError{RASKELT_TEXT("FreeType error {number}")};
inline constexpr TCoreText StyleNotInstalled{
    RASKELT_TEXT("Font style not installed: {family} {style}")};
inline constexpr TCoreText StyleNotInstalledNearest{
    RASKELT_TEXT("Font style not installed: {family} {style} (did you mean \"{nearest}\"?)")};
// {family} appears twice but is passed once: FillTemplate looks the name up for each field, and
// MessageArguments lists it a single time.
inline constexpr TCoreText StyleNotInstalledStyles{
    RASKELT_TEXT("Font style not installed: {family} {style} ({family} has {styles})")};
inline constexpr TCoreText StyleNotInstalledBoth{
    RASKELT_TEXT("Font style not installed: {family} {style} (did you mean \"{nearest}\"? {family} "
                 "has {styles})")};
// {needs:core} is a predicate, meant for NeedsMemory, which MemoryBudgetReason fills: "a row of
// its 8x12 pixel cells needs more than 512 MB of memory".
inline constexpr TCoreText PreviewRowTooLarge{
    RASKELT_TEXT("a row of its {cell} pixel cells {needs:core}")};
inline constexpr TCoreText SampleRowTooLarge{RASKELT_TEXT("a row of its bits {needs:core}")};
inline constexpr TCoreText SampleBitsTooLarge{
    RASKELT_TEXT("the bits of the sample text {needs:core}")};
// The parenthesis is fixed text while {most} is an argument, so the two agree only while {most}
// stands for 67108864, which is 8192 * 8192.
inline constexpr TCoreText SampleTooLarge{
    RASKELT_TEXT("the sample text makes a picture of {size} pixels, more than the {most} pixels "
                 "(8192 x 8192) that a picture may have")};
// Joins a list whose last item is set apart: names "keep, drop" and last "pack" give "keep, drop
// or pack". The commas belong to the argument; only the "or" can be translated here.
inline constexpr TCoreText ChoicesOr{RASKELT_TEXT("{names} or {last}")};
// Stands in for the value itself where that is a whole array, and carries its article so that it
// reads on after "not".
inline constexpr TCoreText ValueAnArray{RASKELT_TEXT("an array")};
inline constexpr TCoreText ValueAnObject{RASKELT_TEXT("an object")};
inline constexpr TCoreText AdvanceOutOfRange{
    RASKELT_TEXT("advance of {pixels} pixels is out of range")};
inline constexpr TCoreText OutlineTooLarge{RASKELT_TEXT("outline is too large to draw")};
inline constexpr TCoreText BitmapTooLarge{RASKELT_TEXT("bitmap is too large to draw")};
inline constexpr TCoreText ProjectWouldTake{
    RASKELT_TEXT("the project would take {size} MiB, more than the {most} MiB a project may hold")};
// What make or ninja cannot read back in a dependency file.
inline constexpr TCoreText RuleNeitherReads{
    RASKELT_TEXT("neither make nor ninja can read {character:core} in a dependency")};
inline constexpr TCoreText RuleMakeAssignment{
    RASKELT_TEXT("make reads \"=\" in a dependency as an assignment")};
// {character:core} may be a quoted character or one of the words below: ATab gives "ninja ends a
// dependency's name at a tab".
inline constexpr TCoreText RuleNinjaEnds{
    RASKELT_TEXT("ninja ends a dependency's name at {character:core}")};
inline constexpr TCoreText RuleNinjaEscape{
    RASKELT_TEXT("ninja reads a backslash before {character:core} as an escape")};
// In a rule a backslash before a blank or a line end has a meaning of its own, so it matters where
// in the name the backslash stands.
inline constexpr TCoreText RuleBackslashLast{
    RASKELT_TEXT("neither make nor ninja can read a backslash at the end of a dependency")};
inline constexpr TCoreText RuleColonLast{
    RASKELT_TEXT("ninja cannot read \":\" at the end of a dependency")};
// A tab or a line break could not be seen between quotes in a message and would upset its layout,
// so they have words instead.
inline constexpr TCoreText ATab{RASKELT_TEXT("a tab")};
inline constexpr TCoreText ALineBreak{RASKELT_TEXT("a line break")};
// What an import read.
inline constexpr TCoreText StandardInput{RASKELT_TEXT("standard input")};
// The Format texts bring their article, because the import messages write "as {format:core}"
// without one.
inline constexpr TCoreText FormatTable{RASKELT_TEXT("a Raskelt table")};
inline constexpr TCoreText FormatArray{RASKELT_TEXT("a plain array")};
inline constexpr TCoreText FormatGfx{RASKELT_TEXT("a GFX header")};
inline constexpr TCoreText FormatPicture{RASKELT_TEXT("a picture")};
inline constexpr TCoreText ImportRead{RASKELT_TEXT(
    "read {file} as {format:core}: {glyphs:core} {first}..{last} in a {cell} pixel cell")};
inline constexpr TCoreText ImportReadGuessed{
    RASKELT_TEXT("read {file} as {format:core} (guessed from its content): {glyphs:core} "
                 "{first}..{last} in a {cell} pixel cell")};
// Nests three levels deep: {read:core} is an ImportRead or ImportReadGuessed message, which itself
// holds a GlyphsCount message. With 95 glyphs read and 3 left out it ends "95 glyphs 0x20..0x7E in
// a 8x12 pixel cell, 3 glyphs of codes outside 0x20..0xFF skipped".
inline constexpr TCoreText ImportSkipped{
    RASKELT_TEXT("{read:core}, {skipped:core} of codes outside 0x20..0xFF skipped")};
// Importing: what a file holds that cannot be taken, on its line.
inline constexpr TCoreText ImportTooLarge{
    RASKELT_TEXT("the file is too large to import: it {needs:core}")};
inline constexpr TCoreText ImportGlyphsTooLarge{
    RASKELT_TEXT("{glyphs} glyphs of {cell} pixels {needs:core}")};
inline constexpr TCoreText PictureTooLarge{
    RASKELT_TEXT("the picture of {size} pixels {needs:core}")};
inline constexpr TCoreText PictureNoPng{
    RASKELT_TEXT("the picture is no PNG it can read ({detail})")};
inline constexpr TCoreText PictureCell{RASKELT_TEXT("{size} cell")};
// Either this or PictureCell is meant for {cell:core} in the three texts below, so they need no
// second version for pictures with a gap.
inline constexpr TCoreText PictureCellGap{RASKELT_TEXT("{size} cell with a gap of {gap}")};
inline constexpr TCoreText PictureColumns{
    RASKELT_TEXT("{columns} columns of a {cell:core} are not the width of the {size} picture")};
// For example, an 8x12 cell in a 130x96 picture: 130 is 16 * 8 + 2, so two pixel columns are left
// over.
inline constexpr TCoreText PictureWidth{
    RASKELT_TEXT("a {cell:core} does not divide the width of the {size} picture")};
inline constexpr TCoreText PictureHeight{
    RASKELT_TEXT("a {cell:core} does not divide the height of the {size} picture")};
inline constexpr TCoreText GfxInkOutside{RASKELT_PLURAL(
    "ink of {count:code|codes} {codes} lies outside the {cell} cell and is left out")};
// The five forms are the same byte: 0x41 is 65, octal 0101 is 64 + 1, and binary 1000001 is 64 + 1
// as well. If one example changes, the others must follow.
inline constexpr TCoreText NoByte{
    RASKELT_TEXT("'{token}' is no byte (use 0..255 as 0x41, 65, 0101, 0b1000001 or '\\x41')")};
inline constexpr TCoreText NoTableByte{
    RASKELT_TEXT("'{token}' is no byte (use 0..255, e.g. '\\x41' or 0x41)")};
inline constexpr TCoreText NoGfxByte{RASKELT_TEXT("'{token}' is no byte (0..255)")};
inline constexpr TCoreText NoWholeNumber{RASKELT_TEXT("'{token}' is no whole number")};
inline constexpr TCoreText CommaMissing{RASKELT_TEXT("a ',' is missing before '{token}'")};
// The field {line} closes before the literal '}' at the end, so the scan pairs the braces rightly.
// The line is that of the array and not of the place where the text ran out.
inline constexpr TCoreText ArrayNotClosed{
    RASKELT_TEXT("the array of line {line} is not closed with '}'")};
inline constexpr TCoreText ArrayEndsWithin{
    RASKELT_TEXT("the array ends {bytes} bytes into glyph {glyph}, which takes {each} bytes of "
                 "{cell} pixels")};
inline constexpr TCoreText TableBadPixels{
    RASKELT_TEXT("the {key} '{value}' is not 1..4096 Pixels")};
inline constexpr TCoreText TableBadMode{
    RASKELT_TEXT("the mode '{value}' is neither Landscape nor Portrait")};
inline constexpr TCoreText TableBadInit{
    RASKELT_TEXT("the Init line does not name the cell and range of the Width, Height and Range "
                 "lines ({expected})")};
inline constexpr TCoreText TableNotClosed{RASKELT_TEXT("the table ends without its closing '};'")};
inline constexpr TCoreText TableEndsAfter{
    RASKELT_TEXT("the table ends after {done} of the {expected:core}")};
inline constexpr TCoreText TableBytePast{RASKELT_TEXT("a byte past the {expected:core}")};
// A noun phrase and no sentence, made to follow "of the" in TableEndsAfter and "past the" in
// TableBytePast. For 95 glyphs of 8x12 pixels at 12 bytes each it starts "1140 bytes that 95
// glyphs of 8x12 pixels take in"; the count follows the glyphs, not the bytes.
inline constexpr TCoreText TableExpected{RASKELT_PLURAL(
    "{bytes:number} bytes that {glyphs:number} {count:glyph|glyphs} of {cell} pixels take in "
    "{mode}")};
inline constexpr TCoreText GfxInitializerNotClosed{
    RASKELT_TEXT("an initializer is not closed with '}'")};
inline constexpr TCoreText GfxBitmapNotClosed{
    RASKELT_TEXT("the bitmap of line {line} is not closed with '}'")};
inline constexpr TCoreText GfxGlyphsNotClosed{
    RASKELT_TEXT("the glyph array of line {line} is not closed with '}'")};
// The brace is passed as the argument {opening}, because a literal '{' here would pair with the
// '}' of {token}: Fields would see one long field with an unknown name and leave both unfilled.
// Values are not scanned, so a brace inside an argument does no harm.
inline constexpr TCoreText GfxEntryStart{
    RASKELT_TEXT("a glyph entry starts with '{opening}', not '{token}'")};
inline constexpr TCoreText GfxEntryNumbers{RASKELT_TEXT(
    "a glyph entry holds six numbers: offset, width, height, advance, x and y offset")};
// These are the ranges of an unsigned and of a signed 8-bit number.
inline constexpr TCoreText GfxEntryBounds{
    RASKELT_TEXT("a glyph's width, height and advance are 0..255, its offsets -128..127")};
inline constexpr TCoreText GfxFontNotClosed{
    RASKELT_TEXT("the font of line {line} is not closed with '}'")};
inline constexpr TCoreText GfxFontNumbers{
    RASKELT_TEXT("the font names no first code, last code and line height")};
// The count must be that of {entries}, since it picks "entry" or "entries"; the codes
// {first}..{last} have no say in it.
inline constexpr TCoreText GfxCodesNotEntries{
    RASKELT_PLURAL("the font's codes {first}..{last} are not the {entries} "
                   "{count:entry|entries} of the glyph array")};
// Here the count belongs to the bytes of the bitmap and not to the glyph or its bits: with bytes
// "1" the count has to be 1 for "(1 byte)".
inline constexpr TCoreText GfxBitsPastEnd{
    RASKELT_PLURAL("the bits of glyph {code} (offset {offset}, {size}) pass the end of the bitmap "
                   "({bytes} {count:byte|bytes})")};
// The limit of 4096 is also written into TableBadPixels and TakesExtent, so these texts have to
// change together.
inline constexpr TCoreText GfxLineHeight{RASKELT_TEXT("the line height {height} is over 4096")};
// The names of settings' values, their units and choices, as the settings' messages say them
// in {name:value}.
inline constexpr TCoreText ValueSize{RASKELT_TEXT("size")};
// The Value names stand in the middle of a sentence, after "invalid", "unknown" or "empty", so
// they are in lower case and have no article.
inline constexpr TCoreText ValuePixelSize{RASKELT_TEXT("pixel size")};
inline constexpr TCoreText ValueThreshold{RASKELT_TEXT("threshold")};
inline constexpr TCoreText ValueDisplayWidth{RASKELT_TEXT("display width")};
inline constexpr TCoreText ValueDisplayHeight{RASKELT_TEXT("display height")};
inline constexpr TCoreText ValueCellWidth{RASKELT_TEXT("cell width")};
inline constexpr TCoreText ValueCellHeight{RASKELT_TEXT("cell height")};
inline constexpr TCoreText ValueZoom{RASKELT_TEXT("zoom")};
// The units from here to ValueTimes are plural in any case, as they follow "use whole" and come
// before the bounds: "use whole points 1..1000".
inline constexpr TCoreText ValuePoints{RASKELT_TEXT("points")};
inline constexpr TCoreText ValuePixels{RASKELT_TEXT("pixels")};
inline constexpr TCoreText ValueLevels{RASKELT_TEXT("levels")};
inline constexpr TCoreText ValueTimes{RASKELT_TEXT("times")};
inline constexpr TCoreText ValueMode{RASKELT_TEXT("mode")};
inline constexpr TCoreText ValueStorage{RASKELT_TEXT("storage")};
inline constexpr TCoreText ValueStringsRange{RASKELT_TEXT("strings range")};
inline constexpr TCoreText ValueCharset{RASKELT_TEXT("charset")};
// A complete list of choices for {names:core} in UnknownChoice. Nothing ties it to the values the
// code accepts, so a new choice must be added here by hand.
inline constexpr TCoreText ValueLandscapeOrPortrait{RASKELT_TEXT("landscape or portrait")};
inline constexpr TCoreText ValueXmemOrRoot{RASKELT_TEXT("xmem or root")};
inline constexpr TCoreText ValueKeepOrPack{RASKELT_TEXT("keep or pack")};
inline constexpr TCoreText ValueFontFamily{RASKELT_TEXT("font family")};
inline constexpr TCoreText ValueFontFileName{RASKELT_TEXT("font file name")};
inline constexpr TCoreText ValueOutputFileName{RASKELT_TEXT("output file name")};
inline constexpr TCoreText ValuePreviewFileName{RASKELT_TEXT("preview file name")};
inline constexpr TCoreText ValueFallbackFamily{RASKELT_TEXT("fallback family")};
inline constexpr TCoreText ValueFallbackFileName{RASKELT_TEXT("fallback file name")};
inline constexpr TCoreText ValueDescription{RASKELT_TEXT("description")};
inline constexpr TCoreText ValueSample{RASKELT_TEXT("sample")};
inline constexpr TCoreText ValueStringsFileName{RASKELT_TEXT("strings file name")};
inline constexpr TCoreText ValueHeaderFileName{RASKELT_TEXT("header file name")};
// What a setting's value may be, as "\"{key}\" takes {takes:core}" says it (or a Value).
inline constexpr TCoreText TakesFamily{RASKELT_TEXT("a family name")};
inline constexpr TCoreText TakesStyle{RASKELT_TEXT("a style name")};
inline constexpr TCoreText TakesFile{RASKELT_TEXT("a file name")};
inline constexpr TCoreText TakesPoints{RASKELT_TEXT("whole points 1..1000")};
inline constexpr TCoreText TakesPixels{RASKELT_TEXT("whole pixels 1..1333")};
inline constexpr TCoreText TakesFlag{RASKELT_TEXT("true or false")};
// Together with KeyTakes the quotes show how the value is typed in JSON; they are part of the
// words and not of an argument.
inline constexpr TCoreText TakesRange{
    RASKELT_TEXT("\"FIRST-LAST\" or one code, in decimal or 0x hex within 0x20..0xFF")};
inline constexpr TCoreText TakesSymbol{RASKELT_TEXT("a C identifier that is no keyword")};
inline constexpr TCoreText TakesMap{
    RASKELT_TEXT("\"U+XXXX\" characters for codes within 0x20..0xFF")};
// The braces are JSON shown to the user, but Fields still reads them as a field named "file",
// quotes included. No argument has that name, so FillTemplate leaves it as written;
// MessageArguments does list it. Inside KeyTakes this text is a value and is not scanned again.
inline constexpr TCoreText TakesFallbacks{
    RASKELT_TEXT("a list of family names (or {\"file\": PATH})")};
inline constexpr TCoreText TakesFiles{RASKELT_TEXT("a list of file names")};
inline constexpr TCoreText TakesGlyphs{
    RASKELT_TEXT("an object of codes (\"0x41\") to arrays of rows of # and .")};
// The letters W and H stand for the numbers the user types, as in "128x64", and the bounds apply
// to each of the two.
inline constexpr TCoreText TakesExtent{RASKELT_TEXT("\"WxH\" pixels, 1..4096 each")};
inline constexpr TCoreText TakesText{RASKELT_TEXT("a text")};
inline constexpr TCoreText TakesComments{RASKELT_TEXT("a list of comment lines starting with //")};
inline constexpr TCoreText TakesHinting{RASKELT_TEXT("native, auto or none")};
inline constexpr TCoreText TakesLevels{RASKELT_TEXT("whole levels 1..255")};
inline constexpr TCoreText TakesEmbolden{RASKELT_TEXT("pixels 0..2")};
inline constexpr TCoreText TakesTimes{RASKELT_TEXT("whole times 1..8")};
// The roles of the files a conversion reads and writes, in {name:text}.
inline constexpr TCoreText RoleOutput{RASKELT_TEXT("the output")};
// The roles carry their article and are in lower case, because SameFile puts one of them first and
// the other after "is".
inline constexpr TCoreText RoleHeader{RASKELT_TEXT("the header")};
inline constexpr TCoreText RolePreview{RASKELT_TEXT("the preview")};
inline constexpr TCoreText RoleSavedProject{RASKELT_TEXT("the saved project")};
inline constexpr TCoreText RoleDependencyFile{RASKELT_TEXT("the dependency file")};
inline constexpr TCoreText RoleProjectFile{RASKELT_TEXT("the project file")};
inline constexpr TCoreText RoleImportedFile{RASKELT_TEXT("the imported file")};
inline constexpr TCoreText RoleFontFile{RASKELT_TEXT("the font file")};
inline constexpr TCoreText RoleFallbackFile{RASKELT_TEXT("the fallback file")};
inline constexpr TCoreText RoleStringsFile{RASKELT_TEXT("the strings file")};
inline constexpr TCoreText RoleFontconfigFile{RASKELT_TEXT("the fontconfig file")};
// A role like the files above, so that a stream can take the place of a file in the same
// sentences: "the header is standard output".
inline constexpr TCoreText RoleStandardOutput{RASKELT_TEXT("standard output")};
} // namespace CoreText

// The names of a template's arguments written {name:number}: whole numbers, which a front end may
// write as its locale does ("78.271.200"); the English text writes them as digits alone.
std::vector<std::string> NumberArguments(const std::string& text);
// A template (English or translated) with the arguments, already in words, in place and each
// {count:one|many} resolved for the count: FillTemplate(CoreText::Lacks, {{"font", "Sans"},
// {"codes", "0x41"}}, 1) gives "Sans lacks code 0x41 (drawn as its missing glyph)". An argument
// not given stays as it is written ("{font}").
std::string FillTemplate(const std::string& text,
                         const std::vector<std::pair<std::string, std::string>>& args,
                         long long count = -1);

// A count in its words: Counted(CoreText::GlyphsCount, 2) is "2 glyphs".
TMessage Counted(TCoreText text, std::size_t count);

// The English texts of messages, in order.
std::vector<std::string> MessageTexts(const std::vector<TMessage>& messages);

// The argument names of a template, each once, in order: {"font", "count", "codes"}.
std::vector<std::string> MessageArguments(const std::string& text);

} // namespace Raskelt
