#pragma once

#include <optional>

#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QUndoStack>

#include "Document.h"

#include "GlyphEdits.h"
#include "GlyphGrid.h"

namespace Raskelt {

class TFGlyphEditor;

// The magnified glyph of the editor: its bits on a pixel grid over the rendered glyph, the
// baseline and the advance marked, and the cursor; the pointer and the keys paint.
class TPixelView final : public QWidget {
    Q_OBJECT
public:
    TPixelView(TFGlyphEditor& editor, QWidget* parent);

    QSize sizeHint() const override;
    // Device pixels of one bit each way, and where bit (0, 0) starts in device pixels.
    int Pitch() const;
    QPoint Origin() const;
    // The bit under a point of the view; points outside give the nearest bit.
    QPoint BitAt(QPoint at) const;
    // The view's pixels bit (x, y) covers, with the line right of and below it.
    QRect BitRect(QPoint bit) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFGlyphEditor& FEditor;
};

// The pixel editor of one code's glyph at a time, in the cell the range window shows it in: the
// glyph as it will be written, painted bit by bit, its changes made as commands of the document
// on its one undo stack.
class TFGlyphEditor final : public QDialog {
    Q_OBJECT
public:
    // The editor over the grid's canvas and range, changing the document's glyph edits.
    TFGlyphEditor(QWidget* parent, TGlyphGrid& grid, TDocument& document);

    TPixelView* View;
    QLabel* LblCode;   // code, character and Unicode code point
    QLabel* LblActual; // the glyph at one screen pixel a bit
    QLabel* LblNote;   // what is edited, and an edit of another size than the cell
    QToolButton* BtnLeft;
    QToolButton* BtnRight;
    QToolButton* BtnUp;
    QToolButton* BtnDown;
    QToolButton* BtnInvert;
    QToolButton* BtnClear;
    QToolButton* BtnRevert;
    QToolButton* BtnUndo;
    QToolButton* BtnRedo;
    QToolButton* BtnPrevious;
    QToolButton* BtnNext;

    int Code() const { return FCode; }
    TExtent Cell() const { return {FBits.Width, FBits.Height}; }
    // The glyph as it will be written.
    const TBitRows& Bits() const { return FBits; }
    // The font's glyph in the cell.
    const TBitRows& Rendered() const { return FRendered; }
    int Baseline() const { return FBaseline; }
    int Advance() const { return FAdvance; }
    QPoint Cursor() const { return FCursor; }
    bool Edited() const;
    QUndoStack& UndoStack() { return FDocument.UndoStack(); }

    // Starts a stroke at a bit: it paints the opposite of that bit's ink, or with line a straight
    // line from the cursor in the ink of the stroke before (ink at first). Strokes end with
    // EndStroke and undo as one change.
    void BeginStroke(QPoint bit, bool line);
    void ContinueStroke(QPoint bit);
    void EndStroke();
    // Moves the cursor by a bit, staying in the cell.
    void MoveCursor(int dx, int dy);
    // Flips the bit under the cursor.
    void ToggleCursor();
    // Moves the whole glyph one bit; what leaves the cell is lost, blank comes in.
    void Shift(int dx, int dy);
    void Invert();
    void Clear();
    // Removes the edit: the font's glyph is written again.
    void Revert();

public slots:
    // Shows the code's glyph as it will be written in its cell.
    void SetCode(int code);

signals:
    // The edit of the code was made, changed or removed.
    void EditsChanged(int code);

protected:
    // Undo reaches back to the state the editor was shown in, no further.
    void showEvent(QShowEvent* event) override;

private:
    // Undo and Redo enabled for the steps made while shown, and named after them.
    void ShowHistory();
    // Shows the current bits and what is known of them.
    void Refresh();
    // Records a change of the shown glyph to bits under the undo stack's text; stroke changes
    // merge with those of the same stroke.
    void Change(const TBitRows& bits, const QString& text, int stroke = 0);

    TGlyphGrid& FGrid;
    TDocument& FDocument;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
    int FShownAt = 0;          // the undo stack's index when the editor was shown
    int FTop = 0;              // the highest index the editor's own steps reach
    const TGlyphEdits& FEdits; // the document's
    int FCode = -1;
    TBitRows FBits;
    TBitRows FRendered;
    int FBaseline = 0;
    int FAdvance = 0;
    char32_t FChar = 0; // the character the code draws
    QPoint FCursor;

    // The stroke under way: its number, its ink, the bits before it and where it started.
    int FStroke = 0;
    bool FStrokeInk = true;
    bool FStrokeLine = false;
    TBitRows FStrokeStart;
    QPoint FStrokeFrom;
    QPoint FStrokeLast;
};

} // namespace Raskelt
