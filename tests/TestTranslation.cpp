/*
 * Runs the windows under a German locale and compares captions, menus and status lines with the
 * expected texts, then checks that English installs nothing. A translator belongs to the whole
 * application and outlives the test that installs it, so each test takes it out again at its end.
 * Windows are built after the translation has been installed or removed, because that decides
 * which language they show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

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
    // findChildren returns a list of its own, so deleting the translators during the loop does not
    // disturb it.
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
    // The timer has to be set before the signal is emitted. The menu holds up the emit below until
    // it is closed, and the timer fires in the meantime, collects the texts and closes the menu.
    QTimer::singleShot(0, [&actions] {
        // If no menu is open, the list stays empty and the comparison below fails.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                actions << action->text();
            menu->close();
        }
    });
    // Emitting the signal directly stands for a right click in the middle of the cell of code
    // 0x41.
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
    // A second window, built after the translators are gone, proves that the cleanup works and
    // that the source texts are English.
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
    // The document starts with a range of one code, so that the next call is a real change and
    // gets an entry in the Edit menu.
    main.Document().Reset({SettingsOf(FixtureFont(), 0x41, 0x41), true}, {});
    main.Document().SetRange(0x41, 0x42);
    EXPECT_EQ(main.ActUndo->text().toStdString(), "&Rückgängig Bereich");
    main.Document().SetMode(TMode::Portrait);
    EXPECT_EQ(main.ActUndo->text().toStdString(), "&Rückgängig Modus");
    // The status line's own lines: an edit of another size, a bitmap font given rendering.
    TBitRows dot;
    // A glyph of one pixel differs in size from the font's own cell, which is what the status line
    // has to report. Its single pixel is the top bit of the byte.
    dot.Width = dot.Height = dot.Pitch = 1;
    dot.Bits = {0x80};
    main.Document().SetGlyph(0x41, dot, "Paint");
    main.Document().SetRendering({THinting::None});
    const QString status = main.LblStatus->toolTip();
    EXPECT_TRUE(status.contains("Von Hand bearbeitet: Code 0x41")) << status.toStdString();
    EXPECT_TRUE(status.contains("Die bearbeitete Glyphe von Code 0x41 ist nicht "))
        << status.toStdString();
    EXPECT_TRUE(status.contains("Raskelt Test ist eine Bitmap-Schrift")) << status.toStdString();
    // The directory does not exist, so saving fails as soon as the file is to be created, and the
    // error dialog is recorded instead of shown.
    dialogs.SaveProjectAnswers = {"/nonexistent/raskelt/font.json"};
    main.ActSaveAs->trigger();
    // The count is asserted first because the next line reads the first message.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Caption, "Fehler");
    RemoveTranslators();
}

TEST(Translation, EnglishNeedsNoTranslation) {
    // False means that no translation was installed; the source texts already serve this locale.
    EXPECT_FALSE(InstallTranslation(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    RemoveTranslators();
}
