#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "Font.h"
#include "Writer.h"

namespace Raskelt {

// Bad usage of the command line; what() names the bad value.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asks for.
struct TOptions {
    enum class TAction { Convert, Help, Version, ListFonts };
    TAction Action = TAction::Convert;
    TFont Font;
    int FirstChar = 0x20;
    int LastChar = 0xFF;
    TMode Mode = TMode::Landscape;
    TStorage Storage = TStorage::Xmem;
    std::string Symbol;  // empty: derived from Output
    std::string Output;  // empty: no font source file, only the preview; "-": standard output
    std::string Preview; // a PNG picture of the glyphs as written; empty for none
    std::vector<std::string> Warnings; // about usage that still works, one line each
};

// Parses the arguments after the program name; throws TUsageError.
TOptions ParseOptions(const std::vector<std::string>& args);

// Checks the named files as they stand: neither the output nor the preview is the font file, nor
// are they one another (through links and hard links alike); throws TUsageError.
void CheckPaths(const TOptions& options);

// A code "65", "0x41" within 0x20..0xFF; throws TUsageError.
int ParseCode(const std::string& text);
// "FIRST-LAST" or a single code; throws TUsageError for malformed, out-of-range or reversed.
std::pair<int, int> ParseRange(const std::string& text);
// Points 1..1000; throws TUsageError.
int ParseSize(const std::string& text);
// Pixels of the em 1..1333 (as many as 1000 points); throws TUsageError.
int ParsePixels(const std::string& text);
// True when the two names are the same path once "." and ".." are resolved.
bool SamePath(const std::string& a, const std::string& b);

// The text with control characters shown as \xNN, so that a message stays on one line.
std::string OneLine(const std::string& text);

// The text that --help prints.
std::string UsageText();

} // namespace Raskelt
