// Run with only two fonts installed: tests/fixtures' Inter cut to A and W, and a newer revision
// of it whose A is drawn as its W. Both hold the same family, the same named instances and the
// same default face (see the program's fonts.conf in tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <QFontDatabase>

#include "FontConfiguration.h"
#include "FontLookup.h"
#include "ShownFaces.h"

using namespace Raskelt;

namespace {

// The face of each of Inter's styles as fontconfig's configuration gives it with nothing hidden,
// and the files that hold each style.
struct TInstalled {
    std::map<std::string, std::pair<std::string, int>> Matched;
    std::map<std::string, std::set<std::string>> Files;
};

TInstalled InstalledAsLoaded() {
    const TFcConfig config(FcInitLoadConfigAndFonts());
    const TFcPattern family(FcNameParse(reinterpret_cast<const FcChar8*>("Inter")));
    const TFcObjectSet objects(FcObjectSetBuild(FC_STYLE, FC_FILE, FC_VARIABLE, nullptr));
    TInstalled installed;
    if (!config || !family || !objects)
        return installed;
    const TFcFontSet set(FcFontList(config.get(), family.get(), objects.get()));
    for (int i = 0; set && i < set->nfont; ++i) {
        FcBool variable = FcFalse;
        FcPatternGetBool(set->fonts[i], FC_VARIABLE, 0, &variable);
        const std::string style = PatternString(set->fonts[i], FC_STYLE);
        if (!variable && !style.empty())
            installed.Files[style].insert(PatternString(set->fonts[i], FC_FILE));
    }
    for (const auto& [style, files] : installed.Files) {
        const TFcPattern request(FcPatternDuplicate(family.get()));
        FcPatternAddString(request.get(), FC_STYLE,
                           reinterpret_cast<const FcChar8*>(style.c_str()));
        if (const TFcPattern match = BestFace(config.get(), *request))
            installed.Matched[style] = {PatternString(match.get(), FC_FILE),
                                        PatternInt(match.get(), FC_INDEX, 0)};
    }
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
