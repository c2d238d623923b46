#pragma once

#include <cstdint>
#include <string>

#include "Writer.h"

namespace Raskelt {

// What one generated file holds.
struct TGenerateResult {
    std::string Symbol;
    int CharWidth = 0;
    int CharHeight = 0;
    int Glyphs = 0;
    std::uint64_t TableBytes = 0;
};

// Writes the font source file for the conversion's range to path, replacing it only once it is
// complete. The symbol is derived from the path unless one is given. Throws TSymbolError before
// touching anything, TCreateFileError or TWriteFileError with the target left as it was, and
// whatever the canvas raises; std::invalid_argument for a given symbol that SymbolFault refuses.
TGenerateResult Generate(TConversion& conversion, const std::string& path, TMode mode,
                         TStorage storage, const std::string& symbol = {});

// Writes the font source file for the conversion's range to out, under the given symbol; throws
// as the other Generate does, and what out raises.
TGenerateResult Generate(TConversion& conversion, IOutput& out, TMode mode, TStorage storage,
                         const std::string& symbol);

} // namespace Raskelt
