#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Rendering.h"

namespace Raskelt {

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

    // Loads the face that the font names, to render with the choices; throws TFontError and keeps
    // the previous font if it cannot. Installed families are looked up with fontconfig, font
    // files opened directly.
    void SetFont(const TFont& font, const TRendering& rendering = {});
    // True once a font has been set.
    bool HasFont() const;
    // The font and the choices as they were set.
    const TFont& Font() const;
    const TRendering& Rendering() const;
    // True when the font is a bitmap font (or draws from an embedded strike) that was given
    // choices other than the default, which it ignores.
    bool IgnoresRendering() const;
    // True when the code's character exists (undefined bytes count as present: they draw nothing).
    bool HasChar(int code) const override;
    // The codes of first..last whose characters the font lacks (drawn as its missing glyph).
    std::vector<int> MissingCodes(int first, int last) const;
    // The Unicode character drawn for a code, 0 for none (see DecodeChar); the byte itself for a
    // font whose only charmap is not Unicode.
    char32_t CharOf(int code) const;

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
    TFont RenderedFont() const override;
    std::string RenderingNote() const override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace Raskelt
