#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "CellPicture.h"
#include "CoreTexts.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FakeDialogs.h"
#include "FixtureFont.h"
#include "GlyphCanvas.h"
#include "MainWindow.h"
#include "QtDialogs.h"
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
// cannot be saved is reported in German.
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
    // The error box words the core's error: what failed, and the reason nested in it.
    EXPECT_EQ(dialogs.Messages[0].Text, "Datei kann nicht erstellt werden");
    EXPECT_EQ(dialogs.Messages[0].Detail,
              "/nonexistent/raskelt/font.json: ihr Ordner '/nonexistent/raskelt' existiert nicht");
    RemoveTranslators();
}

// What the core says reaches the German window in German: the template translated, the plural
// form of its count and the messages within it; plain words stay as they are, and English stays
// as the core and the CLI say it.
TEST(Translation, TheCoresTextsInGerman) {
    namespace T = CoreText;
    const std::pair<TMessage, const char*> cases[] = {
        {TMessage(T::Lacks, {{"font", "DejaVu Sans"}, {"codes", "0x7F"}}, 1),
         "DejaVu Sans fehlt Code 0x7F (als sein Ersatzzeichen gezeichnet)"},
        {TMessage(T::CutLeft, {{"codes", "0x41, 0x42"}}, 2),
         "Die Tinte der Codes 0x41, 0x42 wird am linken Rand der Zelle abgeschnitten"},
        {TMessage(T::SameFile, {{"role", T::RoleOutput}, {"other", T::RoleFontFile}}),
         "die Ausgabe ist die Schriftdatei"},
        {TMessage(T::UnableToCreateFile), "Datei kann nicht erstellt werden"},
        {TMessage(T::FamilyMissingNearest, {{"family", "DejaVu Sanz"}, {"nearest", "DejaVu Sans"}}),
         "Schriftfamilie nicht installiert: DejaVu Sanz (meinten Sie „DejaVu Sans“?)"},
        // A folder's name is quoted to the letter, its "0.5" too.
        {TMessage(T::FolderMissing, {{"folder", "a 0.5 b"}}),
         "ihr Ordner 'a 0.5 b' existiert nicht"},
        {TMessage(std::string("wrote out.c: 8 x 16 pixel cell 0.5")),
         "wrote out.c: 8 x 16 pixel cell 0.5"},
        {TMessage(T::WroteTable,
                  {{"file", "out.c"}, {"cell", "8 x 16"}, {"glyphs", "1"}, {"bytes", "16"}}, 1),
         "out.c geschrieben: Zelle von 8 x 16 Pixeln, 1 Glyphe, 16 Tabellenbytes"},
        // Whole numbers as the locale writes them; a name of digits stays as it is.
        {TMessage(
             T::WroteTable,
             {{"file", "1234567"}, {"cell", "400 x 500"}, {"glyphs", "224"}, {"bytes", "5600000"}},
             224),
         "1234567 geschrieben: Zelle von 400 x 500 Pixeln, 224 Glyphen, 5.600.000 Tabellenbytes"},
        {Counted(T::CodesCount, 12345), "12.345 Codes"},
        {TMessage(T::UnknownKeyNearest, {{"key", "\"colour\""}, {"nearest", "color"}}),
         "unbekannter Schlüssel \"colour\" (meinten Sie „color“?)"},
        // A message within a message is translated too, in the plural form of its own count.
        {TMessage(T::InvalidRangeBecause,
                  {{"value", "'0x10-0x41'"},
                   {"problem", TMessage(T::CodeOutside, {{"value", "'0x10'"}})}}),
         "ungültiger Bereich '0x10-0x41': Code '0x10' liegt außerhalb von 0x20..0xFF"},
        {TMessage(T::InvalidDisplayBecause,
                  {{"value", "'0x64'"},
                   {"problem", TMessage(T::WholeOutside, {{"what", T::ValueDisplayHeight},
                                                          {"value", "64x"},
                                                          {"bounds", "1..4096"}})}}),
         "ungültiges Display '0x64': Displayhöhe: '64x' liegt außerhalb von 1..4096"},
        {TMessage(
             T::UnknownChoice,
             {{"what", T::ValueMode}, {"value", "size"}, {"names", T::ValueLandscapeOrPortrait}}),
         "Modus: unbekannter Wert 'size' (landscape oder portrait angeben)"},
        // The value the user typed is never translated, even when it reads like a core text.
        {TMessage(T::UnknownChoice, {{"what", T::ValueMode},
                                     {"value", std::string("mode")},
                                     {"names", T::ValueLandscapeOrPortrait}}),
         "Modus: unbekannter Wert 'mode' (landscape oder portrait angeben)"},
        // Two counts, each a message of its own with its plural form.
        {TMessage(T::NoFreeCode, {{"where", "ui.txt:4 TEMP"},
                                  {"character", "U+00B0 DEGREE SIGN"},
                                  {"range", "0x20-0x7F"},
                                  {"needed", Counted(T::CodesCount, 3)},
                                  {"free", Counted(T::FreeCount, 1)}}),
         "ui.txt:4 TEMP: kein freier Code für U+00B0 DEGREE SIGN im Bereich 0x20-0x7F: die "
         "Zeichenketten brauchen 3 Codes für Zeichen, die dem Bereich fehlen, 1 ist frei"},
        {TMessage(T::StringsFault, {{"file", "ui.txt"},
                                    {"line", "3"},
                                    {"column", "7"},
                                    {"problem", T::StringsHexDigits}}),
         "ui.txt:3:7: \\x erwartet zwei Hexadezimalziffern (\\x80)"},
        {TMessage(T::AtLine, {{"line", "14"}, {"problem", T::TableNoSemicolon}}),
         "Zeile 14: auf die „}“ der Tabelle folgt kein „;“"},
        {TMessage(T::KeyTakes, {{"key", "size"}, {"takes", T::TakesPoints}, {"value", "\"x\""}}),
         "„size“ erwartet ganze Punkte von 1 bis 1000, nicht \"x\""},
        {TMessage(T::SymbolRefusedIdentifier, {{"symbol", "1x"}, {"fault", T::SymbolDigit}}),
         "das Symbol „1x“ beginnt mit einer Ziffer (verwenden Sie einen C-Bezeichner)"},
        {TMessage(
             T::WrotePreview,
             {{"file", "p.png"}, {"size", "480 x 300"}, {"cell", "9 x 12"}, {"scale", "2 x 2"}}),
         "p.png geschrieben: Bild von 480 x 300 aus Zellen von 9 x 12 Pixeln, 2 x 2 "
         "Bildschirmpixel je Bit"},
    };
    QLocale::setDefault(QLocale::c());
    for (const auto& [message, german] : cases)
        EXPECT_EQ(WindowText(message).toStdString(), message.Text()) << "no translation installed";
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& [message, german] : cases)
        EXPECT_EQ(WindowText(message).toStdString(), german);
    QLocale::setDefault(QLocale::c());
    RemoveTranslators();
}

// A code's heading quotes its character as the language does.
TEST(Translation, TheCodesHeadingQuotesItsCharacterInGerman) {
    EXPECT_EQ(CodeHeading(U'A', 0x41).toStdString(),
              "<b>0x41</b>&nbsp;&nbsp;\u201CA\u201D&nbsp;&nbsp;U+0041");
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(CodeHeading(U'A', 0x41).toStdString(),
              "<b>0x41</b>&nbsp;&nbsp;\u201EA\u201C&nbsp;&nbsp;U+0041");
    EXPECT_EQ(CodeHeading(U'<', 0x3C).toStdString(),
              "<b>0x3C</b>&nbsp;&nbsp;\u201E&lt;\u201C&nbsp;&nbsp;U+003C");
    RemoveTranslators();
}

// The progress bar writes its percentage as the language does.
TEST(Translation, TheProgressBarWritesThePercentageAsGermanDoes) {
    const auto shown = [] {
        QWidget window;
        TQtDialogs dialogs;
        dialogs.ProgressDelay = 60 * 60 * 1000;
        const std::unique_ptr<IProgress> progress = dialogs.ShowProgress(&window, "Writing", {});
        progress->Update(31, 100);
        auto* bar = window.findChild<QProgressBar*>();
        return bar ? bar->text().toStdString() : std::string("no bar");
    };
    EXPECT_EQ(shown(), "31%");
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(shown(), "31 %");
    RemoveTranslators();
}

TEST(Translation, EnglishNeedsNoTranslation) {
    // False means that no translation was installed; the source texts already serve this locale.
    EXPECT_FALSE(InstallTranslation(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    RemoveTranslators();
}
