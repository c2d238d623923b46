#pragma once

#include <string>
#include <vector>

#include "Font.h"

namespace Raskelt {

// Where an installed face lives and what the renderer must add to it.
struct TFontLocation {
    std::string File;
    int Index = 0;            // face index within the file
    std::string Family;       // the family fontconfig matched
    bool SynthBold = false;   // bold asked, but the family has no bold face
    bool SynthItalic = false; // italic asked, but the family has no italic or oblique face
    bool FaceBold = false;    // the matched face itself is bold
    bool FaceItalic = false;  // the matched face itself is italic or oblique
};

// Loads the installed fonts for the process, one face for each family and style: where several
// installed faces share a family and style, the one fontconfig matches for them, the others hidden
// from every reader of fontconfig in the process. Call it before anything else asks fontconfig
// (the window: before Qt fills its font database), so that all of them see the same faces; the
// lookups load them on their first call otherwise. A failure is left to the first lookup to report.
void LoadInstalledFonts() noexcept;

// Finds the installed face of the font's family and style with fontconfig.
// Throws TFontError naming the family when the family is not installed.
TFontLocation LocateFont(const TFont& font);

// The files fontconfig reads to look up a family: its configuration files and the cache files in
// its cache folders. Never written over by a conversion, yet no dependency of a table either.
std::vector<std::string> LookupFiles();

// The installed families, sorted and without repeats.
std::vector<std::string> InstalledFamilies();

} // namespace Raskelt
