/*
 * Builds the text of a C header that declares a font table, defines macros for the codes of chosen
 * characters and spells encoded strings as literals. HeaderText assembles it from the content
 * alone; HeaderNameClash derives the guard and the character macros through the same helpers, so
 * the names it compares are the ones that get written. HeaderText does not look for clashes
 * itself, so a caller that wants them found has to ask HeaderNameClash first.
 */
#include "HeaderWriter.h"

#include <cstdio>
#include <set>

#include "CodePage.h"
#include "Settings.h"
#include "UnicodeNames.h"

namespace Raskelt {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Changes ASCII letters only, whatever the locale; all other bytes pass through as they are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The macro names of the characters, each distinct: one whose name repeats another's takes its
// code point.
std::vector<std::string> CharMacros(const THeaderContent& content) {
    std::vector<std::string> names;
    // The first character in the order of Codes keeps the plain name; later ones with the same
    // name give way.
    std::set<std::string> seen;
    for (const auto& [ch, code] : content.Codes) {
        std::string name = CharMacroName(content.Symbol, ch);
        if (!seen.insert(name).second) {
            // substr(2) drops the "U+" that "U_" replaces, so U+E000 ends in _CH_U_E000, the form
            // a nameless character gets.
            name = Upper(content.Symbol) + "_CH_U_" + CodePointText(ch).substr(2);
            seen.insert(name);
        }
        // One name is added per entry, repeated or not, because HeaderText pairs macro i with
        // Codes[i].
        names.push_back(name);
    }
    return names;
}

// The header's include guard: FONT_STRINGS_H.
std::string Guard(const std::string& symbol) {
    return Upper(symbol) + "_STRINGS_H";
}

} // namespace

std::string CLiteral(std::string_view bytes) {
    std::string literal = "\"";
    bool afterHex = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Unsigned, so that bytes from 0x80 up fail the printable test as large values and print
        // as two hex digits.
        const auto byte = static_cast<unsigned char>(c);
        // A \x escape in C takes in every hex digit that follows: B0 and then 'C' would read as
        // \xB0C. Closing the literal ends the escape, and the compiler joins the adjacent literals
        // again.
        if (afterHex && IsHexDigit(c))
            literal += "\" \"";
        afterHex = false;
        if (c == '"' || c == '\\')
            literal += std::string("\\") + c;
        else if (c == '?' && i > 0 && bytes[i - 1] == '?')
            literal += "\\?";
        else if (c == '\n')
            literal += "\\n";
        else if (c == '\t')
            literal += "\\t";
        else if (byte >= 0x20 && byte < 0x7F)
            literal += c;
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            literal += hex;
            afterHex = true;
        }
    }
    return literal + "\"";
}

std::string CharMacroName(const std::string& symbol, char32_t ch) {
    std::string name = UnicodeName(ch);
    if (name.empty())
        name = CodePointText(ch);
    // This also turns the '+' of a code point into '_'.
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    return Upper(symbol) + "_CH_" + name;
}

std::string HeaderNameClash(const THeaderContent& content) {
    std::set<std::string> names{content.Symbol, Guard(content.Symbol)};
    for (const std::string& macro : CharMacros(content))
        names.insert(macro);
    // Each string's name joins the set as it passes, so two strings of one name clash as well.
    for (const auto& [name, bytes] : content.Strings)
        if (!names.insert(name).second)
            return name;
    return {};
}

std::string HeaderText(const THeaderContent& content) {
    const std::string guard = Guard(content.Symbol);
    std::string text = "/* The table " + content.Symbol +
                       " and the strings encoded for it. */\r\n" + "#ifndef " + guard +
                       "\r\n#define " + guard + "\r\n\r\n";
    text += content.Storage == TStorage::Xmem ? "extern unsigned long int " + content.Symbol + ";"
                                              : "extern char " + content.Symbol + "[];";
    text += "\r\n";
    if (!content.Codes.empty()) {
        text += "\r\n/* Characters the table holds outside their code page's codes. */\r\n";
        const std::vector<std::string> macros = CharMacros(content);
        for (size_t i = 0; i < macros.size(); ++i)
            text += "#define " + macros[i] + " " + CodeText(content.Codes[i].second) + "\r\n";
    }
    if (!content.Strings.empty()) {
        text += "\r\n";
        for (const auto& [name, bytes] : content.Strings)
            text += "#define " + name + " " + CLiteral(bytes) + "\r\n";
    }
    return text + "\r\n#endif\r\n";
}

} // namespace Raskelt
