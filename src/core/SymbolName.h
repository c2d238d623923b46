#pragma once

#include <string>
#include <string_view>

namespace Raskelt {

// The table's C identifier from an output path: the file-name part (after the last '/', '\\' or
// ':'), cut before its first full stop, lower-cased; every character but an ASCII letter, digit
// or '_' becomes '_', a leading digit gets a '_' in front, and a reserved word gets a '_' behind
// ("int.c" gives "int_"). Throws TSymbolError, naming the path, when nothing is left.
std::string SymbolName(std::string_view path);

// True for a C identifier: an ASCII letter or '_', then letters, digits or '_'.
bool IsIdentifier(std::string_view name);

// True for a keyword of C (C89 to C23 and the common extensions such as asm and __attribute__)
// and for the storage words of the generated file (xdata, xmem, root).
bool IsReservedWord(std::string_view name);

// Why the name cannot be the table's symbol ("is a C keyword"); empty when it can.
std::string SymbolFault(std::string_view name);

} // namespace Raskelt
