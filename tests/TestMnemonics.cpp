/*
 * Builds the program's windows and looks for keyboard mnemonics that two captions share, first in
 * the default language and then in German. Clashes sorts the captions into scopes, one for the
 * window itself and one for each menu title, and reports a key claimed more than once within a
 * scope. The same key in two different menus is no clash, since only the open menu answers it.
 */
#include <gtest/gtest.h>

#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "CharChooser.h"
#include "CompareWindow.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FakeDialogs.h"
#include "FixtureFont.h"
#include "GlyphCanvas.h"
#include "GlyphEditor.h"
#include "GlyphSheet.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "RangeWindow.h"
#include "Translation.h"

using namespace Raskelt;

namespace {

// Where each mnemonic of one scope is used: "Alt+S" -> the captions that claim it.
using TMnemonics = std::map<QString, QStringList>;

// A caption such as "&Save" gives "Alt+S"; one without a mnemonic gives an empty sequence and
// claims nothing.
void Claim(TMnemonics& scope, const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty())
        scope[key.toString()] << caption;
}

// The mnemonics of a menu's actions, one scope per menu, its submenus' in scopes of their own.
void MenuScopes(const QMenu& menu, std::map<QString, TMnemonics>& scopes) {
    // This reference has to last through the recursion, which adds scopes to the same map;
    // std::map keeps references valid when it grows. Menus with equal titles share one scope.
    TMnemonics& scope = scopes[menu.title()];
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        Claim(scope, action->text());
        if (const QMenu* sub = action->menu())
            MenuScopes(*sub, scopes);
    }
}

// Every scope of the window that holds a mnemonic twice, with the captions that share it.
QStringList Clashes(const QWidget& window) {
    std::map<QString, TMnemonics> scopes;
    TMnemonics& own = scopes["window"];
    // The windows are never shown here, so isVisible would be false throughout; isVisibleTo asks
    // whether the widget would appear once the window does.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window))
            Claim(own, button->text());
    // A label's mnemonic moves the focus to its buddy, so a label without one claims no key.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window))
            Claim(own, label->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (group->isVisibleTo(&window))
            Claim(own, group->title());
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions()) {
            // Menu bar titles answer Alt and a letter just as buttons do, so they share the
            // window's scope.
            Claim(own, action->text());
            if (const QMenu* menu = action->menu())
                MenuScopes(*menu, scopes);
        }
    QStringList clashes;
    for (const auto& [scope, mnemonics] : scopes)
        for (const auto& [key, captions] : mnemonics)
            if (captions.size() > 1)
                clashes << scope + ": " + key + " in " + captions.join(", ");
    return clashes;
}

// As a std::string the list is readable in a failure message, and an empty list becomes "".
std::string Text(const QStringList& clashes) {
    return clashes.join("; ").toStdString();
}

} // namespace

// Every window's clashes, named by the window.
void ExpectNoClashes() {
    TFakeDialogs dialogs;
    TMainWindow main(dialogs);
    EXPECT_EQ(Text(Clashes(main)), "") << "main window";

    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    TGlyphEdits edits;
    TDocument rangeDocument(SettingsOf(FixtureFont(), 0x41, 0x5A));
    TRangeWindow range(nullptr, rangeDocument, RangeMarks | RangeEdits);
    EXPECT_EQ(Text(Clashes(range)), "") << "range window";
    // The editor window exists only after a code is opened for editing; the ASSERT returns before
    // a null one is used.
    range.EditCode(0x41);
    ASSERT_NE(range.Editor(), nullptr);
    EXPECT_EQ(Clashes(*range.Editor()), QStringList()) << "glyph editor";

    TCompareWindow compare(nullptr, SettingsOf(FixtureFont(), 0x41, 0x5A));
    EXPECT_EQ(Text(Clashes(compare)), "") << "Compare window";
    TGlyphSheet sheet(canvas, TSettings{});
    TCharChooser chooser(nullptr, sheet, 0x41);
    EXPECT_EQ(Text(Clashes(chooser)), "") << "character chooser";
    TFontChooser font(nullptr);
    EXPECT_EQ(Text(Clashes(font)), "") << "font chooser";

    // The question about unsaved changes, while it is open.
    QStringList boxClashes{"not shown"};
    // The question blocks until it is answered, so the check is queued beforehand and runs inside
    // the box's own event loop. It has to close the box, or the test would hang. If no box is
    // found, "not shown" stays in the list and the comparison fails.
    QTimer::singleShot(0, [&boxClashes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxClashes = Clashes(*box);
            box->done(QMessageBox::Cancel);
        }
    });
    TQtDialogs questions;
    questions.AskSaveChanges(nullptr, "font.json");
    EXPECT_EQ(Text(boxClashes), "") << "Save, Discard or Cancel";
}

TEST(Mnemonics, NoWindowHasTwoEqual) {
    ExpectNoClashes();
}

TEST(Mnemonics, NoWindowHasTwoEqualInGerman) {
    ASSERT_TRUE(InstallTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    ExpectNoClashes();
    // The translators are taken out again so that later tests in this process see the untranslated
    // captions. findChildren returns a separate list, so deleting a translator does not disturb
    // the loop.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
