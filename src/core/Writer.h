#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Output.h"
#include "SourceText.h"

namespace Raskelt {

// Where the target keeps the table, which changes its declarations.
enum class TStorage { Xmem = 0, Root = 1 };

// The conversion state and the writer of the font source file.
// Every line it writes ends with CR LF.
class TConversion {
public:
    // The canvas is not owned; it must outlive the conversion.
    explicit TConversion(IGlyphCanvas& canvas) : FCanvas(&canvas) {}

    IGlyphCanvas& Canvas() const { return *FCanvas; }

    int CharWidth = 0;  // cell width found by the last metric pass
    int CharHeight = 0; // cell height found by the last metric pass
    int FirstChar = 32; // first code of the range, inclusive
    int LastChar = 255; // last code of the range, inclusive
    // The canvas the measuring pass asks, when not the one drawn on; not owned.
    IGlyphCanvas* MeasuredOn = nullptr;
    // Comment lines written after the Init line, without their line ends: "// Map    : ...".
    std::vector<std::string> Notes;
    // The cell every glyph is written in instead of the one the metric pass finds; 0 x 0: none.
    TExtent Cell;
    // The Font line's text instead of the rendered font's description; empty: none.
    std::string Description;

    // The text the table is written in.
    TTableFormat Format = TTableFormat::C;

    // Told the work done and the whole work as a write goes on (two steps per glyph: measuring
    // and drawing); returning false stops the write with TCancelledError.
    std::function<bool(int done, int total)> OnProgress;
    // Told the bytes of the whole text once the cell is measured, before the first is written.
    std::function<void(std::uint64_t bytes)> OnTextBytes;

    // The measuring pass, then the header, a comment line and the packed lines of each code in
    // the mode's layout, and the closing line, in Format.
    void Write(IOutput& out, const std::string& symbol, TMode mode, TStorage storage);
    // Write in Landscape: one block of rows per code, MSB first.
    void WriteLandscape(IOutput& out, const std::string& symbol, TStorage storage);
    // Write in Portrait: one block of columns per code, LSB first.
    void WritePortrait(IOutput& out, const std::string& symbol, TStorage storage);

    // Number of glyphs and of table bytes that the last write produced.
    int GlyphCount() const;
    std::uint64_t TableBytes() const;

private:
    // Sets CharWidth and CharHeight to the cell of the range, one progress step per code; throws
    // TFontError, writing nothing, for a cell 0 pixels wide or high.
    void Measure();
    // What the header names for the measured cell.
    TTableHead Head(const std::string& symbol, TMode mode, TStorage storage) const;
    // Draws each code and hands its comment line and its packed lines to the text, one progress
    // step per code; then closes the table.
    void WriteGlyphs(IPacking& packing, ITableText& text);
    // Counts one step of the work; throws TCancelledError when OnProgress says stop.
    void Step();

    int FDone = 0;

    IGlyphCanvas* FCanvas;
    TMode FLastMode = TMode::Landscape;
};

// Bytes of the table for glyphs cells of the given size in the mode.
std::uint64_t TableBytes(TExtent cell, int glyphs, TMode mode);

} // namespace Raskelt
