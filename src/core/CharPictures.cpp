/*
 * Draws the codes first..last in turn on one canvas and collects the advance and packed pixels of
 * each. A drawn cell is read twice: once to find how far right its ink reaches, then to copy that
 * width.
 */
#include "CharPictures.h"

#include <algorithm>

#include "BitSurface.h"
#include "GlyphCanvas.h"

namespace Raskelt {

TCharPictures DrawCharPictures(const TFont& font, const TCharSources& sources,
                               const TRendering& rendering, int first, int last) {
    TGlyphCanvas canvas;
    canvas.SetFont(font, sources, rendering);
    TCharPictures pictures;
    pictures.FaceName = canvas.RenderedFont().Name;
    pictures.Height = canvas.Measure(first).Height;
    std::vector<unsigned char> row;
    for (int code = first; code <= last; ++code) {
        const TExtent extent = canvas.Measure(code);
        // Clears the whole canvas, since the rows below are read at its full width and ink left by
        // the previous code would widen this one.
        canvas.ClearCell(canvas.Width(), canvas.Height());
        canvas.DrawChar(code);
        // Ink that reaches past the advance is part of the cell the writer samples.
        int width = extent.Width;
        row.resize(static_cast<size_t>(PackedBytes(canvas.Width())));
        for (int y = 0; y < extent.Height; ++y) {
            canvas.ReadBits(y, canvas.Width(), row.data());
            int left = 0;
            int right = 0;
            // right is a pixel index, hence the + 1: an advance of 6 with ink up to pixel 7 gives
            // width 8.
            if (InkSpan(row.data(), static_cast<int>(row.size()), left, right))
                width = std::max(width, right + 1);
        }
        pictures.Advances.push_back(extent.Width);
        if (width <= 0 || extent.Height <= 0) {
            // The empty entry keeps Bits in step with Advances: entry i of both belongs to code
            // first + i.
            pictures.Bits.emplace_back();
            continue;
        }
        TBitRows bits = BlankRows({width, extent.Height});
        for (int y = 0; y < extent.Height; ++y)
            canvas.ReadBits(y, width, bits.Row(y));
        pictures.Bits.push_back(std::move(bits));
    }
    return pictures;
}

} // namespace Raskelt
