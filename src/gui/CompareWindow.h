#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <vector>

#include "BitSurface.h"
#include "CharMap.h"
#include "Font.h"
#include "Rendering.h"
#include "Settings.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace Raskelt {

// A picture of sample bits, 1:1 and magnified side by side; a click on it is a choice.
class TSampleView final : public QWidget {
    Q_OBJECT
public:
    explicit TSampleView(QWidget* parent = nullptr);

    // Shows the bits at 1:1 and at the zoom (nearest neighbour, a pixel grid from 4x), each bit a
    // whole number of device pixels.
    void SetBits(const TBitRows& bits, int zoom);
    // Shows the text in place of a picture; an empty one shows the bits again.
    void SetMessage(const QString& text);
    const TBitRows& Bits() const { return FBits; }
    const QString& Message() const { return FMessage; }
    QSize sizeHint() const override;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the magnified picture starts, in device pixels at the ratio.
    int ZoomedLeft(qreal ratio) const;

    TBitRows FBits;
    QString FMessage;
    QImage FOne;
    QImage FZoomed;
};

// The Compare window: a sample text drawn from the table's bits once for each hinting, with the
// current threshold and emboldening, optionally in a display's frame; clicking one chooses it
// and Use takes it.
// The sample, the frame and the zoom are remembered from one opening to the next.
class TCompareWindow final : public QDialog {
    Q_OBJECT
public:
    // The window over the settings' font, map, fallbacks, range, rendering and glyph edits.
    TCompareWindow(QWidget* owner, const TSettings& settings);

    QLineEdit* EdtSample;
    QComboBox* CbDisplay; // "No frame", the presets, "Custom"
    QSpinBox* SpnWidth;   // the custom frame
    QSpinBox* SpnHeight;
    QSpinBox* SpnZoom;
    std::vector<TSampleView*> Views; // native, auto, none
    QDialogButtonBox* Buttons;       // Use (accepts the choice) and Close

    // The choices with the hinting clicked last (the one given when none was clicked); the
    // window's caller takes them when the window was accepted by Use.
    const TRendering& Rendering() const { return FRendering; }

private:
    // Draws every view anew from the current sample, frame and zoom, and remembers them.
    void Redraw();
    void Choose(THinting hinting);

    TSettings FSettings;
    TFont& FFont = FSettings.Font;
    int& FFirstChar = FSettings.FirstChar;
    int& FLastChar = FSettings.LastChar;
    TRendering& FRendering = FSettings.Rendering;
    std::vector<QGroupBox*> FBoxes;
};

} // namespace Raskelt
