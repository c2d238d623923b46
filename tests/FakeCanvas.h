/*
 * Lets a test stand in for real glyph drawing: it fills the map with glyphs, and the code under
 * test then draws one and asks pixel by pixel where the ink is. DrawChar only selects a glyph, so
 * IsInk answers for the code drawn last. After ClearCell, or for a code the map lacks, no pixel is
 * ink.
 */
#pragma once

#include <map>
#include <set>
#include <utility>

#include "Canvas.h"

// A canvas whose glyphs are sets of ink pixels, with advance widths per code.
class TFakeCanvas final : public Raskelt::IGlyphCanvas {
public:
    struct TGlyph {
        int Width = 0;
        std::set<std::pair<int, int>> Ink; // (x, y)
    };

    int CellHeight = 3;
    std::map<int, TGlyph> Glyphs;
    Raskelt::TFont Font = NamedFont("Fake Sans");

    static Raskelt::TFont NamedFont(const char* name) {
        Raskelt::TFont font;
        font.Name = name;
        return font;
    }
    int Cleared = 0;

    Raskelt::TExtent Measure(int code) override {
        auto found = Glyphs.find(code);
        return {found == Glyphs.end() ? 0 : found->second.Width, CellHeight};
    }
    void ClearCell(int, int) override {
        ++Cleared;
        FDrawn = nullptr;
    }
    void DrawChar(int code) override {
        auto found = Glyphs.find(code);
        // Points into the map. Adding other glyphs keeps the address valid, but the drawn glyph
        // must not be erased while it is selected.
        FDrawn = found == Glyphs.end() ? nullptr : &found->second;
    }
    bool IsInk(int x, int y) const override { return FDrawn && FDrawn->Ink.count({x, y}) > 0; }
    Raskelt::TFont RenderedFont() const override { return Font; }

private:
    const TGlyph* FDrawn = nullptr;
};
