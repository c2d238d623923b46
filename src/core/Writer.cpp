/*
 * Runs a conversion in two passes over the code range: the first finds one cell size for all
 * codes, the second draws each code on the canvas and packs it into the table text. Measuring must
 * come first, because the packing, the header and the byte count told to OnTextBytes depend on the
 * cell. Both passes count their steps in FDone, and a progress callback that returns false ends
 * the write with an exception.
 */
#include "Writer.h"

#include <algorithm>
#include <cstdint>

#include "CodePage.h"
#include "Errors.h"
#include "Packing.h"
#include "SourceText.h"
#include "TableMetrics.h"

namespace Raskelt {

void TConversion::Write(IOutput& out, const std::string& symbol, TMode mode, TStorage storage) {
    FLastMode = mode;
    FDone = 0;
    // Asked before any work, so a refusal at 0 leaves the output untouched.
    if (OnProgress && !OnProgress(0, 2 * GlyphCount()))
        throw TCancelledError();
    Measure();
    const TExtent cell{CharWidth, CharHeight};
    const std::unique_ptr<IPacking> packing = MakePacking(mode, cell);
    // The text goes to out as soon as the glyphs' lines follow it.
    const std::unique_ptr<ITableText> text = MakeTableText(Format, out, packing->LineBytes());
    const TTableHead head = Head(symbol, mode, storage);
    if (OnTextBytes)
        OnTextBytes(text->Bytes(head, packing->Lines()));
    text->Header(head);
    WriteGlyphs(*packing, *text);
}

void TConversion::WriteLandscape(IOutput& out, const std::string& symbol, TStorage storage) {
    Write(out, symbol, TMode::Landscape, storage);
}

void TConversion::WritePortrait(IOutput& out, const std::string& symbol, TStorage storage) {
    Write(out, symbol, TMode::Portrait, storage);
}

void TConversion::Measure() {
    const TExtent cell = MeasureTable(
        MeasuredOn ? *MeasuredOn : *FCanvas, FirstChar, LastChar, [this] { Step(); }, Cell);
    CharWidth = cell.Width;
    CharHeight = cell.Height;
}

TTableHead TConversion::Head(const std::string& symbol, TMode mode, TStorage storage) const {
    return {symbol,
            Description.empty() ? FontDescription(FCanvas->RenderedFont()) : Description,
            ModeName(mode),
            storage,
            {CharWidth, CharHeight},
            FirstChar,
            LastChar,
            Notes,
            FCanvas->RenderingNote()};
}

void TConversion::WriteGlyphs(IPacking& packing, ITableText& text) {
    for (int code = FirstChar; code <= LastChar; ++code) {
        FCanvas->ClearCell(CharWidth, CharHeight);
        FCanvas->DrawChar(code);
        text.Glyph(code);
        packing.Pack(*FCanvas, code == LastChar, text);
        Step();
    }
    FCanvas->ClearCell(CharWidth, CharHeight);
    text.Close();
}

void TConversion::Step() {
    ++FDone;
    // Both passes step once per code, so the range 32..255 with its 224 glyphs ends at 448 of 448.
    if (OnProgress && !OnProgress(FDone, 2 * GlyphCount()))
        throw TCancelledError();
}

int TConversion::GlyphCount() const {
    return LastChar >= FirstChar ? LastChar - FirstChar + 1 : 0;
}

std::uint64_t TConversion::TableBytes() const {
    // The cell and mode come from the last write but the range is read now, so changing FirstChar
    // or LastChar afterwards changes this figure too.
    return Raskelt::TableBytes({CharWidth, CharHeight}, GlyphCount(), FLastMode);
}

std::uint64_t TableBytes(TExtent cell, int glyphs, TMode mode) {
    const TPackedSize size = PackedSize(mode, cell);
    // A negative count is raised to 0 first, since the unsigned conversion would turn it into a
    // huge number.
    return size.LineBytes * size.Lines * static_cast<std::uint64_t>(std::max(glyphs, 0));
}

} // namespace Raskelt
