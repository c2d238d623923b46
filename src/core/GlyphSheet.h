#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BitRows.h"
#include "Canvas.h"
#include "GlyphCheck.h"
#include "Settings.h"

namespace Raskelt {

class TGlyphCanvas;

// What the table holds of one code, or would hold were the code added to the range.
struct TSheetCode {
    int Code = -1;
    TExtent Cell;         // the range's cell, or for a code outside it the cell of the range
                          // grown to take it in
    TGlyphCheck Check;    // missing, cut at which edges, edited: in that cell
    bool Misfit = false;  // edited in another size than the cell
    char32_t Char = 0;    // the Unicode character drawn; 0 for none
    bool Mapped = false;  // the map gives the character instead of the charset
    std::string Fallback; // the family of the fallback that draws it; empty for the font's own
    std::string Face;     // for a mapped code, the family it is drawn from; else empty
};

// The cell, glyph count and table bytes of a range in a mode.
struct TSheetNumbers {
    TExtent Cell;
    int Glyphs = 0;
    std::uint64_t TableBytes = 0;
};

// What the table of one conversion's settings will hold, code by code: cells, bits (font, map,
// fallbacks, rendering and glyph edits applied), checks and where each character comes from.
// Each code is asked of the canvas once, when first wanted, and the answer kept; bits are kept
// while they take less than BitsBudget bytes, and drawn again beyond it.
class TGlyphSheet {
public:
    // The codes the window's grid and the page show.
    static constexpr int GridFirst = 0x20;
    static constexpr int GridLast = 0xFF;
    static constexpr std::size_t BitsBudget = std::size_t{8} << 20;

    // The sheet of the settings over the canvas, which must be set to their font, map, fallbacks
    // and rendering (Convert and the document do so) and outlive the sheet; it is not owned.
    TGlyphSheet(IGlyphCanvas& canvas, const TSettings& settings);
    ~TGlyphSheet();
    TGlyphSheet(const TGlyphSheet&) = delete;
    TGlyphSheet& operator=(const TGlyphSheet&) = delete;

    const TSettings& Settings() const { return FSettings; }
    int First() const { return FSettings.FirstChar; }
    int Last() const { return FSettings.LastChar; }
    int Glyphs() const { return Last() >= First() ? Last() - First() + 1 : 0; }
    bool InRange(int code) const { return code >= First() && code <= Last(); }

    // The canvas with the glyph edits drawn in place of the font's glyphs, as the writer draws.
    IGlyphCanvas& Drawn();
    // The same canvas whose measures are the sheet's, for the writer's measuring pass.
    IGlyphCanvas& Measured();
    // The font as rendered.
    TFont RenderedFont() const;

    // The code's advance and height, measured once.
    TExtent Extent(int code);
    // The range's cell: the settings' stated cell, else the widest advance and tallest height of
    // its codes.
    TExtent RangeCell();
    // The cell the code is (or would be, added to the range) written in.
    TExtent CellOf(int code);
    // Everything known of the code; throws what the canvas raises.
    const TSheetCode& Code(int code);
    // The code's bits in its cell, as the table holds them.
    TBitRows BitsOf(int code);
    // The font's own glyph of the code in its cell, as the table holds it without an edit.
    TBitRows FontBitsOf(int code);
    // Rows of the cell above the baseline; 0 on a canvas that cannot tell.
    int Baseline() const;
    // The bits of a Unicode character as a code mapped to it would get them, in a cell of its
    // advance and the font's height; blank on a canvas that draws only codes.
    TBitRows CharacterBits(char32_t ch);

    // The characters the font and its fallbacks have, ascending, and the family each is drawn
    // from (empty when none has it); none on a canvas that draws only codes.
    std::vector<char32_t> Characters() const;
    std::string FaceOfCharacter(char32_t ch) const;

    // Sets the code's glyph edit, or removes it for none; what the sheet knows of the other codes
    // is kept.
    void SetGlyph(int code, const std::optional<TBitRows>& bits);

    // The checks of the range's codes, in order.
    std::vector<TGlyphCheck> Checks();
    // The range's cell, glyphs and table bytes in the mode.
    TSheetNumbers Numbers(TMode mode);
    // The glyph warnings of the range, as a conversion reports them: the codes each fallback
    // draws, the codes missing and cut, and edits of another size than the cell.
    std::vector<TMessage> Warnings();

    // The sample text's picture drawn from the table's bits in the settings' display frame,
    // one cell per character; throws TFileError naming shown for a picture too large.
    TBitRows SampleBits(const std::string& text, const std::string& shown, int zoom = 1);

private:
    class TMeasuring;

    // Codes 0..255 are kept by code, any other in a map.
    static constexpr int Kept = 256;

    TSettings FSettings;
    IGlyphCanvas& FCanvas;
    TGlyphCanvas* FGlyphCanvas; // the canvas when it is the FreeType one, else null
    std::unique_ptr<IGlyphCanvas> FEdited;
    std::unique_ptr<TMeasuring> FMeasuring;
    std::vector<TExtent> FExtents;  // Width -1: not measured yet
    std::vector<TSheetCode> FCodes; // Code -1: not known yet
    std::map<int, TSheetCode> FOtherCodes;
    bool FRangeKnown = false;
    TExtent FRange;
    std::map<int, TBitRows> FBits;
    std::size_t FBitsBytes = 0;
};

// The settings at the smallest size that draws the font's pixel grid exactly, at or above the
// size they give; none when they ask for no pixel grid, the font has none or is at such a size.
// A TGlyphCanvas is set to their font first when it is not; other canvases have no grid.
std::optional<TSettings> SettingsOnPixelGrid(const TSettings& settings, IGlyphCanvas& canvas);

// A sheet on a glyph canvas of its own, set to the settings' font, map, fallbacks and rendering,
// for a front end that has no canvas to hand it, at the size the pixel grid takes when they ask
// for it; throws TFontError for a font it cannot use.
class TFontSheet {
public:
    explicit TFontSheet(const TSettings& settings);
    ~TFontSheet();
    TGlyphSheet& Sheet() { return *FSheet; }

private:
    std::unique_ptr<TGlyphCanvas> FCanvas;
    std::unique_ptr<TGlyphSheet> FSheet;
};

// The sample text's picture in the frame (0 x 0: none) as the table of the settings draws it,
// glyph edits included, on a canvas of its own; throws TFontError, and TFileError naming "the
// sample" for a picture too large.
TBitRows SamplePicture(const TSettings& settings, const std::string& text, TExtent frame,
                       int zoom = 1);

} // namespace Raskelt
