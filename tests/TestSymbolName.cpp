#include <gtest/gtest.h>

#include "Errors.h"
#include "SymbolName.h"

using namespace Raskelt;

TEST(SymbolName, DerivedFromTheFileName) {
    struct TCase {
        const char* Path;
        const char* Symbol;
    };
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
    for (const char* path : {".hidden", "dir/.c", "", "dir/", "C:"})
        EXPECT_THROW(SymbolName(path), TSymbolError) << path;
}

TEST(SymbolName, Identifiers) {
    EXPECT_TRUE(IsIdentifier("font_12"));
    EXPECT_TRUE(IsIdentifier("_x"));
    for (const char* bad : {"", "1font", "a-b", "a b", "a;b", "\xC3\xA4"})
        EXPECT_FALSE(IsIdentifier(bad)) << bad;
}
