#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BitRows.h"
#include "Canvas.h"
#include "Messages.h"

namespace Raskelt {

// The edges of a cell, as flags.
enum TEdge : unsigned { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8 };

// The edges of a width x height cell at the origin that cut ink inside the box.
unsigned CutEdges(const TInkBox& ink, TExtent cell);
// "left", "left and top", "left, right and bottom"; empty for no edges.
std::string EdgeNames(unsigned edges);

// The cell of the codes first..last: the widest advance and the tallest height among them, as
// the writer's metric pass finds it. Step, when given, is called after each code.
TExtent MeasureRange(IGlyphCanvas& canvas, int first, int last,
                     const std::function<void()>& step = {});

// How one code's glyph fares in a cell.
struct TGlyphCheck {
    int Code = 0;
    bool Missing = false; // the font lacks the character and draws its missing glyph
    unsigned Cut = 0;     // the TEdge flags of the edges that cut its ink
    bool Edited = false;  // drawn from a glyph edit instead of the font
};

// Each code of first..last checked against the cell.
std::vector<TGlyphCheck> CheckGlyphs(IGlyphCanvas& canvas, int first, int last, TExtent cell);

// "0x7F, 0x81-0x8D" from a sorted list of codes.
std::string CodeList(const std::vector<int>& codes);
// "code 0x41" or "codes 0x41, 0x43-0x45".
std::string CodesText(const std::vector<int>& codes);
// One line for the codes the font (and its fallbacks, if it has any) lacks and one for each edge
// that cuts ink, e.g. "DejaVu Sans lacks code 0x7F (drawn as its missing glyph)" and
// "ink of codes 0x6A, 0xEE-0xEF are cut at the left edge of the cell"; none when all is well.
std::vector<TMessage> GlyphWarnings(const std::vector<TGlyphCheck>& checks,
                                    const std::string& fontName, bool fallbacks = false);

// One line for each fallback that gives glyphs of the codes first..last, in the order of their
// first code: "0x80-0x83 from DejaVu Sans".
std::vector<TMessage> FallbackLines(const IGlyphCanvas& canvas, int first, int last);

// Draws the code in the cell with the same canvas calls the writer makes, and reads it back.
TBitRows ReadCell(IGlyphCanvas& canvas, int code, TExtent cell);

} // namespace Raskelt
