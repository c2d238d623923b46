#pragma once

#include <string>
#include <string_view>

namespace Raskelt {

// The table's C identifier from an output path: the file-name part (after the last '/', '\\' or
// ':'), cut before its first full stop, lower-cased; every character but an ASCII letter, digit
// or '_' becomes '_', and a leading digit gets a '_' in front. Throws TSymbolError when nothing
// is left.
std::string SymbolName(std::string_view path);

// True for a C identifier: an ASCII letter or '_', then letters, digits or '_'.
bool IsIdentifier(std::string_view name);

} // namespace Raskelt
