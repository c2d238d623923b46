#pragma once

// fontconfig inside the core: the process's configuration and owners of fontconfig's objects.
// Not for the front ends, which see installed fonts through FontLookup.h.

#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

namespace Raskelt {

struct TFcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct TFcObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct TFcFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct TFcConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using TFcPattern = std::unique_ptr<FcPattern, TFcPatternDeleter>;
using TFcObjectSet = std::unique_ptr<FcObjectSet, TFcObjectSetDeleter>;
using TFcFontSet = std::unique_ptr<FcFontSet, TFcFontSetDeleter>;
using TFcConfig = std::unique_ptr<FcConfig, TFcConfigDeleter>;

// The configuration the lookups use: fontconfig's as loaded on the first call, with every
// installed face. Throws TFontError when fontconfig cannot load one.
FcConfig* FontConfiguration();

// The face fontconfig gives for the request, after the configuration's substitutions and its
// defaults; null when none.
TFcPattern BestFace(FcConfig* config, FcPattern& request);

// The value of the pattern's object at position n, or empty / the fallback.
std::string PatternString(FcPattern* pattern, const char* object, int n = 0);
int PatternInt(FcPattern* pattern, const char* object, int fallback);

} // namespace Raskelt
