#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Raskelt {

// The character set of a font, which selects the code page its bytes are read in.
enum class TCharset {
    Western,
    CentralEuropean,
    Cyrillic,
    Greek,
    Turkish,
    Hebrew,
    Arabic,
    Baltic,
    Vietnamese,
    Thai,
};

// One character set with its names and the code page that decodes its bytes.
struct TCharsetInfo {
    TCharset Charset;
    const char* Key;      // command-line name, e.g. "central-european"
    const char* Caption;  // name shown to the user, e.g. "Central European"
    const char* CodePage; // iconv name, e.g. "CP1250"
};

// All character sets, Western first.
const std::vector<TCharsetInfo>& Charsets();
// The entry of one character set.
const TCharsetInfo& CharsetInfo(TCharset charset);
// The character set with the given command-line name, if there is one.
std::optional<TCharset> FindCharset(std::string_view key);

// Pixels per inch that sizes in points refer to.
inline constexpr int PixelsPerInch = 96;

// The selected font: what the user asked for, independent of any rendering library.
struct TFont {
    std::string Name;      // family; empty means fontconfig's "sans-serif" face
    std::string StyleName; // a style of the family, e.g. "Condensed Bold"; empty: by Bold/Italic
    std::string FilePath;  // a font file used instead of an installed family
    // Pixels: negative is the em height, positive the cell height (ascender to descender),
    // 0 the font's own size (a bitmap font's first strike, 8 points otherwise).
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TCharset Charset = TCharset::Western;

    // Size in whole points: -Height x 72 / 96, rounded to the nearest integer.
    int Size() const;
    // Sets Height to the em of the given points at 96 pixels per inch.
    void SetSize(int points);

    bool operator==(const TFont&) const = default;
};

// "Face (12pt,Bold,Underline)": the family, the size in points and the style.
std::string FontDescription(const TFont& font);

} // namespace Raskelt
