#pragma once

#include <optional>
#include <string>

#include "Messages.h"

namespace Raskelt {

// How outlines are fitted to the pixel grid before they are rendered.
enum class THinting {
    Native, // the font's own instructions, TrueType interpreter v35
    Auto,   // FreeType's auto-hinter
    None,   // outlines as designed
};

// The choices that turn an outline into one-bit pixels; the default renders as the font's own
// monochrome hinting does.
struct TRendering {
    THinting Hinting = THinting::Native;
    int Threshold = 0; // 1..255: ink where 8-bit coverage is at least this; 0: monochrome
    int Embolden = 0;  // thickening of the outline in 1/64 pixel, 0..MaxEmbolden

    bool IsDefault() const { return *this == TRendering{}; }
    bool operator==(const TRendering&) const = default;
};

// The thickest emboldening, 2 pixels in 1/64 pixel.
inline constexpr int MaxEmbolden = 128;

// "native", "auto" or "none", as options and projects spell the hinting.
const char* HintingName(THinting hinting);
// The hinting of a name, ignoring case; none for an unknown name.
std::optional<THinting> FindHinting(const std::string& name);

// Pixels of 1/64-pixel steps in the shortest decimal: 16 gives "0.25", 64 gives "1".
std::string EmboldenText(int sixtyFourths);

// The choices as the Render line of a file names them: the hinting, then the threshold and the
// emboldening where they are on, e.g. "auto-hinted, threshold 128, embolden 0.25".
std::string RenderingText(const TRendering& rendering);

// The warning for a bitmap font given choices it cannot follow.
TMessage RenderingIgnored(const std::string& fontName);

} // namespace Raskelt
