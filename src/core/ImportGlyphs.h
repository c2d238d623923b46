#pragma once

#include <cstdint>
#include <string>

#include "BitSurface.h"
#include "Canvas.h"
#include "Import.h"

namespace Raskelt {

// Bytes one glyph of the cell takes in the layout: rows of (W + 7) / 8 bytes, or columns of
// (H + 7) / 8 bytes.
std::uint64_t GlyphBytes(TExtent cell, TArrayLayout layout);

// A blank glyph of the cell.
TBitRows BlankGlyph(TExtent cell);
// Sets the pixel (x, y) of the glyph to ink; x and y must lie inside it.
void SetInk(TBitRows& glyph, int x, int y);

// The glyph of the cell whose GlyphBytes bytes are packed in the layout.
//
// Worked on a cell 10 x 3 with ink at (0,0), (1,0), (9,0), (0,2), (9,2): rows MSB first are
// C0 40 / 00 00 / 80 40; rows LSB first 03 02 / 00 00 / 01 02; columns LSB first 05 01 00 x7 05;
// columns MSB first A0 80 00 x7 A0.
TBitRows GlyphFromBytes(const unsigned char* bytes, TExtent cell, TArrayLayout layout);

// Throws TImportError when so many glyphs of the cell would pass the memory budget.
void CheckGlyphBudget(int glyphs, TExtent cell, const std::string& path);

// Fills in what every import states alike once its glyphs are in: the range they cover, the
// cell, and the description of a file that gives none (its name).
void SettleImport(TImported& imported, TExtent cell, const std::string& path);

// "line 14: the problem".
TMessage AtLine(int line, TMessage problem);

} // namespace Raskelt
