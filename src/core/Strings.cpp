/*
 * Reads the texts a firmware shows, from "name = text" files or gettext catalogues, and finds a
 * code in the font's range for each character they use. ReadStrings picks the parser by the file's
 * ending; both parsers decode through DecodeText, which marks control characters and \xNN bytes as
 * Raw, to be output as they are instead of looked up. PlaceStrings gives the remaining characters
 * codes, first through the charset and the map, then in free slots, and PlacedSettings writes the
 * result into the settings. CheckStringChars and EncodeString look codes up again with CodeOfChar,
 * so they need the map and range that placing produced.
 */
#include "Strings.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "CodePage.h"
#include "Descriptor.h"
#include "ErrorText.h"
#include "Messages.h"
#include "SymbolName.h"
#include "UnicodeNames.h"

namespace Raskelt {
namespace {

// "ui.txt:3:7: what", the place of a fault in a strings file.
TStringsSyntaxError Fault(const std::string& path, int line, size_t column, const TMessage& what) {
    return TStringsSyntaxError(TMessage(CoreText::StringsFault, {{"file", path},
                                                                 {"line", std::to_string(line)},
                                                                 {"column", std::to_string(column)},
                                                                 {"problem", what}}));
}

// Decodes one UTF-8 character at text[at], advancing at; false for a malformed sequence, an
// overlong form, a surrogate or a value above U+10FFFF.
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& ch) {
    // A plain char may be signed, and a byte from 0x80 on would then compare and shift as a
    // negative number.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. A
    // continuation byte (10) or anything from 0xF8 on gives 0 and is refused.
    size_t length = lead < 0x80         ? 1
                    : (lead >> 5) == 6  ? 2
                    : (lead >> 4) == 14 ? 3
                    : (lead >> 3) == 30 ? 4
                                        : 0;
    if (length == 0 || at + length > text.size())
        return false;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 84 gives 3, then 3 << 6 | 4 = 0xC4.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest value that needs so many bytes. C0 80 decodes to 0, below
    // 0x80, and so is overlong.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    // Both results are set only on success; after a failure at still points at the bad sequence,
    // which ParseStrings relies on to tell a NUL from bad UTF-8.
    at += length;
    ch = value;
    return true;
}

// Takes digits of either case; -1 for any other character, which DecodeText reports as a fault.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of a regular file of at most MaxStringsFileBytes.
std::string ReadStringsFile(const std::string& path) {
    const TCoreText what = CoreText::UnableToReadStrings;
    // Only the exact path "-" is refused; a file of that name can still be given as "./-".
    if (path == "-")
        throw TRaskeltError(what, path, TMessage(CoreText::StringsNotStandardInput));
    // Not blocking on a pipe or device: only a regular file is read.
    const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // The open descriptor is asked and not the path, so the file checked is the very file read
    // below.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        throw TRaskeltError(what, path, errno);
    // Opening a directory for reading succeeds, so it has to be told apart here to get its own
    // reason.
    if (S_ISDIR(status.st_mode))
        throw TRaskeltError(what, path, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw TRaskeltError(what, path, TMessage(CoreText::NotARegularFile));
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        // A signal that interrupts the read before any byte arrives is no failure; the read is
        // simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw TRaskeltError(what, path, errno);
        if (got == 0)
            break;
        // Counted as the bytes arrive and before they are added, so a file that grows while it is
        // read is held to the limit too. The message gives the limit in units of 2^20 bytes.
        if (text.size() + static_cast<size_t>(got) > MaxStringsFileBytes)
            throw TRaskeltError(what, path,
                                TMessage(CoreText::LargerThan,
                                         {{"size", std::to_string(MaxStringsFileBytes >> 20)}}));
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// Windows editors begin UTF-8 files with U+FEFF; it is no part of the first line.
void SkipByteOrderMark(std::string_view& text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Calls onLine(line, number) for each line of the text, numbered from 1, its line end (LF or
// CR LF) cut off.
template <typename TOnLine> void ForEachLine(std::string_view text, const TOnLine& onLine) {
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a final LF this lands one past the end of the text, which ends the loop. With
        // one, no empty line follows: "a\nb\n" and "a\nb" both give two lines.
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        onLine(line, ++number);
    }
}

// Decodes the text of a string from line[at] on, to the end of the line or, when quoted, to the
// '"' that ends it (at is left on it), counting columns in characters; escapes \n \t \\ \" and
// \xNN. fault(what) makes the error at the column.
template <typename TFault>
void DecodeText(std::string_view line, size_t& at, size_t& column, bool quoted,
                std::vector<TStringChar>& text, const TFault& fault) {
    while (at < line.size() && !(quoted && line[at] == '"')) {
        // The column where this character or escape begins. The callers' fault reads column by
        // reference, so an error found after column has moved on must set it back to this first.
        const size_t here = column;
        char32_t ch = 0;
        if (line[at] == '\\') {
            if (at + 1 == line.size())
                throw fault(CoreText::StringsBackslashEnds);
            const char escape = line[at + 1];
            // Moves past the backslash and its letter before the switch, so for \x the position is
            // already that of the first hex digit.
            at += 2, column += 2;
            // Every case continues the while loop or throws, so the code after the switch sees
            // only characters that were not escaped.
            switch (escape) {
            case 'n':
                text.push_back({U'\n', true});
                continue;
            case 't':
                text.push_back({U'\t', true});
                continue;
            case '\\':
            case '"':
                // An escaped backslash or quote is an ordinary character that needs a glyph, so
                // unlike \n and \t it is not Raw.
                text.push_back({static_cast<char32_t>(escape), false});
                continue;
            case 'x': {
                // Each digit has its own bounds check, so "\x4" at the end of the line gives low =
                // -1 and the fault, not a read past the line.
                const int high = at < line.size() ? HexDigit(line[at]) : -1;
                const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
                if (high < 0 || low < 0) {
                    column = here;
                    throw fault(CoreText::StringsHexDigits);
                }
                // A zero byte would end a C string early, so \x00 is refused just as a NUL typed
                // into the text is.
                if (high == 0 && low == 0) {
                    column = here;
                    throw fault(CoreText::StringsHexZero);
                }
                // \xE4 gives 14 * 16 + 4 = 228, a byte for the output and not the character
                // U+00E4: Raw keeps it out of the charset lookup.
                text.push_back({static_cast<char32_t>(high * 16 + low), true});
                at += 2, column += 2;
                continue;
            }
            default:
                column = here;
                throw fault(TMessage(CoreText::StringsUnknownEscape,
                                     {{"escape", OneLine(std::string(1, escape))}}));
            }
        }
        if (line[at] == '\0')
            throw fault(CoreText::StringsNulInString);
        if (!DecodeUtf8(line, at, ch))
            throw fault(CoreText::NotUtf8);
        ++column;
        // A control character typed directly, such as a tab, is treated like its escape: a byte
        // for the output that needs no glyph.
        text.push_back({ch, ch < 0x20});
    }
}

} // namespace

std::string TFirmwareString::Where() const {
    return File + ":" + std::to_string(Line) + " " + Name;
}

// Takes one string per line as name = text, skipping blank lines and those that begin with '#'.
// Blanks around the '=' are dropped, but those at the end of the line belong to the text, as do
// quote marks. Nothing after the '=' gives an empty text.
std::vector<TFirmwareString> ParseStrings(std::string_view text, const std::string& path) {
    std::vector<TFirmwareString> strings;
    SkipByteOrderMark(text);
    ForEachLine(text, [&](std::string_view line, int lineNumber) {
        // Columns count characters; at is a byte index into the line.
        size_t at = 0;
        size_t column = 1;
        // Captures column by reference, so each fault reports the column reached at the moment it
        // is thrown, also from inside DecodeText.
        const auto fault = [&](const TMessage& what) {
            return Fault(path, lineNumber, column, what);
        };
        const auto skipBlanks = [&] {
            while (at < line.size() && IsBlank(line[at]))
                ++at, ++column;
        };
        skipBlanks();
        if (at == line.size() || line[at] == '#')
            return;
        // The whole line first, so that a file that is no text is told in a short line.
        for (size_t i = at, here = column; i < line.size(); ++here) {
            char32_t ch = 0;
            if (line[i] == '\0' || !DecodeUtf8(line, i, ch)) {
                // The scan counts in its own variable and column is changed only for a fault, so
                // the parsing below still starts from the first character of the name.
                column = here;
                throw fault(line[i] == '\0' ? CoreText::StringsNulInFile : CoreText::NotUtf8);
            }
        }
        TFirmwareString string{path, lineNumber, {}, {}};
        // The name ends at a blank or at '=', so "Title=Hi" and "Title = Hi" give the same name
        // and text.
        while (at < line.size() && !IsBlank(line[at]) && line[at] != '=')
            string.Name += line[at++];
        if (string.Name.empty())
            throw fault(CoreText::StringsNameMissing);
        if (const TMessage wrong = SymbolFault(string.Name); !wrong.Empty())
            throw fault(TMessage(CoreText::StringsBadName,
                                 {{"name", OneLine(string.Name)}, {"fault", wrong}}));
        column += string.Name.size();
        skipBlanks();
        if (at == line.size() || line[at] != '=')
            throw fault(TMessage(CoreText::StringsExpectedEquals, {{"name", string.Name}}));
        ++at, ++column;
        skipBlanks();
        DecodeText(line, at, column, false, string.Text, fault);
        strings.push_back(std::move(string));
    });
    return strings;
}

namespace {

// One entry of a gettext catalogue as it is read.
struct TPoEntry {
    // 0 means that no entry has begun; finish does nothing then, so it may be called at any time.
    int Line = 0; // of its first keyword
    // Makes finish use the msgid in place of the msgstr.
    bool Fuzzy = false;
    bool HasContext = false;
    std::vector<TStringChar> Context, Id, Text;
};

// substr stops at the end of the text, so a text shorter than start compares unequal instead of
// failing.
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

// Collects one entry at a time: a keyword chooses the field, and quoted strings on its line and
// the following ones add to it. finish turns the entry into a string, named by its msgctxt, once a
// blank or comment line follows its msgstr, another entry's keyword begins, or the text ends.
std::vector<TFirmwareString> ParsePoStrings(std::string_view text, const std::string& path) {
    std::vector<TFirmwareString> strings;
    SkipByteOrderMark(text);
    TPoEntry entry;
    // The "#, fuzzy" comment comes before the entry it belongs to, so the flag waits here until
    // that entry's first keyword takes it.
    bool fuzzyNext = false;
    std::vector<TStringChar>* field = nullptr; // the field a continued string adds to
    std::vector<TStringChar> ignored;          // the plural forms past the first
    bool inText = false;                       // the entry has reached its msgstr
    const auto finish = [&] {
        if (entry.Line == 0)
            return;
        // The header (an empty msgid) and fuzzy entries are not translations, as gettext reads.
        if (!entry.Id.empty()) {
            const auto fault = [&](const TMessage& what) {
                return Fault(path, entry.Line, 1, what);
            };
            // The context becomes a symbol name; blanks, Raw characters and those outside ASCII
            // turn into '?', so the name can be shown in a fault message.
            std::string name;
            for (const TStringChar& ch : entry.Context)
                name +=
                    !ch.Raw && ch.Char > 0x20 && ch.Char < 0x7F ? static_cast<char>(ch.Char) : '?';
            if (!entry.HasContext)
                throw fault(CoreText::StringsNeedsContext);
            if (const TMessage wrong = SymbolFault(name); !wrong.Empty())
                throw fault(
                    TMessage(CoreText::StringsBadContext, {{"name", name}, {"fault", wrong}}));
            // An entry that is untranslated or fuzzy shows its msgid, so no string of the
            // catalogue is lost for want of a translation.
            strings.push_back({path, entry.Line, name,
                               entry.Fuzzy || entry.Text.empty() ? entry.Id : entry.Text});
        }
        entry = TPoEntry();
        // With no field chosen, a quoted string that follows without a keyword is a fault instead
        // of joining the next entry.
        field = nullptr;
        inText = false;
    };
    ForEachLine(text, [&](std::string_view line, int lineNumber) {
        size_t at = 0;
        size_t column = 1;
        const auto fault = [&](const TMessage& what) {
            return Fault(path, lineNumber, column, what);
        };
        while (at < line.size() && IsBlank(line[at]))
            ++at, ++column;
        const std::string_view rest = line.substr(at);
        if (rest.empty() || rest.front() == '#') {
            // Before the msgstr a blank or comment line does not end the entry, so a comment may
            // stand between msgctxt and msgid.
            if (inText)
                finish();
            // The flag may stand among others: "#, c-format, fuzzy" counts as well.
            if (StartsWith(rest, "#,") && rest.find("fuzzy") != std::string_view::npos)
                fuzzyNext = true;
            return;
        }
        if (rest.front() != '"') {
            const size_t word = rest.find_first_of(" \t");
            const std::string_view keyword = rest.substr(0, word);
            const bool id = keyword == "msgid";
            const bool context = keyword == "msgctxt";
            const bool translation = keyword == "msgstr" || keyword == "msgstr[0]";
            // msgid_plural and msgstr[1] onwards are accepted but go to ignored. msgstr[0] matches
            // here too, but the field choice below tests translation first.
            const bool other = keyword == "msgid_plural" || StartsWith(keyword, "msgstr[");
            if (!id && !context && !translation && !other)
                throw fault(CoreText::StringsExpectedKeyword);
            // Entries need no blank line between them: a msgctxt or msgid after a msgstr starts
            // the next one, as does a second msgid. A msgid after its msgctxt stays in the same
            // entry.
            if ((id || context) && (inText || (id && !entry.Id.empty())))
                finish();
            // The first keyword fixes the line that messages name, usually that of the msgctxt,
            // and uses up the fuzzy flag so that it does not reach the entry after.
            if (entry.Line == 0) {
                entry.Line = lineNumber;
                entry.Fuzzy = fuzzyNext;
                fuzzyNext = false;
            }
            ignored.clear();
            field = context       ? &entry.Context
                    : id          ? &entry.Id
                    : translation ? &entry.Text
                                  : &ignored;
            entry.HasContext = entry.HasContext || context;
            // Any plural form counts as the msgstr being reached, so an entry with several ends at
            // the same places as a simple one.
            inText = inText || translation || StartsWith(keyword, "msgstr");
            at += keyword.size();
            column += keyword.size();
            while (at < line.size() && IsBlank(line[at]))
                ++at, ++column;
        }
        if (!field)
            throw fault(CoreText::StringsMustFollow);
        // A keyword needs at least one quoted string on its own line, even if it is just "" with
        // the text on the lines below.
        if (at == line.size() || line[at] != '"')
            throw fault(CoreText::StringsExpectedQuoted);
        // Adjacent literals join, as in C: msgstr "Hal" "lo".
        while (at < line.size() && line[at] == '"') {
            ++at, ++column;
            DecodeText(line, at, column, true, *field, fault);
            // DecodeText stops on the closing quote or at the line's end; the latter means the
            // quote never came, as a literal cannot run on to the next line.
            if (at == line.size())
                throw fault(CoreText::StringsNotClosed);
            ++at, ++column;
            while (at < line.size() && IsBlank(line[at]))
                ++at, ++column;
        }
        if (at != line.size())
            throw fault(CoreText::StringsAfterClosing);
    });
    // The last entry may have no line after it that would end it.
    finish();
    return strings;
}

// Joins the strings of all files in the order given. A name may occur only once across all of
// them, not just within one file.
std::vector<TFirmwareString> ReadStrings(const std::vector<std::string>& paths) {
    std::vector<TFirmwareString> all;
    std::map<std::string, std::string> seen; // name -> where it was first given
    for (const std::string& path : paths) {
        const std::string text = ReadStringsFile(path);
        // The ending is compared exactly: "de.po" is a catalogue, while "de.PO" and a file named
        // just ".po" are read as plain strings.
        const bool catalogue = path.size() > 3 && path.compare(path.size() - 3, 3, ".po") == 0;
        for (TFirmwareString& string :
             catalogue ? ParsePoStrings(text, path) : ParseStrings(text, path)) {
            const std::string where = string.File + ":" + std::to_string(string.Line);
            // emplace leaves an existing entry alone, so on a repeated name first still tells
            // where the name was given before.
            if (const auto [first, added] = seen.emplace(string.Name, where); !added)
                throw TStringsSyntaxError(
                    TMessage(CoreText::StringsGivenTwice,
                             {{"where", where}, {"name", string.Name}, {"first", first->second}}));
            all.push_back(std::move(string));
        }
    }
    return all;
}

// Lists each character once, in order of first use, with the index of the string that first uses
// it, for messages. "Hal" and "Hallo" give H, a and l from string 0 and o from string 1. Raw
// characters need no glyph and are left out.
std::vector<TNeededChar> NeededChars(const std::vector<TFirmwareString>& strings) {
    std::vector<TNeededChar> needed;
    std::set<char32_t> seen;
    for (size_t i = 0; i < strings.size(); ++i)
        for (const TStringChar& ch : strings[i].Text)
            if (!ch.Raw && seen.insert(ch.Char).second)
                needed.push_back({ch.Char, i});
    return needed;
}

// The lowest code of the range whose own charset character is ch wins; only if there is none do
// map entries count. A mapped code no longer stands for its charset character: where 0x41 is 'A',
// mapping 0x41 to another character leaves 'A' without that code. -1 means the range has no code
// for ch.
int CodeOfChar(char32_t ch, TCharset charset, const std::map<int, char32_t>& map, int first,
               int last) {
    for (int code = first; code <= last; ++code)
        if (!map.count(code) && DecodeChar(charset, code) == ch)
            return code;
    for (const auto& [code, mapped] : map)
        if (code >= first && code <= last && mapped == ch)
            return code;
    return -1;
}

namespace {

// The bytes at or above 0x20 that strings give as they are.
std::set<int> RawCodes(const std::vector<TFirmwareString>& strings) {
    // \n, \t and other bytes below 0x20 are left out; the rest count as used in PlaceStrings, so
    // that no placed character takes over a byte the strings output directly.
    std::set<int> codes;
    for (const TFirmwareString& string : strings)
        for (const TStringChar& ch : string.Text)
            if (ch.Raw && ch.Char >= 0x20)
                codes.insert(static_cast<int>(ch.Char));
    return codes;
}

// ch.String is an index, so strings must be the same list that NeededChars made ch from.
[[noreturn]] void NoFreeCode(const std::vector<TFirmwareString>& strings, const TNeededChar& ch,
                             int first, int last, size_t needed, size_t free) {
    throw TStringsError(
        TMessage(CoreText::NoFreeCode, {{"where", strings[ch.String].Where()},
                                        {"character", CharacterText(ch.Char)},
                                        {"range", RangeText(first, last)},
                                        {"needed", Counted(CoreText::CodesCount, needed)},
                                        {"free", Counted(CoreText::FreeCount, free)}}));
}

} // namespace

// Works in four steps: take over the kept slots that are still wanted, choose the range when
// packing, drop the kept slots that no longer apply, and give the characters still without a code
// the free ones. Keeping earlier slots holds codes steady when the strings change a little. Throws
// TStringsError when codes run out.
TPlacement PlaceStrings(const std::vector<TFirmwareString>& strings, TCharset charset,
                        const std::map<int, char32_t>& givenMap, int first, int last, bool pack,
                        const std::map<int, char32_t>& kept) {
    const std::vector<TNeededChar> needed = NeededChars(strings);
    const std::set<int> raw = RawCodes(strings);
    // A kept slot of a character the strings still need counts as a map entry, where the given
    // map neither holds its code nor gives the character one of its own.
    std::map<int, char32_t> map = givenMap;
    std::set<char32_t> neededChars;
    for (const TNeededChar& ch : needed)
        neededChars.insert(ch.Char);
    for (const auto& entry : givenMap)
        neededChars.erase(entry.second);
    // emplace does not overwrite, so a code of the given map wins over a kept slot. A code the
    // strings use as a raw byte cannot be kept either.
    for (const auto& [code, ch] : kept)
        if (neededChars.count(ch) && !raw.count(code))
            map.emplace(code, ch);
    TPlacement placement{first, last, map, {}};
    if (pack && !needed.empty()) {
        const int count = static_cast<int>(needed.size());
        // 0x20..0xFF holds 224 codes, so the message names the character at index 224, the first
        // one too many.
        if (count > 0xFF - 0x20 + 1)
            NoFreeCode(strings, needed[0xFF - 0x20 + 1], 0x20, 0xFF, needed.size(),
                       0xFF - 0x20 + 1);
        // Each character's own code anywhere in 0x20..0xFF, -1 for none.
        std::vector<int> own;
        for (const TNeededChar& ch : needed)
            own.push_back(CodeOfChar(ch.Char, charset, map, 0x20, 0xFF));
        // The range starts at a character's own code (or as near it as the range fits), so
        // that kept characters lead it: "0123456789:" keeps 0x30..0x3A, not 0x2E..0x3A; at 0x20
        // when none has one.
        std::set<int> starts;
        // The cap keeps the whole range at or below 0xFF: 11 characters can start at 0xF5 at the
        // latest, giving 0xF5..0xFF.
        for (int code : own)
            if (code >= 0)
                starts.insert(std::min(code, 0xFF - count + 1));
        if (starts.empty())
            starts.insert(0x20);
        int best = -1;
        for (int start : starts) {
            // Counts the characters whose own code lies in this range; the name hides the
            // parameter kept inside the loop.
            const int kept = static_cast<int>(std::count_if(own.begin(), own.end(), [&](int code) {
                return code >= start && code < start + count;
            }));
            // starts is in ascending order and only a higher count replaces the best, so the
            // lowest start wins a tie. Beginning at -1 lets the first start be taken even with a
            // count of 0.
            if (kept > best) {
                best = kept;
                placement.FirstChar = start;
            }
        }
        placement.LastChar = placement.FirstChar + count - 1;
    }
    // From here on first and last are the chosen range and no longer the caller's; every later
    // lookup has to use them.
    first = placement.FirstChar;
    last = placement.LastChar;
    // A kept slot stays where its character still takes that code: inside the range and not
    // given up for the character's own code or a lower entry.
    for (const auto& [code, ch] : kept) {
        const auto entry = map.find(code);
        if (entry == map.end() || entry->second != ch || givenMap.count(code))
            continue;
        if (code >= first && code <= last && CodeOfChar(ch, charset, map, first, last) == code)
            placement.Placed[code] = ch;
    }
    for (const auto& [code, ch] : kept)
        if (!givenMap.count(code) && !placement.Placed.count(code)) {
            // map serves the lookups below and placement.Map is what the caller gets, so a dropped
            // slot must leave both. Its code may then be handed out again.
            map.erase(code);
            placement.Map.erase(code);
        }

    // Codes that must not be given away: the raw bytes and, from the loop below, those the needed
    // characters already have.
    std::set<int> used = raw;
    std::vector<const TNeededChar*> homeless;
    for (const TNeededChar& ch : needed) {
        const int code = CodeOfChar(ch.Char, charset, map, first, last);
        if (code >= 0)
            used.insert(code);
        else
            homeless.push_back(&ch);
    }
    if (homeless.empty())
        return placement;
    // A code in the map is taken even if no string uses its character, since that glyph was asked
    // for.
    const auto isFree = [&](int code) { return !map.count(code) && !used.count(code); };
    std::vector<int> free;
    // A packed range is there for the strings alone, so any unused code in it may be given away,
    // whatever the charset has there.
    if (pack) {
        for (int code = first; code <= last; ++code)
            if (isFree(code))
                free.push_back(code);
    } else {
        // Codes without a charset character go first, since using them loses nothing. Then come
        // those from 0x7F up whose characters no string uses, so the charset's own characters in
        // 0x20..0x7E are not replaced.
        for (int code = first; code <= last; ++code)
            if (isFree(code) && DecodeChar(charset, code) == 0)
                free.push_back(code);
        for (int code = std::max(first, 0x7F); code <= last; ++code)
            if (isFree(code) && DecodeChar(charset, code) != 0)
                free.push_back(code);
    }
    // Codes are handed out in order, so with two free codes the message names the third homeless
    // character, at index 2.
    if (homeless.size() > free.size())
        NoFreeCode(strings, *homeless[free.size()], first, last, homeless.size(), free.size());
    // Placed records which map entries were made here, so that UnplacedSettings can tell them from
    // given ones and take them out again.
    for (size_t i = 0; i < homeless.size(); ++i) {
        placement.Map[free[i]] = homeless[i]->Char;
        placement.Placed[free[i]] = homeless[i]->Char;
    }
    return placement;
}

// Takes the placed characters out of the map, leaving the given entries. An entry whose character
// has since been changed no longer matches its record and stays, as a given one. Placed itself is
// left as it is.
TSettings UnplacedSettings(const TSettings& settings) {
    TSettings own = settings;
    for (const auto& [code, ch] : settings.Placed)
        if (const auto entry = own.Map.find(code); entry != own.Map.end() && entry->second == ch)
            own.Map.erase(entry);
    return own;
}

// Starts from the map without earlier placements and passes those as the kept slots, so placing
// again does not treat old slots as given entries. Without strings the placements go and the range
// stays.
TSettings PlacedSettings(const TSettings& settings, const std::vector<TFirmwareString>& strings) {
    TSettings placed = UnplacedSettings(settings);
    if (strings.empty()) {
        placed.Placed.clear();
        return placed;
    }
    TPlacement placement = PlaceStrings(
        strings, settings.Font.Charset, placed.Map, settings.FirstChar, settings.LastChar,
        settings.StringsRange == TStringsRange::Pack, settings.Placed);
    placed.FirstChar = placement.FirstChar;
    placed.LastChar = placement.LastChar;
    placed.Map = std::move(placement.Map);
    placed.Placed = std::move(placement.Placed);
    return placed;
}

// Expects settings that PlacedSettings has already filled, so that each needed character has a
// code. Throws for the first character that neither settings.Glyphs nor the canvas provides.
void CheckStringChars(const std::vector<TFirmwareString>& strings, const TSettings& settings,
                      const IGlyphCanvas& canvas) {
    for (const TNeededChar& needed : NeededChars(strings)) {
        const int code = CodeOfChar(needed.Char, settings.Font.Charset, settings.Map,
                                    settings.FirstChar, settings.LastChar);
        if (settings.Glyphs.count(code) || canvas.HasChar(code))
            continue;
        const std::string font = canvas.RenderedFont().Name;
        throw TStringsError(TMessage(settings.Fallbacks.empty() ? CoreText::StringsNotInFont
                                                                : CoreText::StringsNotInFallbacks,
                                     {{"where", strings[needed.String].Where()},
                                      {"character", CharacterText(needed.Char)},
                                      {"font", font}}));
    }
}

// A file that cannot be read or parsed ends up in the report's Error instead of being thrown.
TStringsReport ReportStrings(const TSettings& settings, const IGlyphCanvas* canvas) {
    if (settings.Strings.empty())
        return {};
    std::vector<TFirmwareString> strings;
    try {
        strings = ReadStrings(settings.Strings);
    } catch (const TRaskeltError& error) {
        TStringsReport report;
        report.Error = error;
        return report;
    }
    return ReportStrings(settings, strings, canvas);
}

// Users is filled before the font is checked, so a character missing from the font leaves both the
// users and an Error in the report. If placing fails, only the Error is there.
TStringsReport ReportStrings(const TSettings& settings, const std::vector<TFirmwareString>& strings,
                             const IGlyphCanvas* canvas) {
    TStringsReport report;
    if (settings.Strings.empty())
        return report;
    try {
        const TSettings placed = PlacedSettings(settings, strings);
        for (const TFirmwareString& string : strings)
            for (const TStringChar& ch : string.Text) {
                if (ch.Raw)
                    continue;
                const int code = CodeOfChar(ch.Char, placed.Font.Charset, placed.Map,
                                            placed.FirstChar, placed.LastChar);
                // The lookup creates an entry even for a code outside the map; those stay empty
                // and are erased after the loop.
                std::vector<std::string>& users = report.Users[code];
                if (placed.Map.count(code) &&
                    std::find(users.begin(), users.end(), string.Where()) == users.end())
                    users.push_back(string.Where());
            }
        std::erase_if(report.Users, [](const auto& entry) { return entry.second.empty(); });
        // Without a canvas the placement is still reported, just not whether the font has the
        // characters.
        if (canvas)
            CheckStringChars(strings, placed, *canvas);
    } catch (const TRaskeltError& error) {
        report.Error = error;
    }
    return report;
}

// The map and range must be the ones the strings were placed with, so that each character has a
// code. With Ä placed at 0x80, "Ä\n" gives the bytes 80 0A.
std::string EncodeString(const TFirmwareString& string, TCharset charset,
                         const std::map<int, char32_t>& map, int first, int last) {
    std::string bytes;
    for (const TStringChar& ch : string.Text) {
        const int code =
            ch.Raw ? static_cast<int>(ch.Char) : CodeOfChar(ch.Char, charset, map, first, last);
        bytes += static_cast<char>(code);
    }
    return bytes;
}

// The width in pixels of the widest line, each character taking one cell. "Hal\nlo" with cells of
// 8 gives 24 and 16, so 24. Raw bytes below 0x20 take no room, and \n also starts a new line.
int StringWidth(const TFirmwareString& string, int cellWidth) {
    int widest = 0;
    int width = 0;
    for (const TStringChar& ch : string.Text) {
        if (ch.Raw && ch.Char == U'\n')
            width = 0;
        else if (!ch.Raw || ch.Char >= 0x20)
            width += cellWidth;
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace Raskelt
