#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "BitRows.h"
#include "GlyphSheet.h"

namespace Raskelt {

// One cell's bits enlarged: each bit a pitch x pitch square, ink black on white; from a pitch of
// 4 on, grey lines of one pixel separate the bits and frame the picture, red on the cut edges.
QImage CellPicture(const TBitRows& bits, int pitch, unsigned cut = 0);
// Paints CellPicture's picture with its top-left corner at origin; where behind, when given,
// has ink under a blank bit, the bit is a faint blue.
void PaintCell(QPainter& painter, QPoint origin, const TBitRows& bits, int pitch, unsigned cut = 0,
               const TBitRows* behind = nullptr);
// The size of CellPicture's picture.
QSize CellPictureSize(TExtent cell, int pitch);
// "<b>0x41</b>  “A”  U+0041" as rich text, for the code drawn as the character (0 for none).
QString CodeHeading(char32_t character, int code);
// Device pixels each way of one pixel of a bitmap shown at its own size on a screen of the
// device pixel ratio: the ratio's whole part, at least 1 (one at 1.5, two at 2 and at 2.5).
int DevicePixelsPerPixel(qreal ratio);
// The pitch, from 2 to 12, at which CellPicture of the cell fits in room x room pixels; 1 when
// even 2 does not fit.
int CellPicturePitch(TExtent cell, int room);

} // namespace Raskelt
