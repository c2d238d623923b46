#include "FontLookup.h"

#include <algorithm>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <strings.h>

#include "Errors.h"
#include "Nearest.h"

namespace Raskelt {
namespace {

struct TPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct TObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct TFontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;
using TObjectSet = std::unique_ptr<FcObjectSet, TObjectSetDeleter>;
using TFontSet = std::unique_ptr<FcFontSet, TFontSetDeleter>;

// fontconfig's configuration, loaded once for the process.
FcConfig* Config() {
    static FcConfig* Current = [] {
        if (!FcInit())
            throw TFontError("Unable to load the fontconfig configuration");
        return FcConfigGetCurrent();
    }();
    return Current;
}

std::string GetString(FcPattern* pattern, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

int GetInt(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// The matched face's own spelling of a family or style name it carries, or empty if it has none.
std::string FindName(FcPattern* pattern, const char* object, const std::string& wanted) {
    for (int n = 0;; ++n) {
        std::string name = GetString(pattern, object, n);
        if (name.empty() || strcasecmp(name.c_str(), wanted.c_str()) == 0)
            return name;
    }
}

// "Font family not installed: DejaVu Sanz (did you mean "DejaVu Sans"?)", the nearest installed
// family suggested when one is near enough.
TFontError NotInstalled(const std::string& family) {
    std::string message = "Font family not installed: " + family;
    if (const auto nearest = Nearest(family, InstalledFamilies()))
        message += " (did you mean \"" + *nearest + "\"?)";
    return TFontError(message);
}

TPattern Match(const TFont& font, const std::string& family) {
    TPattern pattern(FcPatternCreate());
    if (!pattern)
        throw TFontError("Out of memory while looking up a font");
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!font.StyleName.empty()) {
        FcPatternAddString(pattern.get(), FC_STYLE,
                           reinterpret_cast<const FcChar8*>(font.StyleName.c_str()));
    } else {
        FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                            font.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT,
                            font.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    }
    FcConfigSubstitute(Config(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    TPattern match(FcFontMatch(Config(), pattern.get(), &result));
    if (!match || result != FcResultMatch)
        throw TFontError("Font family not installed: " + family);
    return match;
}

} // namespace

TFontLocation LocateFont(const TFont& font) {
    const bool byDefault = font.Name.empty();
    TPattern match = Match(font, byDefault ? std::string("sans-serif") : font.Name);
    TFontLocation location;
    location.Family =
        byDefault ? GetString(match.get(), FC_FAMILY) : FindName(match.get(), FC_FAMILY, font.Name);
    if (location.Family.empty())
        throw NotInstalled(font.Name);
    location.File = GetString(match.get(), FC_FILE);
    location.Index = GetInt(match.get(), FC_INDEX, 0);
    if (location.File.empty())
        throw TFontError("Font family not installed: " + location.Family);
    if (!font.StyleName.empty() && FindName(match.get(), FC_STYLE, font.StyleName).empty())
        throw TFontError("Font style not installed: " + location.Family + " " + font.StyleName);
    location.FaceBold = GetInt(match.get(), FC_WEIGHT, 0) >= FC_WEIGHT_DEMIBOLD;
    location.FaceItalic = GetInt(match.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    if (font.StyleName.empty()) {
        location.SynthBold = font.Bold && !location.FaceBold;
        location.SynthItalic = font.Italic && !location.FaceItalic;
    }
    return location;
}

std::vector<std::string> LookupFiles() {
    struct TStrListDeleter {
        void operator()(FcStrList* list) const { FcStrListDone(list); }
    };
    using TStrList = std::unique_ptr<FcStrList, TStrListDeleter>;
    std::vector<std::string> files;
    const auto each = [](FcStrList* list, const auto& onName) {
        if (!list)
            return;
        while (const FcChar8* name = FcStrListNext(list))
            onName(std::string(reinterpret_cast<const char*>(name)));
    };
    each(TStrList(FcConfigGetConfigFiles(Config())).get(),
         [&](const std::string& name) { files.push_back(name); });
    each(TStrList(FcConfigGetCacheDirs(Config())).get(), [&](const std::string& folder) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file(error))
                files.push_back(entry.path().string());
    });
    return files;
}

std::vector<std::string> InstalledFamilies() {
    TPattern pattern(FcPatternCreate());
    TObjectSet objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        throw TFontError("Out of memory while listing fonts");
    TFontSet set(FcFontList(Config(), pattern.get(), objects.get()));
    std::vector<std::string> families;
    if (set)
        for (int i = 0; i < set->nfont; ++i) {
            std::string name = GetString(set->fonts[i], FC_FAMILY);
            if (!name.empty())
                families.push_back(name);
        }
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

} // namespace Raskelt
