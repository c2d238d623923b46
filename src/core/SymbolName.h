#pragma once

#include <string>
#include <string_view>

#include "Messages.h"

namespace Raskelt {

// The table's C identifier from an output path: the file-name part (after the last '/', '\\' or
// ':'), cut before its first full stop, lower-cased; every character but an ASCII letter, digit
// or '_' becomes '_', leading underscores shrink to one, a leading digit gets a '_' in front, and
// a reserved word gets a '_' behind ("int.c" gives "int_", "linux.c" "linux_", "__a.c" "_a").
// Throws TSymbolError, naming the path, when nothing is left.
std::string SymbolName(std::string_view path);

// True for a C identifier: an ASCII letter or '_', then letters, digits or '_'.
bool IsIdentifier(std::string_view name);

// True for a keyword of C (C89 to C23 and the common extensions such as asm and __attribute__)
// for the storage words of the generated file (xdata, xmem, root) and for the macros that gcc
// predefines in its default mode (linux, unix, i386, ...).
bool IsReservedWord(std::string_view name);

// True for an identifier that C reserves: two leading underscores, or '_' and a capital.
bool IsReservedIdentifier(std::string_view name);

// What a symbol may be, for messages: "an ASCII letter or '_', then letters, digits or '_'; ...".
TMessage SymbolRule();

// Why the name cannot be the table's symbol ("is a C keyword"); empty when it can.
TMessage SymbolFault(std::string_view name);
// Why the name, shown as given, cannot be the table's symbol, with what it may be instead:
// "symbol '1x' begins with a digit (use a C identifier)", and the whole of SymbolRule for an
// identifier that is refused; empty when the name can be.
TMessage SymbolRefusal(std::string_view shown, std::string_view name);

} // namespace Raskelt
