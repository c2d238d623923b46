#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "CharMap.h"
#include "Font.h"
#include "Rendering.h"

namespace Raskelt {

// The grid's characters drawn for one font at one cell height, each in the colours of a code
// outside and inside the range; kept by the main window from one range window to the next.
struct TGridGlyphs {
    struct TGlyphImage {
        QImage Ink;      // Format_Mono, bit 1 for ink: black on white
        QImage Selected; // the same bits white on black
        int Advance = 0;
    };
    TFont Font;           // the font as drawn, its height the grid's cell height
    TCharSources Sources; // the map and fallbacks drawn with it
    TRendering Rendering;
    bool Ready = false;
    int Scale = 1; // device pixels each way of one pixel of a glyph
    QString FaceName;
    std::vector<TGlyphImage> Glyphs;
};

// Has the core draw the characters of the grid's codes in the font at the height (device pixels,
// at the ratio) into glyphs, unless they already hold that font, map, fallbacks and rendering;
// shown at a cell height of cellHeight pixels.
void DrawGridGlyphs(TGridGlyphs& glyphs, const TFont& font, const TCharSources& sources,
                    const TRendering& rendering, int cellHeight, qreal ratio);

} // namespace Raskelt
