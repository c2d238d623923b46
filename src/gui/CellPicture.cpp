/*
 * Turns a glyph's bits into an enlarged picture and makes the rich-text heading for its code.
 * Size, painting and choice of pitch share one rule: from a pitch of 4 on, each square gives up
 * one pixel to a grid line and the picture grows by one closing line. A change to that rule must
 * be made in all three places, or pictures are clipped or no longer fit their room.
 */
#include "CellPicture.h"

#include <algorithm>

#include <QCoreApplication>

#include "CodePage.h"

namespace Raskelt {
namespace {

const QRgb PictureInk = qRgb(0, 0, 0);
const QRgb PictureBack = qRgb(255, 255, 255);
const QRgb PictureLine = qRgb(176, 176, 176);
const QRgb PictureBehind = qRgb(196, 212, 244);
const QColor CutMark(224, 0, 0);

} // namespace

QString CodeHeading(char32_t character, int code) {
    QString head = "<b>" + QString::fromStdString(CodeText(code)) + "</b>";
    if (character == 0)
        return head + "&nbsp;&nbsp;" +
               QCoreApplication::translate("Raskelt::TGlyphGrid", "no character");
    // The character in the language's quotation marks.
    if (QChar::isPrint(character))
        head += "&nbsp;&nbsp;" + QCoreApplication::translate("Raskelt::TGlyphGrid", "“%1”")
                                     .arg(QString::fromUcs4(&character, 1).toHtmlEscaped());
    return head + "&nbsp;&nbsp;U+" +
           QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, '0');
}

QSize CellPictureSize(TExtent cell, int pitch) {
    pitch = std::max(pitch, 1);
    const int line = pitch >= 4 ? 1 : 0;
    // An 8 x 16 cell is 33 x 65 pixels at pitch 4, but 24 x 48 at pitch 3, which has no lines.
    return {std::max(cell.Width, 0) * pitch + line, std::max(cell.Height, 0) * pitch + line};
}

void PaintCell(QPainter& painter, QPoint origin, const TBitRows& bits, int pitch, unsigned cut,
               const TBitRows* behind) {
    pitch = std::max(pitch, 1);
    const int line = pitch >= 4 ? 1 : 0;
    const QSize size = CellPictureSize({bits.Width, bits.Height}, pitch);
    // The line colour goes down first; the squares painted over it leave one pixel free at their
    // left and top, and those gaps are the grid.
    painter.fillRect(QRect(origin, size), line ? PictureLine : PictureBack);
    const auto behindInk = [behind](int x, int y) {
        // The two bitmaps may differ in size, so a position outside behind counts as blank.
        return behind && x < behind->Width && y < behind->Height && behind->At(x, y);
    };
    for (int y = 0; y < bits.Height; ++y)
        for (int x = 0; x < bits.Width; ++x) {
            const QRgb colour = bits.At(x, y)     ? PictureInk
                                : behindInk(x, y) ? PictureBehind
                                                  : PictureBack;
            painter.fillRect(origin.x() + x * pitch + line, origin.y() + y * pitch + line,
                             pitch - line, pitch - line, QColor(colour));
        }
    // Without grid lines a cut mark would have to cover the glyph's own bits.
    if (!line)
        return;
    const int right = origin.x() + size.width() - 1;
    const int bottom = origin.y() + size.height() - 1;
    if (cut & EdgeLeft)
        painter.fillRect(origin.x(), origin.y(), 1, size.height(), CutMark);
    if (cut & EdgeRight)
        painter.fillRect(right, origin.y(), 1, size.height(), CutMark);
    if (cut & EdgeTop)
        painter.fillRect(origin.x(), origin.y(), size.width(), 1, CutMark);
    if (cut & EdgeBottom)
        painter.fillRect(origin.x(), bottom, size.width(), 1, CutMark);
}

QImage CellPicture(const TBitRows& bits, int pitch, unsigned cut) {
    QImage image(CellPictureSize({bits.Width, bits.Height}, pitch), QImage::Format_RGB32);
    // An empty cell below pitch 4 has size 0 and gives a null image, which cannot be painted on.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    PaintCell(painter, {0, 0}, bits, pitch, cut);
    return image;
}

int DevicePixelsPerPixel(qreal ratio) {
    return std::max(1, static_cast<int>(ratio));
}

int CellPicturePitch(TExtent cell, int room) {
    const int side = std::max({cell.Width, cell.Height, 1});
    // Tries the largest pitch first: a side of 16 in a room of 48 needs 65 pixels at pitch 4 and
    // 48 at pitch 3, so 3 is taken.
    for (int pitch = 12; pitch >= 2; --pitch)
        if (side * pitch + (pitch >= 4 ? 1 : 0) <= room)
            return pitch;
    return 1;
}

} // namespace Raskelt
