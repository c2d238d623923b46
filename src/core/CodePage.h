#pragma once

#include <string>

#include "Font.h"

namespace Raskelt {

// The Unicode character that the low 8 bits of a code stand for in the charset's code page;
// 0 when the code page leaves that byte undefined (and for the byte 0 itself).
char32_t DecodeChar(TCharset charset, int code);

// "0x41": a code as the file and the messages show it, at least two upper-case hex digits.
std::string CodeText(int code);

} // namespace Raskelt
