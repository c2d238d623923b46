/*
 * Draws one sample text once for each hinting and lets the user click the rendering to use. The
 * constructor restores the remembered controls, builds one box and one view per hinting, and then
 * connects the controls to Redraw, which saves their values and hands fresh bits to the views. A
 * view turns the bits into images and paints them on whole device pixels, or paints a message in
 * their place. A click on a view reaches Choose, which changes only the hinting in the window's
 * own copy of the settings and marks the box; the caller reads the result through Rendering().
 */
#include "CompareWindow.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "CodePage.h"
#include "CoreTexts.h"
#include "GlyphGrid.h"
#include "GlyphSheet.h"
#include "SampleText.h"
#include "WindowMemory.h"

namespace Raskelt {
namespace {

// Room between the 1:1 picture and the magnified one.
constexpr int Gap = 8;

// One entry of the frame list; a size of 0 x 0 stands for no frame and goes to SamplePicture as it
// is.
struct TPreset {
    const char* Caption;
    int Width;
    int Height;
};

// The frames offered, "No frame" first; "Custom" follows them.
constexpr TPreset Presets[] = {
    {QT_TRANSLATE_NOOP("Raskelt::TCompareWindow", "No frame"), 0, 0},
    {"128 x 64", 128, 64},
    {"128 x 128", 128, 128},
    {"160 x 128", 160, 128},
    {"240 x 320", 240, 320},
    {"320 x 240", 320, 240},
};
// The combo box lists the presets in array order and then "Custom", so six presets give it index
// 6. That is one past the end of Presets, so the index must be tested against this before it is
// used there.
constexpr int CustomIndex = static_cast<int>(std::size(Presets));

// Hintings, HintingCaptions, FBoxes and Views share one index: a hinting added or moved here needs
// its caption at the same place.
constexpr THinting Hintings[] = {THinting::Native, THinting::Auto, THinting::None};
// The macro only marks a caption for translation; tr() looks it up where it is shown.
constexpr const char* HintingCaptions[] = {
    QT_TRANSLATE_NOOP("Raskelt::TCompareWindow", "Native hinting"),
    QT_TRANSLATE_NOOP("Raskelt::TCompareWindow", "Auto-hinted"),
    QT_TRANSLATE_NOOP("Raskelt::TCompareWindow", "Unhinted"),
};

// The part of the screen the window opens on at most, each way.
constexpr double ScreenShare = 0.9;

// Copies palette indices, not colours: a pixel of value n takes entry n of PreviewPalette(), so
// the colour table must keep that order.
QImage ImageOf(const TImage& image) {
    QImage picture(image.Width, image.Height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const TRgb& rgb : PreviewPalette())
        colours.append(qRgb(rgb.R, rgb.G, rgb.B));
    picture.setColorTable(colours);
    // Copied row by row because QImage pads each scan line to a multiple of 4 bytes while the
    // source rows are packed. At a width of 5, row 2 starts at byte 10 of the source and at byte
    // 16 of the picture.
    for (int y = 0; y < image.Height; ++y)
        std::copy_n(image.Pixels.data() + static_cast<size_t>(y) * image.Width, image.Width,
                    picture.scanLine(y));
    return picture;
}

} // namespace

TSampleView::TSampleView(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    // Never squeezed: a sample larger than the window scrolls.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The pictures stay stored beneath a message, so clearing the text brings them back without
// another SetBits.
void TSampleView::SetMessage(const QString& text) {
    FMessage = text;
    updateGeometry();
    update();
}

// At a zoom of 1 the magnified image is left null, which sizeHint and paintEvent take as no second
// picture and no gap.
void TSampleView::SetBits(const TBitRows& bits, int zoom) {
    FBits = bits;
    FOne = ImageOf(SampleImage(bits, 1));
    FZoomed = zoom > 1 ? ImageOf(SampleImage(bits, zoom)) : QImage();
    updateGeometry();
    update();
}

// Measured in device pixels and only then divided by the ratio, rounding up so that the last
// column and row are not cut: 100 device pixels at a ratio of 1.5 are 66.7, so the hint is 67.
QSize TSampleView::sizeHint() const {
    if (!FMessage.isEmpty())
        return fontMetrics().size(0, FMessage) + QSize(8, 8);
    const qreal ratio = devicePixelRatioF();
    const int scale = DevicePixelsPerPixel(ratio);
    const int zoomedWidth = FZoomed.isNull() ? 0 : ZoomedLeft(ratio) + FZoomed.width() * scale;
    const int width = std::max(FOne.width() * scale, zoomedWidth);
    const int height = std::max(FOne.height(), FZoomed.height()) * scale;
    return {static_cast<int>(std::ceil(width / ratio)),
            static_cast<int>(std::ceil(height / ratio))};
}

// Shared by sizeHint and paintEvent, so the room asked for matches what is painted.
int TSampleView::ZoomedLeft(qreal ratio) const {
    return FOne.width() * DevicePixelsPerPixel(ratio) + static_cast<int>(std::lround(Gap * ratio));
}

void TSampleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!FMessage.isEmpty()) {
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop, FMessage);
        return;
    }
    // Both pictures on whole device pixels: at a ratio of 1.5 a bit of the 1:1 picture is one
    // device pixel, and the magnified one starts 8 * 1.5 = 12 device pixels right of it.
    const qreal ratio = devicePixelRatioF();
    const int scale = DevicePixelsPerPixel(ratio);
    // The painter works in logical units, so positions and sizes in device pixels are divided by
    // the ratio: a left edge of 12 at 1.5 becomes 8.
    const auto shown = [&](const QImage& image, int left) {
        return QRectF(left / ratio, 0, image.width() * scale / ratio,
                      image.height() * scale / ratio);
    };
    painter.drawImage(shown(FOne, 0), FOne);
    if (!FZoomed.isNull())
        painter.drawImage(shown(FZoomed, ZoomedLeft(ratio)), FZoomed);
}

void TSampleView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

// FFont, FRendering and the range members are references into FSettings, so a choice made here
// alters this copy and not the caller's settings.
TCompareWindow::TCompareWindow(QWidget* owner, const TSettings& settings)
    : QDialog(owner), FSettings(settings) {
    setWindowTitle(tr("Compare Rendering - %1").arg(QString::fromStdString(FFont.Name)));
    QSettings remembered;
    EdtSample = new QLineEdit(remembered.value("compare/sample", DefaultSample).toString(), this);
    CbDisplay = new QComboBox(this);
    for (const TPreset& preset : Presets)
        CbDisplay->addItem(tr(preset.Caption));
    CbDisplay->addItem(tr("Custom"));
    SpnWidth = new QSpinBox(this);
    SpnHeight = new QSpinBox(this);
    // The range comes before the values because a spin box clamps what it is given: under the
    // default maximum of 99, a width of 128 would become 99.
    for (QSpinBox* spin : {SpnWidth, SpnHeight})
        spin->setRange(1, 4096);
    SpnWidth->setValue(remembered.value("compare/width", 128).toInt());
    SpnHeight->setValue(remembered.value("compare/height", 64).toInt());
    // Redraw uses this index to read Presets, so a stored value outside the list is brought back
    // into it: 9 becomes 6, "Custom", and -1 becomes 0.
    CbDisplay->setCurrentIndex(
        std::clamp(remembered.value("compare/display", 0).toInt(), 0, CustomIndex));
    SpnZoom = new QSpinBox(this);
    SpnZoom->setRange(1, 8);
    SpnZoom->setSuffix(tr("x"));
    SpnZoom->setValue(remembered.value("compare/zoom", 4).toInt());

    auto* controls = new QGridLayout;
    controls->addWidget(new QLabel(tr("&Sample:"), this), 0, 0);
    controls->addWidget(EdtSample, 0, 1, 1, 5);
    controls->addWidget(new QLabel(tr("&Display:"), this), 1, 0);
    controls->addWidget(CbDisplay, 1, 1);
    controls->addWidget(SpnWidth, 1, 2);
    controls->addWidget(new QLabel(tr("x"), this), 1, 3);
    controls->addWidget(SpnHeight, 1, 4);
    controls->addWidget(SpnZoom, 1, 5);
    // The numbers keep their width; the list of frames takes the room a wider window gives.
    for (QSpinBox* spin : {SpnWidth, SpnHeight, SpnZoom})
        spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    controls->setColumnStretch(1, 1);
    // The labels were created in place, so they are fetched back from the grid; without a buddy,
    // the mnemonic of a label would not move the focus to its field.
    static_cast<QLabel*>(controls->itemAtPosition(0, 0)->widget())->setBuddy(EdtSample);
    static_cast<QLabel*>(controls->itemAtPosition(1, 0)->widget())->setBuddy(CbDisplay);

    // Needs no parent here, since the scroll area takes ownership in setWidget.
    auto* views = new QWidget;
    auto* viewsLayout = new QVBoxLayout(views);
    for (size_t i = 0; i < std::size(Hintings); ++i) {
        auto* box = new QGroupBox(tr(HintingCaptions[i]), views);
        auto* view = new TSampleView(box);
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->addWidget(view);
        boxLayout->addStretch();
        viewsLayout->addWidget(box);
        FBoxes.push_back(box);
        Views.push_back(view);
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(view, &TSampleView::Clicked, this, [this, i] { Choose(Hintings[i]); });
    }
    viewsLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(views);
    // Lets the contents follow the views' size hints as the sample or zoom changes; otherwise they
    // would keep a fixed size.
    scroll->setWidgetResizable(true);

    auto* hint = new QLabel(tr("Click a rendering to make it the current choice."), this);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* use = Buttons->addButton(tr("&Use"), QDialogButtonBox::AcceptRole);
    use->setToolTip(tr("Take the current choice for the conversion"));
    use->setDefault(true);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(scroll, 1);
    layout->addWidget(hint);
    layout->addWidget(Buttons);

    // Connected after the restored values are set and the views exist: Redraw saves all the
    // controls at once and indexes Views and FBoxes, so an earlier signal would find them
    // incomplete.
    connect(EdtSample, &QLineEdit::textChanged, this, [this] { Redraw(); });
    connect(CbDisplay, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(SpnWidth, &QSpinBox::valueChanged, this, [this] { Redraw(); });
    connect(SpnHeight, &QSpinBox::valueChanged, this, [this] { Redraw(); });
    connect(SpnZoom, &QSpinBox::valueChanged, this, [this] { Redraw(); });
    // Comes before the window is measured, because the views have no pictures to take a size from
    // until then.
    Redraw();
    Choose(FRendering.Hinting);
    // The whole sample when the screen has room for it, else as much as 90% of the screen holds,
    // with room for the scroll bar that a cut brings: a sample too wide scrolls sideways only.
    QSize size = sizeHint().expandedTo(views->sizeHint() + (sizeHint() - scroll->sizeHint()) +
                                       QSize(scroll->frameWidth() * 2, scroll->frameWidth() * 2));
    // Without a screen to measure, the size stays unlimited.
    if (const QScreen* shown = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = shown->availableGeometry().size() * ScreenShare;
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Each cut adds a bar on the other side, which can cause the second cut. In a room of 1000
        // x 800 with a bar of 16, a size of 1100 x 790 is too wide, grows to 806 high, and so
        // needs a vertical bar too; the result is bounded to 1000 x 800.
        bool wide = size.width() > room.width();
        if (wide)
            size.rheight() += bar;
        if (size.height() > room.height()) {
            size.rwidth() += bar;
            if (!wide && size.width() > room.width())
                size.rheight() += bar;
        }
        size = size.boundedTo(room);
    }
    resize(size);
    RememberPlacement(*this, "compare/geometry");
}

// Runs on every change of a control, and once from the constructor.
void TCompareWindow::Redraw() {
    const int display = CbDisplay->currentIndex();
    const bool custom = display == CustomIndex;
    // The custom numbers keep their values while disabled and are saved below whatever the frame,
    // so returning to "Custom" restores them.
    SpnWidth->setEnabled(custom);
    SpnHeight->setEnabled(custom);
    const TExtent frame = custom ? TExtent{SpnWidth->value(), SpnHeight->value()}
                                 : TExtent{Presets[display].Width, Presets[display].Height};
    QSettings remembered;
    remembered.setValue("compare/sample", EdtSample->text());
    remembered.setValue("compare/display", display);
    remembered.setValue("compare/width", SpnWidth->value());
    remembered.setValue("compare/height", SpnHeight->value());
    remembered.setValue("compare/zoom", SpnZoom->value());
    const std::string sample = EdtSample->text().toStdString();
    const std::vector<int> codes = SampleCodes(sample, FFont.Charset);
    // Spaces and line breaks leave nothing to compare, so they do not count. With a range of
    // 48..57, the codes 65 and 32 leave this false and the views show the message.
    const bool drawn = std::any_of(codes.begin(), codes.end(), [this](int code) {
        return code != '\n' && code != ' ' && code >= FFirstChar && code <= FLastChar;
    });
    const QString nothing =
        drawn ? QString()
              : tr("No character of the sample is in the range %1..%2: type others, or choose "
                   "a wider range.")
                    .arg(QString::fromStdString(CodeText(FFirstChar)),
                         QString::fromStdString(CodeText(FLastChar)));
    for (size_t i = 0; i < std::size(Hintings); ++i) {
        // Only the hinting differs between the views; the threshold and the other choices come
        // from FRendering, which is left unchanged.
        TRendering rendering = FRendering;
        rendering.Hinting = Hintings[i];
        TBitRows bits;
        // Caught within the loop, so a hinting that fails does not keep the others from being
        // drawn.
        try {
            // The sample as the table of these choices draws it, glyph edits included.
            TSettings settings = FSettings;
            settings.Rendering = rendering;
            bits = SamplePicture(settings, sample, frame, SpnZoom->value());
        } catch (const TRaskeltError& error) {
            FBoxes[i]->setToolTip(QString::fromStdString(TranslatedErrorText(error)));
        } catch (const std::exception& error) {
            FBoxes[i]->setToolTip(QString::fromStdString(error.what()));
        }
        Views[i]->SetBits(bits, SpnZoom->value());
        // Set on each pass even when empty, which removes the message of an earlier sample.
        Views[i]->SetMessage(nothing);
    }
}

// No redraw is needed: each view is drawn with its own hinting whichever one is current, so only
// the titles change. The window stays open until a button closes it.
void TCompareWindow::Choose(THinting hinting) {
    FRendering.Hinting = hinting;
    for (size_t i = 0; i < std::size(Hintings); ++i) {
        QFont title = FBoxes[i]->font();
        title.setBold(Hintings[i] == hinting);
        FBoxes[i]->setFont(title);
        FBoxes[i]->setTitle(Hintings[i] == hinting ? tr("%1 (current)").arg(tr(HintingCaptions[i]))
                                                   : tr(HintingCaptions[i]));
    }
}

} // namespace Raskelt
