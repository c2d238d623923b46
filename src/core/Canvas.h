#pragma once

#include <limits>
#include <string>
#include <vector>

#include "Font.h"

namespace Raskelt {

// Advance width and cell height of one character, in pixels.
struct TExtent {
    int Width = 0;
    int Height = 0;
    bool operator==(const TExtent&) const = default;
};

// The rectangle of a glyph's ink relative to the cell's top-left corner: columns Left..Right - 1,
// rows Top..Bottom - 1. Empty when the glyph has no ink.
struct TInkBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

// The off-screen surface the writer draws each character on and samples back.
// The cell is the rectangle of a given size whose top-left corner is the origin.
class IGlyphCanvas {
public:
    virtual ~IGlyphCanvas() = default;
    // Advance width and full cell height of the code's character in the selected font.
    virtual TExtent Measure(int code) = 0;
    // Paints the cell of width x height pixels background (never ink).
    virtual void ClearCell(int width, int height) = 0;
    // Draws the code's character with the top-left of its character cell at the origin.
    virtual void DrawChar(int code) = 0;
    // True exactly when the pixel is ink (pure black); false outside the canvas.
    virtual bool IsInk(int x, int y) const = 0;
    // The ink of the pixels (0, y) .. (width - 1, y) as 1 or 0, one byte each, as IsInk gives it.
    virtual void ReadRow(int y, int width, unsigned char* ink) const {
        for (int x = 0; x < width; ++x)
            ink[x] = IsInk(x, y) ? 1 : 0;
    }
    // The ink of the pixels (0, y) .. (width - 1, y) packed eight a byte, the first pixel in bit
    // 0x80, into (width + 7) / 8 bytes whose unused bits are 0.
    virtual void ReadBits(int y, int width, unsigned char* bits) const {
        for (int x = 0; x < width; x += 8) {
            unsigned char eight = 0;
            for (int k = 0; k < 8 && x + k < width; ++k)
                eight |= IsInk(x + k, y) ? 0x80 >> k : 0;
            bits[x / 8] = eight;
        }
    }
    // The drawn cell of width x height pixels where the canvas holds it packed as ReadBits gives
    // it, row y at the result + y * pitch; nullptr where it does not (ReadBits reads it then).
    virtual const unsigned char* CellBits(int /*width*/, int /*height*/, size_t& /*pitch*/) const {
        return nullptr;
    }
    // A box holding every ink pixel drawn since the cell was last cleared; a canvas that cannot
    // tell gives a box as large as can be.
    virtual TInkBox DrawnInk() const {
        return {0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
    // False when the font lacks the code's character and draws its missing glyph instead.
    virtual bool HasChar(int) const { return true; }
    // Where DrawChar puts the code's ink, including ink that falls outside any cell; a canvas that
    // cannot tell gives an empty box.
    virtual TInkBox InkBox(int) { return {}; }
    // The family of the fallback whose glyph the code draws; empty for the selected font's own.
    virtual std::string FallbackOf(int) const { return {}; }
    // The families of the fallback fonts as drawn, in the order they are tried.
    virtual std::vector<std::string> FallbackNames() const { return {}; }
    // The font as rendered: the family actually used and its size in pixels.
    virtual TFont RenderedFont() const = 0;
    // The rendering choices in effect where they differ from the default, as the file's Render
    // line names them ("auto-hinted, threshold 128"); empty for the default.
    virtual std::string RenderingNote() const { return {}; }
};

} // namespace Raskelt
