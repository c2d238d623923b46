#include "SymbolName.h"

#include "Errors.h"

namespace Raskelt {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string SymbolName(std::string_view path) {
    std::string_view name = path;
    if (auto slash = name.find_last_of("/\\:"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (auto dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.empty())
        throw TSymbolError();
    std::string symbol;
    if (IsAsciiDigit(name.front()))
        symbol += '_';
    unsigned char previous = 0;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = (byte & 0xC0u) == 0x80u && previous >= 0x80u;
        previous = byte;
        if (continuation)
            continue; // one '_' for a whole UTF-8 character
        if (c >= 'A' && c <= 'Z')
            symbol += static_cast<char>(c - 'A' + 'a');
        else if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_')
            symbol += c;
        else
            symbol += '_';
    }
    return symbol;
}

bool IsIdentifier(std::string_view name) {
    if (name.empty() || IsAsciiDigit(name.front()))
        return false;
    for (char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
            return false;
    return true;
}

} // namespace Raskelt
