#pragma once

#include <string>
#include <vector>

#include "BitRows.h"
#include "CharMap.h"
#include "Font.h"
#include "Rendering.h"

namespace Raskelt {

// The characters of codes first..last drawn at the font's size for a view that shows them as
// characters (the window's grid), not as the table holds them: each as wide as its advance or
// its ink, whichever reaches further, and as high as the font's cell.
struct TCharPictures {
    std::string FaceName;       // the family as rendered
    int Height = 0;             // the cell's height, in pixels
    std::vector<TBitRows> Bits; // by code from first; empty for a code without ink or advance
    std::vector<int> Advances;  // by code from first
};

// Throws TFontError for a font that cannot be drawn.
TCharPictures DrawCharPictures(const TFont& font, const TCharSources& sources,
                               const TRendering& rendering, int first, int last);

} // namespace Raskelt
