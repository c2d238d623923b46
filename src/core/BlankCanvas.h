#pragma once

#include "Canvas.h"

namespace Raskelt {

// A canvas without a font, for a table whose every glyph is an edit: each code measures 0 x 0,
// draws no ink and has its character.
class TBlankCanvas final : public IGlyphCanvas {
public:
    TExtent Measure(int) override { return {}; }
    void ClearCell(int, int) override {}
    void DrawChar(int) override {}
    bool IsInk(int, int) const override { return false; }
    TInkBox DrawnInk() const override { return {}; }
    TFont RenderedFont() const override { return {}; }
};

} // namespace Raskelt
