/*
 * Answers questions about the codes of a font under one set of settings, working out extents, the
 * range's cell and the checks when first asked for and then keeping them. Extents come from the
 * plain canvas, pixels from the edited one laid over it when there are edits, and the measuring
 * canvas offers the same drawing with the kept extents. SetGlyph changes an edit and drops what
 * was kept of its code. SettingsOnPixelGrid may replace the size before TFontSheet ties a canvas
 * of its own to a sheet.
 */
#include "GlyphSheet.h"

#include <algorithm>

#include "CharMap.h"
#include "GlyphCanvas.h"
#include "GlyphEdits.h"
#include "Messages.h"
#include "SampleText.h"
#include "Writer.h"

namespace Raskelt {

// The drawing canvas as the writer sees it, every measure kept in the sheet.
class TGlyphSheet::TMeasuring final : public IGlyphCanvas {
public:
    TMeasuring(TGlyphSheet& sheet, IGlyphCanvas& drawn) : FSheet(sheet), FDrawn(drawn) {}

    // The one call that does not go to the drawn canvas: it reads the sheet's extents, so a code
    // the sheet has kept is not measured again.
    TExtent Measure(int code) override { return FSheet.Extent(code); }
    void ClearCell(int width, int height) override { FDrawn.ClearCell(width, height); }
    void DrawChar(int code) override { FDrawn.DrawChar(code); }
    bool IsInk(int x, int y) const override { return FDrawn.IsInk(x, y); }
    void ReadRow(int y, int width, unsigned char* ink) const override {
        FDrawn.ReadRow(y, width, ink);
    }
    void ReadBits(int y, int width, unsigned char* bits) const override {
        FDrawn.ReadBits(y, width, bits);
    }
    const unsigned char* CellBits(int width, int height, size_t& pitch) const override {
        return FDrawn.CellBits(width, height, pitch);
    }
    TInkBox DrawnInk() const override { return FDrawn.DrawnInk(); }
    bool HasChar(int code) const override { return FDrawn.HasChar(code); }
    TInkBox InkBox(int code) override { return FDrawn.InkBox(code); }
    std::string FallbackOf(int code) const override { return FDrawn.FallbackOf(code); }
    std::vector<std::string> FallbackNames() const override { return FDrawn.FallbackNames(); }
    TFont RenderedFont() const override { return FDrawn.RenderedFont(); }
    std::string RenderingNote() const override { return FDrawn.RenderingNote(); }

private:
    TGlyphSheet& FSheet;
    IGlyphCanvas& FDrawn;
};

// A width of -1 marks an extent as not yet measured. FGlyphCanvas is null for a canvas of another
// class, and the methods that need it then return empty or zero results.
TGlyphSheet::TGlyphSheet(IGlyphCanvas& canvas, const TSettings& settings)
    : FSettings(settings), FCanvas(canvas), FGlyphCanvas(dynamic_cast<TGlyphCanvas*>(&canvas)),
      FExtents(Kept, TExtent{-1, 0}), FCodes(Kept) {
    if (!FSettings.Glyphs.empty())
        FEdited = std::make_unique<TEditedCanvas>(FCanvas, FSettings.Glyphs);
    FMeasuring = std::make_unique<TMeasuring>(*this, FEdited ? *FEdited : FCanvas);
}

TGlyphSheet::~TGlyphSheet() = default;

IGlyphCanvas& TGlyphSheet::Drawn() {
    return FEdited ? *FEdited : FCanvas;
}

IGlyphCanvas& TGlyphSheet::Measured() {
    return *FMeasuring;
}

TFont TGlyphSheet::RenderedFont() const {
    return FCanvas.RenderedFont();
}

// Codes outside 0 to Kept - 1 have no slot and are measured anew at each call. Edits play no part
// here, so SetGlyph can leave the extents alone.
TExtent TGlyphSheet::Extent(int code) {
    if (code < 0 || code >= Kept)
        return FCanvas.Measure(code);
    TExtent& extent = FExtents[static_cast<size_t>(code)];
    if (extent.Width < 0)
        extent = FCanvas.Measure(code);
    return extent;
}

TExtent TGlyphSheet::RangeCell() {
    if (!FRangeKnown) {
        // A stated cell stands in place of the measured one.
        const bool stated = FSettings.Cell.Width > 0 && FSettings.Cell.Height > 0;
        TExtent cell = stated ? FSettings.Cell : TExtent{};
        // A stated cell needs both sides above 0; the loop then ends before its first step and no
        // glyph is measured.
        for (int code = First(); code <= Last() && !stated; ++code) {
            const TExtent extent = Extent(code);
            cell.Width = std::max(cell.Width, extent.Width);
            cell.Height = std::max(cell.Height, extent.Height);
        }
        FRange = cell;
        FRangeKnown = true;
    }
    return FRange;
}

TExtent TGlyphSheet::CellOf(int code) {
    TExtent cell = RangeCell();
    // The codes between the range and this one join it too.
    const int from = code < First() ? code : Last() + 1;
    const int to = code < First() ? First() - 1 : code;
    // With a range of 0x20..0x7E, code 0x82 widens the cell by the extents of 0x7F to 0x82, and
    // code 0x1E by those of 0x1E and 0x1F. For a code in the range the loop does not run.
    for (int between = from; between <= to && !InRange(code); ++between) {
        const TExtent extent = Extent(between);
        cell.Width = std::max(cell.Width, extent.Width);
        cell.Height = std::max(cell.Height, extent.Height);
    }
    return cell;
}

// The reference points into the sheet's store: SetGlyph for the same code resets or erases the
// entry behind it.
const TSheetCode& TGlyphSheet::Code(int code) {
    const bool kept = code >= 0 && code < Kept;
    if (kept && FCodes[static_cast<size_t>(code)].Code == code)
        return FCodes[static_cast<size_t>(code)];
    if (const auto other = FOtherCodes.find(code); !kept && other != FOtherCodes.end())
        return other->second;
    IGlyphCanvas& drawn = Drawn();
    TSheetCode entry;
    entry.Code = code;
    entry.Cell = CellOf(code);
    entry.Check = {code, !drawn.HasChar(code), CutEdges(drawn.InkBox(code), entry.Cell)};
    // An edit replaces the font's glyph, so the font's findings are overwritten; a size other than
    // the cell's is recorded as a misfit instead of a cut.
    if (const auto edit = FSettings.Glyphs.find(code); edit != FSettings.Glyphs.end()) {
        entry.Check.Edited = true;
        entry.Check.Missing = false;
        entry.Check.Cut = 0;
        entry.Misfit =
            edit->second.Width != entry.Cell.Width || edit->second.Height != entry.Cell.Height;
    }
    if (FGlyphCanvas) {
        entry.Char = FGlyphCanvas->CharOf(code);
        entry.Mapped = FGlyphCanvas->Mapped(code);
        if (entry.Mapped)
            entry.Face = FGlyphCanvas->FaceName(code);
    }
    entry.Fallback = drawn.FallbackOf(code);
    if (kept)
        return FCodes[static_cast<size_t>(code)] = std::move(entry);
    return FOtherCodes.emplace(code, std::move(entry)).first->second;
}

TBitRows TGlyphSheet::BitsOf(int code) {
    const auto known = FBits.find(code);
    if (known != FBits.end())
        return known->second;
    TBitRows bits = ReadCell(Drawn(), code, CellOf(code));
    // Past the budget the bits are still returned but not kept, so such a code is drawn again at
    // the next call.
    if (FBitsBytes + bits.Bits.size() <= BitsBudget) {
        FBitsBytes += bits.Bits.size();
        FBits.emplace(code, bits);
    }
    return bits;
}

TBitRows TGlyphSheet::FontBitsOf(int code) {
    if (!FEdited || !FSettings.Glyphs.count(code))
        return BitsOf(code);
    // Goes past the edited canvas to draw the font's own glyph, and does not store it: FBits holds
    // the edited pixels under this code.
    return ReadCell(FCanvas, code, CellOf(code));
}

int TGlyphSheet::Baseline() const {
    return FGlyphCanvas ? FGlyphCanvas->Baseline() : 0;
}

TBitRows TGlyphSheet::CharacterBits(char32_t ch) {
    TGlyphCanvas* glyphCanvas = FGlyphCanvas;
    if (!glyphCanvas)
        return {};
    // The width is the character's own, the height that of GridFirst, so characters share one
    // height whatever their own extents.
    const TExtent cell{glyphCanvas->MeasureCharacter(ch).Width, Extent(GridFirst).Height};
    TBitRows bits = BlankRows(cell);
    glyphCanvas->ClearCell(cell.Width, cell.Height);
    glyphCanvas->DrawCharacter(ch);
    for (int y = 0; y < bits.Height; ++y)
        glyphCanvas->ReadBits(y, bits.Width, bits.Row(y));
    return bits;
}

void TGlyphSheet::SetGlyph(int code, const std::optional<TBitRows>& bits) {
    if (bits)
        FSettings.Glyphs[code] = *bits;
    else
        FSettings.Glyphs.erase(code);
    // The edited canvas draws from the edits it was given; without any, the canvas draws alone.
    if (!FEdited && !FSettings.Glyphs.empty()) {
        // FEdited refers to FSettings.Glyphs, so later edits reach it without a rebuild. The
        // measuring canvas has to be replaced, as the old one drew straight from FCanvas; a
        // reference from an earlier Measured() ends here. Once made, FEdited stays even when the
        // last edit is erased, and passes the calls on.
        FEdited = std::make_unique<TEditedCanvas>(FCanvas, FSettings.Glyphs);
        FMeasuring = std::make_unique<TMeasuring>(*this, *FEdited);
    }
    // The entry and pixels of this code are stale now, and the pixels' bytes go back to the
    // budget; extents and the range's cell do not depend on edits.
    if (code >= 0 && code < Kept)
        FCodes[static_cast<size_t>(code)] = {};
    FOtherCodes.erase(code);
    if (const auto kept = FBits.find(code); kept != FBits.end()) {
        FBitsBytes -= kept->second.Bits.size();
        FBits.erase(kept);
    }
}

std::vector<char32_t> TGlyphSheet::Characters() const {
    return FGlyphCanvas ? FGlyphCanvas->Characters() : std::vector<char32_t>{};
}

std::string TGlyphSheet::FaceOfCharacter(char32_t ch) const {
    return FGlyphCanvas ? FGlyphCanvas->FaceNameOfChar(ch) : std::string();
}

std::vector<TGlyphCheck> TGlyphSheet::Checks() {
    std::vector<TGlyphCheck> checks;
    for (int code = First(); code <= Last(); ++code)
        checks.push_back(Code(code).Check);
    return checks;
}

TSheetNumbers TGlyphSheet::Numbers(TMode mode) {
    const TExtent cell = RangeCell();
    return {cell, Glyphs(), TableBytes(cell, Glyphs(), mode)};
}

std::vector<TMessage> TGlyphSheet::Warnings() {
    std::vector<std::pair<std::string, std::vector<int>>> sources;
    std::vector<int> misfits;
    // Code() fills the entries that Checks() reads again below, so the glyphs are not examined
    // twice.
    for (int code = First(); code <= Last(); ++code) {
        const TSheetCode& entry = Code(code);
        if (entry.Misfit)
            misfits.push_back(code);
        if (entry.Fallback.empty())
            continue;
        auto found = std::find_if(sources.begin(), sources.end(),
                                  [&](const auto& known) { return known.first == entry.Fallback; });
        if (found == sources.end())
            found = sources.insert(sources.end(), {entry.Fallback, {}});
        found->second.push_back(code);
    }
    std::vector<TMessage> lines;
    for (const auto& [source, codes] : sources)
        lines.push_back(
            TMessage(CoreText::FromFallback, {{"codes", CodeList(codes)}, {"font", source}}));
    for (TMessage& line :
         GlyphWarnings(Checks(), FCanvas.RenderedFont().Name, !FSettings.Fallbacks.empty()))
        lines.push_back(std::move(line));
    if (!misfits.empty())
        lines.push_back(MisfitWarning(misfits, RangeCell()));
    return lines;
}

TBitRows TGlyphSheet::SampleBits(const std::string& text, const std::string& shown, int zoom) {
    const TExtent cell = RangeCell();
    const auto lines =
        SampleLines(SampleCodes(text, FSettings.Font.Charset), cell.Width, FSettings.DisplayWidth);
    return DrawSample(Drawn(), First(), Last(), cell, lines,
                      {FSettings.DisplayWidth, FSettings.DisplayHeight}, shown, zoom);
}

std::optional<TSettings> SettingsOnPixelGrid(const TSettings& settings, IGlyphCanvas& canvas) {
    auto* glyphCanvas = dynamic_cast<TGlyphCanvas*>(&canvas);
    if (!settings.PixelGrid || !glyphCanvas)
        return std::nullopt;
    if (!glyphCanvas->HasFont() || !(glyphCanvas->Font() == settings.Font))
        glyphCanvas->SetFont(settings.Font, CharSources(settings), settings.Rendering);
    const int grid = glyphCanvas->GridPixels(settings.FirstChar, settings.LastChar);
    if (grid == 0)
        return std::nullopt;
    const int em = -glyphCanvas->RenderedFont().Height;
    // Rounds the em up to a multiple of the grid: em 20 on grid 16 gives (20 + 15) / 16 * 16 = 32.
    // With TSizeUnit::Own the grid itself is taken.
    const int exact = settings.SizeUnit == TSizeUnit::Own ? grid : (em + grid - 1) / grid * grid;
    constexpr int MostPixels = 1333; // as many as --pixels takes
    // nullopt tells the caller to keep its settings. With Own, new settings are returned even when
    // exact equals em, because the unit still has to become pixels.
    if ((exact == em && settings.SizeUnit != TSizeUnit::Own) || exact > MostPixels)
        return std::nullopt;
    TSettings onGrid = settings;
    onGrid.Font.Height = -exact;
    onGrid.SizeUnit = TSizeUnit::Pixels;
    return onGrid;
}

TFontSheet::TFontSheet(const TSettings& settings) : FCanvas(std::make_unique<TGlyphCanvas>()) {
    const std::optional<TSettings> onGrid = SettingsOnPixelGrid(settings, *FCanvas);
    const TSettings& drawn = onGrid ? *onGrid : settings;
    // Sets the font again because the size may differ from the one the grid was read at. The sheet
    // comes last, as it takes the loaded canvas by reference.
    FCanvas->SetFont(drawn.Font, CharSources(drawn), drawn.Rendering);
    FSheet = std::make_unique<TGlyphSheet>(*FCanvas, drawn);
}

TFontSheet::~TFontSheet() = default;

TBitRows SamplePicture(const TSettings& settings, const std::string& text, TExtent frame,
                       int zoom) {
    // Works on a copy, so the caller's display size stays as it was while the frame stands in for
    // it.
    TSettings framed = settings;
    framed.DisplayWidth = frame.Width;
    framed.DisplayHeight = frame.Height;
    TFontSheet sheet(framed);
    return sheet.Sheet().SampleBits(text, "the sample", zoom);
}

} // namespace Raskelt
