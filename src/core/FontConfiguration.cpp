#include "FontConfiguration.h"

#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "Errors.h"
#include "FontLookup.h"
#include "Messages.h"

namespace Raskelt {

std::string PatternString(FcPattern* pattern, const char* object, int n) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

int PatternInt(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

TFcPattern BestFace(FcConfig* config, FcPattern& request) {
    FcConfigSubstitute(config, &request, FcMatchPattern);
    FcDefaultSubstitute(&request);
    FcResult result = FcResultNoMatch;
    TFcPattern match(FcFontMatch(config, &request, &result));
    if (result != FcResultMatch)
        match.reset();
    return match;
}

namespace {

// A face of an installed file: the file and FreeType's face index (a named instance of a
// variable font is (i << 16) | face).
using TFace = std::pair<std::string, int>;

// A name as fontconfig compares it, ignoring case and blanks: families, styles, and the file
// names of a <rejectfont> pattern.
std::string ComparedName(const std::string& text) {
    std::string folded;
    for (const char c : text)
        if (c != ' ')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::string XmlText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The faces that another installed face of the same family and style outranks: of the scalable
// faces listed under one family and style (ignoring case), fontconfig's best match for that
// family and style stays and the others are returned. Inter's Bold, for one, is a named instance
// of Inter.var.ttf, which holds both slants, and of Inter-roman.var.ttf; fontconfig prefers the
// newer version, then the file it lists first.
std::set<TFace> OutrankedFaces(FcConfig* config) {
    // The configuration's own set of installed faces, read in place.
    FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
    if (!set)
        return {};
    struct TName {
        std::string Family, Style;
        std::set<TFace> Faces; // a folder read twice lists its faces twice
    };
    std::map<std::pair<std::string, std::string>, TName> names;
    std::vector<TFace> listed;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        const TFace face{PatternString(pattern, FC_FILE), PatternInt(pattern, FC_INDEX, 0)};
        listed.push_back(face);
        FcBool variable = FcFalse;
        FcBool scalable = FcFalse;
        FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable);
        FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable);
        const std::string family = PatternString(pattern, FC_FAMILY);
        const std::string style = PatternString(pattern, FC_STYLE);
        // A variable font's own face stands for any weight, not for one style; a bitmap font's
        // files hold one family and style at several sizes.
        if (variable || !scalable || face.first.empty() || family.empty() || style.empty())
            continue;
        TName& name = names[{ComparedName(family), ComparedName(style)}];
        name.Family = family;
        name.Style = style;
        name.Faces.insert(face);
    }
    std::set<TFace> outranked;
    for (const auto& [key, name] : names) {
        if (name.Faces.size() < 2)
            continue;
        TFcPattern request(FcPatternCreate());
        if (!request)
            return {};
        FcPatternAddString(request.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(name.Family.c_str()));
        FcPatternAddString(request.get(), FC_STYLE,
                           reinterpret_cast<const FcChar8*>(name.Style.c_str()));
        const TFcPattern best = BestFace(config, *request);
        if (!best)
            continue;
        const TFace kept{PatternString(best.get(), FC_FILE), PatternInt(best.get(), FC_INDEX, 0)};
        if (name.Faces.count(kept) == 0)
            continue;
        for (const TFace& face : name.Faces)
            if (face != kept)
                outranked.insert(face);
    }
    // A face is hidden by its file and index, which also hides the variable font's own face of
    // a file whose default face is outranked. A file whose name equals a kept one's but for case
    // and blanks would be hidden with it: such a face stays.
    std::set<std::pair<std::string, int>> keptNames;
    for (const TFace& face : listed)
        if (outranked.count(face) == 0)
            keptNames.emplace(ComparedName(face.first), face.second);
    for (auto face = outranked.begin(); face != outranked.end();)
        face = keptNames.count({ComparedName(face->first), face->second}) != 0
                   ? outranked.erase(face)
                   : std::next(face);
    return outranked;
}

// fontconfig's configuration as FcInit loads it, which the lookups keep by a reference of their
// own: fontconfig replaces the current configuration when it finds the font folders changed, and
// HideOutrankedFaces replaces it for the rest of the process.
FcConfig* LoadConfiguration() {
    if (!FcInit())
        throw TFontError(CoreText::FontconfigNotLoaded);
    return FcConfigReference(FcConfigGetCurrent());
}

// The configuration as loaded, with the faces hidden; null when it cannot be made.
TFcConfig WithoutFaces(const std::set<TFace>& hidden) {
    std::string rules = "<fontconfig><selectfont><rejectfont>";
    for (const auto& [file, index] : hidden)
        rules += "<pattern><patelt name=\"file\"><string>" + XmlText(file) +
                 "</string></patelt><patelt name=\"index\"><int>" + std::to_string(index) +
                 "</int></patelt></pattern>";
    rules += "</rejectfont></selectfont></fontconfig>";
    TFcConfig config(FcInitLoadConfig());
    if (!config ||
        !FcConfigParseAndLoadFromMemory(config.get(),
                                        reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse) ||
        !FcConfigBuildFonts(config.get()))
        config.reset();
    return config;
}

} // namespace

FcConfig* FontConfiguration() {
    static FcConfig* const Loaded = LoadConfiguration();
    return Loaded;
}

void HideOutrankedFaces() noexcept {
    static std::once_flag Once;
    try {
        std::call_once(Once, [] {
            const std::set<TFace> outranked = OutrankedFaces(FontConfiguration());
            if (outranked.empty())
                return;
            // The current configuration holds a reference of its own.
            if (const TFcConfig config = WithoutFaces(outranked))
                FcConfigSetCurrent(config.get());
        });
    } catch (const std::exception&) {
        // The configuration stays as loaded; the first lookup reports a failure to load it.
    }
}

} // namespace Raskelt
