/*
 * Shows one code's glyph magnified and turns pointer and key input into changes of the document's
 * glyph edits. The view maps positions to bits and calls the editor; the editor builds a changed
 * copy of the shown bits and passes it through Change to the document. The shown bits are not
 * written there: the document's GlyphChanged signal leads to SetCode, which loads them again and
 * repaints, so each step of a stroke builds on the result of the one before. The undo stack is
 * shared with the rest of the document, and two remembered indices bound the part that the editor
 * may undo and redo.
 */
#include "GlyphEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "CodePage.h"
#include "Errors.h"
#include "WindowMemory.h"

namespace Raskelt {
namespace {

const QColor GuideColour(40, 100, 240); // the baseline and the advance
const QColor CursorColour(240, 140, 0);

// Bits of the view at its smallest and largest, each way, when the cell is small.
constexpr int HintPitch = 20;
constexpr int HintSide = 320;

// Strokes begun in every editor so far: the commands of one stroke merge, of two never.
int Strokes = 0;

// Caption, tip, enabled state and click all come from the action, so enabling or disabling the
// action is enough for its button.
QToolButton* ToolButton(QWidget* parent, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

} // namespace

TPixelView::TPixelView(TFGlyphEditor& editor, QWidget* parent) : QWidget(parent), FEditor(editor) {
    // Without a focus policy that takes clicks and Tab, the arrow keys and Space would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
}

// Asks for a pitch that brings the longer side to about HintSide, within 4 to HintPitch: a cell of
// 8 x 16 gets 320 / 16 = 20, one 100 high gets 4 instead of 3. The 1 in the maximum keeps an empty
// cell from dividing by zero, and the 8 added is the margin that Pitch takes off again.
QSize TPixelView::sizeHint() const {
    const TExtent cell = FEditor.Cell();
    const int side = std::max({cell.Width, cell.Height, 1});
    const int pitch = std::clamp(HintSide / side, 4, HintPitch);
    return CellPictureSize(cell, pitch).expandedTo(QSize(HintSide, HintSide)) + QSize(8, 8);
}

// The largest whole pitch at which the cell fits both ways beside the margin. At a ratio of 1, a
// view of 328 x 328 and a cell of 8 x 16 give 40 across and 20 down, so 20. It is at least 1 even
// in a tiny view, which BitAt needs for its division.
int TPixelView::Pitch() const {
    const TExtent cell = FEditor.Cell();
    const qreal ratio = devicePixelRatioF();
    const int across = static_cast<int>((width() - 8) * ratio) / std::max(cell.Width, 1);
    const int down = static_cast<int>((height() - 8) * ratio) / std::max(cell.Height, 1);
    return std::max(std::min(across, down), 1);
}

// Centres the picture in the view. The result is negative when the picture is larger than the
// view, as can happen at the smallest pitch.
QPoint TPixelView::Origin() const {
    const qreal ratio = devicePixelRatioF();
    const QSize size = CellPictureSize(FEditor.Cell(), Pitch());
    return {(static_cast<int>(width() * ratio) - size.width()) / 2,
            (static_cast<int>(height() * ratio) - size.height()) / 2};
}

// The inverse of Origin and Pitch. At a ratio of 1.5, with an origin of 30 and a pitch of 15, the
// view's x of 31 is device pixel 46, 16 past the origin, so bit 1. An empty cell gives bit 0,
// since the upper bound of the clamp must not fall below the lower.
QPoint TPixelView::BitAt(QPoint at) const {
    const TExtent cell = FEditor.Cell();
    const qreal ratio = devicePixelRatioF();
    const QPoint from = QPoint(static_cast<int>(std::floor(at.x() * ratio)),
                               static_cast<int>(std::floor(at.y() * ratio))) -
                        Origin();
    const int pitch = Pitch();
    // Division rounds towards zero; points left of or above the cell go to its first bits.
    return {std::clamp(from.x() < 0 ? -1 : from.x() / pitch, 0, std::max(cell.Width - 1, 0)),
            std::clamp(from.y() < 0 ? -1 : from.y() / pitch, 0, std::max(cell.Height - 1, 0))};
}

QRect TPixelView::BitRect(QPoint bit) const {
    const qreal ratio = devicePixelRatioF();
    const int pitch = Pitch();
    const QPoint from = Origin() + bit * pitch;
    // The view's pixels the bit's device pixels touch: at a ratio of 1.5 a bit of 15 device
    // pixels from 30, and the line after it, lie in the view's pixels 20 to 30.
    const QPoint topLeft(static_cast<int>(std::floor(from.x() / ratio)),
                         static_cast<int>(std::floor(from.y() / ratio)));
    // The added 1 takes in the line after the bit: in the example (30 + 15 + 1) / 1.5 is 30.67,
    // rounded up to 31, the first pixel no longer covered.
    const QPoint bottomRight(static_cast<int>(std::ceil((from.x() + pitch + 1) / ratio)),
                             static_cast<int>(std::ceil((from.y() + pitch + 1) / ratio)));
    // Built from a size because a QRect made of two corners would count the second corner as
    // inside.
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

void TPixelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TExtent cell = FEditor.Cell();
    if (cell.Width <= 0 || cell.Height <= 0)
        return;
    // Painted in device pixels, so that every bit is the same whole number of them.
    const qreal ratio = devicePixelRatioF();
    // Cancels the scaling that Qt applies for the screen's ratio, so the values of Origin and
    // Pitch can be used as coordinates unchanged.
    painter.scale(1 / ratio, 1 / ratio);
    const int unit = DevicePixelsPerPixel(ratio); // the guides' and the cursor's line width
    const int pitch = Pitch();
    const QPoint origin = Origin();
    PaintCell(painter, origin, FEditor.Bits(), pitch, 0, &FEditor.Rendered());
    const QSize size = CellPictureSize(cell, pitch);
    // The baseline under the rows above it, the advance right of the columns within it.
    const int baseline = origin.y() + FEditor.Baseline() * pitch;
    // No line is drawn for a baseline of 0, which is also what SetCode leaves without a font, nor
    // for one below the cell. The line is centred on the boundary between two rows and reaches 4
    // units into the margin on both sides.
    if (FEditor.Baseline() > 0 && FEditor.Baseline() <= cell.Height)
        painter.fillRect(origin.x() - 4 * unit, baseline - unit, size.width() + 8 * unit, 2 * unit,
                         GuideColour);
    // An advance wider than the cell is marked at the cell's right edge, so the line stays with
    // the picture.
    const int advance = origin.x() + std::min(FEditor.Advance(), cell.Width) * pitch;
    painter.fillRect(advance - unit, origin.y() - 4 * unit, 2 * unit, size.height() + 8 * unit,
                     GuideColour);
    // The thicker frame shows that the view has the focus and the keys will move the cursor.
    QPen pen(CursorColour, (hasFocus() ? 2 : 1) * unit);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPoint cursor = origin + FEditor.Cursor() * pitch;
    // With the focus the pen is 2 units wide, half on each side of the rectangle. Moving the
    // rectangle in by one unit makes the frame end at the bit's own grid lines instead of covering
    // its neighbours.
    painter.drawRect(QRect(cursor, QSize(pitch + 1, pitch + 1)).adjusted(unit, unit, -unit, -unit));
}

void TPixelView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    FEditor.BeginStroke(BitAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TPixelView::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button, so the set of buttons held down is tested instead.
    if (event->buttons() & Qt::LeftButton)
        FEditor.ContinueStroke(BitAt(event->position().toPoint()));
}

void TPixelView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FEditor.EndStroke();
}

void TPixelView::keyPressEvent(QKeyEvent* event) {
    // Keys with a modifier go to the base class, which leaves them to the dialog; Ctrl+Left, for
    // one, shifts the glyph. The keypad flag is let through so that the keypad's arrows move the
    // cursor too.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        return FEditor.MoveCursor(-1, 0);
    case Qt::Key_Right:
        return FEditor.MoveCursor(1, 0);
    case Qt::Key_Up:
        return FEditor.MoveCursor(0, -1);
    case Qt::Key_Down:
        return FEditor.MoveCursor(0, 1);
    case Qt::Key_Space:
        return FEditor.ToggleCursor();
    default:
        QWidget::keyPressEvent(event);
    }
}

// FEdits refers to the document's own edits, so a lookup after a change sees the new state. No
// code is shown yet: FCode stays -1 and the bits stay empty until SetCode is called.
TFGlyphEditor::TFGlyphEditor(QWidget* parent, TGlyphGrid& grid, TDocument& document)
    : QDialog(parent), FGrid(grid), FDocument(document), FEdits(document.Settings().Glyphs) {
    setFont(parent ? parent->font() : font());
    setWindowTitle(tr("Edit Glyph"));

    // Adding the action to the dialog makes its shortcut work wherever the focus is within the
    // window.
    auto action = [this](const QString& text, const QString& tip, QKeySequence key, auto slot) {
        auto* item = new QAction(text, this);
        // A button shows the icon text, which keeps its mnemonic only when set.
        item->setIconText(text);
        item->setToolTip(tip + " (" + key.toString(QKeySequence::NativeText) + ")");
        item->setShortcut(key);
        connect(item, &QAction::triggered, this, slot);
        addAction(item);
        return item;
    };
    QAction* left = action(tr("&Left"), tr("Shift the glyph one pixel left"),
                           QKeySequence("Ctrl+Left"), [this] { Shift(-1, 0); });
    QAction* right = action(tr("&Right"), tr("Shift the glyph one pixel right"),
                            QKeySequence("Ctrl+Right"), [this] { Shift(1, 0); });
    QAction* up = action(tr("&Up"), tr("Shift the glyph one pixel up"), QKeySequence("Ctrl+Up"),
                         [this] { Shift(0, -1); });
    QAction* down = action(tr("&Down"), tr("Shift the glyph one pixel down"),
                           QKeySequence("Ctrl+Down"), [this] { Shift(0, 1); });
    QAction* invert = action(tr("&Invert"), tr("Swap ink and blank"), QKeySequence("Ctrl+I"),
                             [this] { Invert(); });
    QAction* clear = action(tr("&Clear"), tr("Make every pixel blank"),
                            QKeySequence(Qt::Key_Delete), [this] { Clear(); });
    QAction* revert = action(tr("Re&vert"), tr("Write the font's glyph again and drop the edit"),
                             QKeySequence("Ctrl+R"), [this] { Revert(); });
    // SetCode clamps the code, so stepping past either end of the range stays on the last code
    // there.
    QAction* previous = action(tr("&Previous"), tr("Edit the previous code"),
                               QKeySequence(Qt::Key_PageUp), [this] { SetCode(FCode - 1); });
    QAction* next = action(tr("&Next"), tr("Edit the next code"), QKeySequence(Qt::Key_PageDown),
                           [this] { SetCode(FCode + 1); });
    // The document's history, of which the editor reaches only its own steps.
    QUndoStack& stack = FDocument.UndoStack();
    QAction* undo = FUndo = new QAction(tr("Und&o"), this);
    undo->setShortcut(QKeySequence::Undo);
    // Shown at index 5, with three steps made since, Undo goes from 8 down to 5 and stops there,
    // leaving the changes made before the editor was shown.
    connect(undo, &QAction::triggered, this, [this, &stack] {
        if (stack.index() > FShownAt)
            stack.undo();
    });
    QAction* redo = FRedo = new QAction(tr("R&edo"), this);
    redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    connect(redo, &QAction::triggered, this, [this, &stack] {
        if (stack.index() < FTop)
            stack.redo();
    });
    // The index equals the count after a new step, and is below it after an undo. Shown at 5 with
    // steps up to 8, two undos lead to 6; a new step then gives index and count 7, and FTop drops
    // from 8 to 7.
    connect(&stack, &QUndoStack::indexChanged, this, [this, &stack](int index) {
        // A new step of the editor drops what was undone: its top is where it stands.
        if (isVisible() && index == stack.count())
            FTop = index;
        ShowHistory();
    });
    // The buttons keep their captions; the tips name the change they undo or redo.
    undo->setIconText(tr("Und&o"));
    redo->setIconText(tr("R&edo"));
    addAction(undo);
    addAction(redo);

    LblCode = new QLabel(this);
    // Refresh puts HTML entities into the heading, which plain text would show literally.
    LblCode->setTextFormat(Qt::RichText);
    View = new TPixelView(*this, this);
    LblActual = new QLabel(this);
    LblActual->setAlignment(Qt::AlignCenter);
    LblActual->setFrameShape(QFrame::StyledPanel);
    LblActual->setMinimumSize(48, 48);
    LblActual->setToolTip(tr("The glyph at its own size: one screen pixel a pixel"));
    LblNote = new QLabel(this);
    LblNote->setWordWrap(true);
    BtnLeft = ToolButton(this, left);
    BtnRight = ToolButton(this, right);
    BtnUp = ToolButton(this, up);
    BtnDown = ToolButton(this, down);
    BtnInvert = ToolButton(this, invert);
    BtnClear = ToolButton(this, clear);
    BtnRevert = ToolButton(this, revert);
    BtnUndo = ToolButton(this, undo);
    BtnRedo = ToolButton(this, redo);
    BtnPrevious = ToolButton(this, previous);
    BtnNext = ToolButton(this, next);

    auto* shifts = new QGridLayout;
    shifts->addWidget(BtnUp, 0, 1);
    shifts->addWidget(BtnLeft, 1, 0);
    shifts->addWidget(BtnRight, 1, 2);
    shifts->addWidget(BtnDown, 2, 1);
    auto* tools = new QVBoxLayout;
    tools->addWidget(new QLabel(tr("1:1"), this));
    tools->addWidget(LblActual);
    tools->addSpacing(8);
    tools->addWidget(new QLabel(tr("Shift"), this));
    tools->addLayout(shifts);
    for (QToolButton* button : {BtnInvert, BtnClear, BtnRevert, BtnUndo, BtnRedo})
        tools->addWidget(button);
    tools->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(View, 1);
    body->addLayout(tools);
    auto* codes = new QHBoxLayout;
    codes->addWidget(BtnPrevious);
    codes->addStretch();
    codes->addWidget(BtnNext);
    auto* form = new QVBoxLayout(this);
    form->addWidget(LblCode);
    form->addLayout(body, 1);
    form->addWidget(LblNote);
    form->addLayout(codes);

    View->setFocus();
    // A change of a glyph, and its undo, shows that code.
    connect(&document, &TDocument::GlyphChanged, this, [this](int code) {
        // The editor is brought up to date before the signal, so its receivers find the new glyph
        // in it. The code may differ from the one shown, as when an undo reaches a change of
        // another code.
        SetCode(code);
        emit EditsChanged(code);
    });
    RememberPlacement(*this, "editor/geometry");
}

// Having an entry is what counts: an edit whose bits equal the font's glyph is still an edit.
bool TFGlyphEditor::Edited() const {
    return FEdits.count(FCode) != 0;
}

// Loads in layers: an empty glyph in the grid's cell, then the font's glyph and measures if a font
// is chosen, then the document's edit over it. Without a font the first layer stays.
void TFGlyphEditor::SetCode(int code) {
    FCode = std::clamp(code, TGlyphGrid::FirstCode, TGlyphGrid::LastCode);
    TExtent cell = FGrid.CellOf(FCode);
    FRendered = BlankRows(cell);
    FBaseline = 0;
    FAdvance = 0;
    FChar = 0;
    if (FDocument.FontChosen()) {
        try {
            TGlyphSheet& sheet = FDocument.Sheet();
            cell = sheet.CellOf(FCode);
            FRendered = sheet.FontBitsOf(FCode);
            FBaseline = sheet.Baseline();
            FAdvance = sheet.Extent(FCode).Width;
            FChar = sheet.Code(FCode).Char;
        } catch (const TRaskeltError&) {
            // A glyph the canvas cannot draw is edited from blank.
            FRendered = BlankRows(cell);
        }
    }
    const auto edit = FEdits.find(FCode);
    // Only the copy is fitted; the stored edit keeps its size. The next change is built from this
    // copy, though, so it stores a glyph of the cell's size, without whatever was cut off.
    FBits = edit != FEdits.end() ? FitGlyph(edit->second, cell) : FRendered;
    // The cursor keeps its place from code to code and is pulled in only where the cell is
    // smaller: row 15 becomes row 13 in a cell 14 high.
    FCursor = {std::clamp(FCursor.x(), 0, std::max(cell.Width - 1, 0)),
               std::clamp(FCursor.y(), 0, std::max(cell.Height - 1, 0))};
    Refresh();
}

void TFGlyphEditor::Refresh() {
    const TExtent cell = Cell();
    QString head = CodeHeading(FChar, FCode);
    head += "&nbsp;&nbsp;" + tr("in a %1 x %2 cell").arg(cell.Width).arg(cell.Height);
    LblCode->setText(head);
    setWindowTitle(tr("Edit Glyph %1").arg(QString::fromStdString(CodeText(FCode))));

    // An image without width or height would be null, hence at least 1 each way. The rows are
    // copied one by one because QImage pads its lines to a multiple of four bytes, while the
    // glyph's rows are Pitch bytes apart.
    QImage actual(std::max(cell.Width, 1), std::max(cell.Height, 1), QImage::Format_Mono);
    actual.fill(0);
    // Format_Mono keeps its pixels as the cell does: eight a byte, the first in 0x80.
    for (int y = 0; y < cell.Height; ++y)
        std::copy_n(FBits.Bits.begin() + static_cast<std::ptrdiff_t>(y) * FBits.Pitch, FBits.Pitch,
                    actual.scanLine(y));
    // Index 1, a set bit, is ink and drawn black.
    actual.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Each bit a whole number of device pixels, drawn so in the picture itself and shown at the
    // screen's ratio unscaled: one pixel a bit at a ratio of 1.5, a square of two at 2.
    const qreal ratio = LblActual->devicePixelRatioF();
    const int scale = DevicePixelsPerPixel(ratio);
    QPixmap pixmap =
        QPixmap::fromImage(scale == 1 ? actual
                                      : actual.scaled(actual.size() * scale, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation));
    // Tells the label that these are device pixels. At a ratio of 2, a glyph 8 bits wide is a
    // pixmap of 16 pixels that takes 8 of the label's.
    pixmap.setDevicePixelRatio(ratio);
    LblActual->setPixmap(pixmap);

    // The note looks at the stored edit, because FBits is already fitted to the cell and would not
    // show a difference in size.
    const auto edit = FEdits.find(FCode);
    if (edit == FEdits.end())
        LblNote->setText(tr("The font's glyph; paint to edit it."));
    else if (edit->second.Width != cell.Width || edit->second.Height != cell.Height)
        LblNote->setText(tr("Edited by hand as %1 x %2, not %3 x %4 like the cell: placed at "
                            "its top-left corner, cut or padded with blank.")
                             .arg(edit->second.Width)
                             .arg(edit->second.Height)
                             .arg(cell.Width)
                             .arg(cell.Height));
    else
        LblNote->setText(tr("Edited by hand; Revert writes the font's glyph again."));
    BtnRevert->setEnabled(edit != FEdits.end());
    // The view's size hint depends on the cell, so the layout has to ask for it again.
    View->updateGeometry();
    View->update();
}

// Compares with what is in force, the edit or else the font's glyph, so that an action without
// effect leaves no step on the undo stack. Bits that come to equal the font's glyph again are
// still passed on as an edit; only Revert asks for its removal.
void TFGlyphEditor::Change(const TBitRows& bits, const QString& text, int stroke) {
    if (Edited() ? bits == FEdits.at(FCode) : bits == FRendered)
        return;
    FDocument.SetGlyph(FCode, bits, text, stroke);
}

void TFGlyphEditor::BeginStroke(QPoint bit, bool line) {
    FStroke = ++Strokes;
    // Kept so that a line can be drawn anew from the untouched glyph as its end moves.
    FStrokeStart = FBits;
    // A line goes on in the ink of the stroke before it.
    if (!line)
        FStrokeInk = !FBits.InkAt(bit.x(), bit.y());
    FStrokeLine = line;
    // Must read the cursor before it moves to the pressed bit below, or the line would shrink to a
    // single bit.
    FStrokeFrom = line ? FCursor : bit;
    FStrokeLast = bit;
    FCursor = bit;
    TBitRows bits = FBits;
    SetLine(bits, FStrokeFrom.x(), FStrokeFrom.y(), bit.x(), bit.y(), FStrokeInk);
    Change(bits, line ? tr("Line") : tr("Paint"), FStroke);
    // Needed besides Change, which does nothing when no bit changes, while the cursor has still
    // moved.
    View->update();
}

void TFGlyphEditor::ContinueStroke(QPoint bit) {
    // Pointer moves come far more often than the bit under them changes, and without a stroke
    // under way there is nothing to go on with.
    if (!FStroke || bit == FStrokeLast)
        return;
    // A line starts over from the bits before the stroke, so its earlier positions vanish as the
    // end is dragged. Freehand painting adds to the current bits and joins the last bit to this
    // one: a fast move from (2, 3) to (6, 3) also paints the bits between.
    TBitRows bits = FStrokeLine ? FStrokeStart : FBits;
    const QPoint from = FStrokeLine ? FStrokeFrom : FStrokeLast;
    SetLine(bits, from.x(), from.y(), bit.x(), bit.y(), FStrokeInk);
    FStrokeLast = bit;
    FCursor = bit;
    Change(bits, FStrokeLine ? tr("Line") : tr("Paint"), FStroke);
    View->update();
}

// Zero means no stroke, so later moves are ignored. The ink stays as it is for a line that
// follows.
void TFGlyphEditor::EndStroke() {
    FStroke = 0;
}

// The cursor is no part of the document, so moving it makes no undo step.
void TFGlyphEditor::MoveCursor(int dx, int dy) {
    const TExtent cell = Cell();
    FCursor = {std::clamp(FCursor.x() + dx, 0, std::max(cell.Width - 1, 0)),
               std::clamp(FCursor.y() + dy, 0, std::max(cell.Height - 1, 0))};
    View->update();
}

void TFGlyphEditor::ToggleCursor() {
    TBitRows bits = FBits;
    SetBit(bits, FCursor.x(), FCursor.y(), !bits.InkAt(FCursor.x(), FCursor.y()));
    Change(bits, tr("Toggle"));
}

void TFGlyphEditor::Shift(int dx, int dy) {
    Change(Shifted(FBits, dx, dy), tr("Shift"));
}

void TFGlyphEditor::Invert() {
    Change(Inverted(FBits), tr("Invert"));
}

// Stores a blank glyph as an edit, which is written as blank; Revert instead removes the edit. A
// font's glyph that is blank already stays unedited.
void TFGlyphEditor::Clear() {
    Change(BlankRows(Cell()), tr("Clear"));
}

void TFGlyphEditor::Revert() {
    // Passes no bits, which removes the edit. It makes an undo step of its own, so the edit can be
    // brought back.
    if (Edited())
        FDocument.SetGlyph(FCode, std::nullopt, tr("Revert"));
}

void TFGlyphEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts a new range: with both marks at the current index, Undo and Redo are off
    // until the first step, and steps from an earlier showing are out of reach.
    FShownAt = FTop = FDocument.UndoStack().index();
    ShowHistory();
}

// The stack's texts are used only for steps within the editor's range; outside it they would name
// changes that the buttons do not touch.
void TFGlyphEditor::ShowHistory() {
    const QUndoStack& stack = FDocument.UndoStack();
    const bool undo = stack.index() > FShownAt;
    const bool redo = stack.index() < FTop;
    FUndo->setEnabled(undo);
    FRedo->setEnabled(redo);
    FUndo->setToolTip(undo ? tr("Undo %1").arg(stack.undoText()) : tr("Undo"));
    FRedo->setToolTip(redo ? tr("Redo %1").arg(stack.redoText()) : tr("Redo"));
}

} // namespace Raskelt
