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

// Makes the configuration the rest of the process reads from fontconfig (its current one, from
// which the window's font database is filled) hold one face for each installed family and style:
// the face LocateFont gives for that family and style, the other faces of the same names hidden
// (Inter.var.ttf holds Inter's Bold as Inter-roman.var.ttf does). LocateFont itself is not
// changed by it. Call it before anything else reads fontconfig's current configuration; where it
// cannot be made, the configuration stays as loaded.
void HideOutrankedFaces() noexcept;

// Finds the installed face of the font's family and style with fontconfig.
// Throws TFontError naming the family when the family is not installed.
TFontLocation LocateFont(const TFont& font);

// The files fontconfig reads to look up a family: its configuration files and the cache files in
// its cache folders. Never written over by a conversion, yet no dependency of a table either.
std::vector<std::string> LookupFiles();

// The installed families, sorted and without repeats.
std::vector<std::string> InstalledFamilies();

} // namespace Raskelt
