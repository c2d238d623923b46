#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Canvas.h"

namespace Raskelt {

// Bit layout of the table: rows MSB first, or columns LSB first.
enum class TMode { Landscape = 0, Portrait = 1 };

// One line of a glyph as a packing gives it: its bytes, and whether any of them is not 0. A line
// without ink is all zero bytes, and its bytes are valid only when it is the table's last.
struct TPackedLine {
    const unsigned char* Bytes = nullptr;
    bool Ink = false;
};

// Takes the table's lines of bytes as a packing gives them, glyph after glyph.
class ILineSink {
public:
    virtual ~ILineSink() = default;
    // The lines of one glyph, LineBytes() bytes each; last is true for the table's last glyph,
    // whose last line is the table's last.
    virtual void Lines(const TPackedLine* lines, std::size_t count, bool last) = 0;
};

// How the bits of one glyph drawn in the cell become the table's lines of bytes: one packing
// unit per layout.
class IPacking {
public:
    virtual ~IPacking() = default;
    // Bytes of each line, and lines of each glyph.
    virtual std::size_t LineBytes() const = 0;
    virtual std::size_t Lines() const = 0;
    // Hands the lines of the glyph just drawn on the canvas to the sink; last is true for the
    // table's last glyph.
    virtual void Pack(IGlyphCanvas& canvas, bool last, ILineSink& sink) = 0;
};

// The bytes of each line and the lines of each glyph that a layout makes of a cell.
struct TPackedSize {
    std::uint64_t LineBytes = 0;
    std::uint64_t Lines = 0;
};

// Rows MSB first: a line per row of the cell, (width + 7) / 8 bytes.
TPackedSize LandscapeSize(TExtent cell);
std::unique_ptr<IPacking> LandscapePacking(TExtent cell);
// Columns LSB first: a line per column of the cell, (height + 7) / 8 bytes, the top row in bit 0.
TPackedSize PortraitSize(TExtent cell);
std::unique_ptr<IPacking> PortraitPacking(TExtent cell);

// A layout as the writer knows it: its name in the file's Mode line, the size of its lines and
// its packing unit. A further layout is a value of TMode and a row of the table in Packing.cpp.
struct TLayout {
    TMode Mode;
    const char* Name; // "Landscape"
    TPackedSize (*Size)(TExtent cell);
    std::unique_ptr<IPacking> (*Packing)(TExtent cell);
};
// The layout of the mode; Landscape for a value no row names.
const TLayout& Layout(TMode mode);

// "Landscape" or "Portrait".
const char* ModeName(TMode mode);
// The packing of the mode and its size; a packing takes its buffers at its first Pack.
TPackedSize PackedSize(TMode mode, TExtent cell);
std::unique_ptr<IPacking> MakePacking(TMode mode, TExtent cell);

// The rows and bytes of a cell that can hold ink, from the canvas's DrawnInk: rows Top..Bottom - 1,
// bytes First..End - 1 of each row. Ink in columns 9..19 gives First 1 and End 3 (bytes 1 and 2).
struct TDrawnSpan {
    int Top = 0;
    int Bottom = 0;
    std::size_t First = 0;
    std::size_t End = 0;
};
TDrawnSpan DrawnSpan(const IGlyphCanvas& canvas, TExtent cell);

// True when any of the bytes is not 0.
bool HasInk(const unsigned char* bytes, std::size_t size);

} // namespace Raskelt
