#include "GridGlyphs.h"

#include <algorithm>

#include "CellPicture.h"
#include "CharPictures.h"
#include "Errors.h"

namespace Raskelt {
namespace {

const QRgb PictureInk = qRgb(0, 0, 0);
const QRgb PictureBack = qRgb(255, 255, 255);

} // namespace

void DrawGridGlyphs(TGridGlyphs& grid, const TFont& shown, const TCharSources& sources,
                    const TRendering& rendering, int cellHeight, qreal ratio) {
    constexpr int FirstCode = 0x20;
    constexpr int LastCode = 0xFF;
    TFont font = shown;
    // At a scale of 2 a cell of 25 pixels is 50 device pixels: the face is drawn 50 pixels high.
    font.Height = static_cast<int>(cellHeight * ratio);
    if (grid.Ready && font == grid.Font && sources == grid.Sources && rendering == grid.Rendering)
        return;
    grid.Font = font;
    grid.Sources = sources;
    grid.Rendering = rendering;
    grid.Ready = true;
    grid.Scale = 1;
    grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    grid.FaceName = QString::fromStdString(shown.Name);
    try {
        const TCharPictures pictures =
            DrawCharPictures(font, sources, rendering, FirstCode, LastCode);
        grid.FaceName = QString::fromStdString(pictures.FaceName);
        // A bitmap face keeps its size whatever height is asked: at a scale of 2 each of its
        // pixels is 2 x 2 device pixels, as large as at a scale of 1.
        grid.Scale = pictures.Height <= cellHeight ? DevicePixelsPerPixel(ratio) : 1;
        for (int code = FirstCode; code <= LastCode; ++code) {
            const TBitRows& bits = pictures.Bits[code - FirstCode];
            TGridGlyphs::TGlyphImage& glyph = grid.Glyphs[code - FirstCode];
            glyph.Advance = pictures.Advances[code - FirstCode];
            if (bits.Width <= 0 || bits.Height <= 0)
                continue;
            // Format_Mono keeps its pixels as the bits do: eight a byte, the first in 0x80.
            glyph.Ink = QImage(bits.Width, bits.Height, QImage::Format_Mono);
            glyph.Ink.fill(0);
            for (int y = 0; y < bits.Height; ++y)
                std::copy_n(bits.Row(y), bits.Pitch, glyph.Ink.scanLine(y));
            glyph.Ink.setColorTable({PictureBack, PictureInk});
            glyph.Ink.setDevicePixelRatio(ratio / grid.Scale);
            glyph.Selected = glyph.Ink.copy();
            glyph.Selected.setColorTable({PictureInk, PictureBack});
            glyph.Selected.setDevicePixelRatio(ratio / grid.Scale);
        }
    } catch (const TRaskeltError&) {
        // A face that cannot be drawn leaves the grid without characters.
        grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    }
}

} // namespace Raskelt
