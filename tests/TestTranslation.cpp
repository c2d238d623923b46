#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "CoreTexts.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FakeDialogs.h"
#include "FixtureFont.h"
#include "GlyphCanvas.h"
#include "MainWindow.h"
#include "RangeWindow.h"
#include "Translation.h"

using namespace Raskelt;

namespace {

// The translators the application holds, taken out again so that other tests stay English.
void RemoveTranslators() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

TEST(Translation, GermanLocaleShowsGermanCaptionsAndMenus) {
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    TDocument windowDocument(SettingsOf(FixtureFont(), 0x20, 0xFF));
    TRangeWindow window(nullptr, windowDocument, RangeMarks);
    EXPECT_EQ(window.windowTitle(), "Zeichenbereich wählen");
    EXPECT_EQ(window.BtnCompare->text(), "Darstellung &vergleichen...");
    // The context menu of a code.
    window.show();
    QStringList actions;
    QTimer::singleShot(0, [&actions] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                actions << action->text();
            menu->close();
        }
    });
    emit window.PBox->customContextMenuRequested(window.PBox->CellRect(0x41).center());
    EXPECT_EQ(actions, (QStringList{"Auf Zeichen &abbilden...", "Abbildung &entfernen"}));
    // The main window's menus.
    TFakeDialogs dialogs;
    TMainWindow main(dialogs);
    QStringList menus;
    for (const QAction* action : main.findChild<QMenuBar*>()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "&Hilfe"}));
    RemoveTranslators();
    TDocument englishDocument(SettingsOf(FixtureFont(), 0x20, 0xFF));
    TRangeWindow english(nullptr, englishDocument);
    EXPECT_EQ(english.windowTitle(), "Select Font Range");
}

// The Edit menu names each change in German, the status line speaks German, and a project that
// cannot be saved is reported under a German caption.
TEST(Translation, GermanNamesTheChangesAndTheErrorCaption) {
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    TFakeDialogs dialogs;
    TMainWindow main(dialogs);
    main.Document().Reset({SettingsOf(FixtureFont(), 0x41, 0x41), true}, {});
    main.Document().SetRange(0x41, 0x42);
    EXPECT_EQ(main.ActUndo->text().toStdString(), "&Rückgängig Bereich");
    main.Document().SetMode(TMode::Portrait);
    EXPECT_EQ(main.ActUndo->text().toStdString(), "&Rückgängig Modus");
    // The status line's own lines: an edit of another size, a bitmap font given rendering.
    TBitRows dot;
    dot.Width = dot.Height = dot.Pitch = 1;
    dot.Bits = {0x80};
    main.Document().SetGlyph(0x41, dot, "Paint");
    main.Document().SetRendering({THinting::None});
    const QString status = main.LblStatus->toolTip();
    EXPECT_TRUE(status.contains("Von Hand bearbeitet: Code 0x41")) << status.toStdString();
    EXPECT_TRUE(status.contains("Die bearbeitete Glyphe von Code 0x41 ist nicht "))
        << status.toStdString();
    EXPECT_TRUE(status.contains("Raskelt Test ist eine Bitmap-Schrift")) << status.toStdString();
    dialogs.SaveProjectAnswers = {"/nonexistent/raskelt/font.json"};
    main.ActSaveAs->trigger();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Fehler");
    RemoveTranslators();
}

// What the core says reaches the German window in German: the template translated, the plural
// form of its count, the roles, and decimal numbers with the German sign; English stays as the
// core and the CLI say it.
TEST(Translation, TheCoresTextsInGerman) {
    const std::pair<const char*, const char*> cases[] = {
        {"DejaVu Sans lacks code 0x7F (drawn as its missing glyph)",
         "DejaVu Sans fehlt Code 0x7F (als sein Ersatzzeichen gezeichnet)"},
        {"ink of codes 0x41, 0x42 are cut at the left edge of the cell",
         "Die Tinte der Codes 0x41, 0x42 wird am linken Rand der Zelle abgeschnitten"},
        {"the output is the font file", "die Ausgabe ist die Schriftdatei"},
        {"Unable to Create File", "Datei kann nicht erstellt werden"},
        {"Font family not installed: DejaVu Sanz (did you mean \"DejaVu Sans\"?)",
         "Schriftfamilie nicht installiert: DejaVu Sanz (meinten Sie „DejaVu Sans“?)"},
        {"its folder 'a 0.5 b' does not exist", "ihr Ordner 'a 0,5 b' existiert nicht"},
        {"wrote out.c: 8 x 16 pixel cell", "wrote out.c: 8 x 16 pixel cell"},
        {"wrote out.c: 8 x 16 pixel cell, 1 glyph, 16 table bytes",
         "out.c geschrieben: Zelle von 8 x 16 Pixeln, 1 Glyphe, 16 Tabellenbytes"},
        {"unknown key \"colour\" (did you mean \"color\"?)",
         "unbekannter Schlüssel \"colour\" (meinten Sie „color“?)"},
        // A cause within a text is translated too.
        {"invalid range '0x10-0x41': code '0x10' is outside 0x20..0xFF",
         "ungültiger Bereich '0x10-0x41': Code '0x10' liegt außerhalb von 0x20..0xFF"},
        {"invalid display '0x64': display height '64x' is outside 1..4096",
         "ungültiges Display '0x64': Displayhöhe: '64x' liegt außerhalb von 1..4096"},
        {"unknown mode 'size' (use landscape or portrait)",
         "Modus: unbekannter Wert 'size' (landscape oder portrait angeben)"},
        {"ui.txt:3:7: \\x takes two hex digits (\\x80)",
         "ui.txt:3:7: \\x erwartet zwei Hexadezimalziffern (\\x80)"},
        {"line 14: the table's '}' is not followed by ';'",
         "Zeile 14: auf die „}“ der Tabelle folgt kein „;“"},
        {"\"size\" takes whole points 1..1000, not \"x\"",
         "„size“ erwartet ganze Punkte von 1 bis 1000, nicht \"x\""},
        {"symbol '1x' begins with a digit (use a C identifier)",
         "das Symbol „1x“ beginnt mit einer Ziffer (verwenden Sie einen C-Bezeichner)"},
        {"wrote p.png: 480 x 300 picture of 9 x 12 pixel cells, 2 x 2 screen pixels a bit",
         "p.png geschrieben: Bild von 480 x 300 aus Zellen von 9 x 12 Pixeln, 2 x 2 "
         "Bildschirmpixel je Bit"},
    };
    for (const auto& [english, german] : cases)
        EXPECT_EQ(WindowText(english).toStdString(), english) << "no translation installed";
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& [english, german] : cases)
        EXPECT_EQ(WindowText(english).toStdString(), german);
    QLocale::setDefault(QLocale::c());
    RemoveTranslators();
}

TEST(Translation, EnglishNeedsNoTranslation) {
    EXPECT_FALSE(InstallTranslation(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    RemoveTranslators();
}
