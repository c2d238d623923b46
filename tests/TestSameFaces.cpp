// Run with only two fonts installed: tests/fixtures' Inter cut to A and W, and a newer revision
// of it whose A is drawn as its W. Both hold the same family, the same named instances and the
// same default face (see the program's fonts.conf in tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <QFontDatabase>

#include "FontLookup.h"
#include "ShownFaces.h"

using namespace Raskelt;

namespace {

struct TConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// The face of each of Inter's styles as fontconfig's configuration gives it with nothing hidden,
// and the files that hold each style.
struct TInstalled {
    std::map<std::string, std::pair<std::string, int>> Matched;
    std::map<std::string, std::set<std::string>> Files;
};

TInstalled InstalledAsLoaded() {
    const std::unique_ptr<FcConfig, TConfigDeleter> config(FcInitLoadConfigAndFonts());
    TInstalled installed;
    FcPattern* family = FcNameParse(reinterpret_cast<const FcChar8*>("Inter"));
    FcObjectSet* objects = FcObjectSetBuild(FC_STYLE, FC_FILE, FC_VARIABLE, nullptr);
    FcFontSet* set = FcFontList(config.get(), family, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* style = nullptr;
        FcChar8* file = nullptr;
        FcBool variable = FcFalse;
        FcPatternGetBool(set->fonts[i], FC_VARIABLE, 0, &variable);
        if (variable || FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) != FcResultMatch ||
            FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        installed.Files[reinterpret_cast<const char*>(style)].insert(
            reinterpret_cast<const char*>(file));
    }
    for (const auto& [style, files] : installed.Files) {
        FcPattern* request = FcPatternDuplicate(family);
        FcPatternAddString(request, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
        FcConfigSubstitute(config.get(), request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config.get(), request, &result)) {
            FcChar8* file = nullptr;
            int index = 0;
            FcPatternGetString(match, FC_FILE, 0, &file);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            installed.Matched[style] = {file ? reinterpret_cast<const char*>(file) : "", index};
            FcPatternDestroy(match);
        }
        FcPatternDestroy(request);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(family);
    return installed;
}

} // namespace

// Qt's font database keeps one of the files for each style by an order of its own; the chooser
// shows, and the core draws, the one face left of each.
TEST(SameFaces, TheChooserShowsTheFaceTheCoreDraws) {
    const TInstalled installed = InstalledAsLoaded();
    ASSERT_EQ(installed.Files.size(), 9u) << "Thin to Black, Regular among them";
    for (const auto& [style, files] : installed.Files)
        EXPECT_EQ(files.size(), 2u) << style;
    ASSERT_EQ(QFontDatabase::styles("Inter").size(), 9);
    EXPECT_GE(ExpectTheCoreOpensEveryShownFace(), 9);
}

// Each style is the face fontconfig matches for it with every file installed (the newer
// revision), as raskelt-cli -f Inter --style STYLE has always drawn it.
TEST(SameFaces, EachStyleIsTheFaceFontconfigMatches) {
    const TInstalled installed = InstalledAsLoaded();
    ASSERT_EQ(installed.Matched.size(), 9u);
    for (const auto& [style, face] : installed.Matched) {
        SCOPED_TRACE(style);
        TFont font;
        font.Name = "Inter";
        font.StyleName = style;
        const TFontLocation location = LocateFont(font);
        EXPECT_EQ(std::make_pair(location.File, location.Index), face);
        EXPECT_EQ(location.File.substr(location.File.rfind('/') + 1), "inter-ww-var.ttf");
        EXPECT_EQ(FaceStyle(location.File, location.Index), style);
    }
}
