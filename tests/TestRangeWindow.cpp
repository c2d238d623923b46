/*
 * Drives a character range window with synthesized mouse and key events and checks what comes out:
 * the selected pair of codes, the painted pixels, the document's settings and its undo stack.
 * Codes 0x20 to 0xFF lie in a grid of 16 columns and 14 rows, so the expected values follow from
 * dividing a position by the cell size. Two fixtures each hold a document and a window built on
 * it, one using a plain font and one a font with cut and missing glyphs; the history tests build
 * their own pair. Events go to the native window handle, so a window has to be shown before it
 * gets input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "CodePage.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FixtureFont.h"
#include "Generate.h"
#include "GlyphCanvas.h"
#include "RangeWindow.h"
#include "TableText.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

// A shown range window on the fixture font, driven through its window like a user would.
class RangeWindow : public testing::Test {
protected:
    void SetUp() override {
        // The native handle that receives the test events exists only once the window has been
        // shown. A failed wait is fatal here, so the test body is then skipped.
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Events are sent to the top-level window, so positions in the grid box are translated first.
    // Points outside the box translate as well, which the drag tests need.
    QPoint InWindow(QPoint box) const { return Window.PBox->mapTo(&Window, box); }
    void Press(QPoint box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Window.windowHandle(), button, {}, InWindow(box));
    }
    void Move(QPoint box) { QTest::mouseMove(Window.windowHandle(), InWindow(box)); }
    void Release(QPoint box, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Window.windowHandle(), button, {}, InWindow(box));
    }
    std::pair<int, int> Range() const { return Window.Range(); }

    // The order of these three matters: the document is built from the font and the window from
    // the document, and destruction runs the other way, so the window goes before the document it
    // was given.
    TFont Font = FixtureFont();
    TDocument Doc{SettingsOf(Font)};
    TRangeWindow Window{nullptr, Doc};
};

// A point in the grid box's own coordinates and the code expected there.
struct TPointCase {
    QPoint Box;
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
    // Width is kept apart from the rows because leading zero bits would otherwise be lost; it also
    // decides how the glyph is centred.
    int Width;
    std::vector<unsigned> Rows;
};

// Row 0x18 is 00011000 in 8 bits, so ink stands in columns 3 and 4, the tip of the letter.
const TGlyphRows GlyphA = {8, {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42}};
// Nine columns need more than a byte: 0x101 is ink in the first and the last column.
const TGlyphRows GlyphW = {9, {0x101, 0x101, 0x101, 0x111, 0x111, 0x129, 0xAA, 0xC6, 0x82}};
// What the canvas draws for a code the fixture lacks: the font's replacement glyph.
const TGlyphRows GlyphMissing = {6, {0x00, 0x00, 0x3F, 0x21, 0x21, 0x21, 0x21, 0x21, 0x3F}};
// With no rows the ink test is false for the whole cell, so only background is expected.
const TGlyphRows GlyphSpace = {4, {}};

// Checks every pixel of the code's cell: the glyph centred at the top, the rest background.
void ExpectCell(const QImage& image, int code, const TGlyphRows& glyph, bool selected) {
    const QRgb back = selected ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QRgb ink = selected ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    // Code 0x41 is 33 past 0x20, which gives column 1 and row 2, so its cell starts at (30, 50).
    const int left = (code - 32) % 16 * 30;
    const int top = (code - 32) / 16 * 25;
    // Integer division puts the odd pixel on the right: both width 8 and width 9 start 11 pixels
    // into the cell, width 6 starts at 12.
    const int glyphLeft = left + 15 - glyph.Width / 2;
    for (int y = top; y < top + 25; ++y)
        for (int x = left; x < left + 30; ++x) {
            const int row = y - top;
            const int column = x - glyphLeft;
            // The bounds are tested before the row is read and shifted, so a pixel beside or below
            // the glyph neither indexes past the rows nor shifts by a negative count.
            const bool isInk = row < static_cast<int>(glyph.Rows.size()) && column >= 0 &&
                               column < glyph.Width &&
                               (glyph.Rows[row] >> (glyph.Width - 1 - column) & 1);
            // The alpha byte is masked off so that only colour counts. A failed assertion returns
            // from this helper, which limits the output to one bad pixel per cell, while the
            // calling test goes on.
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, (isInk ? ink : back) & 0xFFFFFF)
                << "code " << code << " at (" << x << ", " << y << ")";
        }
}

} // namespace

TEST_F(RangeWindow, OpensWithTheGridAtItsSizeWithoutCloseButtonOverTheWholeRange) {
    // 16 columns of 30 give 480; 14 rows of 25 give 350, which leaves a strip of 10 pixels below
    // the last row.
    EXPECT_EQ(Window.PBox->size(), QSize(480, 360));
    EXPECT_EQ(Window.BtnOk->text(), "OK");
    EXPECT_EQ(Window.windowTitle(), "Select Font Range - Raskelt Test");
    const Qt::WindowFlags flags = Window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(Range(), std::make_pair(0x20, 0xFF));
}

TEST_F(RangeWindow, TheGridGrowsWithTheWindowAndKeepsItsCodes) {
    EXPECT_LT(Window.minimumSize().width(), Window.width());
    EXPECT_GT(Window.maximumSize().width(), 2 * Window.width());
    // Adding the grid's own size to the window should roughly double the grid. The limits of 900
    // and 700 stay below the full 960 x 720, so the exact layout is not fixed here.
    Window.resize(Window.size() + QSize(480, 360));
    // The wait runs the event loop until the layout has given the box its new width; reading the
    // cells earlier could return the old geometry.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window.PBox->width() >= 900; }));
    EXPECT_GE(Window.PBox->height(), 700);
    // The cell size is no longer 30 x 25, so the points come from CellRect instead of constants.
    // The codes include both ends of the grid.
    for (int code : {0x20, 0x41, 0x9F, 0xFF}) {
        const QPoint middle = Window.PBox->CellRect(code).center();
        Press(middle);
        Release(middle);
        EXPECT_EQ(Range(), std::make_pair(code, code)) << CodeText(code);
    }
    // The characters are drawn at the grown cell's height, not enlarged.
    const std::shared_ptr<TGridGlyphs> grid = Window.PBox->GridGlyphs();
    EXPECT_EQ(grid->Font.Height, Window.PBox->CellHeight());
    EXPECT_GT(grid->Font.Height, 25);
}

TEST_F(RangeWindow, PressSelectsTheCodeUnderThePointer) {
    // Point (239, 174) is column 239 / 30 = 7 and row 174 / 25 = 6, so 0x20 + 6 * 16 + 7 = 0x87.
    // At y = 355 the division gives row 14, which does not exist, and row 13 is expected instead.
    for (const TPointCase& item : PressCases) {
        Press(item.Box);
        Release(item.Box);
        EXPECT_EQ(Range(), std::make_pair(item.Code, item.Code))
            << "at (" << item.Box.x() << ", " << item.Box.y() << ")";
    }
    // Another button leaves the range to the context menu.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Press({45, 26}, button);
        Move({200, 200});
        Release({200, 200}, button);
        // 0xFF is what the last left press in the loop above selected, so this check depends on
        // the final entry of PressCases.
        EXPECT_EQ(Range(), std::make_pair(0xFF, 0xFF)) << button;
    }
}

TEST_F(RangeWindow, DragOutsideTheBoxStaysInTheGrid) {
    // Column and row are limited separately: (600, 100) keeps row 4 and takes the last column,
    // giving 0x6F, while (100, 500) keeps column 3 and takes the last row, giving 0xF3.
    for (const TPointCase& item : OutsideCases) {
        Press({45, 26});
        Move(item.Box);
        Release(item.Box);
        // The press anchors at 0x31, and a drag may end before or after it, so the expected pair
        // is put in order: (-40, -40) gives 0x20..0x31 and (600, 100) gives 0x31..0x6F.
        EXPECT_EQ(Range(), std::make_pair(std::min(0x31, item.Code), std::max(0x31, item.Code)))
            << "to (" << item.Box.x() << ", " << item.Box.y() << ")";
    }
}

// A double-click and a right-click leave the range and the document as they were: nothing to
// undo, nothing to save.
TEST_F(RangeWindow, DoubleAndRightClicksLeaveTheDocumentUnchanged) {
    Window.PBox->SetRange(0x41, 0x46);
    Doc.SetRange(0x41, 0x46);
    // The clean mark and the count are taken after the range is set up, so that only what the
    // clicks do can change them.
    Doc.UndoStack().setClean();
    const int commands = Doc.UndoStack().count();
    // 0x50 lies outside 0x41..0x46, so a click that selected its cell would show in the range.
    const QPoint at = Window.PBox->CellRect(0x50).center();
    QSignalSpy edits(&Window, &TRangeWindow::EditRequested);
    // A double-click starts with an ordinary press, which alone would select 0x50. The range
    // checked below must therefore be the old one again once the whole sequence is over.
    QTest::mouseDClick(Window.windowHandle(), Qt::LeftButton, {}, InWindow(at));
    EXPECT_EQ(edits.count(), 1) << "the double-click asks for the editor";
    QTest::mouseClick(Window.windowHandle(), Qt::RightButton, {}, InWindow(at));
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x46));
    EXPECT_EQ(std::make_pair(Doc.Settings().FirstChar, Doc.Settings().LastChar),
              std::make_pair(0x41, 0x46));
    EXPECT_TRUE(Doc.UndoStack().isClean());
    EXPECT_FALSE(Doc.Modified());
    EXPECT_EQ(Doc.UndoStack().count(), commands);
}

TEST_F(RangeWindow, DragTurnsAroundItsAnchor) {
    const QPoint a(45, 50);    // 0x41
    const QPoint zero(15, 25); // 0x30
    const QPoint p(15, 75);    // 0x50
    Press(a);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x41));
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x30, 0x41));
    Move(p);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
    // Coming back across the anchor must drop 0x42..0x50 again: the range spans the anchor and the
    // current cell, not every cell visited.
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x30, 0x41));
    Move(a);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x41));
    Move(p);
    Release(p);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
    // With the button released, a move over the grid must not go on with the drag.
    Move(zero);
    EXPECT_EQ(Range(), std::make_pair(0x41, 0x50));
}

TEST_F(RangeWindow, PaintsTheSelectedCodesInverted) {
    // The cells checked sit on both sides of each end: 0x40 and 0x57 just outside, 0x41 and 0x56
    // just inside, so a range painted one code too long or too short fails.
    Window.PBox->SetRange(0x41, 0x56);
    const QImage image = Window.PBox->grab().toImage();
    // ExpectCell reads fixed pixel positions, which only fit an image of exactly this size; a
    // scaled display would yield a larger one.
    ASSERT_EQ(image.size(), QSize(480, 360));
    ExpectCell(image, 0x41, GlyphA, true);
    ExpectCell(image, 0x57, GlyphW, false);
    ExpectCell(image, 0x40, GlyphMissing, false);
    ExpectCell(image, 0x56, GlyphMissing, true);
    ExpectCell(image, 0x20, GlyphSpace, false);
    // Moving the range swaps the roles: 0x41 has to lose its inversion and 0x57 has to gain it.
    Window.PBox->SetRange(0x57, 0x57);
    const QImage moved = Window.PBox->grab().toImage();
    ExpectCell(moved, 0x41, GlyphA, false);
    ExpectCell(moved, 0x57, GlyphW, true);
}

TEST_F(RangeWindow, DraggingRepaintsTheGrid) {
    Press({45, 50});
    // x = 105 is column 3, so the drag ends on 0x43. The range is never set by call here, so the
    // picture depends on the pointer handling alone.
    Move({105, 50});
    Release({105, 50});
    const QImage image = Window.PBox->grab().toImage();
    ExpectCell(image, 0x40, GlyphMissing, false);
    ExpectCell(image, 0x41, GlyphA, true);
    ExpectCell(image, 0x43, GlyphMissing, true);
    ExpectCell(image, 0x44, GlyphMissing, false);
}

namespace {

TFont ClipFont() {
    TFont font;
    // RASKELT_FIXTURES has to be a string literal, since the compiler joins it with the file name.
    font.FilePath = RASKELT_FIXTURES "/raskelt-clip-8.bdf";
    font.Height = 0;
    return font;
}

// The range window with the writer's canvas on the clip fixture: A fits a 5 x 8 cell, B is cut
// at the left, C at the right, D at the top, E at the bottom, F is missing.
class RangeWindowMarks : public testing::Test {
protected:
    void SetUp() override {
        Canvas.SetFont(ClipFont());
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Sends the tooltip request of a pointer resting on the code's cell.
    void Hover(int code) {
        // The middle of the cell in box coordinates: 0x42 is column 2 and row 2, which gives (75,
        // 62).
        const QPoint at((code - 0x20) % 16 * 30 + 15, (code - 0x20) / 16 * 25 + 12);
        QTest::mouseMove(Window.windowHandle(), Window.PBox->mapTo(&Window, at));
        // The help event is sent directly, so no tooltip delay has to pass, and sendEvent returns
        // only after the box has handled it.
        QHelpEvent help(QEvent::ToolTip, at, Window.PBox->mapToGlobal(at));
        QApplication::sendEvent(Window.PBox, &help);
    }

    TDocument Doc{SettingsOf(ClipFont(), 0x41, 0x46)};
    // A reference to the document's own canvas, not a second one, so a font set here is the one
    // the document works with. It must be declared after Doc, which it is initialised from.
    TGlyphCanvas& Canvas = Doc.Canvas();
    TRangeWindow Window{nullptr, Doc, Raskelt::RangeMarks};
};

} // namespace

TEST_F(RangeWindowMarks, MarksMissingAndCutCodes) {
    // Each entry holds the code, whether the font lacks it and the edges where ink is lost; 0
    // means that nothing is cut.
    const TGlyphCheck expected[] = {{0x41, false, 0},          {0x42, false, EdgeLeft},
                                    {0x43, false, EdgeRight},  {0x44, false, EdgeTop},
                                    {0x45, false, EdgeBottom}, {0x46, true, 0}};
    for (const TGlyphCheck& item : expected) {
        const TGlyphCheck mark = Window.PBox->MarkOf(item.Code);
        EXPECT_EQ(mark.Missing, item.Missing) << CodeText(item.Code);
        EXPECT_EQ(mark.Cut, item.Cut) << CodeText(item.Code);
        // One cell size serves the whole range, so even the missing 0x46 reports 5 x 8.
        EXPECT_EQ(Window.PBox->CellOf(item.Code).Width, 5);
        EXPECT_EQ(Window.PBox->CellOf(item.Code).Height, 8);
    }
    // Missing codes are marked top left, cut ones top right; the selected cells are black.
    const QImage image = Window.PBox->grab().toImage();
    // Reads the outermost top pixel of a cell, at its left edge or 29 pixels further on at its
    // right edge.
    const auto corner = [&image](int code, bool right) {
        const int left = (code - 0x20) % 16 * 30;
        return image.pixel(right ? left + 29 : left, (code - 0x20) / 16 * 25) & 0xFFFFFF;
    };
    const QRgb black = qRgb(0, 0, 0) & 0xFFFFFF;
    EXPECT_EQ(corner(0x41, false), black);
    EXPECT_EQ(corner(0x41, true), black);
    EXPECT_EQ(corner(0x42, false), black);
    EXPECT_NE(corner(0x42, true), black);
    EXPECT_NE(corner(0x46, false), black);
    EXPECT_EQ(corner(0x46, true), black);
    // 0x40 is outside the selection, so its background is white; any other colour in the corner
    // shows that unselected codes are marked too.
    EXPECT_NE(corner(0x40, false), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST_F(RangeWindowMarks, CodesOutsideTheRangeAreCheckedInTheGrownCell) {
    // With 0x43 alone in the range the cell shrinks to its width of 4. Another code is measured as
    // if the range reached out to it: 0x42 gives 0x42..0x43 and a width of 5.
    Doc.SetRange(0x43, 0x43);
    const struct {
        int Code;
        int Width;
    } cases[] = {{0x43, 4}, {0x42, 5}, {0x44, 5}, {0x20, 5}};
    for (const auto& item : cases) {
        EXPECT_EQ(Window.PBox->CellOf(item.Code).Width, item.Width) << CodeText(item.Code);
        EXPECT_EQ(Window.PBox->CellOf(item.Code).Height, 8) << CodeText(item.Code);
    }
    EXPECT_EQ(Window.PBox->MarkOf(0x43).Cut, EdgeRight);
    EXPECT_EQ(Window.PBox->MarkOf(0x42).Cut, EdgeLeft);
}

TEST_F(RangeWindowMarks, PictureShowsTheBitsTheWriterWrites) {
    // The range shown, the code hovered and the range whose file holds that code's glyph.
    const struct {
        // The file range is the shown range stretched just far enough to include the hovered code:
        // 0x44..0x46 with 0x42 becomes 0x42..0x46.
        int First, Last, Code, FileFirst, FileLast;
    } cases[] = {{0x41, 0x46, 0x42, 0x41, 0x46},
                 {0x43, 0x43, 0x43, 0x43, 0x43},
                 {0x43, 0x43, 0x41, 0x41, 0x43},
                 {0x44, 0x46, 0x42, 0x42, 0x46}};
    // One directory serves all cases; each round writes clip.c again and reads it back before the
    // next.
    TTempDir dir;
    for (const auto& item : cases) {
        Doc.SetRange(item.First, item.Last);
        const QImage picture = Window.PBox->PictureOf(item.Code);
        TConversion conversion(Canvas);
        conversion.FirstChar = item.FileFirst;
        conversion.LastChar = item.FileLast;
        Generate(conversion, dir / "clip.c", TMode::Landscape, TStorage::Xmem);
        const int width = conversion.CharWidth;
        const int height = conversion.CharHeight;
        ASSERT_FALSE(picture.isNull());
        // The picture is one pixel larger than its squares, and integer division drops that pixel:
        // 5 columns at a pitch of 8 make 41 pixels, and 41 / 5 is 8 again. The size check below
        // confirms the result.
        const int pitch = picture.width() / width;
        // Squares of at least 4 pixels let the sample in the middle stay off their borders.
        ASSERT_GE(pitch, 4);
        ASSERT_EQ(picture.size(), QSize(width * pitch + 1, height * pitch + 1));
        std::vector<int> rows;
        for (int y = 0; y < height; ++y) {
            int row = 0;
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = picture.pixel(x * pitch + pitch / 2, y * pitch + pitch / 2);
                const bool ink = qGray(pixel) < 128;
                // Column 0 goes to the top bit of a byte, so ink in columns 0 and 4 gives 0x88.
                // This holds up to 8 columns.
                row |= ink ? 0x80 >> x : 0;
            }
            rows.push_back(row);
        }
        EXPECT_EQ(rows, GlyphBytes(ReadFile(dir / "clip.c"), item.Code))
            << CodeText(item.Code) << " in " << CodeText(item.First) << ".." << CodeText(item.Last);
    }
}

TEST_F(RangeWindowMarks, HoverShowsTheCodeAndWhatIsWrong) {
    // The tooltip is rich text with an embedded image, so the character of 0x3C has to appear
    // escaped. That code is also outside the range, hence the wording for a code that could be
    // added.
    const struct {
        int Code;
        std::vector<const char*> Parts;
    } cases[] = {
        {0x41, {"0x41", "U+0041", "written in a 5 x 8 cell"}},
        {0x42, {"0x42", "U+0042", "ink cut at the left edge"}},
        {0x46, {"0x46", "U+0046", "missing from the font: drawn as its missing glyph"}},
        {0x3C, {"0x3C", "&lt;", "U+003C", "in a 5 x 8 cell if added"}},
    };
    for (const auto& item : cases) {
        Hover(item.Code);
        ASSERT_TRUE(QToolTip::isVisible()) << CodeText(item.Code);
        const QString text = QToolTip::text();
        for (const char* part : item.Parts)
            EXPECT_TRUE(text.contains(part)) << CodeText(item.Code) << ": " << part;
        EXPECT_TRUE(text.contains("<img src=\"data:image/png;base64,"));
    }
    // The text still belongs to 0x3C, the last code hovered.
    EXPECT_FALSE(QToolTip::text().contains("cut"));
    // With an empty sheet the box has nothing to tell about a code: hovering must take the old
    // tooltip away, and the cut mark of 0x42 must go too.
    Window.PBox->SetSheet({});
    Hover(0x42);
    // Qt hides a tooltip after a short delay, so its disappearance is waited for.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    EXPECT_EQ(Window.PBox->MarkOf(0x42).Cut, 0u);
}

TEST_F(RangeWindow, KeysMoveAndExtendTheSelection) {
    struct TKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Without Shift the selection collapses to one code, counted from the moving end: 0x30..0x40
    // and Left give 0x3F. With Shift the other end stays put. Steps stop at the grid's ends, so
    // Down from 0xF5 would reach 0x105 and lands on 0xFF. With Ctrl held, an arrow changes
    // nothing.
    const struct {
        int First, Last;
        std::vector<TKey> Keys;
        int ExpectFirst, ExpectLast;
    } cases[] = {
        {0x41, 0x41, {{Qt::Key_Right}}, 0x42, 0x42},
        {0x41, 0x41, {{Qt::Key_Down}, {Qt::Key_Left}}, 0x50, 0x50},
        {0x20, 0x20, {{Qt::Key_Left}, {Qt::Key_Up}}, 0x20, 0x20},
        {0xF5, 0xF5, {{Qt::Key_Down}}, 0xFF, 0xFF},
        {0x41, 0x41, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, 0x41, 0x43},
        {0x41,
         0x41,
         {{Qt::Key_Right, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
         0x40,
         0x41},
        {0x41, 0x41, {{Qt::Key_Up, shift}}, 0x31, 0x41},
        {0x30, 0x40, {{Qt::Key_Right, shift}}, 0x30, 0x41},
        {0x30, 0x40, {{Qt::Key_Left}}, 0x3F, 0x3F},
        {0x41, 0x41, {{Qt::Key_Home}}, 0x20, 0x20},
        {0x41, 0x41, {{Qt::Key_End}}, 0xFF, 0xFF},
        {0x41, 0x41, {{Qt::Key_Home, shift}}, 0x20, 0x41},
        {0x41, 0x41, {{Qt::Key_Right}, {Qt::Key_End, shift}}, 0x42, 0xFF},
        {0x41, 0x41, {{Qt::Key_Right, Qt::ControlModifier}}, 0x41, 0x41},
    };
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    // OK has the focus, not the grid. A button would normally use arrow keys to move the focus, so
    // the cases below also show that the window passes these keys to the grid.
    ASSERT_TRUE(Window.BtnOk->hasFocus());
    for (const auto& item : cases) {
        Window.PBox->SetRange(item.First, item.Last);
        for (const TKey& key : item.Keys)
            QTest::keyClick(Window.windowHandle(), key.Key, key.Modifiers);
        EXPECT_EQ(Range(), std::make_pair(item.ExpectFirst, item.ExpectLast))
            << "from " << CodeText(item.First) << ".." << CodeText(item.Last);
    }
    // Shift with the arrows goes on from where a drag ended.
    Press({45, 50}); // 0x41
    Move({15, 25});  // 0x30
    Release({15, 25});
    // The drag left its anchor at 0x41 and its moving end at 0x30, so one step left extends the
    // range to 0x2F and leaves 0x41 in place.
    QTest::keyClick(Window.windowHandle(), Qt::Key_Left, shift);
    EXPECT_EQ(Range(), std::make_pair(0x2F, 0x41));
    EXPECT_TRUE(Window.isVisible());
}

TEST_F(RangeWindow, EnterAndSpaceCloseLikeOk) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Each key closes the window, so every round has to show and activate it again.
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Clears the Accepted left by the previous key; otherwise a key that merely hid the window
        // would pass.
        Window.setResult(0);
        QTest::keyClick(Window.windowHandle(), key);
        EXPECT_FALSE(Window.isVisible()) << key;
        EXPECT_EQ(Window.result(), QDialog::Accepted) << key;
    }
}

// The grid's characters are drawn once per font and height, however often the window opens.
TEST_F(RangeWindow, GridCharactersOutliveTheWindow) {
    // Painting is what fills the shared glyphs, so a grab has to come before they are looked at.
    Window.PBox->grab();
    const std::shared_ptr<TGridGlyphs> grid = Window.PBox->GridGlyphs();
    ASSERT_TRUE(grid->Ready);
    // An image gets a new cache key when its contents change, so an equal key later means that the
    // glyph was not drawn again.
    const qint64 drawn = grid->Glyphs['A' - 0x20].Ink.cacheKey();
    {
        // The second window takes the same shared glyphs, which live on after it is destroyed at
        // the end of this block.
        TRangeWindow again(nullptr, Doc, 0, grid);
        const QImage image = again.PBox->grab().toImage();
        ExpectCell(image, 'A', GlyphA, true);
        EXPECT_EQ(grid->Glyphs['A' - 0x20].Ink.cacheKey(), drawn);
    }
    TFont underlined = Font;
    // Only the underline differs, which must be enough for the shared glyphs to count as those of
    // another font.
    underlined.Underline = true;
    TDocument underlinedDoc{SettingsOf(underlined)};
    TRangeWindow other(nullptr, underlinedDoc, 0, grid);
    other.PBox->grab();
    EXPECT_NE(grid->Glyphs['A' - 0x20].Ink.cacheKey(), drawn) << "another font is drawn anew";
}

// Shift with the arrows, pressed one after another, stretches one selection: one undo step; a
// plain arrow or a press starts the next.
TEST(RangeWindowHistory, ShiftArrowStepsInARowUndoAsOne) {
    TDocument doc(SettingsOf(FixtureFont(), 0x41, 0x41));
    TRangeWindow window(nullptr, doc, RangeMarks | RangeEdits);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.BtnOk->isDefault());
    // OK is the default button, but the keys here are meant to go to the grid itself.
    window.PBox->setFocus();
    const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::ShiftModifier) {
        QTest::keyClick(window.windowHandle(), code, modifiers);
    };
    // Two steps right and one down move the end from 0x41 over 0x43 to 0x53, all in one undo step.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(window.Range(), std::make_pair(0x41, 0x53));
    // The plain arrow goes on from the moving end 0x53 to 0x54 and closes the first step; the
    // Shift arrow after it opens another.
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(window.Range(), std::make_pair(0x54, 0x55));
    // Three undo steps are expected, latest first: the second stretch, the plain arrow, then the
    // first stretch as a whole.
    const std::pair<int, int> undone[] = {{0x54, 0x54}, {0x41, 0x53}, {0x41, 0x41}};
    for (const auto& range : undone) {
        QTest::keySequence(window.windowHandle(), QKeySequence::Undo);
        EXPECT_EQ(window.Range(), range);
    }
    // Setting up the document and the window must not leave a step of its own.
    EXPECT_FALSE(doc.UndoStack().canUndo());
}

// Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) in the range window undo and redo the document's changes,
// from the grid or from OK, whichever window made them.
TEST(RangeWindowHistory, UndoAndRedoKeysReachTheDocumentsChanges) {
    TDocument doc(SettingsOf(FixtureFont(), 0x41, 0x41));
    TRangeWindow window(nullptr, doc, RangeMarks | RangeEdits);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A 1 x 1 bitmap is enough to make the settings differ from those with the font's own glyph.
    TBitRows dot;
    dot.Width = dot.Height = dot.Pitch = 1;
    dot.Bits = {0x80};
    // The changes come from different places: a key in the window, a call on the window and calls
    // on the document behind its back. Undo in the window has to reach each of them.
    const struct {
        const char* What;
        std::function<void()> Change;
    } changes[] = {
        {"range by key", [&] { QTest::keyClick(window.windowHandle(), Qt::Key_Right); }},
        {"map", [&] { window.MapCode(0x42, U'Z'); }},
        {"glyph", [&] { doc.SetGlyph(0x41, dot, "Paint"); }},
        {"rendering", [&] { doc.SetRendering({THinting::None}); }},
    };
    const QKeySequence redoKeys[] = {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")};
    // The element type is spelled out so that two different widget classes fit in one list. Two
    // widgets, four changes and two redo keys make 16 rounds.
    for (QWidget* focus : std::initializer_list<QWidget*>{window.BtnOk, window.PBox})
        for (const auto& change : changes)
            for (const QKeySequence& redo : redoKeys) {
                const std::string what = std::string(change.What) + " with focus on " +
                                         focus->metaObject()->className() + ", redo by " +
                                         redo.toString().toStdString();
                focus->setFocus();
                // Both snapshots are copies, so they keep their values while the document changes.
                const TSettings before = doc.Settings();
                change.Change();
                const TSettings after = doc.Settings();
                // A change without effect would let the undo checks below pass without proving
                // anything, so the test stops here.
                ASSERT_NE(after, before) << what;
                QTest::keySequence(window.windowHandle(), QKeySequence::Undo);
                EXPECT_EQ(doc.Settings(), before) << what;
                // The window has to follow the document, so its range is compared as well as the
                // settings.
                EXPECT_EQ(window.Range(), std::make_pair(before.FirstChar, before.LastChar));
                QTest::keySequence(window.windowHandle(), redo);
                EXPECT_EQ(doc.Settings(), after) << what;
                EXPECT_EQ(window.Range(), std::make_pair(after.FirstChar, after.LastChar));
                // This last undo returns to the starting settings, which the next round builds on;
                // a failure stops the test because later rounds would start from a wrong state.
                QTest::keySequence(window.windowHandle(), QKeySequence::Undo);
                ASSERT_EQ(doc.Settings(), before) << what;
            }
    EXPECT_TRUE(window.isVisible());
}
