/*
 * Drives a real, shown glyph grid with simulated mouse and keys and watches its signals, range and
 * painted pixels. The fixture shows a fresh grid at its preferred size for each test, and At turns
 * a code into a point in it, which holds only at that size. The last test uses the range window
 * instead and sends keys to the window, not to the grid.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "Document.h"
#include "DocumentSettings.h"
#include "FixtureFont.h"
#include "GlyphGrid.h"
#include "RangeWindow.h"

using namespace Raskelt;

namespace {

// The middle of a code's cell at 30 x 25 pixels a cell.
QPoint At(int code) {
    // Codes start at 0x20, 16 to a row. For 0x41 the offset is 33: column 1, row 2, so the point
    // is (45, 62).
    return {(code - 0x20) % 16 * 30 + 15, (code - 0x20) / 16 * 25 + 12};
}

// A shown grid of the fixture font at its own size.
class GlyphGrid : public testing::Test {
protected:
    // The font comes before the resize so that the size hint is taken with it, and the wait makes
    // sure that a native window exists before events are sent.
    void SetUp() override {
        Grid.SetFont(FixtureFont());
        Grid.resize(Grid.sizeHint());
        Grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    }

    TGlyphGrid Grid{nullptr};
};

} // namespace

TEST_F(GlyphGrid, ReportsPressesDragsAndHoversButNotRangesSetFromOutside) {
    EXPECT_EQ(Grid.size(), QSize(480, 360));
    QSignalSpy ranges(&Grid, &TGlyphGrid::RangeChanged);
    QSignalSpy clicks(&Grid, &TGlyphGrid::CodeClicked);
    QSignalSpy hovers(&Grid, &TGlyphGrid::CodeHovered);
    Grid.SetRange(0x30, 0x40);
    EXPECT_EQ(ranges.count(), 0);
    QTest::mouseMove(&Grid, At(0x41));
    // Stops here if no hover came, since takeLast needs a non-empty list.
    ASSERT_FALSE(hovers.isEmpty());
    EXPECT_EQ(hovers.takeLast().at(0).toInt(), 0x41);
    QTest::mousePress(&Grid, Qt::LeftButton, {}, At(0x41));
    QTest::mouseMove(&Grid, At(0x35));
    QTest::mouseRelease(&Grid, Qt::LeftButton, {}, At(0x35));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0x41);
    // The press gives 0x41 to 0x41 and the drag 0x35 to 0x41, lower code first although the drag
    // went backwards. The release at the same point adds none.
    ASSERT_EQ(ranges.count(), 2);
    EXPECT_EQ(ranges.at(0), (QList<QVariant>{0x41, 0x41}));
    EXPECT_EQ(ranges.at(1), (QList<QVariant>{0x35, 0x41}));
    EXPECT_EQ(hovers.takeLast().at(0).toInt(), 0x35);
}

TEST_F(GlyphGrid, DoubleClickEnterAndF2ActivateACode) {
    QSignalSpy activated(&Grid, &TGlyphGrid::CodeActivated);
    Grid.SetRange(0x41, 0x4C);
    // A double-click, whether its second press comes as a press or not, keeps the range.
    QTest::mouseDClick(&Grid, Qt::LeftButton, {}, At(0x5A));
    // Sent to the native window, which shares the grid's coordinates because the grid has no
    // parent.
    QTest::mouseDClick(Grid.windowHandle(), Qt::LeftButton, {}, At(0x47));
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 0x5A);
    EXPECT_EQ(activated.takeFirst().at(0).toInt(), 0x47);
    EXPECT_EQ(std::make_pair(Grid.FirstChar(), Grid.LastChar()), std::make_pair(0x41, 0x4C));
    // The keys act on the code they last moved to.
    QTest::mouseClick(&Grid, Qt::LeftButton, {}, At(0x5A));
    QTest::keyClick(&Grid, Qt::Key_Right);
    QTest::keyClick(&Grid, Qt::Key_F2);
    // Shift keeps 0x5B as one end and moves the other to 0x5C, the code that Return then
    // activates. F2 with Control must activate nothing, so the count stays at two.
    QTest::keyClick(&Grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Grid, Qt::Key_Return);
    QTest::keyClick(&Grid, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 0x5B);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 0x5C);
    EXPECT_EQ(std::make_pair(Grid.FirstChar(), Grid.LastChar()), std::make_pair(0x5B, 0x5C));
}

TEST_F(GlyphGrid, PaintsAddedMarksOverEveryCell) {
    std::vector<int> painted;
    Grid.AddMarks([&painted](QPainter& painter, int code, const QRect& cell) {
        painted.push_back(code);
        if (code == 0x41)
            painter.fillRect(cell.left() + 10, cell.bottom() - 2, 3, 3, Qt::green);
    });
    const QImage image = Grid.grab().toImage();
    // 14 rows of 16 codes, each marked once in the single paint that grab causes.
    EXPECT_EQ(painted.size(), 224u);
    const QPoint corner = At(0x41) - QPoint(15, 12);
    // The mark covers 10 to 12 across and 22 to 24 down in the 30 x 25 cell; (11, 23) is its
    // middle. The mask drops the alpha byte.
    EXPECT_EQ(image.pixel(corner + QPoint(11, 23)) & 0xFFFFFF, 0x00FF00u);
}

// The range window asks for the editor of the code the keys are at, with the focus on OK.
TEST(RangeEdit, F2OnTheWindowRequestsTheSelectedCode) {
    TDocument document(SettingsOf(FixtureFont(), 0x41, 0x41));
    TRangeWindow window(nullptr, document);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.BtnOk->hasFocus());
    QSignalSpy requested(&window, &TRangeWindow::EditRequested);
    // Down moves one row of 16 codes, from 0x41 to 0x51, though the OK button has the focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QTest::keyClick(window.windowHandle(), Qt::Key_F2);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toInt(), 0x51);
    EXPECT_TRUE(window.isVisible());
}
