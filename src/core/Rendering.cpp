#include "Rendering.h"

#include <charconv>

namespace Raskelt {
namespace {

struct THintingName {
    THinting Hinting;
    const char* Name;
    const char* Shown; // in the Render line
};

constexpr THintingName Hintings[] = {
    {THinting::Native, "native", "native hinting"},
    {THinting::Auto, "auto", "auto-hinted"},
    {THinting::None, "none", "unhinted"},
};

} // namespace

const char* HintingName(THinting hinting) {
    for (const auto& entry : Hintings)
        if (entry.Hinting == hinting)
            return entry.Name;
    return Hintings[0].Name;
}

std::optional<THinting> FindHinting(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const auto& entry : Hintings)
        if (lower == entry.Name)
            return entry.Hinting;
    return std::nullopt;
}

std::string EmboldenText(int sixtyFourths) {
    // Every multiple of 1/64 has an exact decimal of at most six places.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, sixtyFourths / 64.0);
    return std::string(text, result.ptr);
}

std::string RenderingText(const TRendering& rendering) {
    std::string text = Hintings[0].Shown;
    for (const auto& entry : Hintings)
        if (entry.Hinting == rendering.Hinting)
            text = entry.Shown;
    if (rendering.Threshold > 0)
        text += ", threshold " + std::to_string(rendering.Threshold);
    if (rendering.Embolden > 0)
        text += ", embolden " + EmboldenText(rendering.Embolden);
    return text;
}

std::string RenderingIgnored(const std::string& fontName) {
    return fontName + " is a bitmap font: hinting, threshold and embolden do not apply";
}

} // namespace Raskelt
