#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphCheck.h"
#include "MemoryBudget.h"
#include "Output.h"

namespace Raskelt {

// A picture of palette indices, one byte per pixel, row after row.
struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;

    TImage() = default;
    TImage(int width, int height, unsigned char colour);
    unsigned char At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    // Paints the rectangle, clipped to the picture.
    void Fill(int x, int y, int width, int height, unsigned char colour);
};

// One palette entry.
struct TRgb {
    unsigned char R = 0;
    unsigned char G = 0;
    unsigned char B = 0;
    bool operator==(const TRgb&) const = default;
};

// The colours of the preview, as indices into PreviewPalette.
enum TPreviewColour : unsigned char {
    PreviewPadding,      // around the cells and behind the labels
    PreviewGrid,         // the lines between the cells
    PreviewPaper,        // a bit without ink
    PreviewInk,          // a bit with ink, and the labels
    PreviewMark,         // an edge that cuts ink, the label of a missing code
    PreviewMissingPaper, // a bit without ink of a code the font lacks
    PreviewEdited,       // the label of a code drawn from its glyph edit
};

// The RGB colour of every TPreviewColour, in order.
const std::vector<TRgb>& PreviewPalette();
// The palette a picture of the checked codes needs: all of PreviewPalette with an edited code,
// otherwise all but PreviewEdited.
std::vector<TRgb> PreviewPaletteFor(const std::vector<TGlyphCheck>& checks);

// The grid of the preview: every glyph of a W x H cell in a box under its hex code, 16 a row.
// Size: C * (max(W * S + 2, 18) + 1) + 1 by R * (H * S + 17) + 1, C = min(n, 16), R = ceil(n / 16)
// for n glyphs at S = clamp(64 / max(W, H), 1, 8) screen pixels a bit.
struct TPreviewLayout {
    TExtent Cell;
    int Glyphs = 0;
    int Scale = 1; // screen pixels per bit, each way
    int Columns = 0;
    int Rows = 0;
    int ColumnWidth = 0; // the grid line left of a box and the box
    int RowHeight = 0;   // the grid line above a box and the box

    int Width() const { return Columns * ColumnWidth + 1; }
    int Height() const { return Rows * RowHeight + 1; }
    // Pixel rows of one row of the grid; the last one also holds the closing grid line.
    int BandHeight(int row) const { return RowHeight + (row + 1 == Rows ? 1 : 0); }
    // Where a bit of a glyph starts in its band, relative to the band's top-left corner.
    int BitLeft(int column, int x) const { return column * ColumnWidth + 2 + x * Scale; }
    int BitTop(int y) const { return 16 + y * Scale; }
    // Bytes of the largest band.
    std::uint64_t BandBytes() const {
        return static_cast<std::uint64_t>(Width()) * BandHeight(Rows - 1);
    }
};

// The 3 x 5 dots of a hex digit of the labels, one row of three a byte, the leftmost in bit 2.
const unsigned char* PreviewDigitDots(int digit);
// Screen pixels a dot of a label digit, each way, and where the first digit's top-left dot stands
// relative to a box's grid corner; the second digit stands 4 dots right of it.
inline constexpr int PreviewLabelDot = 2;
inline constexpr int PreviewLabelLeft = 3;
inline constexpr int PreviewLabelTop = 3;

// The layout for so many glyphs of one cell.
TPreviewLayout PreviewLayout(TExtent cell, int glyphs);

// One row of the grid, its glyphs still to be drawn: padding and grid lines.
TImage PreviewBand(const TPreviewLayout& layout, int row);

// Draws one glyph (its bits as the writer samples them) and its code into a column of a band;
// the edges that cut its ink are marked, a missing code's box and label tinted, an edited code's
// label coloured.
void DrawPreviewGlyph(TImage& band, const TPreviewLayout& layout, int column,
                      const TGlyphCheck& check, const TBitRows& bits);

// A palette PNG file written band after band; like TSafeFile it replaces its target only once
// complete, and leaves it as it was whenever anything fails.
class TPngFile {
public:
    // Starts the file; throws TCreateFileError, or TWriteFileError when the encoder fails.
    TPngFile(const std::string& path, int width, int height, const std::vector<TRgb>& palette);
    // Starts the picture on out, which gets every byte as it is encoded; throws what out raises,
    // or TWriteFileError when the encoder fails.
    TPngFile(IOutput& out, int width, int height, const std::vector<TRgb>& palette,
             const std::string& shown = "standard output");
    ~TPngFile();
    TPngFile(const TPngFile&) = delete;
    TPngFile& operator=(const TPngFile&) = delete;

    // Appends the band's rows, as wide as the picture; throws TWriteFileError.
    void WriteRows(const TImage& band);
    // Ends the picture once every row is written and replaces the target; throws TWriteFileError.
    void Commit();

private:
    void Start(int width, int height, const std::vector<TRgb>& palette);
    // Compresses size bytes of filtered rows, all that are left when last, into IDAT chunks.
    void Deflate(const unsigned char* bytes, size_t size, bool last);

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

// Writes the preview of the checked codes to path, each read with ReadCell in the cell; throws
// what TPngFile and the canvas raise, and TFileError before touching anything when one band of
// the picture would pass the budget.
TPreviewLayout WritePreview(IGlyphCanvas& canvas, const std::vector<TGlyphCheck>& checks,
                            TExtent cell, const std::string& path,
                            std::size_t budget = MemoryBudget);
// The same preview written to out, which messages call shown.
TPreviewLayout WritePreview(IGlyphCanvas& canvas, const std::vector<TGlyphCheck>& checks,
                            TExtent cell, IOutput& out, std::size_t budget = MemoryBudget,
                            const std::string& shown = "standard output");

} // namespace Raskelt
