/*
 * Holds the table of character sets with its two lookups, converts a font's height between pixels
 * and points, and puts a font into words. Both lookups scan the one static table from the front.
 */
#include "Font.h"

#include <cmath>

namespace Raskelt {

const std::vector<TCharsetInfo>& Charsets() {
    static const std::vector<TCharsetInfo> List = {
        {TCharset::Western, "western", "Western", "CP1252"},
        {TCharset::CentralEuropean, "central-european", "Central European", "CP1250"},
        {TCharset::Cyrillic, "cyrillic", "Cyrillic", "CP1251"},
        {TCharset::Greek, "greek", "Greek", "CP1253"},
        {TCharset::Turkish, "turkish", "Turkish", "CP1254"},
        {TCharset::Hebrew, "hebrew", "Hebrew", "CP1255"},
        {TCharset::Arabic, "arabic", "Arabic", "CP1256"},
        {TCharset::Baltic, "baltic", "Baltic", "CP1257"},
        {TCharset::Vietnamese, "vietnamese", "Vietnamese", "CP1258"},
        {TCharset::Thai, "thai", "Thai", "CP874"},
    };
    return List;
}

const TCharsetInfo& CharsetInfo(TCharset charset) {
    for (const auto& info : Charsets())
        if (info.Charset == charset)
            return info;
    // A value that has no entry in the table falls back to the first one, Western, so the returned
    // reference is always valid.
    return Charsets().front();
}

std::optional<TCharset> FindCharset(std::string_view key) {
    for (const auto& info : Charsets())
        if (key == info.Key)
            return info.Charset;
    return std::nullopt;
}

// The default Height of -11 gives 11 x 72 / 96 = 8.25, so 8 points. A positive cell height gives a
// negative size.
int TFont::Size() const {
    return static_cast<int>(std::lround(-static_cast<double>(Height) * 72.0 / PixelsPerInch));
}

// 8 points give 8 x 96 / 72 = 10.67, so Height becomes -11, which Size reads back as 8.
void TFont::SetSize(int points) {
    Height = -static_cast<int>(std::lround(static_cast<double>(points) * PixelsPerInch / 72.0));
}

std::string FontDescription(const TFont& font) {
    std::string text = font.Name + " (" + std::to_string(font.Size()) + "pt";
    if (font.Bold && font.Italic)
        text += ",Bold Italic";
    else if (font.Bold)
        text += ",Bold";
    else if (font.Italic)
        text += ",Italic";
    if (font.Underline)
        text += ",Underline";
    if (font.StrikeOut)
        text += ",Strikeout";
    return text + ")";
}

} // namespace Raskelt
