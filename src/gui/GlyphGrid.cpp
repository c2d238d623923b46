#include "GlyphGrid.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "CodePage.h"
#include "Errors.h"
#include "GridTips.h"

namespace Raskelt {

namespace {

const QColor MissingMark(40, 100, 240);
const QColor CutMark(224, 0, 0);
const QColor EditedMark(0, 150, 170);
const QColor MisfitMark(240, 150, 0);
constexpr int MarkSize = 7; // legs of a corner mark, in pixels

// The grid's size: 480 x 360 pixels give cells of 30 x 25, the last 10 rows of pixels going to
// the last row of cells; it shrinks to cells of 12 x 10.
constexpr int HintWidth = 480;
constexpr int HintHeight = 360;
constexpr int MinCellWidth = 12;
constexpr int MinCellHeight = 10;
constexpr int FocusLine = 2; // width of the outline of the cell the keys are at

// Pixels of the room a tooltip's picture may fill when the screen is not known.
constexpr int DefaultPictureRoom = 480;

// The code a key moves the selection's end to from code; none for other keys.
std::optional<int> KeyTarget(int key, int code) {
    // The target may lie outside the grid, and HandleKey limits it: Up from 0x25 gives 0x15, which
    // becomes 0x20 rather than staying in its column.
    switch (key) {
    case Qt::Key_Left:
        return code - 1;
    case Qt::Key_Right:
        return code + 1;
    case Qt::Key_Up:
        return code - TGlyphGrid::Columns;
    case Qt::Key_Down:
        return code + TGlyphGrid::Columns;
    case Qt::Key_Home:
        return TGlyphGrid::FirstCode;
    case Qt::Key_End:
        return TGlyphGrid::LastCode;
    default:
        return std::nullopt;
    }
}

} // namespace

// A null pointer gets a cache of its own, so FGlyphs can be used without a check everywhere else.
TGlyphGrid::TGlyphGrid(QWidget* parent, std::shared_ptr<TGridGlyphs> glyphs)
    : QWidget(parent), FGlyphs(glyphs ? std::move(glyphs) : std::make_shared<TGridGlyphs>()) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is down, and CodeHovered would not
    // follow a free pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TGlyphGrid::sizeHint() const {
    return {HintWidth, HintHeight};
}

QSize TGlyphGrid::minimumSizeHint() const {
    return {Columns * MinCellWidth, Rows * MinCellHeight};
}

void TGlyphGrid::SetFont(const TFont& font) {
    // This font is the one the grid draws its characters in; the marks are worked out from the
    // canvas's own font.
    FFont = font;
    Prepare();
}

void TGlyphGrid::SetSheet(TSheetSource sheet) {
    FSheet = std::move(sheet);
    Recheck();
}

void TGlyphGrid::SetRange(int first, int last) {
    if (first == FFirst && last == FLast)
        return;
    // The ends may come in either order and are not limited to the grid: UpdateMarks measures the
    // codes outside it as well. RangeChanged is not emitted from here.
    FFirst = std::min(first, last);
    FLast = std::max(first, last);
    Prepare();
}

void TGlyphGrid::Recheck() {
    // With this cleared, the next UpdateMarks works everything out again, even if that happens
    // only when a hidden grid is shown.
    FMarksValid = false;
    FMarks.clear();
    Prepare();
}

void TGlyphGrid::Prepare() {
    // A hidden grid has no size to draw at yet; showing it prepares it.
    if (!isVisible()) {
        update();
        return;
    }
    PrepareGlyphs();
    if (FGlyphs->FaceName != FShownFace) {
        FShownFace = FGlyphs->FaceName;
        emit FaceShown(FShownFace);
    }
    UpdateMarks();
    update();
}

void TGlyphGrid::AddMarks(TMarkPainter painter) {
    // The painters run in the order they were added, for each cell on each repaint. What they
    // refer to must live as long as the grid, which keeps them.
    FMarkPainters.push_back(std::move(painter));
    update();
}

void TGlyphGrid::AddTipLines(TTipLines lines) {
    FTipLines.push_back(std::move(lines));
}

int TGlyphGrid::CellWidth() const {
    // The division drops the remainder: a width of 490 gives cells of 30, and the 10 pixels left
    // at the right belong to no cell rectangle, though CodeAt counts them to the last column.
    return width() / Columns;
}
int TGlyphGrid::CellHeight() const {
    return height() / Rows;
}

int TGlyphGrid::CodeAt(QPoint at) const {
    // The lower limit of 1 avoids a division by zero in a widget with fewer pixels than rows or
    // columns. In cells of 30 x 25 the point (95, 60) is row 2, column 3, which is 2 * 16 + 3 +
    // 0x20 = 0x43.
    const int row = std::clamp(at.y() / std::max(CellHeight(), 1), 0, Rows - 1);
    const int column = std::clamp(at.x() / std::max(CellWidth(), 1), 0, Columns - 1);
    return row * Columns + column + FirstCode;
}

QRect TGlyphGrid::CellRect(int code) const {
    const int row = (code - FirstCode) / Columns;
    const int column = (code - FirstCode) % Columns;
    return {column * CellWidth(), row * CellHeight(), CellWidth(), CellHeight()};
}

TExtent TGlyphGrid::CellOf(int code) {
    // UpdateMarks comes first because it fills FMarks; when it returns true there is an entry for
    // every grid code.
    if (!UpdateMarks() || code < FirstCode || code > LastCode)
        return {};
    return FMarks[code - FirstCode].Cell;
}

TGlyphCheck TGlyphGrid::MarkOf(int code) {
    if (!UpdateMarks() || code < FirstCode || code > LastCode)
        return {code};
    return FMarks[code - FirstCode].Check;
}

bool TGlyphGrid::EditMisfits(int code) {
    if (!UpdateMarks() || code < FirstCode || code > LastCode)
        return false;
    return FMarks[code - FirstCode].Misfit;
}

QImage TGlyphGrid::PictureOf(int code) {
    const TExtent cell = CellOf(code);
    if (FMarks.empty() || code < FirstCode || code > LastCode)
        return {};
    TBitRows bits;
    try {
        bits = Sheet()->BitsOf(code);
    } catch (const TRaskeltError&) {
        return {};
    }
    const QScreen* shown = screen();
    const QSize room = shown ? shown->availableGeometry().size() / 2
                             : QSize(DefaultPictureRoom, DefaultPictureRoom);
    return CellPicture(bits, CellPicturePitch(cell, std::min(room.width(), room.height())),
                       FMarks[code - FirstCode].Check.Cut);
}

QString TGlyphGrid::ToolTipOf(int code) {
    const QImage picture = PictureOf(code);
    if (picture.isNull())
        return {};
    TGlyphSheet* sheet = Sheet();
    const auto edit = sheet->Settings().Glyphs.find(code);
    QStringList more;
    for (const TTipLines& lines : FTipLines)
        more << lines(code);
    return CodeToolTip(sheet->Code(code), FFirst <= code && code <= FLast,
                       edit != sheet->Settings().Glyphs.end() ? &edit->second : nullptr, picture,
                       more);
}

bool TGlyphGrid::UpdateMarks() {
    // A sheet of another range is one the document has not caught up with yet.
    TGlyphSheet* sheet = Sheet();
    if (!sheet || sheet->First() != FFirst || sheet->Last() != FLast) {
        FMarksValid = false;
        FMarks.clear();
        return false;
    }
    if (FMarksValid && FMarksFirst == FFirst && FMarksLast == FLast)
        return !FMarks.empty();
    FMarksValid = true;
    FMarksFirst = FFirst;
    FMarksLast = FLast;
    FMarks.assign(LastCode - FirstCode + 1, {});
    try {
        for (int code = FirstCode; code <= LastCode; ++code) {
            const TSheetCode& entry = sheet->Code(code);
            FMarks[code - FirstCode] = {entry.Cell, entry.Check, entry.Misfit};
        }
    } catch (const TRaskeltError&) {
        // A font the writer cannot draw gets no marks.
        FMarks.clear();
    }
    return !FMarks.empty();
}

void TGlyphGrid::PaintMarks(QPainter& painter, int code, QRect cell) {
    // Callable only after UpdateMarks has returned true, as FMarks may be empty otherwise.
    const TGlyphCheck& check = FMarks[code - FirstCode].Check;
    if (check.Missing) {
        painter.setPen(MissingMark);
        // A hatched triangle in the top-left corner: its outline, and inside it each third
        // diagonal. In row 1 the points inside fall at x = 3, as (3 + 7 - 1) % 3 = 0.
        for (int y = 0; y < MarkSize; ++y)
            for (int x = 0; x < MarkSize - y; ++x)
                if (x == 0 || y == 0 || x + y == MarkSize - 1 || (x + MarkSize - y) % 3 == 0)
                    painter.drawPoint(cell.left() + x, cell.top() + y);
    }
    if (check.Cut)
        for (int y = 0; y < MarkSize; ++y)
            painter.fillRect(cell.right() + 1 - (MarkSize - y), cell.top() + y, MarkSize - y, 1,
                             CutMark);
    // An edited code: a bar in the middle of the bottom edge, between the corners.
    if (check.Edited)
        painter.fillRect(cell.center().x() - MarkSize / 2, cell.bottom() - 2, MarkSize, 3,
                         EditMisfits(code) ? MisfitMark : EditedMark);
}

void TGlyphGrid::PrepareGlyphs() {
    const TGlyphSheet* sheet = Sheet();
    DrawGridGlyphs(*FGlyphs, FFont, sheet ? CharSources(sheet->Settings()) : TCharSources(),
                   sheet ? sheet->Settings().Rendering : TRendering{}, CellHeight(),
                   devicePixelRatioF());
}

void TGlyphGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const int cellWidth = static_cast<int>(CellWidth() * ratio);
    // Painting only copies what Prepare drew and found.
    const TGridGlyphs& grid = *FGlyphs;
    const bool marks = FMarksValid && !FMarks.empty();
    for (int code = FirstCode; code <= LastCode; ++code) {
        const bool selected = FFirst <= code && code <= FLast;
        const QRect cell = CellRect(code);
        painter.fillRect(cell, selected ? Qt::black : Qt::white);
        const TGridGlyphs::TGlyphImage none;
        const auto index = static_cast<size_t>(code - FirstCode);
        const TGridGlyphs::TGlyphImage& glyph =
            index < grid.Glyphs.size() ? grid.Glyphs[index] : none;
        // The glyph's left edge falls on a device pixel: at a scale of 1.5 a glyph 9 device
        // pixels wide in a cell from x = 30 (45 device pixels) of 45 starts at 45 + 22 - 4 = 63,
        // that is x = 42.
        if (!glyph.Ink.isNull()) {
            const int left = static_cast<int>(cell.left() * ratio) + cellWidth / 2 -
                             glyph.Advance * grid.Scale / 2;
            painter.drawImage(QPointF(left / ratio, static_cast<int>(cell.top() * ratio) / ratio),
                              selected ? glyph.Selected : glyph.Ink);
        }
        if (marks)
            PaintMarks(painter, code, cell);
        for (const TMarkPainter& more : FMarkPainters)
            more(painter, code, cell);
    }
    if (hasFocus() && FShowFocus) {
        QPen pen(palette().color(QPalette::Highlight), FocusLine);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const int inset = FocusLine / 2;
        painter.drawRect(CellRect(KeyCode()).adjusted(inset, inset, -inset, -inset));
    }
}

int TGlyphGrid::KeyCode() const {
    // A range set from outside puts the keys at its last code, as HandleKey does.
    if (std::min(FKeyAnchor, FKeyCode) != FFirst || std::max(FKeyAnchor, FKeyCode) != FLast)
        return std::clamp(FLast, FirstCode, LastCode);
    return std::clamp(FKeyCode, FirstCode, LastCode);
}

void TGlyphGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size changes the cell height and with it the height the characters are drawn at.
    Prepare();
}

void TGlyphGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen of another scale draws the characters anew.
    if (QWindow* shown = window()->windowHandle())
        connect(shown, &QWindow::screenChanged, this, &TGlyphGrid::Prepare, Qt::UniqueConnection);
    // Catches up on the preparing that was skipped while the grid was hidden.
    Prepare();
}

void TGlyphGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A click gives the focus without an outline; HandleKey brings the outline back with the first
    // key.
    FShowFocus = event->reason() != Qt::MouseFocusReason;
    update();
}

void TGlyphGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TGlyphGrid::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave the range to the context menu, which acts on the code under them.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int code = CodeAt(event->position().toPoint());
    // The second press of a double-click, when it comes as a press, keeps the range of the first.
    const bool second =
        code == FPressCode &&
        event->timestamp() - FPressTime < static_cast<quint64>(QApplication::doubleClickInterval());
    // The range is saved before the press replaces it: with 0x41..0x5A selected, a double-click on
    // 0x61 selects 0x61 at its first press, and mouseDoubleClickEvent puts 0x41..0x5A back.
    if (!second) {
        FPressFirst = FFirst;
        FPressLast = FLast;
    }
    FPressCode = code;
    FPressTime = event->timestamp();
    // The press starts a drag and also a keyboard selection, so that Shift with an arrow extends
    // from the pressed code.
    FAnchor = code;
    FKeyAnchor = code;
    FKeyCode = code;
    if (FFirst != code || FLast != code) {
        FFirst = code;
        FLast = code;
        Prepare();
        emit RangeChanged(FFirst, FLast);
    }
    // Comes after RangeChanged, so a listener to the click already finds the new range.
    emit CodeClicked(code);
}

void TGlyphGrid::mouseMoveEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    const bool inside = rect().contains(event->position().toPoint());
    // CodeAt gives the nearest cell even outside the widget, so leaving it has to be tested
    // separately to report -1.
    if ((inside ? code : -1) != FHovered) {
        FHovered = inside ? code : -1;
        emit CodeHovered(FHovered);
    }
    if (FAnchor == -1)
        return;
    // The range already runs from the anchor to this code, so moves within one cell neither
    // prepare nor signal again.
    if ((FAnchor == FFirst && code == FLast) || (FAnchor == FLast && code == FFirst))
        return;
    // The anchor stays while the other end follows the pointer, across it too: from 0x45 a drag to
    // 0x42 selects 0x42..0x45.
    FFirst = std::min(code, FAnchor);
    FLast = std::max(code, FAnchor);
    FKeyAnchor = FAnchor;
    FKeyCode = code;
    Prepare();
    emit RangeChanged(FFirst, FLast);
}

void TGlyphGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        FAnchor = -1;
}

void TGlyphGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click comes as this event alone; the first one's range gives
    // way to the one it replaced.
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Ends the drag, so a move before the release does not change the range that is put back.
    FAnchor = -1;
    const int code = CodeAt(event->position().toPoint());
    // Only a press on this same code within the double-click interval has saved the range that
    // belongs to this double-click.
    const bool first =
        code == FPressCode &&
        event->timestamp() - FPressTime < static_cast<quint64>(QApplication::doubleClickInterval());
    if (first && (FFirst != FPressFirst || FLast != FPressLast)) {
        // FKeyAnchor and FKeyCode stay at the pressed code and no longer match the range; KeyCode
        // and HandleKey notice that and go by the range's ends.
        FFirst = FPressFirst;
        FLast = FPressLast;
        Prepare();
        emit RangeChanged(FFirst, FLast);
    }
    // Sent after the range is put back, so a listener finds the range from before the
    // double-click.
    emit CodeActivated(code);
}

void TGlyphGrid::leaveEvent(QEvent* event) {
    // No second -1 is sent when a move outside the grid has already reported it.
    if (FHovered != -1) {
        FHovered = -1;
        emit CodeHovered(-1);
    }
    QWidget::leaveEvent(event);
}

bool TGlyphGrid::HandleKey(const QKeyEvent& event) {
    FShowFocus = true;
    // Arrows and Enter on the number pad carry this modifier, which would otherwise make them look
    // like shortcuts.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    // A range set from outside starts a keyboard selection that runs from its first code.
    if (std::min(FKeyAnchor, FKeyCode) != FFirst || std::max(FKeyAnchor, FKeyCode) != FLast) {
        FKeyAnchor = FFirst;
        FKeyCode = FLast;
    }
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if ((enter || event.key() == Qt::Key_F2) && modifiers == Qt::NoModifier) {
        emit CodeActivated(std::clamp(FKeyCode, FirstCode, LastCode));
        return true;
    }
    const std::optional<int> target = KeyTarget(event.key(), FKeyCode);
    if (!target)
        return false;
    // A move past either end stops at the first or last code, as KeyTarget does not limit it.
    FKeyCode = std::clamp(*target, FirstCode, LastCode);
    // Without Shift both ends meet at the new code. From 0x41, Shift and Down select 0x41..0x51;
    // Down alone then goes on from 0x51 and selects just 0x61.
    if (modifiers == Qt::NoModifier)
        FKeyAnchor = FKeyCode;
    const int first = std::min(FKeyAnchor, FKeyCode);
    const int last = std::max(FKeyAnchor, FKeyCode);
    if (first != FFirst || last != FLast) {
        FFirst = first;
        FLast = last;
        Prepare();
        emit RangeChanged(FFirst, FLast);
    }
    // Needed even when the range is unchanged: a key at the grid's edge can be the one that brings
    // the outline back.
    update();
    return true;
}

void TGlyphGrid::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event))
        QWidget::keyPressEvent(event);
}

bool TGlyphGrid::ShowToolTip(const QHelpEvent& event) {
    const int code = CodeAt(event.pos());
    const QString text = ToolTipOf(code);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // The cell's rectangle makes Qt hide the tip once the pointer leaves that cell, so the next
    // code gets a tip of its own.
    QToolTip::showText(event.globalPos(), text, this, CellRect(code));
    return true;
}

bool TGlyphGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The event counts as handled even when there is no text to show, so it does not go on to
        // the base class.
        ShowToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

} // namespace Raskelt
