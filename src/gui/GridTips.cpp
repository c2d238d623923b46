/*
 * Builds the rich text of a grid code's tooltip, text lines first and the picture of the cell
 * below them. CodeToolTip gathers the lines in order, taking the names of cut edges from EdgesText
 * and the picture from DataUrl as part of the text itself. No state is kept between calls.
 */
#include "GridTips.h"

#include <QBuffer>
#include <QCoreApplication>

#include "CellPicture.h"

namespace Raskelt {
namespace {

// QT_TRANSLATE_NOOP only marks a text and yields it unchanged; the lookup happens here, so both
// must name the same context.
QString Tr(const char* text) {
    return QCoreApplication::translate("Raskelt::TGlyphGrid", text);
}

// "left, top and bottom" for the edges.
QString EdgesText(unsigned edges) {
    QStringList names;
    for (auto [edge, name] :
         {std::pair{EdgeLeft, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "left")},
          std::pair{EdgeRight, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "right")},
          std::pair{EdgeTop, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "top")},
          std::pair{EdgeBottom, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "bottom")}})
        if (edges & edge)
            names << QCoreApplication::translate("Raskelt::TGlyphGrid", name);
    // No edge gives an empty text and one edge its bare name; the "and" needs two.
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return QCoreApplication::translate("Raskelt::TGlyphGrid", "%1 and %2")
        .arg(names.join(QCoreApplication::translate("Raskelt::TGlyphGrid", ", ")), last);
}

QString DataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

} // namespace

QString CodeToolTip(const TSheetCode& entry, bool inRange, const TBitRows* edit,
                    const QImage& picture, const QStringList& more) {
    const TGlyphCheck& check = entry.Check;
    QStringList lines{CodeHeading(entry.Char, entry.Code)};
    lines << (inRange ? Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "written in a %1 x %2 cell"))
                      : Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "in a %1 x %2 cell if added")))
                 .arg(entry.Cell.Width)
                 .arg(entry.Cell.Height);
    if (check.Missing)
        lines << Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid",
                                      "missing from the font: drawn as its missing glyph"));
    if (check.Cut) {
        // Clearing the lowest set bit leaves something only when several edges are set: 6 & 5 = 4
        // takes the plural, 4 & 3 = 0 the singular.
        const bool several = (check.Cut & (check.Cut - 1)) != 0;
        lines << (several ? Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "ink cut at the %1 edges"))
                          : Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "ink cut at the %1 edge")))
                     .arg(EdgesText(check.Cut));
    }
    // The size shown is the edit's own, so a misfit passed without its edit falls back to the
    // plain line below.
    if (entry.Misfit && edit)
        lines << Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid",
                                      "edited by hand as %1 x %2: placed at the cell's top-left "
                                      "corner, cut or padded with blank"))
                     .arg(edit->Width)
                     .arg(edit->Height);
    else if (check.Edited)
        lines << Tr(QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "edited by hand"));
    lines << more;
    // The pre style stops wrapping, so lines break only where they are joined here.
    return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p><p><img src=\"" +
           DataUrl(picture) + "\"></p>";
}

} // namespace Raskelt
