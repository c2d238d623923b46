#pragma once

#include <functional>

#include "Canvas.h"

namespace Raskelt {

// The measuring pass of a table: the cell of the codes first..last (the widest advance and the
// tallest height), or the stated cell when it is at least 1 x 1, step called after each code.
// Throws TFontError for a range without codes and for a cell 0 pixels wide or high, which
// leaves no table.
TExtent MeasureTable(IGlyphCanvas& canvas, int first, int last,
                     const std::function<void()>& step = {}, TExtent stated = {});

} // namespace Raskelt
