/*
 * Drives the character chooser and the range window as a user would, with keys, the mouse and
 * widget selections, then reads back labels, pixels and the stored map. The first test builds the
 * chooser directly over a canvas and a glyph sheet. The AlphaMap tests go through a shown
 * TRangeWindow, whose changes land in the sources of the document's canvas. Dialogs and menus
 * block in their own event loop, so the code that answers them is queued on a timer before the
 * event that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "CharChooser.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "GlyphCanvas.h"
#include "GlyphCheck.h"
#include "GlyphSheet.h"
#include "RangeWindow.h"

using namespace Raskelt;

namespace {

const std::string Fixtures = RASKELT_FIXTURES;

TFont FixtureFont() {
    TFont font;
    font.FilePath = Fixtures + "/raskelt-test-12.bdf";
    font.Height = 0;
    return font;
}

TCharSources SymbolFallback() {
    TCharSources sources;
    // The family name is left empty and the file is given instead, so nothing needs to be
    // installed.
    sources.Fallbacks = {{{}, Fixtures + "/raskelt-symbols-12.bdf"}};
    return sources;
}

// The texts of the chooser's grid, in order.
QStringList Items(const TCharChooser& chooser) {
    QStringList items;
    for (int i = 0; i < chooser.LBChars->count(); ++i)
        items << chooser.LBChars->item(i)->text();
    return items;
}

} // namespace

TEST(CharChooser, ListsTheCharactersOfTheFontAndItsFallbacksByBlock) {
    // Locals are destroyed in reverse order, so the chooser goes before the sheet it was built on,
    // and the sheet before the canvas.
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont(), SymbolFallback());
    TGlyphSheet sheet(canvas, TSettings{});
    TCharChooser chooser(nullptr, sheet, 0x80);
    QStringList blocks;
    for (int i = 0; i < chooser.CBBlock->count(); ++i)
        blocks << chooser.CBBlock->itemText(i);
    // Only blocks with a character in one of the two fonts are offered: Ä brings in Latin 1
    // Supplement, the euro sign Currency Symbols, and the fallback's two arrows Arrows.
    EXPECT_EQ(blocks, (QStringList{"Basic Latin", "Latin 1 Supplement", "Currency Symbols",
                                   "Arrows", "Specials"}));
    // 0x80 is the euro sign in the Western code page: the chooser opens on it.
    EXPECT_EQ(chooser.CBBlock->currentText(), "Currency Symbols");
    EXPECT_EQ(chooser.Selected(), U'\u20AC');
    EXPECT_EQ(chooser.EdCodePoint->text(), "U+20AC");
    EXPECT_EQ(chooser.LblChar->text(), "U+20AC EURO SIGN, from Raskelt Test");

    chooser.CBBlock->setCurrentText("Arrows");
    // The block has many more arrows, U+2191 among them, but neither font draws those.
    EXPECT_EQ(Items(chooser), (QStringList{"U+2190", "U+2192"}));
    chooser.LBChars->setCurrentRow(1);
    EXPECT_EQ(chooser.Selected(), U'\u2192');
    EXPECT_EQ(chooser.EdCodePoint->text(), "U+2192");
    EXPECT_EQ(chooser.LblChar->text(), "U+2192 RIGHTWARDS ARROW, from Raskelt Symbols");
    // The picture is the glyph as written: the arrow's 10 x 12 cell, 4 screen pixels a bit.
    const QImage picture = chooser.LBChars->item(1)->icon().pixmap(48, 48).toImage();
    EXPECT_FALSE(picture.isNull());

    // Key clicks add to what the field holds, so it is emptied first. The lower-case prefix is
    // accepted as well.
    chooser.EdCodePoint->clear();
    QTest::keyClicks(chooser.EdCodePoint, "u+2190");
    EXPECT_EQ(chooser.Selected(), U'\u2190');
    EXPECT_EQ(chooser.LBChars->currentItem()->text(), "U+2190");
    EXPECT_EQ(chooser.EdCodePoint->text(), "u+2190") << "the field keeps what was typed";
    // A surrogate, the first value past U+10FFFF, a prefix without digits and text that is not
    // hexadecimal. Typing "D800" passes through "D8" and "D80", which are valid, so the last key
    // has to undo a selection already made. A selection of 0 stands for no character.
    for (const char* bad : {"D800", "110000", "U+", "zz"}) {
        chooser.EdCodePoint->clear();
        QTest::keyClicks(chooser.EdCodePoint, bad);
        EXPECT_EQ(chooser.Selected(), 0u) << bad;
        EXPECT_FALSE(chooser.Buttons->button(QDialogButtonBox::Ok)->isEnabled()) << bad;
        EXPECT_EQ(chooser.LBChars->currentItem(), nullptr) << bad << ": no stale highlight";
        EXPECT_TRUE(chooser.LBChars->selectedItems().isEmpty()) << bad;
    }
    // Typing on from a highlighted character drops it at once.
    chooser.LBChars->setCurrentRow(1);
    ASSERT_EQ(chooser.Selected(), U'\u2192');
    // With everything selected, the first key replaces the old code point.
    chooser.EdCodePoint->selectAll();
    QTest::keyClicks(chooser.EdCodePoint, "U+");
    EXPECT_TRUE(chooser.LBChars->selectedItems().isEmpty());
    chooser.EdCodePoint->clear();
    QTest::keyClicks(chooser.EdCodePoint, "2603");
    EXPECT_EQ(chooser.Selected(), U'\u2603') << "a character no font has can still be chosen";
    EXPECT_TRUE(chooser.LBChars->selectedItems().isEmpty());
    EXPECT_EQ(chooser.LblChar->text(), "U+2603 SNOWMAN, in no font: drawn as the missing glyph");
}

namespace {

// The range window over the test font with the symbols as its fallback.
class AlphaMap : public testing::Test {
protected:
    // The map starts empty and the range is 0x80 to 0x82. The window has to be exposed before the
    // tests send it mouse events.
    void SetUp() override {
        TSettings settings = SettingsOf(FixtureFont(), 0x80, 0x82);
        settings.Fallbacks = SymbolFallback().Fallbacks;
        Doc = std::make_unique<TDocument>(settings);
        Window = std::make_unique<TRangeWindow>(nullptr, *Doc, RangeMarks);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    // Codes start at 0x20 in rows of 16 cells, each 30 x 25 pixels. For 0x81, 97 places on, that
    // is column 1 and row 6, so the middle is at (45, 162). The help event is sent by hand to
    // avoid waiting for the tooltip delay.
    void Hover(int code) {
        const QPoint at((code - 0x20) % 16 * 30 + 15, (code - 0x20) / 16 * 25 + 12);
        QTest::mouseMove(Window->windowHandle(), Window->PBox->mapTo(Window.get(), at));
        QHelpEvent help(QEvent::ToolTip, at, Window->PBox->mapToGlobal(at));
        QApplication::sendEvent(Window->PBox, &help);
    }
    // The colour at a corner of the code's cell, from the bottom edge.
    QRgb Corner(int code, bool right) {
        // The widget is drawn into an image and one pixel read from the cell's bottom line; for
        // 0x81 that is (30, 174) on the left and (59, 174) on the right. The mask drops the alpha
        // byte so that plain RGB values can be compared.
        const QImage image = Window->PBox->grab().toImage();
        const int left = (code - 0x20) % 16 * 30;
        return image.pixel(right ? left + 29 : left, (code - 0x20) / 16 * 25 + 24) & 0xFFFFFF;
    }

    // Declared before the window, which is built on it, so that the window is destroyed first.
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TRangeWindow> Window;
};

} // namespace

TEST_F(AlphaMap, MappingACodeRedrawsItMarksItAndNamesItsFont) {
    int changes = 0;
    QObject::connect(Window.get(), &TRangeWindow::MapChanged, [&] { ++changes; });
    // Kept from before the mapping, to prove later that removing it restores the cell.
    const QRgb unmapped = Corner(0x81, false);
    Window->MapCode(0x81, U'\u2192');
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Doc->Canvas().Sources().Map, (std::map<int, char32_t>{{0x81, U'\u2192'}}));
    EXPECT_EQ(Doc->Canvas().FallbackOf(0x81), "Raskelt Symbols");
    EXPECT_EQ(Window->PBox->CellOf(0x81).Width, 10) << "the arrow widens the range's cell";
    EXPECT_EQ(Corner(0x81, false), 0x00963Cu) << "mapped: green at the bottom left";
    EXPECT_EQ(Corner(0x81, true), 0x9628C8u) << "from a fallback: purple at the bottom right";
    EXPECT_NE(unmapped, Corner(0x81, false));
    Hover(0x81);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("mapped to U+2192 RIGHTWARDS ARROW"));
    EXPECT_TRUE(QToolTip::text().contains("from the fallback Raskelt Symbols"));

    // The main font has W itself, so this code is mapped without coming from a fallback and must
    // not get the purple corner.
    Window->MapCode(0x82, U'W');
    Hover(0x82);
    EXPECT_TRUE(QToolTip::text().contains("from Raskelt Test"));
    EXPECT_NE(Corner(0x82, true), 0x9628C8u);

    Window->RemoveMapping(0x81);
    EXPECT_EQ(Doc->Canvas().Sources().Map, (std::map<int, char32_t>{{0x82, U'W'}}));
    EXPECT_EQ(Doc->Canvas().CharOf(0x81), 0u) << "the code page leaves 0x81 undefined again";
    EXPECT_EQ(Corner(0x81, false), unmapped);
    // Delete removes the maps of the selected range.
    QTest::keyClick(Window.get(), Qt::Key_Delete);
    EXPECT_TRUE(Doc->Canvas().Sources().Map.empty());
    // Two mappings, one removal and the Delete key, with one signal for each.
    EXPECT_EQ(changes, 4);
}

TEST_F(AlphaMap, TheKeyOpensTheChooserAndItsChoiceMapsTheFirstCode) {
    // Runs inside the chooser's own event loop, which the key press below starts and which returns
    // only once the chooser is closed.
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<TCharChooser*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->SelectChar(U'\u2190');
        chooser->accept();
    });
    QTest::keyClick(Window.get(), Qt::Key_M);
    // The whole range is selected, yet only its first code, 0x80, is mapped.
    EXPECT_EQ(Doc->Canvas().Sources().Map, (std::map<int, char32_t>{{0x80, U'\u2190'}}));
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::keyClick(Window.get(), Qt::Key_M);
    EXPECT_EQ(Doc->Canvas().Sources().Map.size(), 1u) << "cancelled: nothing changes";
}

// A right-click opens the menu of the code under the pointer and leaves the range as it was.
TEST_F(AlphaMap, TheContextMenuActsOnTheCodeUnderThePointer) {
    // 0x41 lies outside the selected range, so the menu can only have found it from the pointer's
    // position.
    Window->MapCode(0x41, U'\u2192');
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        // The menu may not be up yet when the timer fires, so the popup is waited for.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* remove = nullptr;
        for (QAction* action : menu->actions()) {
            shown << action->text();
            if (action->text() == "&Remove Mapping")
                remove = action;
        }
        if (remove && remove->isEnabled())
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        // A menu left open would keep its event loop running and the test would never get past the
        // right-click.
        if (menu->isVisible())
            menu->close();
    });
    // The press of the right button asks for the menu.
    const QPoint at = Window->PBox->mapTo(Window.get(), Window->PBox->CellRect(0x41).center());
    QTest::mousePress(Window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(Window->windowHandle(), Qt::RightButton, {}, at);
    EXPECT_EQ(shown, (QStringList{"&Map to Character...", "&Remove Mapping"}));
    EXPECT_TRUE(Doc->Canvas().Sources().Map.empty()) << "0x41's map is removed";
    EXPECT_EQ(Window->Range(), std::make_pair(0x80, 0x82));
}
