#pragma once

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <memory>
#include <vector>

#include "Controls.h"
#include "Font.h"
#include "GlyphCheck.h"

class QHelpEvent;
class QKeyEvent;

namespace Raskelt {

class TGlyphCanvas;

// One cell's bits enlarged: each bit a pitch x pitch square, ink black on white; from a pitch of
// 4 on, grey lines of one pixel separate the bits and frame the picture, red on the cut edges.
QImage CellPicture(const TCellBits& bits, int pitch, unsigned cut = 0);
// The pitch, from 2 to 12, at which CellPicture of the cell fits in room x room pixels; 1 when
// even 2 does not fit.
int CellPicturePitch(TExtent cell, int room);

// The grid's characters drawn for one font at one cell height, each in the colours of a code
// outside and inside the range; kept by the main window from one range window to the next.
struct TGridGlyphs {
    struct TGlyphImage {
        QImage Ink;      // Format_Mono, bit 1 for ink: black on white
        QImage Selected; // the same bits white on black
        int Advance = 0;
    };
    TFont Font; // the font as drawn, its height the grid's cell height
    bool Ready = false;
    QString FaceName;
    std::vector<TGlyphImage> Glyphs;
};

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
    // The canvas the writer draws on, not owned; without it the grid shows no marks or tips.
    TGlyphCanvas* GlyphCanvas = nullptr;
    // The grid's characters, shared with the owner so that they outlive the window.
    std::shared_ptr<TGridGlyphs> GridGlyphs = std::make_shared<TGridGlyphs>();

    // The grid code under a point of the paint box; points outside the grid give the nearest cell.
    int CodeAt(int x, int y) const;
    int CellWidth() const;
    int CellHeight() const;

    // The cell a grid code would be written in: the range's when the code is in it, otherwise
    // that of the range grown to include the code. Empty without a usable canvas.
    TExtent CellOf(int code);
    // Whether a grid code's glyph is missing or cut in that cell; nothing without a canvas.
    TGlyphCheck MarkOf(int code);
    // A grid code's cell as the writer samples it, enlarged to fit on screen; null without a
    // canvas.
    QImage PictureOf(int code);
    // The rich text shown while the pointer rests on a grid code; empty without a canvas.
    QString ToolTipOf(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void PBoxPaint(QPainter& painter);
    void PBoxMouseDown(Qt::MouseButton button, int x, int y);
    void PBoxMouseMove(int x, int y);
    void PBoxMouseUp(Qt::MouseButton button, int x, int y);
    bool PBoxToolTip(const QHelpEvent& event);
    // Arrows, Home and End move the selection (Shift extends it), Enter presses OK; false for
    // other keys.
    bool FormKeyDown(const QKeyEvent& event);

    // Renders every grid code in the selected font at the cell height, once per font and height.
    void PrepareGlyphs(int cellHeight);

    // What the writer's canvas tells of one grid code, independent of the range.
    struct TCodeFacts {
        TExtent Extent;
        TInkBox Ink;
        bool Missing = false;
    };
    // The cell and check of one grid code for the current range.
    struct TCodeMark {
        TExtent Cell;
        TGlyphCheck Check;
    };
    // Brings the marks up to date with the canvas's font and the range; false without a
    // usable canvas.
    bool UpdateMarks();
    void PaintMarks(QPainter& painter, int code, QRect cell);

    int AnchorChar = -1; // code under the pointer when the drag began; -1 when not dragging

    int FKeyAnchor = -1; // where the keyboard selection began
    int FKeyCode = -1;   // the end of the selection the keys move

    TGlyphCanvas* FFactsCanvas = nullptr;
    TFont FFactsFont;
    std::vector<TCodeFacts> FFacts; // per grid code; empty when not known
    int FMarksFirst = 0;
    int FMarksLast = -1;
    std::vector<TCodeMark> FMarks; // per grid code; empty when not known
};

} // namespace Raskelt
