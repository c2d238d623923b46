#pragma once

#include <QFont>

#include "Font.h"

namespace Raskelt {

// The font as the font chooser shows it: family, style, size in points and effects.
QFont QFontOf(const TFont& font);
// The selected font for a font of the chooser and a character set: the installed family and
// style that Qt matched for it, so that the face rendered is the face shown.
TFont FontOf(const QFont& font, TCharset charset);
// The style as the font chooser lists it for the family: a style kept as its face names it
// ("Condensed") that the family lists under another name ("Book" of "DejaVu Sans Condensed")
// gives the family's name for it; any other style as it is.
QString ListedStyle(const QString& family, const QString& style);
// The family without the " [foundry]" that Qt adds when several foundries share a family name.
QString PlainFamily(const QString& family);

} // namespace Raskelt
