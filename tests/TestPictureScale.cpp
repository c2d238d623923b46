#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "CompareWindow.h"
#include "Document.h"
#include "DocumentSettings.h"
#include "FixtureFont.h"
#include "GlyphEditor.h"
#include "GlyphGrid.h"
#include "Preview.h"
#include "SampleText.h"

using namespace Raskelt;

namespace {

QImage PictureOf(const TImage& image) {
    QImage picture(image.Width, image.Height, QImage::Format_RGB32);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const TRgb rgb =
                PreviewPalette()[image.Pixels[static_cast<size_t>(y) * image.Width + x]];
            picture.setPixel(x, y, qRgb(rgb.R, rgb.G, rgb.B));
        }
    return picture;
}

// Where the picture lies in the grabbed one, each of its pixels exactly one device pixel.
std::optional<QPoint> Find(const QImage& grabbed, const QImage& picture) {
    const QImage in = grabbed.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + picture.height() <= in.height(); ++top)
        for (int left = 0; left + picture.width() <= in.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y)
                for (int x = 0; same && x < picture.width(); ++x)
                    same = (in.pixel(left + x, top + y) & 0xFFFFFF) ==
                           (picture.pixel(x, y) & 0xFFFFFF);
            if (same)
                return QPoint(left, top);
        }
    return std::nullopt;
}

} // namespace

// At a scale of 1.5 each bit of the 1:1 sample is one device pixel and each of the sample at 3x
// three, not 1.5 and 4.5 pixels rounded unevenly.
TEST(PicturesAtScaleOneAndAHalf, CompareDrawsItsSamplesOnWholeDevicePixels) {
    TCompareWindow compare(nullptr, SettingsOf(FixtureFont(), 0x41, 0x5A));
    compare.EdtSample->setText("AW");
    compare.SpnZoom->setValue(3);
    compare.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
    const TSampleView& view = *compare.Views[0];
    const QPixmap grabbed = const_cast<TSampleView&>(view).grab();
    ASSERT_EQ(grabbed.devicePixelRatio(), 1.5);
    const QImage one = PictureOf(SampleImage(view.Bits(), 1));
    const QImage zoomed = PictureOf(SampleImage(view.Bits(), 3));
    ASSERT_GT(one.width(), 10);
    const std::optional<QPoint> oneAt = Find(grabbed.toImage(), one);
    ASSERT_TRUE(oneAt);
    EXPECT_EQ(*oneAt, QPoint(0, 0));
    const std::optional<QPoint> zoomedAt = Find(grabbed.toImage(), zoomed);
    ASSERT_TRUE(zoomedAt);
    EXPECT_GT(zoomedAt->x(), one.width());
}

// The editor's 1:1 glyph is the cell's bits, one device pixel each.
TEST(PicturesAtScaleOneAndAHalf, TheEditorsActualSizeGlyphIsOneDevicePixelABit) {
    TFont font = FixtureFont("raskelt-clip-8.bdf");
    font.Height = 0;
    TDocument document(SettingsOf(font, 0x41, 0x46));
    TGlyphGrid grid(nullptr);
    grid.SetFont(font);
    grid.SetSheet([&document] { return &document.Sheet(); });
    grid.SetRange(0x41, 0x46);
    TFGlyphEditor editor(nullptr, grid, document);
    editor.SetCode(0x41);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const TBitRows& bits = editor.Bits();
    QImage glyph(bits.Width, bits.Height, QImage::Format_RGB32);
    for (int y = 0; y < bits.Height; ++y)
        for (int x = 0; x < bits.Width; ++x)
            glyph.setPixel(x, y, bits.At(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    EXPECT_TRUE(Find(editor.LblActual->grab().toImage(), glyph));

    // The magnified glyph: in the middle of row 1 (".#.#.") two runs of ink, each a bit of the
    // same whole number of device pixels less the line between bits.
    const QImage view = editor.View->grab().toImage();
    const int pitch = editor.View->Pitch();
    ASSERT_GE(pitch, 4);
    const int y = editor.View->Origin().y() + pitch + pitch / 2;
    std::vector<int> runs;
    for (int x = 0, run = 0; x <= view.width(); ++x) {
        const bool ink = x < view.width() && (view.pixel(x, y) & 0xFFFFFF) == 0;
        if (ink)
            ++run;
        else if (run > 0)
            runs.push_back(std::exchange(run, 0));
    }
    EXPECT_EQ(runs, std::vector<int>(2, pitch - 1));
}
