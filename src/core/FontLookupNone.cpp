// Font lookup where no fonts are installed (the browser): every family is missing and a
// conversion reads only the font files it is given.
#include <sys/stat.h>

#include "Errors.h"
#include "FontLookup.h"

namespace Raskelt {
namespace {

// The runtime starts with a mask that would create every file unreadable: files are created as
// on a desktop instead.
const mode_t StartMask = umask(022);

} // namespace

TFontLocation LocateFont(const TFont& font) {
    (void)StartMask;
    throw TFontError("Font family not installed: " +
                     (font.Name.empty() ? std::string("sans-serif") : font.Name) +
                     " (no fonts are installed here: give a font file)");
}

std::vector<std::string> InstalledFamilies() {
    return {};
}

} // namespace Raskelt
