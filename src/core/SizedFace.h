#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BitSurface.h"
#include "Canvas.h"
#include "Font.h"
#include "Rendering.h"

struct FT_LibraryRec_;

namespace Raskelt {

// FreeType's own words for an error code, or "FreeType error N".
TMessage FreeTypeReason(int error);

// A rendered glyph: packed rows whose top-left pixel lies Left pixels right of the pen and Top
// rows above the baseline, and the box of the ink within those rows.
struct TGlyph {
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    TBitRows Rows;
    TInkBox Ink;
};

// Where the lines of a sized face fall, in pixels; rows count from the top of the cell.
struct TFaceMetrics {
    int Ascender = 0; // rows above the baseline
    int CellHeight = 0;
    int UnderlineTop = 0;
    int UnderlineThickness = 1;
    int StrikeTop = 0;
    int StrikeThickness = 1;
};

// A FreeType face opened for one font and set to its size, which renders its glyphs.
class TSizedFace {
public:
    // Opens the face the font names with the library (an FT_Library) and sizes it, to render its
    // outlines with the choices; throws TFontError. Installed families are looked up with
    // fontconfig, font files opened directly.
    TSizedFace(FT_LibraryRec_* library, const TFont& font, const TRendering& rendering = {});
    ~TSizedFace();
    TSizedFace(const TSizedFace&) = delete;
    TSizedFace& operator=(const TSizedFace&) = delete;

    // The font as rendered: the family actually used and its em in pixels.
    const TFont& Rendered() const;
    const TFaceMetrics& Metrics() const;
    // True when the glyphs at this size are bitmaps (a bitmap font, or an outline font's embedded
    // strike), which the rendering choices leave as they are.
    bool IsBitmap() const;
    // The font as it was asked for.
    const TFont& Asked() const;
    // True when a bitmap face has no strike of the size asked for and draws at the nearest one.
    bool OffSize() const;
    // The choices that take effect: the default for a bitmap face.
    const TRendering& Rendering() const;
    // The choices as they were asked for, which a bitmap face leaves aside.
    const TRendering& AskedRendering() const;
    // The em in pixels of the grid the outlines of the codes first..last are drawn on: every
    // point of every glyph on multiples of units-per-em / N font units, so that the multiples of
    // N pixels draw them exactly; 0 for a face drawn on no such grid (of at most 64 pixels), or a
    // bitmap face.
    int GridPixels(int first, int last) const;
    // True when the face's codes are its own bytes: it has no Unicode charmap, so the charset
    // does not choose its characters.
    bool ByteCoded() const;
    // The Unicode character drawn for a code, 0 for none; the byte itself for a font whose only
    // charmap is not Unicode.
    char32_t CharOf(int code) const;
    // The glyph index of the code: 0 for the font's missing glyph, -1 for a code that stands for
    // no character.
    long GlyphIndex(int code) const;
    // The glyph index of a Unicode character: 0 when the face lacks it or has no Unicode charmap.
    long CharIndex(char32_t ch) const;
    // The Unicode characters the face has, ascending; none without a Unicode charmap.
    std::vector<char32_t> Characters() const;
    // The glyph in one-bit pixels; throws TFontError for a glyph that cannot be loaded or whose
    // advance or size is out of all proportion to the em. A glyph FreeType cannot render has no
    // rows.
    TGlyph Render(unsigned index, int code) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace Raskelt
