#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "GlyphSheet.h"

namespace Raskelt {

// The rich text of a grid code's tooltip: its heading, the cell it is (or would be) written in,
// what the sheet found of it, the edit (when given) of another size than the cell, the further
// lines and the picture of its cell.
QString CodeToolTip(const TSheetCode& entry, bool inRange, const TBitRows* edit,
                    const QImage& picture, const QStringList& more);

} // namespace Raskelt
