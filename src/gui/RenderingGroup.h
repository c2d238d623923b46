#pragma once

#include <QGroupBox>

#include "Rendering.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace Raskelt {

// Which control of the rendering group changed the choices; None for SetRendering.
enum class TRenderingControl { None, Hinting, ThresholdOn, Threshold, Embolden };

// The "Rendering" group of the main window: the hinting, the threshold on or off with its
// slider, the emboldening, and whether a font drawn on a pixel grid takes the size that draws it
// exactly; Changed is emitted once for every change of the choices, PixelGridChanged for the
// grid's.
class TRenderingGroup final : public QGroupBox {
    Q_OBJECT
public:
    explicit TRenderingGroup(QWidget* parent = nullptr);

    QComboBox* CbHinting;    // "Native", "Auto", "None"
    QCheckBox* ChkThreshold; // coverage with a threshold instead of monochrome
    QSlider* SldThreshold;   // 1..255
    QSpinBox* SpnThreshold;  // the slider's value, to read and to type
    QSlider* SldEmbolden;    // 0..128 in 1/64 pixel
    QSpinBox* SpnEmbolden;   // the slider's value in pixels, to read and to type in the locale:
                             // "0.05 px", German "0,05 px"
    QCheckBox* ChkPixelGrid; // the smallest size on the font's pixel grid

    TRendering Rendering() const;
    // Shows the choices; emits Changed when they differ from those shown.
    void SetRendering(const TRendering& rendering);
    // The same for choices of a new start: without a threshold, its level is the default again.
    void Reset(const TRendering& rendering);
    bool PixelGrid() const;
    // Shows the choice without emitting PixelGridChanged.
    void SetPixelGrid(bool on);

signals:
    void Changed(Raskelt::TRenderingControl control);
    void PixelGridChanged(bool on);

private:
    void ShowValues();
};

} // namespace Raskelt
