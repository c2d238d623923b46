#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "CellPicture.h"
#include "CharMap.h"
#include "Font.h"
#include "GlyphSheet.h"
#include "GridGlyphs.h"
#include "Rendering.h"

class QHelpEvent;
class QKeyEvent;

namespace Raskelt {

// The codes 0x20..0xFF of a font in a 16 x 14 grid with a selected range: draws each code's
// character, marks what the glyph sheet finds of each code, shows a code's cell as the table
// holds it in its tooltip, and lets the pointer and the keys select a range.
class TGlyphGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstCode = 0x20;
    static constexpr int LastCode = 0xFF;
    static constexpr int Columns = 16;
    static constexpr int Rows = 14;

    // Paints a mark over a code's cell, in the grid's pixels, after the grid's own marks.
    using TMarkPainter = std::function<void(QPainter& painter, int code, const QRect& cell)>;
    // Further lines of a code's tooltip, as rich text.
    using TTipLines = std::function<QStringList(int code)>;
    // The sheet of the settings the grid shows, asked for whenever marks are wanted; null for
    // none.
    using TSheetSource = std::function<TGlyphSheet*()>;

    // The grid of the font's characters, without marks until a sheet is set; glyphs, when given,
    // are the drawn characters shared with an earlier grid.
    explicit TGlyphGrid(QWidget* parent, std::shared_ptr<TGridGlyphs> glyphs = {});

    // Cells of 30 x 25 pixels in a box of 480 x 360; the grid grows with the room it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    const TFont& SelFont() const { return FFont; }
    // The sheet the marks come from; null when the grid shows no marks or tips.
    TGlyphSheet* Sheet() const { return FSheet ? FSheet() : nullptr; }
    int FirstChar() const { return FFirst; }
    int LastChar() const { return FLast; }
    // The drawn characters, to be handed to the next grid.
    const std::shared_ptr<TGridGlyphs>& GridGlyphs() const { return FGlyphs; }

    // The grid code under a point; points outside the grid give the nearest cell.
    int CodeAt(QPoint at) const;
    // Where a grid code's cell lies in the widget.
    QRect CellRect(int code) const;
    int CellWidth() const;
    int CellHeight() const;

    // The sheet's cell of a grid code: the range's when the code is in it, otherwise that of the
    // range grown to include the code. Empty without a usable sheet.
    TExtent CellOf(int code);
    // The sheet's check of a grid code: missing or cut in that cell, or edited; nothing without
    // a sheet.
    TGlyphCheck MarkOf(int code);
    // True when the code is edited and its edit is of another size than its cell.
    bool EditMisfits(int code);
    // A grid code's cell as the table holds it, enlarged to fit on screen; null without a sheet.
    QImage PictureOf(int code);
    // The rich text shown while the pointer rests on a grid code; empty without a sheet.
    QString ToolTipOf(int code);

    // Arrows, Home and End move the selection (Shift extends it); Enter and F2 activate the code
    // the keys last moved to. False for other keys.
    bool HandleKey(const QKeyEvent& event);

    // Adds a mark painted over every cell, and lines to every tooltip.
    void AddMarks(TMarkPainter painter);
    void AddTipLines(TTipLines lines);

public slots:
    void SetFont(const TFont& font);
    void SetSheet(TSheetSource sheet);
    // Selects first..last, limited to the grid's codes as far as the pointer and keys go.
    void SetRange(int first, int last);
    // Takes the marks from the sheet again: the settings it was made of have changed.
    void Recheck();

signals:
    // The range changed by the pointer or the keys.
    void RangeChanged(int first, int last);
    // A press of the left button on a code.
    void CodeClicked(int code);
    // The pointer came to rest over another code; -1 when it left the grid.
    void CodeHovered(int code);
    // A double-click on a code, which leaves the range as it was before its first click, or
    // Enter or F2 on the code the keys are at.
    void CodeActivated(int code);
    // The face that the grid draws, once it is known and whenever it changes.
    void FaceShown(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Has the core draw every grid code in the font at the cell height in device pixels, once per
    // font and height, and keeps the pictures.
    void PrepareGlyphs();
    // Brings the drawn characters and the marks up to date and repaints, so that painting only
    // copies them.
    void Prepare();
    // The cell the keys act on, outlined while the grid has the focus.
    int KeyCode() const;
    bool ShowToolTip(const QHelpEvent& event);

    // The cell and check of one grid code for the current range.
    struct TCodeMark {
        TExtent Cell;
        TGlyphCheck Check;
        bool Misfit = false;
    };
    // Brings the marks up to date with the sheet; false without a usable sheet of the grid's
    // range.
    bool UpdateMarks();
    void PaintMarks(QPainter& painter, int code, QRect cell);

    TFont FFont;
    TSheetSource FSheet;
    std::shared_ptr<TGridGlyphs> FGlyphs;
    int FFirst = FirstCode;
    int FLast = LastCode;

    int FAnchor = -1;            // code under the pointer when the drag began; -1 when not dragging
    int FPressFirst = FirstCode; // the range before the last press, which a double-click keeps
    int FPressLast = LastCode;
    int FPressCode = -1; // where and when the last press of the left button was
    quint64 FPressTime = 0;
    int FKeyAnchor = -1; // where the keyboard selection began
    int FKeyCode = -1;   // the end of the selection the keys move
    int FHovered = -1;
    bool FShowFocus = true; // the focus outline: not after a click, again after a key
    QString FShownFace;

    bool FMarksValid = false;
    int FMarksFirst = 0;
    int FMarksLast = -1;
    std::vector<TCodeMark> FMarks; // per grid code; empty when not known

    std::vector<TMarkPainter> FMarkPainters;
    std::vector<TTipLines> FTipLines;
};

} // namespace Raskelt
