#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Settings.h"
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
// whatever the canvas raises; TSettingsError for a given symbol that SymbolFault refuses.
TGenerateResult Generate(TConversion& conversion, const std::string& path, TMode mode,
                         TStorage storage, const std::string& symbol = {});

// Writes the font source file for the conversion's range to out, under the given symbol; throws
// as the other Generate does, and what out raises.
TGenerateResult Generate(TConversion& conversion, IOutput& out, TMode mode, TStorage storage,
                         const std::string& symbol);

class IGlyphCanvas;
class TGlyphCanvas;

// Told the bytes written through of those the conversion will write, in all its files, as it goes
// on; done = total = 0 while that total is not known yet (the cell is being measured) and once
// only the files' syncing is left. Returning false cancels it.
using TProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// The comment lines that the settings' map of their range and the canvas's fallbacks add after
// the Init line: "// Map    : 0x80=U+2192" and "// Fallback: DejaVu Sans"; none for neither.
std::vector<std::string> CharNotes(const IGlyphCanvas& canvas, const TSettings& settings);

// Writes what the settings describe as Convert does (the table to settings.Output, "-" for
// standard output, and the preview if they name one) and gives the table written; the glyph
// canvas is set to the settings' font, map, fallbacks and rendering choices first and keeps them
// afterwards. Throws what Convert throws.
TGenerateResult Generate(TGlyphCanvas& canvas, const TSettings& settings,
                         const TProgress& onProgress = {});
// The same on a canvas of its own.
TGenerateResult Generate(const TSettings& settings, const TProgress& onProgress = {});

} // namespace Raskelt
