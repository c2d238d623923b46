#pragma once

#include <string>

#include "Font.h"

// A font file of tests/fixtures (the 12-pixel test font unless named), at the size a TFont has
// by default.
inline Raskelt::TFont FixtureFont(const char* file = "raskelt-test-12.bdf") {
    Raskelt::TFont font;
    font.FilePath = std::string(RASKELT_FIXTURES "/") + file;
    return font;
}
