#pragma once

#include <nlohmann/json.hpp>

#include "GlyphSheet.h"

namespace Raskelt {

// The page's glyph grid: the grid's codes as the sheet holds them, with the range's cell, the
// font's name and, per code, its cell, bits ("0101" a row; none beyond MaxSheetSide pixels a
// side), marks and where its character comes from. Throws what the sheet raises.
inline constexpr int MaxSheetSide = 160;
nlohmann::ordered_json SheetJson(TGlyphSheet& sheet);

} // namespace Raskelt
