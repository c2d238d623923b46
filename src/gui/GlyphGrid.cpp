#include "GlyphGrid.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "CharPictures.h"
#include "CodePage.h"
#include "Errors.h"

namespace Raskelt {

namespace {

const QRgb PictureInk = qRgb(0, 0, 0);
const QRgb PictureBack = qRgb(255, 255, 255);
const QRgb PictureLine = qRgb(176, 176, 176);
const QRgb PictureBehind = qRgb(196, 212, 244);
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

// "left, top and bottom" for the edges.
QString EdgesText(unsigned edges) {
    QStringList names;
    for (auto [edge, name] :
         {std::pair{EdgeLeft, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "left")},
          std::pair{EdgeRight, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "right")},
          std::pair{EdgeTop, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "top")},
          std::pair{EdgeBottom, QT_TRANSLATE_NOOP("Raskelt::TGlyphGrid", "bottom")}})
        if (edges & edge)
            names << QCoreApplication::translate("Raskelt::TGlyphGrid", name);
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return QCoreApplication::translate("Raskelt::TGlyphGrid", "%1 and %2")
        .arg(names.join(QCoreApplication::translate("Raskelt::TGlyphGrid", ", ")), last);
}

QString DataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

} // namespace

QString CodeHeading(char32_t character, int code) {
    QString head = "<b>" + QString::fromStdString(CodeText(code)) + "</b>";
    if (character == 0)
        return head + "&nbsp;&nbsp;" +
               QCoreApplication::translate("Raskelt::TGlyphGrid", "no character");
    if (QChar::isPrint(character))
        head += QString("&nbsp;&nbsp;") + QChar(0x201C) +
                QString::fromUcs4(&character, 1).toHtmlEscaped() + QChar(0x201D);
    return head + "&nbsp;&nbsp;U+" +
           QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, '0');
}

QSize CellPictureSize(TExtent cell, int pitch) {
    pitch = std::max(pitch, 1);
    const int line = pitch >= 4 ? 1 : 0;
    return {std::max(cell.Width, 0) * pitch + line, std::max(cell.Height, 0) * pitch + line};
}

void PaintCell(QPainter& painter, QPoint origin, const TBitRows& bits, int pitch, unsigned cut,
               const TBitRows* behind) {
    pitch = std::max(pitch, 1);
    const int line = pitch >= 4 ? 1 : 0;
    const QSize size = CellPictureSize({bits.Width, bits.Height}, pitch);
    painter.fillRect(QRect(origin, size), line ? PictureLine : PictureBack);
    const auto behindInk = [behind](int x, int y) {
        return behind && x < behind->Width && y < behind->Height && behind->At(x, y);
    };
    for (int y = 0; y < bits.Height; ++y)
        for (int x = 0; x < bits.Width; ++x) {
            const QRgb colour = bits.At(x, y)     ? PictureInk
                                : behindInk(x, y) ? PictureBehind
                                                  : PictureBack;
            painter.fillRect(origin.x() + x * pitch + line, origin.y() + y * pitch + line,
                             pitch - line, pitch - line, QColor(colour));
        }
    if (!line)
        return;
    const int right = origin.x() + size.width() - 1;
    const int bottom = origin.y() + size.height() - 1;
    if (cut & EdgeLeft)
        painter.fillRect(origin.x(), origin.y(), 1, size.height(), CutMark);
    if (cut & EdgeRight)
        painter.fillRect(right, origin.y(), 1, size.height(), CutMark);
    if (cut & EdgeTop)
        painter.fillRect(origin.x(), origin.y(), size.width(), 1, CutMark);
    if (cut & EdgeBottom)
        painter.fillRect(origin.x(), bottom, size.width(), 1, CutMark);
}

QImage CellPicture(const TBitRows& bits, int pitch, unsigned cut) {
    QImage image(CellPictureSize({bits.Width, bits.Height}, pitch), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    PaintCell(painter, {0, 0}, bits, pitch, cut);
    return image;
}

int DevicePixelsPerPixel(qreal ratio) {
    return std::max(1, static_cast<int>(ratio));
}

int CellPicturePitch(TExtent cell, int room) {
    const int side = std::max({cell.Width, cell.Height, 1});
    for (int pitch = 12; pitch >= 2; --pitch)
        if (side * pitch + (pitch >= 4 ? 1 : 0) <= room)
            return pitch;
    return 1;
}

TGlyphGrid::TGlyphGrid(QWidget* parent, std::shared_ptr<TGridGlyphs> glyphs)
    : QWidget(parent), FGlyphs(glyphs ? std::move(glyphs) : std::make_shared<TGridGlyphs>()) {
    setFocusPolicy(Qt::StrongFocus);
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
    FFirst = std::min(first, last);
    FLast = std::max(first, last);
    Prepare();
}

void TGlyphGrid::Recheck() {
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
    FMarkPainters.push_back(std::move(painter));
    update();
}

void TGlyphGrid::AddTipLines(TTipLines lines) {
    FTipLines.push_back(std::move(lines));
}

int TGlyphGrid::CellWidth() const {
    return width() / Columns;
}
int TGlyphGrid::CellHeight() const {
    return height() / Rows;
}

int TGlyphGrid::CodeAt(QPoint at) const {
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
    const TCodeMark& mark = FMarks[code - FirstCode];
    TGlyphSheet* sheet = Sheet();
    QStringList lines{CodeHeading(sheet->Code(code).Char, code)};
    const bool inRange = FFirst <= code && code <= FLast;
    lines << (inRange ? tr("written in a %1 x %2 cell") : tr("in a %1 x %2 cell if added"))
                 .arg(mark.Cell.Width)
                 .arg(mark.Cell.Height);
    if (mark.Check.Missing)
        lines << tr("missing from the font: drawn as its missing glyph");
    if (mark.Check.Cut) {
        const bool several = (mark.Check.Cut & (mark.Check.Cut - 1)) != 0;
        lines << (several ? tr("ink cut at the %1 edges") : tr("ink cut at the %1 edge"))
                     .arg(EdgesText(mark.Check.Cut));
    }
    if (EditMisfits(code)) {
        const TBitRows& edit = sheet->Settings().Glyphs.at(code);
        lines << tr("edited by hand as %1 x %2: placed at the cell's top-left corner, cut or "
                    "padded with blank")
                     .arg(edit.Width)
                     .arg(edit.Height);
    } else if (mark.Check.Edited)
        lines << tr("edited by hand");
    for (const TTipLines& more : FTipLines)
        lines << more(code);
    return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p><p><img src=\"" +
           DataUrl(picture) + "\"></p>";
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
    const TGlyphCheck& check = FMarks[code - FirstCode].Check;
    if (check.Missing) {
        painter.setPen(MissingMark);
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
    TGridGlyphs& grid = *FGlyphs;
    const qreal ratio = devicePixelRatioF();
    TFont font = FFont;
    // At a scale of 2 a cell of 25 pixels is 50 device pixels: the face is drawn 50 pixels high.
    font.Height = static_cast<int>(CellHeight() * ratio);
    const TGlyphSheet* sheet = Sheet();
    const TCharSources sources = sheet ? CharSources(sheet->Settings()) : TCharSources();
    const TRendering rendering = sheet ? sheet->Settings().Rendering : TRendering{};
    if (grid.Ready && font == grid.Font && sources == grid.Sources && rendering == grid.Rendering)
        return;
    grid.Font = font;
    grid.Sources = sources;
    grid.Rendering = rendering;
    grid.Ready = true;
    grid.Scale = 1;
    grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    grid.FaceName = QString::fromStdString(FFont.Name);
    try {
        const TCharPictures pictures =
            DrawCharPictures(font, sources, rendering, FirstCode, LastCode);
        grid.FaceName = QString::fromStdString(pictures.FaceName);
        // A bitmap face keeps its size whatever height is asked: at a scale of 2 each of its
        // pixels is 2 x 2 device pixels, as large as at a scale of 1.
        grid.Scale = pictures.Height <= CellHeight() ? DevicePixelsPerPixel(ratio) : 1;
        for (int code = FirstCode; code <= LastCode; ++code) {
            const TBitRows& bits = pictures.Bits[code - FirstCode];
            TGridGlyphs::TGlyphImage& glyph = grid.Glyphs[code - FirstCode];
            glyph.Advance = pictures.Advances[code - FirstCode];
            if (bits.Width <= 0 || bits.Height <= 0)
                continue;
            // Format_Mono keeps its pixels as the bits do: eight a byte, the first in 0x80.
            glyph.Ink = QImage(bits.Width, bits.Height, QImage::Format_Mono);
            glyph.Ink.fill(0);
            for (int y = 0; y < bits.Height; ++y)
                std::copy_n(bits.Row(y), bits.Pitch, glyph.Ink.scanLine(y));
            glyph.Ink.setColorTable({PictureBack, PictureInk});
            glyph.Ink.setDevicePixelRatio(ratio / grid.Scale);
            glyph.Selected = glyph.Ink.copy();
            glyph.Selected.setColorTable({PictureInk, PictureBack});
            glyph.Selected.setDevicePixelRatio(ratio / grid.Scale);
        }
    } catch (const TRaskeltError&) {
        // A face that cannot be drawn leaves the grid without characters.
        grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    }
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
    Prepare();
}

void TGlyphGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen of another scale draws the characters anew.
    if (QWindow* shown = window()->windowHandle())
        connect(shown, &QWindow::screenChanged, this, &TGlyphGrid::Prepare, Qt::UniqueConnection);
    Prepare();
}

void TGlyphGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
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
    if (!second) {
        FPressFirst = FFirst;
        FPressLast = FLast;
    }
    FPressCode = code;
    FPressTime = event->timestamp();
    FAnchor = code;
    FKeyAnchor = code;
    FKeyCode = code;
    if (FFirst != code || FLast != code) {
        FFirst = code;
        FLast = code;
        Prepare();
        emit RangeChanged(FFirst, FLast);
    }
    emit CodeClicked(code);
}

void TGlyphGrid::mouseMoveEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    const bool inside = rect().contains(event->position().toPoint());
    if ((inside ? code : -1) != FHovered) {
        FHovered = inside ? code : -1;
        emit CodeHovered(FHovered);
    }
    if (FAnchor == -1)
        return;
    if ((FAnchor == FFirst && code == FLast) || (FAnchor == FLast && code == FFirst))
        return;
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
    FAnchor = -1;
    const int code = CodeAt(event->position().toPoint());
    const bool first =
        code == FPressCode &&
        event->timestamp() - FPressTime < static_cast<quint64>(QApplication::doubleClickInterval());
    if (first && (FFirst != FPressFirst || FLast != FPressLast)) {
        FFirst = FPressFirst;
        FLast = FPressLast;
        Prepare();
        emit RangeChanged(FFirst, FLast);
    }
    emit CodeActivated(code);
}

void TGlyphGrid::leaveEvent(QEvent* event) {
    if (FHovered != -1) {
        FHovered = -1;
        emit CodeHovered(-1);
    }
    QWidget::leaveEvent(event);
}

bool TGlyphGrid::HandleKey(const QKeyEvent& event) {
    FShowFocus = true;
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
    FKeyCode = std::clamp(*target, FirstCode, LastCode);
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
    QToolTip::showText(event.globalPos(), text, this, CellRect(code));
    return true;
}

bool TGlyphGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

} // namespace Raskelt
