#pragma once

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <vector>

#include "Controls.h"
#include "Font.h"

namespace Raskelt {

// The character range window: the codes 0x20..0xFF of the selected font in a 16 x 14 grid, in
// which the user drags out the range to convert.
class TFAlpha final : public QDialog {
    Q_OBJECT
public:
    explicit TFAlpha(QWidget* owner);

    TPaintBox* PBox;
    QPushButton* BtnOk;

    static constexpr int FirstCode = 0x20;
    static constexpr int LastCode = 0xFF;
    static constexpr int Columns = 16;
    static constexpr int Rows = 14;

    const TFont* SelFont = nullptr; // the selected font, not owned
    int FirstChar = FirstCode;      // first code of the range, inclusive
    int LastChar = LastCode;        // last code of the range, inclusive

    // The grid code under a point of the paint box; points outside the grid give the nearest cell.
    int CodeAt(int x, int y) const;
    int CellWidth() const;
    int CellHeight() const;

private:
    void FormCreate();
    void PBoxPaint(QPainter& painter);
    void PBoxMouseDown(Qt::MouseButton button, int x, int y);
    void PBoxMouseMove(int x, int y);
    void PBoxMouseUp(Qt::MouseButton button, int x, int y);

    // One character drawn by the glyph canvas: its ink and its advance width.
    struct TGlyphImage {
        QImage Ink; // Format_Mono, 1 for ink
        int Advance = 0;
    };
    // Renders every grid code in the selected font at the cell height, once per font.
    void PrepareGlyphs(int cellHeight);

    int AnchorChar = -1; // code under the pointer when the drag began; -1 when not dragging
    TFont FGlyphFont;
    bool FGlyphsReady = false;
    std::vector<TGlyphImage> FGlyphs;
    QString FFaceName;
};

} // namespace Raskelt
