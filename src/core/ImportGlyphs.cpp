/*
 * Turns packed pixels of several layouts into one stored form, rows with the leftmost pixel in
 * 0x80, and completes the settings around them. A reader calls CheckGlyphBudget before it builds
 * glyphs, fills them through GlyphFromBytes or SetInk, and calls SettleImport when all are stored.
 * GlyphBytes and GlyphFromBytes must agree on a glyph's size, because the latter gets a pointer
 * without a length.
 */
#include "ImportGlyphs.h"

#include <filesystem>

#include "MemoryBudget.h"
#include "Messages.h"

namespace Raskelt {

// Each line is rounded up to whole bytes: a 9 x 13 cell takes 2 * 13 = 26 bytes in rows and 2 * 9
// = 18 in columns.
std::uint64_t GlyphBytes(TExtent cell, TArrayLayout layout) {
    const auto width = static_cast<std::uint64_t>(cell.Width);
    const auto height = static_cast<std::uint64_t>(cell.Height);
    const bool rows = layout == TArrayLayout::RowsMsbFirst || layout == TArrayLayout::RowsLsbFirst;
    return rows ? (width + 7) / 8 * height : (height + 7) / 8 * width;
}

TBitRows BlankGlyph(TExtent cell) {
    TBitRows glyph;
    glyph.Width = cell.Width;
    glyph.Height = cell.Height;
    glyph.Pitch = PackedBytes(cell.Width);
    glyph.Bits.assign(static_cast<size_t>(glyph.Pitch) * cell.Height, 0);
    return glyph;
}

// The caller keeps x and y inside the glyph. x = 10 sets 0x20 in the row's second byte.
void SetInk(TBitRows& glyph, int x, int y) {
    glyph.Bits[static_cast<size_t>(y) * glyph.Pitch + x / 8] |=
        static_cast<unsigned char>(0x80 >> (x % 8));
}

TBitRows GlyphFromBytes(const unsigned char* bytes, TExtent cell, TArrayLayout layout) {
    TBitRows glyph = BlankGlyph(cell);
    const int rowBytes = PackedBytes(cell.Width);
    const int columnBytes = PackedBytes(cell.Height);
    switch (layout) {
    case TArrayLayout::RowsMsbFirst:
        for (int y = 0; y < cell.Height; ++y)
            for (int j = 0; j < rowBytes; ++j) {
                // The bits past the cell's width are padding.
                const int rest = cell.Width - 8 * j;
                // For a width of 9 the first byte keeps all its bits and the second 0x80 alone, so
                // stray padding bits do not enter the glyph.
                const auto keep = static_cast<unsigned char>(rest >= 8 ? 0xFF : 0xFF << (8 - rest));
                glyph.Bits[static_cast<size_t>(y) * glyph.Pitch + j] =
                    bytes[static_cast<size_t>(y) * rowBytes + j] & keep;
            }
        break;
    case TArrayLayout::RowsLsbFirst:
        for (int y = 0; y < cell.Height; ++y)
            for (int x = 0; x < cell.Width; ++x)
                if ((bytes[static_cast<size_t>(y) * rowBytes + x / 8] >> (x % 8)) & 1)
                    SetInk(glyph, x, y);
        break;
    case TArrayLayout::ColumnsLsbFirst:
    case TArrayLayout::ColumnsMsbFirst: {
        const bool lsb = layout == TArrayLayout::ColumnsLsbFirst;
        for (int x = 0; x < cell.Width; ++x)
            for (int y = 0; y < cell.Height; ++y) {
                // For y = 10 this is the column's second byte; the pixel is 0x04 with the least
                // significant bit first and 0x20 with the most significant first.
                const unsigned char byte = bytes[static_cast<size_t>(x) * columnBytes + y / 8];
                if ((byte >> (lsb ? y % 8 : 7 - y % 8)) & 1)
                    SetInk(glyph, x, y);
            }
        break;
    }
    }
    return glyph;
}

void CheckGlyphBudget(int glyphs, TExtent cell, const std::string& path) {
    // Measures the stored row form, whatever the file's layout, in 64 bits so that large cells do
    // not overflow an int.
    const std::uint64_t bytes = static_cast<std::uint64_t>(PackedBytes(cell.Width)) *
                                static_cast<std::uint64_t>(cell.Height) *
                                static_cast<std::uint64_t>(glyphs);
    if (bytes > MemoryBudget)
        throw TImportError(path, TMessage(CoreText::ImportGlyphsTooLarge,
                                          {{"glyphs", std::to_string(glyphs)},
                                           {"cell", std::to_string(cell.Width) + " x " +
                                                        std::to_string(cell.Height)},
                                           {"needs", MemoryBudgetReason()}}));
}

void SettleImport(TImported& imported, TExtent cell, const std::string& path) {
    TSettings& settings = imported.Settings;
    settings.Cell = cell;
    // An empty map has no first or last entry to read. The range may span codes without a glyph.
    if (!settings.Glyphs.empty()) {
        settings.FirstChar = settings.Glyphs.begin()->first;
        settings.LastChar = settings.Glyphs.rbegin()->first;
    }
    imported.Glyphs = static_cast<int>(settings.Glyphs.size());
    // A description already set is kept, and standard input has no file name to offer.
    // "fonts/tiny.h" gives "tiny.h".
    if (settings.Description.empty() && path != "-")
        settings.Description = std::filesystem::path(path).filename().string();
}

TMessage AtLine(int line, TMessage problem) {
    return TMessage(CoreText::AtLine,
                    {{"line", std::to_string(line)}, {"problem", std::move(problem)}});
}

} // namespace Raskelt
