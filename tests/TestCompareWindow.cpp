#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include "CompareWindow.h"
#include "Convert.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "GlyphEdits.h"
#include "Preview.h"
#include "RangeWindow.h"
#include "TempDir.h"

using namespace Raskelt;

namespace {

TFont SansFont() {
    TFont font;
    font.FilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    font.Height = -11;
    return font;
}

} // namespace

// A sample magnified past the window's room scrolls whole instead of being cut, and the window
// opens within its screen.
TEST(CompareWindow, ALargeSampleScrollsInAWindowThatFitsTheScreen) {
    QSettings().clear();
    TCompareWindow compare(nullptr, SettingsOf(SansFont(), 0x20, 0xFF));
    compare.CbDisplay->setCurrentIndex(4); // 240 x 320
    compare.SpnZoom->setValue(8);
    compare.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
    const QRect room = compare.screen()->availableGeometry();
    EXPECT_LE(compare.frameGeometry().height(), room.height());
    EXPECT_LE(compare.frameGeometry().width(), room.width());
    for (const TSampleView* view : compare.Views)
        EXPECT_EQ(view->size(), view->sizeHint()) << "not squeezed";
    auto* scroll = compare.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    // Grown, the window holds more of the sample.
    const int before = scroll->verticalScrollBar()->maximum();
    compare.resize(compare.size() + QSize(0, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->maximum() < before; }));
    QSettings().clear();
}

// The window opens at the size of its sample: scroll bars only for what the screen cannot hold,
// and no room left for a bar that is not there.
TEST(CompareWindow, OpensAtTheSizeOfItsSample) {
    struct TCase {
        const char* Name;
        const char* Sample;
        int Zoom;
        bool Wide; // wider than the screen's room: a horizontal bar, and still all views in height
    };
    const TCase cases[] = {{"short", "Hi 42", 2, false}, {"long at 8x", "The quick fox", 8, true}};
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Name);
        QSettings().clear();
        QSettings().setValue("compare/zoom", item.Zoom);
        QSettings().setValue("compare/sample", item.Sample);
        TCompareWindow compare(nullptr, SettingsOf(SansFont(), 0x20, 0xFF));
        ASSERT_EQ(compare.SpnZoom->value(), item.Zoom);
        compare.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
        auto* scroll = compare.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "every view in height";
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum() > 0, item.Wide);
        if (!item.Wide) {
            EXPECT_LE(scroll->viewport()->width(), std::max(scroll->widget()->sizeHint().width(),
                                                            compare.minimumSizeHint().width()))
                << "no room for a bar that is not there";
        }
    }
    QSettings().clear();
}

// A sample none of whose characters the range holds says so instead of showing empty rows.
TEST(CompareWindow, SaysSoWhenTheRangeHoldsNoCharacterOfTheSample) {
    QSettings().clear();
    TCompareWindow compare(nullptr, SettingsOf(SansFont(), 0x30, 0x39));
    compare.EdtSample->setText("Hello");
    for (const TSampleView* view : compare.Views)
        EXPECT_EQ(view->Message().toStdString(),
                  "No character of the sample is in the range 0x30..0x39: type others, or "
                  "choose a wider range.");
    compare.EdtSample->setText("Hello 42");
    for (const TSampleView* view : compare.Views)
        EXPECT_TRUE(view->Message().isEmpty());
    QSettings().clear();
}

// Size and position are remembered, and a place on no screen gives way to one on the screen.
TEST(WindowMemory, TheRangeWindowComesBackWhereItWasAndOnAScreen) {
    QSettings().clear();
    TFont font;
    font.FilePath = RASKELT_FIXTURES "/raskelt-test-12.bdf";
    // Outlives the first window, so both later ones are measured against it.
    QRect kept;
    {
        TDocument windowDocument(SettingsOf(font, 0x20, 0xFF));
        TRangeWindow window(nullptr, windowDocument);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(window.size() + QSize(60, 40));
        window.move(window.pos() + QPoint(30, 20));
        // The geometry is read only after the new width has arrived; read earlier, it could still
        // be the old one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() > 540; }));
        kept = window.geometry();
        window.hide();
    }
    {
        TDocument windowDocument(SettingsOf(font, 0x20, 0xFF));
        TRangeWindow window(nullptr, windowDocument);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), kept);
        window.move(20000, 20000);
        // Waits until the far position is really in effect, or hiding would leave the window at
        // its old place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.x() > 10000; }));
        window.hide();
    }
    TDocument windowDocument(SettingsOf(font, 0x20, 0xFF));
    TRangeWindow window(nullptr, windowDocument);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Any overlap with the screen is enough here, since the exact replacement position is left
    // open; the size must still be the remembered one.
    EXPECT_TRUE(window.screen()->availableGeometry().intersects(window.frameGeometry()));
    EXPECT_EQ(window.size(), kept.size());
    QSettings().clear();
}

// The Compare window's picture is the one --sample writes, glyph edits included, pixel for pixel.
TEST(CompareWindow, ThePictureIsTheSamplePictureWithTheEdits) {
    QSettings().clear();
    TSettings settings = SettingsOf(SansFont(), 0x41, 0x5A);
    settings.Glyphs = ParseGlyphEdits("0x41=#.#/.#./#.# 0x42=####/####");
    TCompareWindow compare(nullptr, settings);
    compare.EdtSample->setText("ABBA CAB");
    const TBitRows& shown = compare.Views[0]->Bits(); // the settings' own hinting, native

    TTempDir dir;
    TConvertRequest request;
    request.Settings = settings;
    request.Settings.Preview = dir / "sample.png";
    request.Settings.Sample = "ABBA CAB";
    Convert(request);
    const QImage written(QString::fromStdString(dir / "sample.png"));
    ASSERT_EQ(written.width(), shown.Width);
    ASSERT_EQ(written.height(), shown.Height);
    const TRgb ink = PreviewPalette()[PreviewInk];
    int inked = 0;
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x) {
            const QRgb pixel = written.pixel(x, y);
            const bool writtenInk =
                qRed(pixel) == ink.R && qGreen(pixel) == ink.G && qBlue(pixel) == ink.B;
            EXPECT_EQ(shown.At(x, y), writtenInk) << x << "," << y;
            inked += writtenInk;
        }
    EXPECT_GT(inked, 10);
    // The edit of A is in it: its first row "#.#" at the picture's top-left corner.
    EXPECT_TRUE(shown.At(0, 0));
    EXPECT_FALSE(shown.At(1, 0));
    EXPECT_TRUE(shown.At(2, 0));
    QSettings().clear();
}
