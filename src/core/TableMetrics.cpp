/*
 * Settles the cell size that a table's glyphs are written in, either by measuring the codes or by
 * taking a stated size, and refuses a range or cell that would give an empty table.
 */
#include "TableMetrics.h"

#include <algorithm>
#include <string>

#include "CodePage.h"
#include "Errors.h"
#include "GlyphCheck.h"
#include "Messages.h"

namespace Raskelt {

TExtent MeasureTable(IGlyphCanvas& canvas, int first, int last, const std::function<void()>& step,
                     TExtent stated) {
    TExtent cell = stated;
    if (stated.Width > 0 && stated.Height > 0) {
        // Nothing is measured here, but step still runs once per code, so a caller's progress
        // count and its chance to stop by throwing stay the same.
        for (int code = first; code <= last; ++code)
            if (step)
                step();
    } else
        cell = MeasureRange(canvas, first, last, step);
    // A cell without columns or rows has no bytes, and "{ };" is no C.
    const std::string range = CodeText(first) + ".." + CodeText(last);
    // Tested before the cell, so an empty range is reported as such whatever cell was stated.
    if (last < first)
        throw TFontError(CoreText::UnableToConvertRange,
                         TMessage(CoreText::RangeHoldsNoCode, {{"range", range}}));
    if (cell.Width <= 0 || cell.Height <= 0)
        throw TFontError(CoreText::UnableToConvertRange,
                         TMessage(CoreText::CellLeavesNoTable,
                                  {{"range", range},
                                   {"cell", std::to_string(std::max(cell.Width, 0)) + " x " +
                                                std::to_string(std::max(cell.Height, 0))}}));
    return cell;
}

} // namespace Raskelt
