/*
 * Turns a file's path into a C identifier for the generated source, and judges names that are
 * given directly. SymbolName repairs what it can: it lowercases, substitutes underscores and
 * appends one to a reserved word, throwing TSymbolError only when the path leaves no name to work
 * from. SymbolFault repairs nothing; it returns the first objection to a name as a message, or an
 * empty message when there is none, and SymbolRefusal wraps that objection for display. Both
 * routes consult the same word tables, so a word added to one of them changes the derived names as
 * well as the refusals.
 */
#include "SymbolName.h"

#include <algorithm>
#include <iterator>

#include "Errors.h"
#include "Messages.h"

namespace Raskelt {
namespace {

// Explicit ranges keep the answer independent of the locale; bytes from 0x80 up match neither
// range, whether char is signed or not.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The keywords of C89, C99, C11 and C23, then the compilers' common extensions.
constexpr std::string_view Keywords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "int", "long", "register", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile",
    "while", "inline", "restrict", "_Bool", "_Complex", "_Imaginary", "_Pragma", "_Alignas",
    "_Alignof", "_Atomic", "_Generic", "_Noreturn", "_Static_assert", "_Thread_local", "alignas",
    "alignof", "bool", "constexpr", "false", "nullptr", "static_assert", "thread_local", "true",
    "typeof", "typeof_unqual", "_BitInt", "_Decimal32", "_Decimal64", "_Decimal128",
    // Extensions.
    "asm", "fortran", "__asm", "__asm__", "__attribute", "__attribute__", "__auto_type",
    "__builtin_va_arg", "__complex__", "__const", "__const__", "__declspec", "__extension__",
    "__func__", "__FUNCTION__", "__PRETTY_FUNCTION__", "__imag", "__imag__", "__real", "__real__",
    "__inline", "__inline__", "__int128", "__int64", "__label__", "__restrict", "__restrict__",
    "__signed", "__signed__", "__thread", "__typeof", "__typeof__", "__volatile", "__volatile__",
    "__alignof", "__alignof__", "_Float16", "_Float32", "_Float64", "_Float128"};

// Macros without a leading underscore that gcc predefines in its default (gnu) mode on common
// targets: "char linux[]" reads "char 1[]" there.
constexpr std::string_view PredefinedMacros[] = {"linux", "unix", "i386", "mips",   "sparc",
                                                 "sun",   "vax",  "m68k", "mc68000"};

// The words that the generated file itself uses for its storage.
constexpr std::string_view StorageWords[] = {"xdata", "xmem", "root"};

// The match is exact and case-sensitive, so "Int" is not found where "int" is.
bool Contains(const auto& words, std::string_view name) {
    return std::find(std::begin(words), std::end(words), name) != std::end(words);
}

} // namespace

// The steps run in order: directory, extension, character mapping, underscore run, reserved word.
// For example "img/8x8.min.png" gives "8x8" and then "_8x8", while "Int.png" gives "int" and then
// "int_".
std::string SymbolName(std::string_view path) {
    std::string_view name = path;
    if (auto slash = name.find_last_of("/\\:"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    const TMessageArgs shown = {{"path", std::string(path)}};
    // Tested apart from the stripped name, so that an empty path and one ending in a separator,
    // such as "img/", get different messages.
    if (path.empty())
        throw TSymbolError(CoreText::FileNameEmpty);
    if (name.empty() || name == "." || name == "..")
        throw TSymbolError(TMessage(CoreText::NamesADirectory, shown));
    // Cuts at the first dot, not the last: "font.bold.png" becomes "font", and ".png" leaves
    // nothing and is refused below.
    if (auto dot = name.find('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    if (name.empty())
        throw TSymbolError(TMessage(CoreText::NoNameBeforeDot, shown));
    std::string symbol;
    if (IsAsciiDigit(name.front()))
        symbol += '_';
    unsigned char previous = 0;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A continuation byte is skipped only after another non-ASCII byte; since previous is
        // updated before the skip, E2 82 AC yields a single underscore. The first byte is never
        // skipped, so symbol cannot end up empty.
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
    // A run of leading underscores shrinks to one: two would make a name C reserves
    // ("--help" gives "_help").
    if (const size_t underscores = symbol.find_first_not_of('_'); underscores > 1)
        symbol.erase(0, std::min(underscores, symbol.size()) - 1);
    // Must follow the lowercasing and the shrinking, because the final spelling is what could
    // collide with a keyword.
    if (IsReservedWord(symbol))
        symbol += '_';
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

bool IsReservedWord(std::string_view name) {
    return Contains(Keywords, name) || Contains(StorageWords, name) ||
           Contains(PredefinedMacros, name);
}

bool IsReservedIdentifier(std::string_view name) {
    return name.size() >= 2 && name[0] == '_' &&
           (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'));
}

TMessage SymbolRule() {
    std::string macros;
    for (std::string_view macro : PredefinedMacros)
        macros += (macros.empty() ? "" : ", ") + std::string(macro);
    return TMessage(CoreText::SymbolRule, {{"macros", macros}});
}

// The order decides which message wins: "_Bool" is reported as a keyword although it also has the
// reserved form of underscore and capital.
TMessage SymbolFault(std::string_view name) {
    if (name.empty())
        return CoreText::SymbolEmpty;
    if (IsAsciiDigit(name.front()))
        return CoreText::SymbolDigit;
    for (char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
            return CoreText::SymbolCharacter;
    if (Contains(StorageWords, name))
        return CoreText::SymbolStorageWord;
    if (Contains(Keywords, name))
        return CoreText::SymbolKeyword;
    if (IsReservedIdentifier(name))
        return CoreText::SymbolReserved;
    if (Contains(PredefinedMacros, name))
        return CoreText::SymbolMacro;
    return {};
}

} // namespace Raskelt

namespace Raskelt {

// The check runs on name, while the message quotes shown. The naming rule is added only when name
// is a well-formed identifier, that is, when it was refused for being reserved.
TMessage SymbolRefusal(std::string_view shown, std::string_view name) {
    const TMessage fault = SymbolFault(name);
    if (fault.Empty())
        return fault;
    const TMessageArgs args = {{"symbol", std::string(shown)}, {"fault", fault}};
    if (!IsIdentifier(name))
        return TMessage(CoreText::SymbolRefusedIdentifier, args);
    TMessageArgs withRule = args;
    withRule.emplace_back("rule", SymbolRule());
    return TMessage(CoreText::SymbolRefusedRule, withRule);
}

} // namespace Raskelt
