/*
 * Checks the window in which a range of codes is picked from a grid of 16 columns and 14 rows,
 * starting at 0x20. The fixture shows the window and sends it mouse events at points given
 * relative to the grid box; the tests then read the chosen range from its two fields, or grab the
 * box as an image and compare whole cells with known glyph bitmaps. Pixel positions are fixed, so
 * a change to the layout or to the fixture font breaks these expectations.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWindow>

#include "Alpha.h"

using namespace Raskelt;

namespace {

TFont FixtureFont() {
    TFont font;
    font.FilePath = RASKELT_FIXTURES "/raskelt-test-12.bdf";
    return font;
}

// A shown range window on the fixture font, driven through its window like a user would.
class AlphaWindow : public testing::Test {
protected:
    void SetUp() override {
        // The window keeps a pointer to the font, which is why the font is a member declared
        // before the window and thus destroyed after it. It is set before the first paint.
        Window.SelFont = &Font;
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Events go to the top-level window and not to the box, so box coordinates are shifted by the
    // box's place in it: (0, 0) becomes (8, 4). Points outside the box, even negative ones, work
    // too.
    QPoint InWindow(QPoint box) const { return Window.PBox->mapTo(&Window, box); }
    void Press(QPoint box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Window.windowHandle(), button, {}, InWindow(box));
    }
    void Move(QPoint box) { QTest::mouseMove(Window.windowHandle(), InWindow(box)); }
    void Release(QPoint box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window.windowHandle(), button, {}, InWindow(box));
    }
    std::pair<int, int> Range() const { return {Window.FirstChar, Window.LastChar}; }

    TFont Font = FixtureFont();
    TFAlpha Window{nullptr};
};

struct TPointCase {
    QPoint Box;
    // Code = 0x20 + row * 16 + column. For (239, 174) the column is 239 / 30 = 7 and the row 174 /
    // 25 = 6, which gives 0x20 + 96 + 7 = 0x87.
    int Code;
};

// Cells are 30 x 25 pixels; row 13 ends at y = 349 and the strip below it belongs to row 13.
const TPointCase PressCases[] = {
    {{0, 0}, 0x20},     {{29, 24}, 0x20},  {{30, 0}, 0x21},    {{479, 0}, 0x2F},
    {{0, 25}, 0x30},    {{45, 26}, 0x31},  {{239, 174}, 0x87}, {{0, 330}, 0xF0},
    {{239, 349}, 0xF7}, {{15, 355}, 0xF0}, {{479, 359}, 0xFF},
};

// A drag from 0x31 to a point outside the box: the range ends at the nearest grid cell.
const TPointCase OutsideCases[] = {
    {{-40, -40}, 0x20}, {{100, -5}, 0x23},  {{600, 100}, 0x6F},
    {{-10, 200}, 0xA0}, {{100, 500}, 0xF3}, {{1000, 1000}, 0xFF},
};

// One glyph of the fixture: rows of ink, most significant of Width bits leftmost.
struct TGlyphRows {
    int Width;
    // Rows run from the top down. 0x18 in a glyph 8 wide is 00011000: ink in columns 3 and 4. Rows
    // past the end of the list are blank, so a space needs none.
    std::vector<unsigned> Rows;
};

const TGlyphRows GlyphA = {8, {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42}};
const TGlyphRows GlyphW = {9, {0x101, 0x101, 0x101, 0x111, 0x111, 0x129, 0xAA, 0xC6, 0x82}};
// What the canvas draws for a code the fixture lacks: the font's replacement glyph.
const TGlyphRows GlyphMissing = {6, {0x00, 0x00, 0x3F, 0x21, 0x21, 0x21, 0x21, 0x21, 0x3F}};
const TGlyphRows GlyphSpace = {4, {}};

// Checks every pixel of the code's cell: the glyph centred at the top, the rest background.
void ExpectCell(const QImage& image, int code, const TGlyphRows& glyph, bool selected) {
    const QRgb back = selected ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QRgb ink = selected ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    // For 0x41 the index is 33: column 1 and row 2, so the cell starts at (30, 50). Its glyph, 8
    // wide, starts at 30 + 15 - 4 = 41.
    const int left = (code - 32) % 16 * 30;
    const int top = (code - 32) / 16 * 25;
    const int glyphLeft = left + 15 - glyph.Width / 2;
    for (int y = top; y < top + 25; ++y)
        for (int x = left; x < left + 30; ++x) {
            const int row = y - top;
            const int column = x - glyphLeft;
            // The bounds must be tested before the row is read and shifted: the cell is larger
            // than the glyph, so row and column often lie outside it.
            const bool isInk = row < static_cast<int>(glyph.Rows.size()) && column >= 0 &&
                               column < glyph.Width &&
                               (glyph.Rows[row] >> (glyph.Width - 1 - column) & 1);
            // The mask drops the alpha byte, so only the colours are compared.
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, (isInk ? ink : back) & 0xFFFFFF)
                << "code " << code << " at (" << x << ", " << y << ")";
        }
}

} // namespace

TEST_F(AlphaWindow, FormAsDescribed) {
    EXPECT_EQ(Window.size(), QSize(497, 398));
    EXPECT_EQ(Window.PBox->geometry(), QRect(8, 4, 480, 360));
    EXPECT_EQ(Window.BtnOk->geometry(), QRect(8, 368, 481, 25));
    EXPECT_EQ(Window.BtnOk->text(), "OK");
    EXPECT_EQ(Window.windowTitle(), "Select Font Range - Raskelt Test");
    const Qt::WindowFlags flags = Window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(Range(), std::make_pair(0x20, 0xFF));
}

TEST_F(AlphaWindow, PressSelectsTheCodeUnderThePointer) {
    for (const TPointCase& item : PressCases) {
        Press(item.Box);
        Release(item.Box);
        EXPECT_EQ(Range(), std::make_pair(item.Code, item.Code))
            << "at (" << item.Box.x() << ", " << item.Box.y() << ")";
    }
    // The loop ends with 0xFF selected, so finding 0x31 afterwards shows that the right button
    // selects as well.
    Press({45, 26}, Qt::RightButton);
    Release({45, 26}, Qt::RightButton);
    EXPECT_EQ(Range(), std::make_pair(0x31, 0x31));
}

TEST_F(AlphaWindow, DragOutsideTheBoxStaysInTheGrid) {
    for (const TPointCase& item : OutsideCases) {
        Press({45, 26});
        Move(item.Box);
        Release(item.Box);
        // The pressed code 0x31 stays one end of the range. Dragging to (100, -5) reaches 0x23 in
        // the top row, so the range is 0x23 to 0x31, lower code first.
        EXPECT_EQ(Range(), std::make_pair(std::min(0x31, item.Code), std::max(0x31, item.Code)))
            << "to (" << item.Box.x() << ", " << item.Box.y() << ")";
    }
}

TEST_F(AlphaWindow, DragTurnsAroundItsAnchor) {
    const QPoint a(45, 50);    // 0x41
    const QPoint zero(15, 25); // 0x30
    const QPoint p(15, 75);    // 0x50
    Press(a);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x41));
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x30, 0x41));
    Move(p);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x30, 0x41));
    Move(a);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x41));
    Move(p);
    Release(p);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
    // After the release the pointer no longer changes the range.
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
}

TEST_F(AlphaWindow, PaintsTheSelectedCodesInverted) {
    Window.FirstChar = 0x41;
    Window.LastChar = 0x56;
    const QImage image = Window.PBox->grab().toImage();
    ASSERT_EQ(image.size(), QSize(480, 360));
    ExpectCell(image, 0x41, GlyphA, true);
    ExpectCell(image, 0x57, GlyphW, false);
    ExpectCell(image, 0x40, GlyphMissing, false);
    ExpectCell(image, 0x56, GlyphMissing, true);
    ExpectCell(image, 0x20, GlyphSpace, false);
    // Moving the range away must turn 0x41 back to black on white, which a paint that only adds
    // inverted cells would miss.
    Window.FirstChar = 0x57;
    Window.LastChar = 0x57;
    const QImage moved = Window.PBox->grab().toImage();
    ExpectCell(moved, 0x41, GlyphA, false);
    ExpectCell(moved, 0x57, GlyphW, true);
}

TEST_F(AlphaWindow, DraggingRepaintsTheGrid) {
    // Both points are in row 2, in columns 1 and 3, so 0x41 to 0x43 are selected. The cells 0x40
    // and 0x44 on either side must stay normal.
    Press({45, 50});
    Move({105, 50});
    Release({105, 50});
    const QImage image = Window.PBox->grab().toImage();
    ExpectCell(image, 0x40, GlyphMissing, false);
    ExpectCell(image, 0x41, GlyphA, true);
    ExpectCell(image, 0x43, GlyphMissing, true);
    ExpectCell(image, 0x44, GlyphMissing, false);
}
