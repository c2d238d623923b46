// Arbitrary bytes as a strings file (the first byte chooses a plain file or a gettext catalogue,
// and whether the range is packed): refused in one line, or strings whose characters are placed
// and whose header literals a C compiler reads back to exactly their encoded bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "HeaderWriter.h"
#include "Strings.h"
#include "SymbolName.h"

using namespace Raskelt;

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes a C compiler makes of adjacent literals "..." "...", as it reads them: \x takes every
// hex digit that follows; none for text that is not such literals (or has a trigraph).
bool ReadLiterals(std::string_view text, std::string& bytes) {
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '"')
            return false;
        ++at;
        while (at < text.size() && text[at] != '"') {
            const char c = text[at];
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                return false;
            if (c == '?' && at + 1 < text.size() && text[at + 1] == '?')
                return false; // a trigraph could begin here
            if (c != '\\') {
                bytes += c;
                ++at;
                continue;
            }
            if (++at == text.size())
                return false;
            const char escape = text[at++];
            if (escape == 'x') {
                unsigned value = 0;
                int digits = 0;
                for (; at < text.size() && Hex(text[at]) >= 0; ++at, ++digits)
                    value = value * 16 + static_cast<unsigned>(Hex(text[at]));
                if (digits == 0 || value > 0xFF)
                    return false;
                bytes += static_cast<char>(value);
            } else if (escape == 'n')
                bytes += '\n';
            else if (escape == 't')
                bytes += '\t';
            else if (escape == '"' || escape == '\\' || escape == '?')
                bytes += escape;
            else
                return false;
        }
        if (at == text.size())
            return false;
        ++at;
        if (at < text.size() && text[at++] != ' ')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool catalogue = data[0] & 1;
    const bool pack = data[0] & 2;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<TFirmwareString> strings;
    try {
        strings = catalogue ? ParsePoStrings(text, "s.po") : ParseStrings(text, "s.txt");
    } catch (const TStringsSyntaxError& error) {
        Require(IsOneLine(error.what()));
        Require(std::string(error.what()).rfind(catalogue ? "s.po:" : "s.txt:", 0) == 0);
        return 0;
    }
    TPlacement placement;
    try {
        placement = PlaceStrings(strings, TCharset::Western, {}, 0x20, 0xFF, pack);
    } catch (const TStringsError& error) {
        Require(IsOneLine(error.what()));
        return 0;
    }
    Require(0x20 <= placement.FirstChar && placement.FirstChar <= placement.LastChar &&
            placement.LastChar <= 0xFF);
    // Placed again with its own slots kept (as a saved project keeps them), nothing moves.
    const TPlacement again =
        PlaceStrings(strings, TCharset::Western, {}, 0x20, 0xFF, pack, placement.Placed);
    Require(again.Placed == placement.Placed && again.Map == placement.Map &&
            again.FirstChar == placement.FirstChar && again.LastChar == placement.LastChar);
    for (const TNeededChar& needed : NeededChars(strings)) {
        const int code = CodeOfChar(needed.Char, TCharset::Western, placement.Map,
                                    placement.FirstChar, placement.LastChar);
        Require(code >= placement.FirstChar && code <= placement.LastChar);
        Require(IsIdentifier(CharMacroName("font", needed.Char)));
    }
    for (const TFirmwareString& string : strings) {
        Require(IsIdentifier(string.Name));
        const std::string bytes = EncodeString(string, TCharset::Western, placement.Map,
                                               placement.FirstChar, placement.LastChar);
        Require(bytes.find('\0') == std::string::npos);
        std::string read;
        Require(ReadLiterals(CLiteral(bytes), read) && read == bytes);
    }
    return 0;
}
