/*
 * Checks how a C identifier is made from a file path and how a name given outright is judged.
 * SymbolName takes the part after the last separator and before its first full stop, lowers the
 * case, replaces what C does not allow, and then mends a leading digit, a leading run of
 * underscores or a reserved word. SymbolFault changes nothing and only words what is wrong with a
 * name. The last test asks the host's gcc for its macros and compiles the mended names, so it is
 * skipped where gcc is absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Errors.h"
#include "SymbolName.h"

using namespace Raskelt;

TEST(SymbolName, DerivedFromTheFileName) {
    struct TCase {
        const char* Path;
        const char* Symbol;
    };
    // Slash, backslash and colon all end the folder part, and full stops in folders do not count.
    // One underscore replaces a whole character, not a byte: ö and ß are four bytes in UTF-8, yet
    // the result is gr__e.
    const TCase cases[] = {
        {"C:\\fonts\\Arial12.Lib", "arial12"},
        {"C:\\fonts\\big.font.c", "big"},
        {"/home/me/my font-2.c", "my_font_2"},
        {"12pt.c", "_12pt"},
        {"out/NoExtension", "noextension"},
        {"d:Font", "font"},
        {"dir.with.dots/f.c", "f"},
        {"x\"y';z.c", "x_y__z"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e.c",
         "gr__e"},
        {"line\nbreak.c", "line_break"},
        {"_ok_.c", "_ok_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymbolName(c.Path), c.Symbol) << c.Path;
        EXPECT_TRUE(IsIdentifier(SymbolName(c.Path))) << c.Path;
    }
}

TEST(SymbolName, EmptyResultIsAnError) {
    // In each path nothing is left between the last separator and the first full stop, or the end.
    for (const char* path : {".hidden", "dir/.c", "", "dir/", "C:"})
        EXPECT_THROW(SymbolName(path), TSymbolError) << path;
}

TEST(SymbolName, Identifiers) {
    EXPECT_TRUE(IsIdentifier("font_12"));
    EXPECT_TRUE(IsIdentifier("_x"));
    for (const char* bad : {"", "1font", "a-b", "a b", "a;b", "\xC3\xA4"})
        EXPECT_FALSE(IsIdentifier(bad)) << bad;
}

TEST(SymbolName, AReservedWordGetsATrailingUnderscore) {
    struct TCase {
        const char* Path;
        const char* Symbol;
    };
    // The word is tested after lowering, so Char becomes char and then char_, while _Bool becomes
    // _bool, which is not reserved. Leading underscores shrink to one: --help turns into __help
    // and then _help. Only a whole word counts, so integer stays.
    const TCase cases[] = {
        {"int.c", "int_"},
        {"out/Char.c", "char_"},
        {"unsigned.font.c", "unsigned_"},
        {"sizeof.c", "sizeof_"},
        {"typeof.c", "typeof_"},
        {"asm.c", "asm_"},
        {"inline.c", "inline_"},
        {"auto.c", "auto_"},
        {"restrict.c", "restrict_"},
        {"constexpr.c", "constexpr_"},
        {"__attribute__.c", "_attribute__"},
        {"__int128.c", "_int128"},
        {"___.c", "_"},
        {"--help", "_help"},
        {"_-x.c", "_x"},
        {"linux.c", "linux_"},
        {"Unix.c", "unix_"},
        {"i386.c", "i386_"},
        {"XDATA.c", "xdata_"},
        {"xmem.c", "xmem_"},
        {"root.c", "root_"},
        {"_Bool.c", "_bool"},
        {"integer.c", "integer"},
        {"int_.c", "int_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolName(c.Path), c.Symbol) << c.Path;
}

TEST(SymbolName, TheErrorNamesTheFileAndWhatIsWrong) {
    struct TCase {
        const char* Path;
        const char* Reason;
    };
    const TCase cases[] = {
        {".c", "'.c' has no name before its first full stop"},
        {"dir/.hidden.c", "'dir/.hidden.c' has no name before its first full stop"},
        {".", "'.' names a directory, not a file"},
        {"out/..", "'out/..' names a directory, not a file"},
        {"out/", "'out/' names a directory, not a file"},
        {"", "the file name is empty"},
    };
    for (const auto& c : cases) {
        try {
            SymbolName(c.Path);
            // Reached only when nothing was thrown; without it an accepted path would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.Path;
        } catch (const TSymbolError& error) {
            EXPECT_EQ(error.Reason(), c.Reason);
        }
    }
}

TEST(SymbolName, FaultsOfAGivenName) {
    struct TCase {
        const char* Name;
        const char* Fault;
    };
    // An empty fault means the name may be used. Case counts here, so Int passes although int is a
    // keyword. _Static_assert and __typeof__ also begin like reserved names, but the keyword fault
    // is the one reported.
    const TCase cases[] = {
        {"font_12", ""},
        {"Int", ""},
        {"int", "is a C keyword"},
        {"_Static_assert", "is a C keyword"},
        {"__typeof__", "is a C keyword"},
        {"xdata", "is a storage word of the generated file"},
        {"__LINE__", "is reserved to C (it begins with two '_' or with '_' and a capital)"},
        {"__x", "is reserved to C (it begins with two '_' or with '_' and a capital)"},
        {"_Font", "is reserved to C (it begins with two '_' or with '_' and a capital)"},
        {"_font", ""},
        {"linux", "is a macro that C compilers predefine"},
        {"root", "is a storage word of the generated file"},
        {"1st", "begins with a digit"},
        {"a-b", "holds a character other than an ASCII letter, digit or '_'"},
        {"\xC3\xA4", "holds a character other than an ASCII letter, digit or '_'"},
        {"", "is empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolFault(c.Name).Text(), c.Fault) << c.Name;
}

namespace {

// The macros without a leading underscore that the host's gcc predefines in its default mode.
std::vector<std::string> HostMacros() {
    std::vector<std::string> names;
    FILE* pipe = ::popen("gcc -dM -E - </dev/null 2>/dev/null", "r");
    if (!pipe)
        return names;
    // A longer line arrives in pieces; a later piece is passed over unless its first word is
    // #define.
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream words(line);
        std::string define, name;
        // name[0] is read only after both words were extracted, so name is not empty there.
        if (words >> define >> name && define == "#define" && name[0] != '_')
            names.push_back(name);
    }
    ::pclose(pipe);
    return names;
}

} // namespace

TEST(SymbolName, NamesOfTheHostCompilersMacrosAreMendedAndCompile) {
    if (std::system("gcc --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gcc is needed";
    const std::vector<std::string> macros = HostMacros();
    // HostMacros returns an empty list when its pipe cannot be opened, and the loop below would
    // then pass without testing anything.
    ASSERT_FALSE(macros.empty());
    for (const std::string& macro : macros) {
        EXPECT_TRUE(IsReservedWord(macro)) << macro;
        EXPECT_FALSE(SymbolFault(macro).Empty()) << macro;
        const std::string symbol = SymbolName(macro + ".c");
        // A macro's name used as it is would be expanded: with linux defined as 1, gcc would see
        // char 1[] and fail, while linux_ compiles. No -std option is given, because the strict
        // modes do not predefine such names. -x c is needed since standard input has no file
        // extension.
        const std::string command =
            "printf 'char " + symbol + "[] = {0};\\n' | gcc -fsyntax-only -x c - 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << symbol;
    }
}
