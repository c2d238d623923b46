/*
 * Turns a glyph sheet into the JSON object behind the page's grid. One pass over the grid's codes,
 * in ascending order, writes each code's bits as text rows beside its cell and marks; the range's
 * cell, bounds and font name then wrap that list. Nothing is caught here, so what the sheet throws
 * reaches the caller.
 */
#include "SheetJson.h"

#include <string>
#include <utility>

#include "CharMap.h"

namespace Raskelt {

nlohmann::ordered_json SheetJson(TGlyphSheet& sheet) {
    using TJson = nlohmann::ordered_json;
    TJson glyphs = TJson::array();
    for (int code = TGlyphSheet::GridFirst; code <= TGlyphSheet::GridLast; ++code) {
        const TSheetCode& entry = sheet.Code(code);
        // Cells larger than a page shows are given without their bits.
        const bool drawn = entry.Cell.Width <= MaxSheetSide && entry.Cell.Height <= MaxSheetSide;
        // A cell 161 pixels wide skips BitsOf and lists no rows, but keeps its size and marks.
        const TBitRows bits = drawn ? sheet.BitsOf(code) : TBitRows{};
        TJson rows = TJson::array();
        for (int y = 0; y < bits.Height; ++y) {
            // Only set bits overwrite the zeros, so each row is exactly Width long: bits 0 and 2
            // of four give "1010".
            std::string row(static_cast<size_t>(bits.Width), '0');
            for (int x = 0; x < bits.Width; ++x)
                if (bits.At(x, y))
                    row[static_cast<size_t>(x)] = '1';
            rows.push_back(std::move(row));
        }
        // A Char of zero gives an empty "char".
        glyphs.push_back({{"code", code},
                          {"char", entry.Char ? CodePointText(entry.Char) : ""},
                          {"width", entry.Cell.Width},
                          {"height", entry.Cell.Height},
                          {"inRange", sheet.InRange(code)},
                          {"rows", rows},
                          {"missing", entry.Check.Missing},
                          {"cut", EdgeNames(entry.Check.Cut)},
                          {"edited", entry.Check.Edited},
                          {"misfit", entry.Misfit},
                          {"mapped", entry.Mapped},
                          {"fallback", entry.Fallback}});
    }
    const TExtent cell = sheet.RangeCell();
    return {{"font", sheet.RenderedFont().Name},
            {"width", cell.Width},
            {"height", cell.Height},
            {"first", sheet.First()},
            {"last", sheet.Last()},
            {"glyphs", glyphs}};
}

} // namespace Raskelt
