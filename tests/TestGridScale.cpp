#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <QComboBox>
#include <QListWidget>

#include "CharChooser.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FakeDialogs.h"
#include "FixtureFont.h"
#include "GlyphEditor.h"
#include "GlyphGrid.h"
#include "GlyphSheet.h"
#include "MainWindow.h"
#include "RangeWindow.h"
#include "StatusLine.h"

using namespace Raskelt;

namespace {

// The fixture's A: 8 pixels wide, rows of ink from the top, most significant bit leftmost.
const std::vector<unsigned> GlyphA = {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42};

// True when picture lies in grabbed, each of its pixels exactly one device pixel.
bool Holds(const QImage& grabbed, const QImage& picture) {
    const QImage in = grabbed.convertToFormat(QImage::Format_RGB32);
    const QImage want = picture.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + want.height() <= in.height(); ++top)
        for (int left = 0; left + want.width() <= in.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < want.height(); ++y)
                for (int x = 0; same && x < want.width(); ++x)
                    same =
                        (in.pixel(left + x, top + y) & 0xFFFFFF) == (want.pixel(x, y) & 0xFFFFFF);
            if (same)
                return true;
        }
    return false;
}

// The grid's picture in device pixels, twice its size each way.
QImage DevicePicture(TGlyphGrid& grid) {
    const QPixmap pixmap = grid.grab();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    return pixmap.toImage();
}

} // namespace

// At a scale of 2 every pixel of a bitmap face is a square of 2 x 2 device pixels, placed on
// device pixels as at a scale of 1.
TEST(GridAtScaleTwo, ABitmapFaceIsDoubledOnWholeDevicePixels) {
    TDocument windowDocument(SettingsOf(FixtureFont(), 0x41, 0x41));
    TRangeWindow window(nullptr, windowDocument);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.PBox->size(), QSize(480, 360));
    const QImage image = DevicePicture(*window.PBox);
    ASSERT_EQ(image.size(), QSize(960, 720));
    // A in the selected cell of column 1, row 2: its cell is 60 x 50 device pixels from
    // (60, 100), the glyph 16 device pixels wide from 60 + 30 - 8 = 82.
    for (int y = 100; y < 150; ++y)
        for (int x = 60; x < 120; ++x) {
            const int row = (y - 100) / 2;
            const int column = (x - 82) / 2;
            const bool ink = x >= 82 && column < 8 && row < static_cast<int>(GlyphA.size()) &&
                             (GlyphA[row] >> (7 - column) & 1);
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, ink ? 0xFFFFFFu : 0u)
                << "at (" << x << ", " << y << ")";
        }
}

// An outline face is drawn at the cell's height in device pixels: sharp, only ink and paper.
TEST(GridAtScaleTwo, AnOutlineFaceIsDrawnAtDevicePixels) {
    TFont font;
    font.FilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    TDocument windowDocument(SettingsOf(font, 0x20, 0x20));
    TRangeWindow window(nullptr, windowDocument);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = DevicePicture(*window.PBox);
    EXPECT_EQ(window.PBox->GridGlyphs()->Font.Height, 2 * window.PBox->CellHeight());
    EXPECT_EQ(window.PBox->GridGlyphs()->Scale, 1);
    int ink = 0;
    // The rows of cells; the strip below them is the window's.
    for (int y = 0; y < 2 * TGlyphGrid::Rows * window.PBox->CellHeight(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << "at (" << x << ", " << y << ")";
            ink += pixel == 0;
        }
    EXPECT_GT(ink, 1000);
}

// The editor's 1:1 glyph: each bit a square of 2 x 2 device pixels, black on white.
TEST(PicturesAtScaleTwo, TheEditorsActualSizeGlyphIsTwoDevicePixelsABit) {
    TDocument document(SettingsOf(FixtureFont(), 0x41, 0x46));
    TGlyphGrid grid(nullptr);
    grid.SetFont(FixtureFont());
    grid.SetSheet([&document] { return &document.Sheet(); });
    grid.SetRange(0x41, 0x46);
    TFGlyphEditor editor(nullptr, grid, document);
    editor.SetCode(0x41);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const TBitRows& bits = editor.Bits();
    QImage glyph(2 * bits.Width, 2 * bits.Height, QImage::Format_RGB32);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            glyph.setPixel(x, y, bits.At(x / 2, y / 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QPixmap grabbed = editor.LblActual->grab();
    EXPECT_EQ(grabbed.devicePixelRatio(), 2.0);
    EXPECT_TRUE(Holds(grabbed.toImage(), glyph));
}

// The chooser's pictures are drawn at device pixels: A as the cell picture at twice the pitch.
TEST(PicturesAtScaleTwo, TheChoosersGlyphPicturesAreDrawnAtDevicePixels) {
    TGlyphCanvas canvas;
    canvas.SetFont(FixtureFont());
    TGlyphSheet sheet(canvas, TSettings{});
    TCharChooser chooser(nullptr, sheet, 0x57); // W selected, A drawn as it is
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QListWidgetItem* a = nullptr;
    for (int i = 0; i < chooser.LBChars->count(); ++i)
        if (chooser.LBChars->item(i)->data(Qt::UserRole).toUInt() == U'A')
            a = chooser.LBChars->item(i);
    ASSERT_NE(a, nullptr);
    chooser.LBChars->scrollToItem(a);
    const TExtent cell{canvas.MeasureCharacter(U'A').Width, canvas.Measure(0x20).Height};
    TBitRows bits;
    bits.Width = cell.Width;
    bits.Height = cell.Height;
    bits.Pitch = (cell.Width + 7) / 8;
    bits.Bits.assign(static_cast<size_t>(bits.Pitch) * bits.Height, 0);
    canvas.ClearCell(cell.Width, cell.Height);
    canvas.DrawCharacter(U'A');
    for (int y = 0; y < cell.Height; ++y)
        canvas.ReadBits(y, cell.Width, bits.Bits.data() + static_cast<size_t>(y) * bits.Pitch);
    const QImage picture = CellPicture(bits, 2 * CellPicturePitch(cell, 48));
    EXPECT_TRUE(Holds(chooser.LBChars->viewport()->grab().toImage(), picture));
}

// A screen that cannot hold the main window at the size its contents ask for (400 x 300 points
// here) gets the window at the size the screen allows, though never below the least the contents
// need; before, it opened at the size asked for, past the screen's edges.
TEST(MainWindowAtScaleTwo, OpensNoLargerThanTheScreenAllows) {
    QSettings().clear();
    TFakeDialogs dialogs;
    TMainWindow window(dialogs);
    const QSize screen = window.screen()->availableSize();
    const QSize least = window.minimumSizeHint();
    ASSERT_TRUE(window.sizeHint().width() > screen.width() ||
                window.sizeHint().height() > screen.height());
    EXPECT_EQ(window.width(), std::max(screen.width(), least.width()));
    EXPECT_EQ(window.height(), std::max(screen.height(), least.height()));
}

// A window placed so that its frame reaches past the screen's bottom is moved up onto it once
// shown; a report longer than the screen leaves room for is cut short to that room (the tooltip
// holds it all) rather than growing the window past the bottom.
TEST(MainWindowAtScaleTwo, KeepsItsFrameOnTheScreen) {
    QSettings().clear();
    TFakeDialogs dialogs;
    auto window = std::make_unique<TMainWindow>(dialogs);
    const QRect room = window->screen()->availableGeometry();
    window->resize(window->minimumSizeHint());
    const int low = room.bottom() - window->height() / 2;
    QSettings().setValue("window/position", QPoint(room.left(), low));
    QSettings().setValue("window/size", window->size());
    window = std::make_unique<TMainWindow>(dialogs);
    ASSERT_EQ(window->pos().y(), low) << "remembered where its title bar is on the screen";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto kept = [&room](const QRect& frame) {
        return frame.height() <= room.height() ? room.contains(frame) : frame.top() == room.top();
    };
    EXPECT_TRUE(kept(window->frameGeometry()));

    const int before = window->height();
    const QString warning = "Ink of code 0x42 is cut at the left edge of the cell";
    TConvertReport report;
    for (int i = 0; i < 40; ++i)
        report.Lines.push_back({true, warning.toStdString()});
    window->LblStatus->ShowWritten("out.c", report);
    EXPECT_LE(window->height(), std::max(before, room.height())) << "grown past the bottom";
    EXPECT_TRUE(kept(window->frameGeometry()));
    EXPECT_TRUE(window->LblStatus->text().endsWith(QString(" \u2026")));
    EXPECT_EQ(window->LblStatus->toolTip().count(warning), 40);
    QSettings().clear();
}
