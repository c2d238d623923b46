// Font lookup where no fonts are installed (the browser): every family is missing and a
// conversion reads only the font files it is given.
#include "Errors.h"
#include "FontLookup.h"

namespace Raskelt {

TFontLocation LocateFont(const TFont& font) {
    throw TFontError("Font family not installed: " +
                     (font.Name.empty() ? std::string("sans-serif") : font.Name) +
                     " (no fonts are installed here: give a font file)");
}

std::vector<std::string> LookupFiles() {
    return {};
}

std::vector<std::string> InstalledFamilies() {
    return {};
}

} // namespace Raskelt
