/*
 * Drives the glyph editor window with real mouse, key and button events and compares what it shows
 * with the edits stored in the document. The fixture builds a document, a grid that reads the
 * document's sheet, and an editor on both. A gesture in the editor changes the document's glyph
 * edits as one undo step, and the editor and grid then show the new state. The tests near the end
 * drive the editor through a range window and check how far its undo reaches.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "Document.h"
#include "DocumentSettings.h"
#include "GlyphCanvas.h"
#include "GlyphEditor.h"
#include "RangeWindow.h"

using namespace Raskelt;

namespace {

using TRows = std::vector<std::string>;

TFont ClipFont() {
    TFont font;
    font.FilePath = RASKELT_FIXTURES "/raskelt-clip-8.bdf";
    font.Height = 0;
    return font;
}

// A as the clip fixture draws it in its 5 x 8 cell.
const TRows RenderedA = {"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", ".....", "....."};

// Turns the bits into text rows of # and . by passing them on as a glyph of the same size and
// pitch, so a failed comparison prints readable pictures.
TRows RowsOf(const TBitRows& bits) {
    return GlyphRows({bits.Width, bits.Height, bits.Pitch, bits.Bits});
}

// The editor on A of the clip fixture over 0x41..0x46, shown, with nothing edited.
class GlyphEditor : public testing::Test {
protected:
    void SetUp() override {
        Grid.SetFont(ClipFont());
        Grid.SetRange(0x41, 0x46);
        // The function is run whenever the grid wants the sheet, so it gets the one the document
        // has at that moment.
        Grid.SetSheet([this] { return &Doc.Sheet(); });
        Editor.SetCode(0x41);
        Editor.show();
        // A failed ASSERT in SetUp keeps the test body from running, so no test sends events to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
        ASSERT_EQ(Rows(), RenderedA);
    }

    // The centre of a bit's square is well away from the grey lines, which lie on its top-left
    // edge. Clicks and colour samples both go through this.
    QPoint At(int x, int y) const { return Editor.View->BitRect({x, y}).center(); }
    void Click(int x, int y, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Editor.View, Qt::LeftButton, modifiers, At(x, y));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Editor.View, static_cast<Qt::Key>(key), modifiers);
    }
    // Rows reads what the editor shows, Edit what the document stores. Comparing both with the
    // same picture shows that a gesture reached the settings.
    TRows Rows() const { return RowsOf(Editor.Bits()); }
    TRows Edit(int code) const { return GlyphRows(Edits.at(code)); }

    // Doc comes first because the references, the grid's function and the editor depend on it.
    // Members are destroyed in reverse order, so the editor goes before the grid and the document
    // it was given.
    TDocument Doc{SettingsOf(ClipFont(), 0x41, 0x46)};
    TGlyphCanvas& Canvas = Doc.Canvas();
    // A reference into the document's settings, not a copy: later edits and undos are seen through
    // it without fetching it again.
    const TGlyphEdits& Edits = Doc.Settings().Glyphs;
    TGlyphGrid Grid{nullptr};
    TFGlyphEditor Editor{nullptr, Grid, Doc};
};

} // namespace

TEST_F(GlyphEditor, ShowsTheGlyphAsWrittenInItsCell) {
    EXPECT_EQ(Editor.Cell().Width, 5);
    EXPECT_EQ(Editor.Cell().Height, 8);
    EXPECT_EQ(Editor.Baseline(), 6);
    EXPECT_EQ(Editor.Advance(), 5);
    EXPECT_TRUE(Editor.LblCode->text().contains("0x41"));
    EXPECT_TRUE(Editor.LblCode->text().contains("U+0041"));
    // The preview uses one pixel per glyph bit, unlike the enlarged view.
    EXPECT_EQ(Editor.LblActual->pixmap().size(), QSize(5, 8));
    EXPECT_FALSE(Editor.BtnRevert->isEnabled());
    // Bit (0, 0) is blank, (2, 0) ink; the lines between bits are grey.
    const QPoint blank = At(0, 0);
    QImage image = Editor.View->grab().toImage();
    // The mask drops the alpha byte, so just red, green and blue are compared.
    EXPECT_EQ(image.pixel(blank) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(At(2, 0)) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(Editor.View->BitRect({3, 5}).topLeft()) & 0xFFFFFF, 0xB0B0B0u);
}

TEST_F(GlyphEditor, AStrokePaintsWhatItsFirstPixelIsNotAndUndoesAsOne) {
    QSignalSpy changed(&Editor, &TFGlyphEditor::EditsChanged);
    // From blank (0, 0) down to (0, 1), which already has ink, on to (0, 7): all ink.
    QTest::mousePress(Editor.View, Qt::LeftButton, {}, At(0, 0));
    // The moves report rows 3 and 7 only, and the rows between must be filled in by the editor.
    // Column 0 starts blank in rows 0, 1, 6 and 7 and has ink in rows 2 to 5. The stroke leaves
    // ink in all eight, since the pixel under the press decides for the whole stroke.
    QTest::mouseMove(Editor.View, At(0, 3));
    QTest::mouseMove(Editor.View, At(0, 7));
    QTest::mouseRelease(Editor.View, Qt::LeftButton, {}, At(0, 7));
    const TRows painted = {"#.#..", "##.#.", "#...#", "#####", "#...#", "#...#", "#....", "#...."};
    EXPECT_EQ(Rows(), painted);
    EXPECT_EQ(Edit(0x41), painted);
    EXPECT_FALSE(changed.isEmpty());
    // The signal carries the changed code. How often it fires during a drag is left open.
    EXPECT_EQ(changed.last().at(0).toInt(), 0x41);
    // Press, two moves and release make one undo step.
    EXPECT_EQ(Editor.UndoStack().count(), 1);
    // From ink (2, 3) right: blank.
    QTest::mousePress(Editor.View, Qt::LeftButton, {}, At(2, 3));
    QTest::mouseMove(Editor.View, At(4, 3));
    QTest::mouseRelease(Editor.View, Qt::LeftButton, {}, At(4, 3));
    EXPECT_EQ(Rows()[3], "##...");
    EXPECT_EQ(Editor.UndoStack().count(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(), painted);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(), RenderedA);
    EXPECT_EQ(Edits.count(0x41), 0u) << "undone to the font's glyph, no edit is left";
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Edit(0x41), painted);
}

TEST_F(GlyphEditor, ShiftDrawsAStraightLineFromTheCursorInTheLastInk) {
    Click(0, 7);
    // The line runs from the cursor at (0, 7) over (1, 6), (2, 5) and (3, 4) to (4, 3). The end
    // point already has ink, so a plain click there would blank it; with Shift it keeps the ink of
    // the last stroke.
    Click(4, 3, Qt::ShiftModifier);
    const TRows line = {"..#..", ".#.#.", "#...#", "#####", "#..##", "#.#.#", ".#...", "#...."};
    EXPECT_EQ(Rows(), line);
    EXPECT_EQ(Editor.UndoStack().count(), 2);
    // A blank stroke at (2, 0), then a line of blank from there that follows the pointer.
    Click(2, 0);
    // At the press the line is (2, 0), (1, 1), (0, 2). The move replaces it with column 2 from row
    // 0 to row 3, so the pixels under the first line must come back.
    QTest::mousePress(Editor.View, Qt::LeftButton, Qt::ShiftModifier, At(0, 2));
    QTest::mouseMove(Editor.View, At(2, 3));
    QTest::mouseRelease(Editor.View, Qt::LeftButton, Qt::ShiftModifier, At(2, 3));
    EXPECT_EQ(Rows()[0], ".....");
    EXPECT_EQ(Rows()[2], "#...#") << "the line to (0, 2) is gone with the pointer";
    EXPECT_EQ(Rows()[3], "##.##");
    // Takes back the line alone. The click that blanked (2, 0) was a step of its own, so row 0
    // stays empty.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows()[3], "#####");
    EXPECT_EQ(Rows()[0], ".....");
}

TEST_F(GlyphEditor, ArrowsMoveTheCursorAndSpaceToggles) {
    Click(0, 7); // ink at (0, 7), cursor there
    // From (0, 7) the keys go to (2, 6), where Space sets ink, then back to (0, 6). The third Left
    // stops at the left edge and the second Down at the last row, so the final Space blanks (0, 7)
    // again.
    for (int key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Left,
                    Qt::Key_Left, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space})
        Key(key);
    EXPECT_EQ(Editor.Cursor(), QPoint(0, 7));
    EXPECT_EQ(Rows(),
              (TRows{"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "..#..", "....."}));
    // The click and the two toggles are steps; moving the cursor is not.
    EXPECT_EQ(Editor.UndoStack().count(), 3);
}

TEST_F(GlyphEditor, ToolsShiftInvertClearAndRevert) {
    // The cases build on each other, each starting from the picture the one before left. Left
    // pushes column 0 of A out of the cell, and Right brings in blank in its place, so A's left
    // leg stays lost until Revert.
    const struct {
        QToolButton* Button;
        TRows Rows;
    } cases[] = {
        {Editor.BtnLeft, {".#...", "#.#..", "...#.", "####.", "...#.", "...#.", ".....", "....."}},
        {Editor.BtnDown, {".....", ".#...", "#.#..", "...#.", "####.", "...#.", "...#.", "....."}},
        {Editor.BtnRight, {".....", "..#..", ".#.#.", "....#", ".####", "....#", "....#", "....."}},
        {Editor.BtnUp, {"..#..", ".#.#.", "....#", ".####", "....#", "....#", ".....", "....."}},
        {Editor.BtnInvert,
         {"##.##", "#.#.#", "####.", "#....", "####.", "####.", "#####", "#####"}},
        {Editor.BtnClear, TRows(8, ".....")},
        {Editor.BtnRevert, RenderedA},
    };
    for (const auto& item : cases) {
        QTest::mouseClick(item.Button, Qt::LeftButton);
        EXPECT_EQ(Rows(), item.Rows) << item.Button->text().toStdString();
    }
    // Revert removes the stored edit; it does not store a copy of the font's glyph.
    EXPECT_EQ(Edits.count(0x41), 0u);
    EXPECT_FALSE(Editor.BtnRevert->isEnabled());
    // Undo brings back the cleared glyph, then the inverted one.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit(0x41), TRows(8, "....."));
    EXPECT_TRUE(Editor.BtnRevert->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Index 4 is the Invert case. A case added above it shifts this index.
    EXPECT_EQ(Edit(0x41), cases[4].Rows);
}

// Every tool has a mnemonic of its own; Alt with it does what a click does.
TEST_F(GlyphEditor, AltWithAToolsMnemonicUsesTheTool) {
    // The mnemonics act as shortcuts of the active window, so being visible is not enough.
    Editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
    const TRows inverted = {"##.##", "#.#.#", ".###.", ".....", ".###.", ".###.", "#####", "#####"};
    // The order matters here too: Undo needs the inversion before it, Redo the undo, and Previous
    // comes back to 0x41 with the glyph still cleared.
    const struct {
        Qt::Key Key;
        QToolButton* Button;
        // Empty rows mean that the picture is not compared, as for Next, where the code alone is
        // checked.
        TRows Rows;
        int Code = 0x41;
    } cases[] = {
        {Qt::Key_I, Editor.BtnInvert, inverted},
        {Qt::Key_O, Editor.BtnUndo, RenderedA},
        {Qt::Key_E, Editor.BtnRedo, inverted},
        {Qt::Key_V, Editor.BtnRevert, RenderedA},
        {Qt::Key_L,
         Editor.BtnLeft,
         {".#...", "#.#..", "...#.", "####.", "...#.", "...#.", ".....", "....."}},
        {Qt::Key_D,
         Editor.BtnDown,
         {".....", ".#...", "#.#..", "...#.", "####.", "...#.", "...#.", "....."}},
        {Qt::Key_C, Editor.BtnClear, TRows(8, ".....")},
        {Qt::Key_N, Editor.BtnNext, {}, 0x42},
        {Qt::Key_P, Editor.BtnPrevious, TRows(8, "....."), 0x41},
    };
    for (const auto& item : cases) {
        const std::string caption = item.Button->text().toStdString();
        EXPECT_EQ(QKeySequence::mnemonic(item.Button->text()), QKeySequence(Qt::ALT | item.Key))
            << caption;
        // The button shows itself pressed a moment before it acts.
        QTest::keyClick(Editor.windowHandle(), item.Key, Qt::AltModifier);
        // Waiting this way keeps the event loop running, so the delayed click can arrive; a plain
        // check straight after the key would come too early.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return Editor.Code() == item.Code && (item.Rows.empty() || Rows() == item.Rows);
        })) << caption;
    }
    // Goes through the window's own buttons and not the table above, so a button without a case,
    // such as BtnUp, needs a mnemonic as well.
    for (QToolButton* button : Editor.findChildren<QToolButton*>())
        EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty())
            << button->text().toStdString();
}

TEST_F(GlyphEditor, PageKeysGoToOtherCodesAndUndoGoesBackToTheChangedOne) {
    // The first step, on 0x41. The Clear below is the second, on 0x42.
    Editor.Shift(0, 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Editor.Code(), 0x42);
    Editor.Clear();
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Editor.Code(), 0x40);
    EXPECT_EQ(Editor.Cell().Width, 5) << "0x40 is outside the range: the grown cell";
    // The newest step belongs to 0x42 while 0x40 is shown, so the undo also has to move the editor
    // there. The older edit of 0x41 remains.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor.Code(), 0x42);
    EXPECT_EQ(Edits.count(0x42), 0u);
    EXPECT_EQ(Edits.count(0x41), 1u);
}

TEST_F(GlyphEditor, TheGridMarksEditedCodesAndEditsOfAnotherSize) {
    // Pixels are read at cell positions further down, so the grid gets its preferred size first.
    Grid.resize(Grid.sizeHint());
    Editor.Invert();
    // Goes straight to the document, past the editor, because the editor works in the 5 x 8 cell
    // and could not make a 2 x 2 edit.
    Doc.SetGlyph(0x43, GlyphFromRows(0x43, {"##", "##"}), "Paint");
    Editor.SetCode(0x41);
    Grid.Recheck();
    EXPECT_TRUE(Grid.MarkOf(0x41).Edited);
    EXPECT_FALSE(Grid.EditMisfits(0x41));
    EXPECT_TRUE(Grid.MarkOf(0x43).Edited);
    EXPECT_TRUE(Grid.EditMisfits(0x43));
    EXPECT_EQ(Grid.MarkOf(0x43).Cut, 0u) << "C's own ink is cut, its edit is placed";
    EXPECT_FALSE(Grid.MarkOf(0x42).Edited);
    EXPECT_TRUE(Grid.ToolTipOf(0x43).contains("edited by hand as 2 x 2"));
    const QImage image = Grid.grab().toImage();
    // Samples the bottom line of a code's cell, where the mark is drawn: one colour for an edit of
    // the cell's size, another for an edit of a different size.
    const auto bottomMiddle = [&](int code) {
        const QRect cell = Grid.CellRect(code);
        return image.pixel(cell.center().x(), cell.bottom()) & 0xFFFFFF;
    };
    EXPECT_EQ(bottomMiddle(0x41), 0x0096AAu);
    EXPECT_EQ(bottomMiddle(0x43), 0xF09600u);
    EXPECT_EQ(bottomMiddle(0x42), 0u) << "selected and not edited: black";
    // The edit of another size is shown fitted, and named.
    Editor.SetCode(0x43);
    // The 2 x 2 edit sits in the top-left corner, padded with blank to 5 x 8.
    EXPECT_EQ(Rows(),
              (TRows{"##...", "##...", ".....", ".....", ".....", ".....", ".....", "....."}));
    EXPECT_TRUE(Editor.LblNote->text().contains("2 x 2, not 5 x 8"));
}

// The range window opens the editor on a double-clicked code and on F2, and follows its edits.
TEST(AlphaEditor, OpensOnDoubleClickAndF2AndFollowsTheEdits) {
    TDocument document(SettingsOf(ClipFont(), 0x41, 0x46));
    // RangeEdits is what lets this window open an editor; the plain window below is made without
    // it.
    TRangeWindow window(nullptr, document, RangeMarks | RangeEdits);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(&window, &TRangeWindow::EditsChanged);
    QTest::mouseDClick(window.PBox, Qt::LeftButton, {}, window.PBox->CellRect(0x44).center());
    // Must stop the test on failure, as the editor is dereferenced from here on.
    ASSERT_NE(window.Editor(), nullptr);
    EXPECT_TRUE(window.Editor()->isVisible());
    EXPECT_EQ(window.Editor()->Code(), 0x44);
    // The range stays, and with it the cell the code is written in.
    EXPECT_EQ(window.Range(), std::make_pair(0x41, 0x46));
    EXPECT_EQ(window.Editor()->Cell().Width, 5);
    EXPECT_EQ(window.Editor()->Cell().Height, 8);
    window.Editor()->Clear();
    // Clearing the glyph in the editor reaches the window's own signal exactly once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(window.PBox->MarkOf(0x44).Edited);
    EXPECT_FALSE(window.PBox->EditMisfits(0x44));
    // Puts the grid on 0x44, from where the Right keys step to 0x45 and 0x46. F2 and Return then
    // move the open editor to the grid's code.
    QTest::mouseClick(window.PBox, Qt::LeftButton, {}, window.PBox->CellRect(0x44).center());
    QTest::keyClick(window.PBox, Qt::Key_Right);
    QTest::keyClick(window.PBox, Qt::Key_F2);
    EXPECT_EQ(window.Editor()->Code(), 0x45);
    QTest::keyClick(window.PBox, Qt::Key_Right);
    QTest::keyClick(window.PBox, Qt::Key_Return);
    EXPECT_EQ(window.Editor()->Code(), 0x46);
    EXPECT_TRUE(window.isVisible()) << "Enter on the grid edits";
    // C alone makes a cell one pixel narrower, which the editor follows.
    window.Editor()->SetCode(0x43);
    EXPECT_EQ(window.Editor()->Cell().Width, 5);
    // The click leaves C alone in the range, so the cell no longer needs the 5 pixels of its wider
    // neighbours. The editor takes the new width without another SetCode.
    QTest::mouseClick(window.PBox, Qt::LeftButton, {}, window.PBox->CellRect(0x43).center());
    EXPECT_EQ(window.Editor()->Cell().Width, 4);
    // Without edits to change there is no editor.
    TRangeWindow plain(nullptr, document, RangeMarks);
    plain.EditCode(0x41);
    EXPECT_EQ(plain.Editor(), nullptr);
    // and Enter on the grid closes the window as OK does.
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    // Return has to reach the grid, because this checks how the grid passes it on to the dialog.
    plain.PBox->setFocus();
    QTest::keyClick(plain.PBox, Qt::Key_Return);
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(plain.result(), QDialog::Accepted);
}

// Undo in the editor reaches the steps made in it since it was shown, not a change from before.
TEST_F(GlyphEditor, UndoReachesOnlyTheEditorsOwnSteps) {
    // Hiding and showing again sets a new starting point for undo. The range change falls between
    // the two and so lies outside the editor's reach.
    Editor.hide();
    Doc.SetRange(0x41, 0x42); // made in the range window before the editor opened
    Editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
    // The document has a step to undo at this point, yet the button stays off because that step
    // was not made in the editor.
    EXPECT_FALSE(Editor.BtnUndo->isEnabled());
    Editor.Invert();
    EXPECT_TRUE(Editor.BtnUndo->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(), RenderedA);
    EXPECT_FALSE(Editor.BtnUndo->isEnabled());
    // One undo too many. If it reached the document's older step, LastChar would go back to 0x46.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc.Settings().LastChar, 0x42) << "the range change stays";
    EXPECT_TRUE(Editor.BtnRedo->isEnabled());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Edits.count(0x41), 1u);
    EXPECT_FALSE(Editor.BtnRedo->isEnabled());
}
