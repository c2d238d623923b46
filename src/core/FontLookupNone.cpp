// Font lookup where no fonts are installed (the browser): every family is missing and a
// conversion reads only the font files it is given.
#include "Errors.h"
#include "FontLookup.h"
#include "Messages.h"

namespace Raskelt {

void HideOutrankedFaces() noexcept {}

TFontLocation LocateFont(const TFont& font) {
    throw TFontError(
        TMessage(CoreText::FamilyMissingNoFonts,
                 {{"family", font.Name.empty() ? std::string("sans-serif") : font.Name}}));
}

std::vector<std::string> LookupFiles() {
    return {};
}

std::vector<std::string> InstalledFamilies() {
    return {};
}

} // namespace Raskelt
