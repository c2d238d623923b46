#pragma once

#include <map>
#include <string>
#include <vector>

#include "BitSurface.h"
#include "Canvas.h"
#include "GlyphCheck.h"

namespace Raskelt {

// Glyphs drawn by hand, by code: each is written in place of the code's rendered glyph, at the
// cell's top-left corner.
using TGlyphEdits = std::map<int, TBitRows>;

// The code of a glyph edit, "65" or "0x41" within 0x20..0xFF; throws TSettingsError.
int ParseGlyphCode(const std::string& text);

// The glyph whose rows, top to bottom, hold '#' for ink and '.' for blank, e.g. {".###.",
// "#...#", "#####"} for one 5 x 3 pixels. Throws TSettingsError naming the code for any other
// character and for rows of unequal length.
TBitRows GlyphFromRows(int code, const std::vector<std::string>& rows);
// The glyph's rows as GlyphFromRows reads them.
std::vector<std::string> GlyphRows(const TBitRows& glyph);

// The edits as the command line spells them: "CODE=ROW/ROW/..." for each code, one blank apart,
// e.g. "0x41=.###./#...#/##### 0x42=##/##".
std::string GlyphEditsText(const TGlyphEdits& edits);
// The edits of GlyphEditsText; codes in decimal or 0x hex. Throws TSettingsError naming the code.
TGlyphEdits ParseGlyphEdits(const std::string& text);

// The glyph cut or padded with blank to the cell, its top-left corner kept.
TBitRows FitGlyph(const TBitRows& glyph, TExtent cell);

// The codes of first..last with an edit of another size than the cell.
std::vector<int> MisfitEdits(const TGlyphEdits& edits, int first, int last, TExtent cell);
// "the edited glyph of code 0x41 is not 6 x 8 like the cell: placed at its top-left corner, cut
// or padded with blank" ("glyphs of codes" for several).
TMessage MisfitWarning(const std::vector<int>& codes, TExtent cell);

// Marks the checks of edited codes as edited, and neither missing nor cut: the edit is drawn.
void MarkEdited(std::vector<TGlyphCheck>& checks, const TGlyphEdits& edits);

// A canvas that draws each edited code from its edit, fitted to the cell last cleared, and every
// other code as the canvas beneath it does. Both are not owned and must outlive it.
class TEditedCanvas final : public IGlyphCanvas {
public:
    TEditedCanvas(IGlyphCanvas& canvas, const TGlyphEdits& edits);

    TExtent Measure(int code) override;
    void ClearCell(int width, int height) override;
    void DrawChar(int code) override;
    bool IsInk(int x, int y) const override;
    void ReadRow(int y, int width, unsigned char* ink) const override;
    void ReadBits(int y, int width, unsigned char* bits) const override;
    // An edit as wide as the cell and at least as tall lends its own rows.
    const unsigned char* CellBits(int width, int height, size_t& pitch) const override;
    // An edit drawn covers at most the cell.
    TInkBox DrawnInk() const override;
    // Edited codes have their character.
    bool HasChar(int code) const override;
    // An edited code's ink as its edit places it.
    TInkBox InkBox(int code) override;
    TFont RenderedFont() const override;
    // The rendering choices of the canvas beneath: the font's glyphs are drawn with them.
    std::string RenderingNote() const override;
    // An edited code comes from no fallback.
    std::string FallbackOf(int code) const override;
    std::vector<std::string> FallbackNames() const override;

private:
    IGlyphCanvas& FCanvas;
    const TGlyphEdits& FEdits;
    TExtent FCell;
    const TBitRows* FDrawn = nullptr; // the edit drawn since the cell was cleared, if any
};

} // namespace Raskelt
