#pragma once

#include <string>

namespace Raskelt {

// The character's Unicode name in upper case, "DEGREE SIGN" for U+00B0; empty for a code point
// without one (controls, private use, unassigned). One table serves the converter, the window
// and the page.
std::string UnicodeName(char32_t ch);

// "U+00B0 DEGREE SIGN", or "U+E000" for a character without a name.
std::string CharacterText(char32_t ch);

} // namespace Raskelt
