#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CharMap.h"
#include "Rendering.h"

namespace Raskelt {

struct TGlyph;

// The glyph canvas on FreeType: hinted monochrome glyphs on a one-colour bitmap that starts at
// 240 x 320 pixels and grows to hold any cell it is asked to clear or any character it draws.
// Measure and DrawChar throw TFontError for a glyph that cannot be loaded or whose advance or
// size is out of all proportion to the em (a damaged or hostile font file).
class TGlyphCanvas final : public IGlyphCanvas {
public:
    TGlyphCanvas();
    ~TGlyphCanvas() override;
    TGlyphCanvas(const TGlyphCanvas&) = delete;
    TGlyphCanvas& operator=(const TGlyphCanvas&) = delete;

    // Loads the face that the font names and the fallbacks of the sources, to render with the
    // choices; throws TFontError and keeps the previous font if it cannot. Installed families are
    // looked up with fontconfig, font files opened directly.
    void SetFont(const TFont& font, const TCharSources& sources = {},
                 const TRendering& rendering = {});
    // True once a font has been set.
    bool HasFont() const;
    // The font, the character sources and the rendering choices as they were set.
    const TFont& Font() const;
    const TCharSources& Sources() const;
    const TRendering& Rendering() const;
    // True when the font is a bitmap font (or draws from an embedded strike) that was given
    // choices other than the default, which it ignores.
    bool IgnoresRendering() const;
    // True when the main font's codes are its own bytes (no Unicode charmap): the charset does
    // not choose its characters.
    bool ByteCoded() const;
    // The em in pixels of the pixel grid the main font's outlines of first..last are drawn on,
    // whose multiples draw them exactly; 0 for none.
    int GridPixels(int first, int last) const;
    // True when the code's character exists (undefined bytes count as present: they draw nothing).
    bool HasChar(int code) const override;
    // The codes of first..last whose characters the font lacks (drawn as its missing glyph).
    std::vector<int> MissingCodes(int first, int last) const;
    // The Unicode character drawn for a code, 0 for none (see DecodeChar and the map); the byte
    // itself for a font whose only charmap is not Unicode.
    char32_t CharOf(int code) const;
    // True when the map gives the code's character instead of the charset.
    bool Mapped(int code) const;
    // The family the code's glyph is drawn from: the font's or a fallback's.
    std::string FaceName(int code) const;
    std::string FallbackOf(int code) const override;
    // The characters of the font and the fallbacks, ascending.
    std::vector<char32_t> Characters() const;
    // The family a Unicode character is drawn from; empty when no font has it.
    std::string FaceNameOfChar(char32_t ch) const;
    // Measure and DrawChar for a Unicode character itself, as a code mapped to it draws it.
    TExtent MeasureCharacter(char32_t ch);
    void DrawCharacter(char32_t ch);
    // One line for the main font and one for each fallback that is a bitmap font without a strike
    // of the size asked for, drawn at its own: "terminus.bdf has no strike of 27 pixels (20pt)
    // and is converted at its own strike of 16 pixels (12pt)"; none when every size is as asked.
    std::vector<TMessage> StrikeWarnings() const;
    // The families of the fallbacks as rendered, in order.
    std::vector<std::string> FallbackNames() const override;

    // Rows of the cell above the baseline; throws TFontError without a font.
    int Baseline() const;

    // Current size of the bitmap in pixels.
    int Width() const;
    int Height() const;

    TExtent Measure(int code) override;
    void ClearCell(int width, int height) override;
    void DrawChar(int code) override;
    TInkBox InkBox(int code) override;
    bool IsInk(int x, int y) const override;
    void ReadRow(int y, int width, unsigned char* ink) const override;
    void ReadBits(int y, int width, unsigned char* bits) const override;
    const unsigned char* CellBits(int width, int height, size_t& pitch) const override;
    TInkBox DrawnInk() const override;
    TFont RenderedFont() const override;
    std::string RenderingNote() const override;

private:
    // Draws the glyph (none: nothing) with the top-left of its cell at the origin.
    void DrawGlyph(const TGlyph* glyph);

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace Raskelt
