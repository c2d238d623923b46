/*
 * Maps a layout mode to its line sizes and packing unit, and finds which bytes of a drawn cell can
 * hold ink. ModeName, PackedSize and MakePacking go through Layout, which searches one constant
 * table. DrawnSpan and HasInk keep no state and work without that table.
 */
#include "Packing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "BitRows.h"

namespace Raskelt {

bool HasInk(const unsigned char* bytes, std::size_t size) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied because bytes + i need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        any |= word;
    }
    const std::size_t rest = size - i;
    if (rest >= 4) {
        // Two words of four that overlap cover four to seven bytes (five: 0..3 and 1..4).
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, bytes + i, 4);
        std::memcpy(&tail, bytes + size - 4, 4);
        any |= head | tail;
    } else {
        for (; i < size; ++i)
            any |= bytes[i];
    }
    return any != 0;
}

TDrawnSpan DrawnSpan(const IGlyphCanvas& canvas, TExtent cell) {
    // A negative size becomes 0, since std::clamp needs a lower bound no higher than the upper.
    const int width = std::max(cell.Width, 0);
    const int height = std::max(cell.Height, 0);
    const TInkBox ink = canvas.DrawnInk();
    TDrawnSpan span;
    span.Top = std::clamp(ink.Top, 0, height);
    // Clamping from span.Top keeps Bottom at or below it on screen; empty ink gives Bottom equal
    // to Top, so no rows.
    span.Bottom = ink.Empty() ? span.Top : std::clamp(ink.Bottom, span.Top, height);
    span.First = ink.Empty() ? 0 : static_cast<std::size_t>(std::clamp(ink.Left, 0, width)) / 8;
    span.End = ink.Empty() ? 0
                           : std::max(span.First, static_cast<std::size_t>(PackedBytes(
                                                      std::clamp(ink.Right, 0, width))));
    return span;
}

namespace {

// Every layout, the first the default.
constexpr TLayout Layouts[] = {
    {TMode::Landscape, "Landscape", LandscapeSize, LandscapePacking},
    {TMode::Portrait, "Portrait", PortraitSize, PortraitPacking},
};

} // namespace

const TLayout& Layout(TMode mode) {
    for (const TLayout& layout : Layouts)
        if (layout.Mode == mode)
            return layout;
    // A number cast to TMode can match no row; the reference must still be valid.
    return Layouts[0];
}

const char* ModeName(TMode mode) {
    return Layout(mode).Name;
}

TPackedSize PackedSize(TMode mode, TExtent cell) {
    return Layout(mode).Size(cell);
}

std::unique_ptr<IPacking> MakePacking(TMode mode, TExtent cell) {
    return Layout(mode).Packing(cell);
}

} // namespace Raskelt
