/*
 * Resolves a font request to an installed font's file and face index through fontconfig, and words
 * the error when it cannot. LocateFont answers from a locked cache and otherwise runs Locate,
 * which gets a face from Match, checks that this face really carries the requested names, and
 * notes whether bold or italic must be synthesised. A family that fails the check goes to
 * NotInstalled, which picks its advice from the installed families and their styles. All lookups
 * read the one configuration that FontConfiguration returns.
 */
#include "FontLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <strings.h>
#include <tuple>

#include "Errors.h"
#include "FontConfiguration.h"
#include "Messages.h"
#include "Nearest.h"

namespace Raskelt {
namespace {

// The matched face's own spelling of a family or style name it carries, or empty if it has none.
std::string FindName(FcPattern* pattern, const char* object, const std::string& wanted) {
    // PatternString gives an empty string past the last value, which ends the loop. A face may
    // carry several names, such as a family in several languages, so each is tried before giving
    // up.
    for (int n = 0;; ++n) {
        std::string name = PatternString(pattern, object, n);
        if (name.empty() || strcasecmp(name.c_str(), wanted.c_str()) == 0)
            return name;
    }
}

bool SameText(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// True for a family that fontconfig defines by its configuration, such as "sans-serif".
bool IsGenericFamily(const std::string& family) {
    // A name in this list skips Locate's check that the face carries the requested family, since
    // the face matched for "monospace" has a name of its own, such as "DejaVu Sans Mono".
    static const char* const Generic[] = {"sans-serif", "sans",    "serif",   "monospace",
                                          "mono",       "cursive", "fantasy", "system-ui",
                                          "emoji",      "math"};
    return std::any_of(std::begin(Generic), std::end(Generic),
                       [&](const char* name) { return SameText(family, name); });
}

// True for a name that is a font file's path rather than a family: "fonts/face.ttf".
bool LooksLikeFontFile(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return true;
    static const char* const Suffixes[] = {".ttf", ".otf", ".ttc", ".otc", ".woff", ".woff2",
                                           ".bdf", ".pcf", ".gz",  ".pfb", ".pfa",  ".fon"};
    // Only the part from the last dot counts: "face.pcf.gz" is tested as ".gz", while "Face 2.0"
    // gives ".0" and passes for a family. The npos test must come first, because substr(npos)
    // would throw.
    const size_t dot = name.rfind('.');
    return dot != std::string::npos &&
           std::any_of(std::begin(Suffixes), std::end(Suffixes),
                       [&](const char* suffix) { return SameText(name.substr(dot), suffix); });
}

// The styles of the installed family, sorted: "Bold", "Bold Oblique", "Book", "Oblique".
std::vector<std::string> FamilyStyles(const std::string& family) {
    TFcPattern pattern(FcPatternCreate());
    TFcObjectSet objects(FcObjectSetBuild(FC_STYLE, nullptr));
    // Out of memory gives no styles rather than an error: the callers only use the list to word an
    // error of their own.
    if (!pattern || !objects)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    TFcFontSet set(FcFontList(FontConfiguration(), pattern.get(), objects.get()));
    std::vector<std::string> styles;
    if (set)
        for (int i = 0; i < set->nfont; ++i)
            if (std::string style = PatternString(set->fonts[i], FC_STYLE); !style.empty())
                styles.push_back(style);
    std::sort(styles.begin(), styles.end());
    styles.erase(std::unique(styles.begin(), styles.end()), styles.end());
    return styles;
}

std::string Joined(const std::vector<std::string>& names, const std::string& quote) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + quote + name + quote;
    return text;
}

// "-f "DejaVu Sans" --style Bold (or -b)" for "DejaVu Sans Bold": an installed family with one
// of its styles after it; empty when the name is none.
std::string FamilyAndStyle(const std::string& name, const std::vector<std::string>& families) {
    // Splits at the last space first and moves left, so the longest family is tried first. "DejaVu
    // Sans Bold Oblique" becomes "DejaVu Sans Bold" and "Oblique", then, if no such family is
    // installed, "DejaVu Sans" and "Bold Oblique", which gives -bi as the short form. A leading
    // space ends the loop: no family precedes it, and space - 1 would wrap.
    for (size_t space = name.rfind(' '); space != std::string::npos && space > 0;
         space = name.rfind(' ', space - 1)) {
        const std::string head = name.substr(0, space);
        const std::string tail = name.substr(space + 1);
        const auto family = std::find_if(families.begin(), families.end(),
                                         [&](const std::string& f) { return SameText(f, head); });
        if (family == families.end())
            continue;
        for (const std::string& style : FamilyStyles(*family)) {
            if (!SameText(style, tail))
                continue;
            const std::string lower = [&] {
                std::string text = style;
                for (char& c : text)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return text;
            }();
            const char* flags = lower == "bold"                                     ? "-b"
                                : lower == "italic" || lower == "oblique"           ? "-i"
                                : lower == "bold italic" || lower == "bold oblique" ? "-bi"
                                                                                    : nullptr;
            const std::string quoted =
                style.find(' ') != std::string::npos ? "\"" + style + "\"" : style;
            return "-f \"" + *family + "\" --style " + quoted +
                   (flags ? std::string(", or ") + flags : std::string());
        }
        if (space == 0)
            break;
    }
    return {};
}

// "Font family not installed: DejaVu Sanz (did you mean "DejaVu Sans"?)" with the advice that
// fits: the family and a style for "DejaVu Sans Bold", --font-file for a path, the nearest
// installed family, the families that begin with the name, or what fontconfig gives instead.
TFontError NotInstalled(const std::string& family, const std::string& substitute) {
    const TMessageArgs args = {{"family", family}};
    const auto with = [&](const char* name, const std::string& value) {
        TMessageArgs more = args;
        more.emplace_back(name, value);
        return more;
    };
    // The first advice that applies wins, so the order of these tests matters. A path is
    // recognised before the installed families are listed, as its advice needs none of them.
    if (LooksLikeFontFile(family))
        return TFontError(TMessage(CoreText::FamilyMissingFile, args));
    const std::vector<std::string> families = InstalledFamilies();
    if (const std::string split = FamilyAndStyle(family, families); !split.empty())
        return TFontError(TMessage(CoreText::FamilyMissingSplit, with("split", split)));
    if (const auto nearest = Nearest(family, families))
        return TFontError(TMessage(CoreText::FamilyMissingNearest, with("nearest", *nearest)));
    std::vector<std::string> starting;
    for (const std::string& name : families)
        if (name.size() > family.size() && SameText(name.substr(0, family.size()), family))
            starting.push_back(name);
    // With nine or more such families the list is left out, and the substitute, if there is one,
    // is named instead.
    if (!starting.empty() && starting.size() <= 8)
        return TFontError(
            TMessage(CoreText::FamilyMissingStarting, with("families", Joined(starting, "\""))));
    if (!substitute.empty())
        return TFontError(
            TMessage(CoreText::FamilyMissingSubstitute, with("substitute", substitute)));
    return TFontError(TMessage(CoreText::FamilyMissing, args));
}

// Asks fontconfig for the best face for one family. A style name replaces the bold and italic
// flags altogether: they become weight and slant only when it is empty. The face may belong to
// quite another family, because fontconfig substitutes what it has, so the caller must check the
// names.
TFcPattern Match(const TFont& font, const std::string& family) {
    TFcPattern pattern(FcPatternCreate());
    if (!pattern)
        throw TFontError(CoreText::OutOfMemoryLookingUp);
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
    TFcPattern match = BestFace(FontConfiguration(), *pattern);
    if (!match)
        throw TFontError(TMessage(CoreText::FamilyMissing, {{"family", family}}));
    return match;
}

} // namespace

namespace {

TFontLocation Locate(const TFont& font) {
    // No family, or a generic one: the face fontconfig's configuration gives for it.
    const bool generic = font.Name.empty() || IsGenericFamily(font.Name);
    TFcPattern match = Match(font, font.Name.empty() ? std::string("sans-serif") : font.Name);
    TFontLocation location;
    // A match alone does not prove that the family is installed. For a named family the face must
    // carry that name, whatever its case, so "dejavu sans" comes back as "DejaVu Sans"; for a
    // generic one the face's first family name is taken.
    location.Family = generic ? PatternString(match.get(), FC_FAMILY)
                              : FindName(match.get(), FC_FAMILY, font.Name);
    if (location.Family.empty())
        throw NotInstalled(font.Name, PatternString(match.get(), FC_FAMILY));
    location.File = PatternString(match.get(), FC_FILE);
    location.Index = PatternInt(match.get(), FC_INDEX, 0);
    if (location.File.empty())
        throw TFontError(TMessage(CoreText::FamilyMissing, {{"family", location.Family}}));
    // A family without the requested style still yields a face, so the style is checked on it too.
    // The family's styles are listed only on this failure path.
    if (!font.StyleName.empty() && FindName(match.get(), FC_STYLE, font.StyleName).empty()) {
        const std::vector<std::string> styles = FamilyStyles(location.Family);
        const auto nearest = Nearest(font.StyleName, styles);
        throw TFontError(TMessage(nearest ? (styles.empty() ? CoreText::StyleNotInstalledNearest
                                                            : CoreText::StyleNotInstalledBoth)
                                  : styles.empty() ? CoreText::StyleNotInstalled
                                                   : CoreText::StyleNotInstalledStyles,
                                  {{"family", location.Family},
                                   {"style", font.StyleName},
                                   {"nearest", nearest.value_or("")},
                                   {"styles", Joined(styles, "")}}));
    }
    // Demibold already counts as bold, so a semibold face gets no synthetic weight on top. A face
    // without a weight value counts as not bold.
    location.FaceBold = PatternInt(match.get(), FC_WEIGHT, 0) >= FC_WEIGHT_DEMIBOLD;
    location.FaceItalic = PatternInt(match.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    // Synthesis follows the flags that Match sent. If Bold is asked and only a regular face of
    // weight 80 is found, 80 is below demibold's 180, so SynthBold is set. With a style name the
    // flags took no part in the match, and both stay false.
    if (font.StyleName.empty()) {
        location.SynthBold = font.Bold && !location.FaceBold;
        location.SynthItalic = font.Italic && !location.FaceItalic;
    }
    return location;
}

} // namespace

// The key holds the parts of the font that Locate reads. Threads may call this at once: the map is
// touched only under the lock, and callers get copies, so clearing it leaves no dangling
// references. A failed lookup throws out of Locate and is not stored, so the next call tries
// again.
TFontLocation LocateFont(const TFont& font) {
    // fontconfig's configuration is loaded once, so a family found stays where it was found: a
    // conversion that asks for it again (its files checked, then opened) looks it up once.
    using TKey = std::tuple<std::string, std::string, bool, bool>;
    static std::mutex Lock;
    static std::map<TKey, TFontLocation> Found;
    const TKey key{font.Name, font.StyleName, font.Bold, font.Italic};
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (const auto found = Found.find(key); found != Found.end())
            return found->second;
    }
    // Runs without the lock, so a slow lookup does not hold up cached answers. Two threads may
    // then look up the same font; emplace keeps the first entry, and each returns its own result.
    TFontLocation location = Locate(font);
    std::lock_guard<std::mutex> guard(Lock);
    if (Found.size() >= 256)
        Found.clear();
    Found.emplace(key, location);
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
    each(TStrList(FcConfigGetConfigFiles(FontConfiguration())).get(),
         [&](const std::string& name) { files.push_back(name); });
    each(TStrList(FcConfigGetCacheDirs(FontConfiguration())).get(), [&](const std::string& folder) {
        // With an error code, a cache folder that is missing or cannot be opened gives an iterator
        // already at its end, so it adds no files instead of throwing. Subfolders are not entered.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file(error))
                files.push_back(entry.path().string());
    });
    return files;
}

std::vector<std::string> InstalledFamilies() {
    TFcPattern pattern(FcPatternCreate());
    TFcObjectSet objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects)
        throw TFontError(CoreText::OutOfMemoryListing);
    TFcFontSet set(FcFontList(FontConfiguration(), pattern.get(), objects.get()));
    std::vector<std::string> families;
    if (set)
        for (int i = 0; i < set->nfont; ++i) {
            // Takes the first family name of each face; further names, such as translations, are
            // left out.
            std::string name = PatternString(set->fonts[i], FC_FAMILY);
            if (!name.empty())
                families.push_back(name);
        }
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

} // namespace Raskelt
