#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Strings.h"
#include "Writer.h"

namespace Raskelt {

// The bytes as a C string literal that reads back to exactly them: printable ASCII as it is
// (\" and \\ escaped, \? for a '?' after another so that no trigraph forms), \n and \t, every
// other byte \xNN; a literal ends and the next begins after \xNN when a hex digit follows, as in
// "25\xB0" "C".
std::string CLiteral(std::string_view bytes);

// "FONT_CH_DEGREE_SIGN": the macro of a character's code, the symbol and the Unicode name in
// upper case with every other character '_'; "FONT_CH_U_E000" for a character without a name.
std::string CharMacroName(const std::string& symbol, char32_t ch);

// What a header holds: the table's declaration, the codes of the characters that the strings
// have through the map, and every string encoded for the table.
struct THeaderContent {
    std::string Symbol;
    TStorage Storage = TStorage::Xmem;
    std::vector<std::pair<char32_t, int>> Codes; // characters with their codes, in order
    std::vector<std::pair<std::string, std::string>> Strings; // name, encoded bytes
};

// The first string whose name the header defines already (as the table, its include guard or a
// character's macro); empty when there is none. A character whose macro would read as another's
// takes its code point instead (SYMBOL_CH_U_XXXX).
std::string HeaderNameClash(const THeaderContent& content);

// The header's text, its lines ending with CR LF as the table's do.
std::string HeaderText(const THeaderContent& content);

} // namespace Raskelt
