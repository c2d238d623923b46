/*
 * Converts between Qt's fonts and the TFont of the settings, and matches family and style names to
 * the forms that Qt reports or lists.
 */
#include "FontMapping.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace Raskelt {

// Cuts the foundry Qt appends to tell equal families apart: "Courier [Adobe]" becomes "Courier".
QString PlainFamily(const QString& family) {
    const qsizetype open = family.lastIndexOf(" [");
    if (open > 0 && family.endsWith(']'))
        return family.left(open);
    return family;
}

QString ListedStyle(const QString& family, const QString& style) {
    const QStringList styles = QFontDatabase::styles(family);
    if (style.isEmpty() || styles.contains(style))
        return style;
    // The same face can be listed under another name than the one QFontInfo reports, so each
    // listed style is resolved and compared.
    for (const QString& listed : styles)
        if (QFontInfo(QFontDatabase::font(family, listed, 12)).styleName() == style)
            return listed;
    return style;
}

QFont QFontOf(const TFont& font) {
    QFont result(QString::fromStdString(font.Name));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    // Qt rejects point sizes of 0 or less.
    result.setPointSize(std::max(1, font.Size()));
    // Without a stored style the name comes from the face Qt matches, so family, bold, italic and
    // size must be set before.
    if (!font.StyleName.empty())
        result.setStyleName(QString::fromStdString(font.StyleName));
    else
        result.setStyleName(QFontInfo(result).styleName());
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

TFont FontOf(const QFont& font, TCharset charset) {
    const QFontInfo matched(font);
    TFont result;
    result.Name = PlainFamily(matched.family()).toStdString();
    // A style of the family's own is taken as the face's style; a style that Qt offers for a
    // generic family and makes up itself is left to Bold and Italic.
    if (!font.styleName().isEmpty())
        result.StyleName = matched.styleName().toStdString();
    // A QFont sized in pixels has the point size -1; its size is kept as a negative Height, 16
    // pixels as -16.
    if (font.pointSizeF() > 0)
        result.SetSize(static_cast<int>(std::lround(font.pointSizeF())));
    else if (font.pixelSize() > 0)
        result.Height = -font.pixelSize();
    result.Bold = font.bold();
    result.Italic = font.italic();
    result.Underline = font.underline();
    result.StrikeOut = font.strikeOut();
    result.Charset = charset;
    return result;
}

} // namespace Raskelt
