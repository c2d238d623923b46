/*
 * Ties each hinting to its option spelling and its wording in the Render line through one table,
 * which the lookups in both directions scan, and formats emboldening in whole-number arithmetic.
 */
#include "Rendering.h"

#include "Messages.h"

namespace Raskelt {
namespace {

struct THintingName {
    THinting Hinting;
    const char* Name;
    const char* Shown; // in the Render line
};

// The first row is the fallback of HintingName and RenderingText for a value the table lacks.
// Names must stay lower case, because FindHinting folds only its input.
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
    // Folds ASCII letters alone, so the result does not depend on the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const auto& entry : Hintings)
        if (lower == entry.Name)
            return entry.Hinting;
    return std::nullopt;
}

std::string EmboldenText(int sixtyFourths) {
    // Every multiple of 1/64 has an exact decimal of at most six places, the shortest that reads
    // back as it: 84/64 = 1 + 20 * 15625 millionths = "1.3125".
    if (sixtyFourths < 0)
        return "-" + EmboldenText(-sixtyFourths);
    std::string text = std::to_string(sixtyFourths / 64);
    if (const int millionths = sixtyFourths % 64 * 15625; millionths != 0) {
        // Adding 1000000 keeps the leading zeros: 1/64 is 15625 millionths, 1015625 less its first
        // digit is "015625", giving "0.015625".
        std::string fraction = std::to_string(1000000 + millionths).substr(1);
        // A nonzero fraction has a nonzero digit, so the point is never left bare.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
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

TMessage RenderingIgnored(const std::string& fontName) {
    return TMessage(CoreText::BitmapIgnoresRendering, {{"font", fontName}});
}

} // namespace Raskelt
