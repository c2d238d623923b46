#pragma once

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FontLookup.h"
#include "FontMapping.h"

// The style name FreeType gives the face at the index of the file, named instances included.
inline std::string FaceStyle(const std::string& file, int index) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return {};
    FT_Face face = nullptr;
    std::string style;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        style = face->style_name ? face->style_name : "";
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return style;
}

// For every family and style Qt's font database lists, the core opens the very face Qt shows;
// the number of styles compared.
inline int ExpectTheCoreOpensEveryShownFace() {
    using namespace Raskelt;
    int compared = 0;
    for (const QString& family : QFontDatabase::families())
        for (const QString& style : QFontDatabase::styles(family)) {
            SCOPED_TRACE((family + " / " + style).toStdString());
            const QFont shown = QFontDatabase::font(family, style, 12);
            const TFont font = FontOf(shown, TCharset::Western);
            const TFontLocation location = LocateFont(font);
            if ((location.Index & 0xFFFF) != 0)
                continue; // a face inside a collection, which QRawFont cannot open by index
            const QRawFont shownFace = QRawFont::fromFont(shown);
            const QRawFont coreFace(QString::fromStdString(location.File), 12);
            EXPECT_TRUE(coreFace.isValid());
            // A named instance of a variable font (index (i << 16)) is a face of its own: its
            // name is the instance's, which QRawFont, opening the file's default, cannot tell.
            EXPECT_EQ(FaceStyle(location.File, location.Index),
                      shownFace.styleName().toStdString());
            // The head table holds the face's own revision, dates and checksum: the very file.
            // A family that several foundries ship ("C059 [urw]") is one family to the core; it
            // gives each style from the file the chooser shows under one of the foundries.
            EXPECT_EQ(coreFace.fontTable("head"), shownFace.fontTable("head"));
            ++compared;
        }
    return compared;
}
