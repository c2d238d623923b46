#include "TableMetrics.h"

#include <algorithm>
#include <string>

#include "CodePage.h"
#include "Errors.h"
#include "GlyphCheck.h"

namespace Raskelt {

TExtent MeasureTable(IGlyphCanvas& canvas, int first, int last, const std::function<void()>& step,
                     TExtent stated) {
    TExtent cell = stated;
    if (stated.Width > 0 && stated.Height > 0) {
        for (int code = first; code <= last; ++code)
            if (step)
                step();
    } else
        cell = MeasureRange(canvas, first, last, step);
    // A cell without columns or rows has no bytes, and "{ };" is no C.
    const std::string range = CodeText(first) + ".." + CodeText(last);
    if (last < first)
        throw TFontError("Unable to convert the range", "the range " + range + " holds no code");
    if (cell.Width <= 0 || cell.Height <= 0)
        throw TFontError("Unable to convert the range",
                         "the cell of " + range + " is " + std::to_string(std::max(cell.Width, 0)) +
                             " x " + std::to_string(std::max(cell.Height, 0)) +
                             " pixels (no glyph advances the pen), which leaves no table");
    return cell;
}

} // namespace Raskelt
