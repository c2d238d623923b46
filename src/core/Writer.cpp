#include "Writer.h"

#include <algorithm>
#include <cstdint>

#include "CodePage.h"
#include "Errors.h"
#include "Packing.h"
#include "SourceText.h"
#include "TableMetrics.h"

namespace Raskelt {

const char* ModeName(TMode mode) {
    return mode == TMode::Portrait ? "Portrait" : "Landscape";
}

void TConversion::WriteHeader(IOutput& out, const std::string& symbol, const char* modeName,
                              TStorage storage) {
    FDone = 0;
    if (OnProgress && !OnProgress(0, 2 * GlyphCount()))
        throw TCancelledError();
    const TExtent cell = MeasureTable(
        MeasuredOn ? *MeasuredOn : *FCanvas, FirstChar, LastChar, [this] { Step(); }, Cell);
    CharWidth = cell.Width;
    CharHeight = cell.Height;
    TTableHead head{symbol,
                    Description.empty() ? FontDescription(FCanvas->RenderedFont()) : Description,
                    modeName,
                    storage,
                    cell,
                    FirstChar,
                    LastChar,
                    Notes,
                    FCanvas->RenderingNote()};
    // The text goes to out as soon as the glyphs' lines follow it.
    FPacking = MakePacking(FLastMode, cell);
    FText = CSourceText(out, FPacking->LineBytes());
    FText->Header(head);
}

void TConversion::Step() {
    ++FDone;
    if (OnProgress && !OnProgress(FDone, 2 * GlyphCount()))
        throw TCancelledError();
}

void TConversion::WriteLandscape(IOutput& out, const std::string& symbol, TStorage storage) {
    FLastMode = TMode::Landscape;
    WriteHeader(out, symbol, ModeName(TMode::Landscape), storage);
    WriteGlyphs();
}

void TConversion::WritePortrait(IOutput& out, const std::string& symbol, TStorage storage) {
    FLastMode = TMode::Portrait;
    WriteHeader(out, symbol, ModeName(TMode::Portrait), storage);
    WriteGlyphs();
}

void TConversion::Write(IOutput& out, const std::string& symbol, TMode mode, TStorage storage) {
    if (mode == TMode::Portrait)
        WritePortrait(out, symbol, storage);
    else
        WriteLandscape(out, symbol, storage);
}

void TConversion::WriteGlyphs() {
    for (int code = FirstChar; code <= LastChar; ++code) {
        FCanvas->ClearCell(CharWidth, CharHeight);
        FCanvas->DrawChar(code);
        FText->Glyph(code);
        FPacking->Pack(*FCanvas, code == LastChar, *FText);
        Step();
    }
    FCanvas->ClearCell(CharWidth, CharHeight);
    FText->Close();
    FText.reset();
    FPacking.reset();
}

int TConversion::GlyphCount() const {
    return LastChar >= FirstChar ? LastChar - FirstChar + 1 : 0;
}

std::uint64_t TConversion::TableBytes() const {
    return Raskelt::TableBytes({CharWidth, CharHeight}, GlyphCount(), FLastMode);
}

std::uint64_t TableBytes(TExtent cell, int glyphs, TMode mode) {
    const TPackedSize size = PackedSize(mode, cell);
    return size.LineBytes * size.Lines * static_cast<std::uint64_t>(std::max(glyphs, 0));
}

} // namespace Raskelt
