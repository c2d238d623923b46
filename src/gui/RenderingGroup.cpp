/*
 * Shows the choices of hinting, threshold and emboldening as controls and turns them into a
 * TRendering and back. The sliders hold the values; the spin boxes beside them write to the
 * sliders and are refreshed from them by ShowValues. A user's change is announced with the control
 * it came from, while SetRendering sets everything silently and announces it once. The pixel grid
 * box stands apart from the TRendering and has its own signal.
 */
#include "RenderingGroup.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "PixelSpinBox.h"

namespace Raskelt {
namespace {

// In the order of the combo box's items, whose index picks the entry here; change both together.
constexpr THinting Hintings[] = {THinting::Native, THinting::Auto, THinting::None};
constexpr int DefaultThreshold = 128;

} // namespace

TRenderingGroup::TRenderingGroup(QWidget* parent) : QGroupBox(tr("Rendering"), parent) {
    CbHinting = new QComboBox(this);
    CbHinting->addItems({tr("Native"), tr("Auto"), tr("None")});
    CbHinting->setToolTip(tr("The font's own hinting, FreeType's auto-hinter, or none"));
    ChkThreshold = new QCheckBox(tr("&Threshold"), this);
    ChkThreshold->setToolTip(tr("Render coverage and make ink where it is at least the threshold"));
    SldThreshold = new QSlider(Qt::Horizontal, this);
    // Starts at 1 because a threshold of 0 in a TRendering means that it is off.
    SldThreshold->setRange(1, 255);
    SldThreshold->setValue(DefaultThreshold);
    SpnThreshold = new QSpinBox(this);
    SpnThreshold->setRange(1, 255);
    SpnThreshold->setValue(DefaultThreshold);
    SpnThreshold->setAccessibleName(tr("Threshold"));
    SldEmbolden = new QSlider(Qt::Horizontal, this);
    SldEmbolden->setRange(0, MaxEmbolden);
    SldEmbolden->setToolTip(tr("Thicken the outlines, in steps of 1/64 pixel"));
    SpnEmbolden = new TPixelSpinBox(this);
    SpnEmbolden->setRange(0, MaxEmbolden);
    SpnEmbolden->setKeyboardTracking(false); // a number typed is one change, once it is whole
    SpnEmbolden->setAccessibleName(tr("Embolden"));
    SpnEmbolden->setToolTip(SldEmbolden->toolTip());
    ChkPixelGrid = new QCheckBox(tr("Si&ze on the pixel grid"), this);
    ChkPixelGrid->setToolTip(tr("For a font drawn on a pixel grid: the smallest size that draws "
                                "it exactly, at or above the size chosen"));
    auto* hinting = new QLabel(tr("H&inting:"), this);
    hinting->setBuddy(CbHinting);
    auto* embolden = new QLabel(tr("Em&bolden:"), this);
    embolden->setBuddy(SldEmbolden);

    auto* layout = new QGridLayout(this);
    layout->addWidget(hinting, 0, 0);
    layout->addWidget(CbHinting, 0, 1, 1, 2);
    layout->addWidget(ChkThreshold, 1, 0, 1, 3);
    layout->addWidget(SldThreshold, 2, 0, 1, 2);
    layout->addWidget(SpnThreshold, 2, 2);
    layout->addWidget(embolden, 3, 0, 1, 3);
    layout->addWidget(SldEmbolden, 4, 0, 1, 2);
    layout->addWidget(SpnEmbolden, 4, 2);
    layout->addWidget(ChkPixelGrid, 5, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);

    // The spin boxes are brought up to date before the signal, so a receiver finds the controls in
    // agreement.
    auto changed = [this](TRenderingControl control) {
        ShowValues();
        emit Changed(control);
    };
    connect(CbHinting, &QComboBox::currentIndexChanged, this,
            [changed] { changed(TRenderingControl::Hinting); });
    connect(ChkThreshold, &QCheckBox::toggled, this,
            [changed] { changed(TRenderingControl::ThresholdOn); });
    // While the box is unchecked Rendering() gives 0 wherever the slider stands, so a move then is
    // shown but not announced.
    connect(SldThreshold, &QSlider::valueChanged, this, [this, changed] {
        if (ChkThreshold->isChecked())
            changed(TRenderingControl::Threshold);
        else
            ShowValues();
    });
    // The two connections don't chase each other: setValue emits nothing when the value stays the
    // same. A number typed in the spin box reaches the slider, whose own signal then makes the one
    // announcement.
    connect(SldThreshold, &QSlider::valueChanged, SpnThreshold, &QSpinBox::setValue);
    connect(SpnThreshold, &QSpinBox::valueChanged, SldThreshold, &QSlider::setValue);
    connect(SldEmbolden, &QSlider::valueChanged, this,
            [changed] { changed(TRenderingControl::Embolden); });
    connect(SpnEmbolden, &QSpinBox::valueChanged, SldEmbolden, &QSlider::setValue);
    connect(ChkPixelGrid, &QCheckBox::toggled, this, &TRenderingGroup::PixelGridChanged);
    ShowValues();
}

TRendering TRenderingGroup::Rendering() const {
    TRendering rendering;
    // A combo box without a current item has index -1, which the clamp turns into 0, Native.
    rendering.Hinting = Hintings[std::clamp(CbHinting->currentIndex(), 0, 2)];
    // The slider keeps its place while the threshold is off: at 90, unchecking gives 0 and
    // checking again gives 90.
    rendering.Threshold = ChkThreshold->isChecked() ? SldThreshold->value() : 0;
    rendering.Embolden = SldEmbolden->value();
    return rendering;
}

void TRenderingGroup::SetRendering(const TRendering& rendering) {
    // Equal values end here without a signal, so a receiver may pass the same rendering back
    // without starting a loop.
    if (rendering == Rendering())
        return;
    {
        // Four setters could otherwise announce up to four half-set renderings. The blocked
        // sliders don't reach the spin boxes either, hence ShowValues after the block.
        const QSignalBlocker hinting(CbHinting);
        const QSignalBlocker check(ChkThreshold);
        const QSignalBlocker threshold(SldThreshold);
        const QSignalBlocker embolden(SldEmbolden);
        for (int i = 0; i < 3; ++i)
            if (Hintings[i] == rendering.Hinting)
                CbHinting->setCurrentIndex(i);
        ChkThreshold->setChecked(rendering.Threshold > 0);
        if (rendering.Threshold > 0)
            SldThreshold->setValue(rendering.Threshold);
        SldEmbolden->setValue(rendering.Embolden);
    }
    ShowValues();
    emit Changed(TRenderingControl::None);
}

// SetRendering leaves the slider alone for a threshold of 0, so it is put back to 128 here.
// ShowValues is needed as well, because SetRendering returns early if the threshold was already
// off and nothing else differs.
void TRenderingGroup::Reset(const TRendering& rendering) {
    if (rendering.Threshold == 0) {
        const QSignalBlocker threshold(SldThreshold);
        SldThreshold->setValue(DefaultThreshold);
    }
    ShowValues();
    SetRendering(rendering);
}

bool TRenderingGroup::PixelGrid() const {
    return ChkPixelGrid->isChecked();
}

void TRenderingGroup::SetPixelGrid(bool on) {
    // Set from code, the box does not emit PixelGridChanged; only the user's click does.
    const QSignalBlocker quiet(ChkPixelGrid);
    ChkPixelGrid->setChecked(on);
}

void TRenderingGroup::ShowValues() {
    SldThreshold->setEnabled(ChkThreshold->isChecked());
    SpnThreshold->setEnabled(ChkThreshold->isChecked());
    {
        // Blocked, since the spin box would otherwise write the value back to the slider in the
        // middle of an update.
        const QSignalBlocker quiet(SpnThreshold);
        SpnThreshold->setValue(SldThreshold->value());
    }
    {
        const QSignalBlocker quiet(SpnEmbolden);
        SpnEmbolden->setValue(SldEmbolden->value());
    }
}

} // namespace Raskelt
