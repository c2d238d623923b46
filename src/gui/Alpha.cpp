#include "Alpha.h"

#include <algorithm>
#include <optional>

#include <QBuffer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "BitSurface.h"
#include "CodePage.h"
#include "Errors.h"
#include "GlyphCanvas.h"

namespace Raskelt {

namespace {

const QRgb PictureInk = qRgb(0, 0, 0);
const QRgb PictureBack = qRgb(255, 255, 255);
const QRgb PictureLine = qRgb(176, 176, 176);
const QColor MissingMark(40, 100, 240);
const QColor CutMark(224, 0, 0);
constexpr int MarkSize = 7; // legs of a corner mark, in pixels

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
        return code - TFAlpha::Columns;
    case Qt::Key_Down:
        return code + TFAlpha::Columns;
    case Qt::Key_Home:
        return TFAlpha::FirstCode;
    case Qt::Key_End:
        return TFAlpha::LastCode;
    default:
        return std::nullopt;
    }
}

QString DataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

} // namespace

QImage CellPicture(const TCellBits& bits, int pitch, unsigned cut) {
    pitch = std::max(pitch, 1);
    const int line = pitch >= 4 ? 1 : 0;
    QImage image(bits.Width * pitch + line, bits.Height * pitch + line, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(line ? PictureLine : PictureBack);
    for (int y = 0; y < bits.Height; ++y)
        for (int x = 0; x < bits.Width; ++x) {
            const QRgb colour = bits.At(x, y) ? PictureInk : PictureBack;
            for (int row = y * pitch + line; row < (y + 1) * pitch; ++row) {
                auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
                std::fill(pixels + x * pitch + line, pixels + (x + 1) * pitch, colour);
            }
        }
    if (!line)
        return image;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int y = 0; y <= bottom; ++y) {
        if (cut & EdgeLeft)
            image.setPixel(0, y, CutMark.rgb());
        if (cut & EdgeRight)
            image.setPixel(right, y, CutMark.rgb());
    }
    for (int x = 0; x <= right; ++x) {
        if (cut & EdgeTop)
            image.setPixel(x, 0, CutMark.rgb());
        if (cut & EdgeBottom)
            image.setPixel(x, bottom, CutMark.rgb());
    }
    return image;
}

int CellPicturePitch(TExtent cell, int room) {
    const int side = std::max({cell.Width, cell.Height, 1});
    for (int pitch = 12; pitch >= 2; --pitch)
        if (side * pitch + (pitch >= 4 ? 1 : 0) <= room)
            return pitch;
    return 1;
}

TFAlpha::TFAlpha(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFont(FormFont());
    setWindowTitle("Select Font Range");
    setFixedSize(497, 398);
    move(192, 108);

    PBox = new TPaintBox(this);
    PBox->setGeometry(8, 4, 480, 360);
    PBox->OnPaint = [this](QPainter& painter) { PBoxPaint(painter); };
    PBox->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        PBoxMouseDown(button, x, y);
    };
    PBox->OnMouseMove = [this](int x, int y) { PBoxMouseMove(x, y); };
    PBox->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { PBoxMouseUp(button, x, y); };

    BtnOk = new QPushButton("OK", this);
    BtnOk->setGeometry(8, 368, 481, 25);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    BtnOk->setFocus();
    BtnOk->installEventFilter(this);
    PBox->installEventFilter(this);

    FormCreate();
}

int TFAlpha::CellWidth() const {
    return PBox->width() / Columns;
}
int TFAlpha::CellHeight() const {
    return PBox->height() / Rows;
}

int TFAlpha::CodeAt(int x, int y) const {
    int row = std::clamp(y / CellHeight(), 0, Rows - 1);
    int column = std::clamp(x / CellWidth(), 0, Columns - 1);
    return row * Columns + column + FirstCode;
}

TExtent TFAlpha::CellOf(int code) {
    if (!UpdateMarks() || code < FirstCode || code > LastCode)
        return {};
    return FMarks[code - FirstCode].Cell;
}

TGlyphCheck TFAlpha::MarkOf(int code) {
    if (!UpdateMarks() || code < FirstCode || code > LastCode)
        return {code};
    return FMarks[code - FirstCode].Check;
}

QImage TFAlpha::PictureOf(int code) {
    const TExtent cell = CellOf(code);
    if (FMarks.empty() || code < FirstCode || code > LastCode)
        return {};
    TCellBits bits;
    try {
        bits = ReadCell(*GlyphCanvas, code, cell);
    } catch (const TRaskeltError&) {
        return {};
    }
    const QScreen* screen = PBox->screen();
    const QSize room = screen ? screen->availableGeometry().size() / 2
                              : QSize(DefaultPictureRoom, DefaultPictureRoom);
    return CellPicture(bits, CellPicturePitch(cell, std::min(room.width(), room.height())),
                       FMarks[code - FirstCode].Check.Cut);
}

QString TFAlpha::ToolTipOf(int code) {
    const QImage picture = PictureOf(code);
    if (picture.isNull())
        return {};
    const TCodeMark& mark = FMarks[code - FirstCode];
    QString head = "<b>" + QString::fromStdString(CodeText(code)) + "</b>";
    const char32_t character = GlyphCanvas->CharOf(code);
    if (character == 0) {
        head += "&nbsp;&nbsp;no character";
    } else {
        if (QChar::isPrint(character))
            head += QString("&nbsp;&nbsp;") + QChar(0x201C) +
                    QString::fromUcs4(&character, 1).toHtmlEscaped() + QChar(0x201D);
        head += "&nbsp;&nbsp;U+" +
                QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, '0');
    }
    QStringList lines{head};
    const bool inRange = FirstChar <= code && code <= LastChar;
    lines << QString(inRange ? "written in a %1 x %2 cell" : "in a %1 x %2 cell if added")
                 .arg(mark.Cell.Width)
                 .arg(mark.Cell.Height);
    if (mark.Check.Missing)
        lines << "missing from the font: drawn as its missing glyph";
    if (mark.Check.Cut) {
        const bool several = (mark.Check.Cut & (mark.Check.Cut - 1)) != 0;
        lines << QString::fromStdString("ink cut at the " + EdgeNames(mark.Check.Cut) +
                                        (several ? " edges" : " edge"));
    }
    return "<p style=\"white-space:pre\">" + lines.join("<br>") + "</p><p><img src=\"" +
           DataUrl(picture) + "\"></p>";
}

bool TFAlpha::UpdateMarks() {
    if (!GlyphCanvas || !GlyphCanvas->HasFont()) {
        FFactsCanvas = nullptr;
        FFacts.clear();
        FMarks.clear();
        return false;
    }
    if (FFactsCanvas != GlyphCanvas || !(FFactsFont == GlyphCanvas->Font())) {
        FFactsCanvas = GlyphCanvas;
        FFactsFont = GlyphCanvas->Font();
        FFacts.clear();
        FMarks.clear();
        try {
            for (int code = FirstCode; code <= LastCode; ++code)
                FFacts.push_back({GlyphCanvas->Measure(code), GlyphCanvas->InkBox(code),
                                  !GlyphCanvas->HasChar(code)});
        } catch (const TRaskeltError&) {
            // A font the writer cannot draw gets no marks.
            FFacts.clear();
        }
    }
    if (FFacts.empty())
        return false;
    if (!FMarks.empty() && FMarksFirst == FirstChar && FMarksLast == LastChar)
        return true;
    FMarks.assign(FFacts.size(), {});
    FMarksFirst = FirstChar;
    FMarksLast = LastChar;
    try {
        auto extentOf = [this](int code) {
            return code >= FirstCode && code <= LastCode ? FFacts[code - FirstCode].Extent
                                                         : GlyphCanvas->Measure(code);
        };
        auto grow = [](TExtent& cell, TExtent extent) {
            cell.Width = std::max(cell.Width, extent.Width);
            cell.Height = std::max(cell.Height, extent.Height);
        };
        auto mark = [this](int code, TExtent cell) {
            if (code < FirstCode || code > LastCode)
                return;
            const TCodeFacts& facts = FFacts[code - FirstCode];
            FMarks[code - FirstCode] = {cell, {code, facts.Missing, CutEdges(facts.Ink, cell)}};
        };
        TExtent range;
        for (int code = FirstChar; code <= LastChar; ++code)
            grow(range, extentOf(code));
        for (int code = std::max(FirstChar, FirstCode); code <= std::min(LastChar, LastCode);
             ++code)
            mark(code, range);
        TExtent below = range;
        for (int code = FirstChar - 1; code >= FirstCode; --code) {
            grow(below, extentOf(code));
            mark(code, below);
        }
        TExtent above = range;
        for (int code = LastChar + 1; code <= LastCode; ++code) {
            grow(above, extentOf(code));
            mark(code, above);
        }
    } catch (const TRaskeltError&) {
        FMarks.clear();
        return false;
    }
    return true;
}

void TFAlpha::PaintMarks(QPainter& painter, int code, QRect cell) {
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
}

void TFAlpha::FormCreate() {
    AnchorChar = -1;
}

void TFAlpha::PrepareGlyphs(int cellHeight) {
    TGridGlyphs& grid = *GridGlyphs;
    if (!SelFont) {
        grid = {};
        grid.Glyphs.assign(LastCode - FirstCode + 1, {});
        return;
    }
    TFont font = *SelFont;
    font.Height = cellHeight;
    if (grid.Ready && font == grid.Font)
        return;
    grid.Font = font;
    grid.Ready = true;
    grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    grid.FaceName = QString::fromStdString(SelFont->Name);
    try {
        TGlyphCanvas canvas;
        canvas.SetFont(font);
        grid.FaceName = QString::fromStdString(canvas.RenderedFont().Name);
        std::vector<unsigned char> row;
        for (int code = FirstCode; code <= LastCode; ++code) {
            TExtent extent = canvas.Measure(code);
            canvas.ClearCell(canvas.Width(), canvas.Height());
            canvas.DrawChar(code);
            // Ink that reaches past the advance is part of the cell the writer samples.
            int width = extent.Width;
            row.resize(PackedBytes(canvas.Width()));
            for (int y = 0; y < extent.Height; ++y) {
                canvas.ReadBits(y, canvas.Width(), row.data());
                int first = 0;
                int last = 0;
                if (InkSpan(row.data(), static_cast<int>(row.size()), first, last))
                    width = std::max(width, last + 1);
            }
            TGridGlyphs::TGlyphImage& glyph = grid.Glyphs[code - FirstCode];
            glyph.Advance = extent.Width;
            if (width <= 0 || extent.Height <= 0)
                continue;
            // Format_Mono keeps its pixels as the canvas does: eight a byte, the first in 0x80.
            glyph.Ink = QImage(width, extent.Height, QImage::Format_Mono);
            glyph.Ink.fill(0);
            for (int y = 0; y < extent.Height; ++y)
                canvas.ReadBits(y, width, glyph.Ink.scanLine(y));
            glyph.Ink.setColorTable({PictureBack, PictureInk});
            glyph.Selected = glyph.Ink.copy();
            glyph.Selected.setColorTable({PictureInk, PictureBack});
        }
    } catch (const TRaskeltError&) {
        // A face that cannot be drawn leaves the grid without characters.
        grid.Glyphs.assign(LastCode - FirstCode + 1, {});
    }
}

void TFAlpha::PBoxPaint(QPainter& painter) {
    const int cellHeight = CellHeight();
    const int cellWidth = CellWidth();
    PrepareGlyphs(cellHeight);
    const TGridGlyphs& grid = *GridGlyphs;
    setWindowTitle("Select Font Range - " + grid.FaceName);
    const bool marks = UpdateMarks();
    for (int code = FirstCode; code <= LastCode; ++code) {
        const int row = (code - FirstCode) / Columns;
        const int column = (code - FirstCode) % Columns;
        const bool selected = FirstChar <= code && code <= LastChar;
        const QRect cell(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
        painter.fillRect(cell, selected ? Qt::black : Qt::white);
        const TGridGlyphs::TGlyphImage& glyph = grid.Glyphs[code - FirstCode];
        if (!glyph.Ink.isNull())
            painter.drawImage(cell.left() + cellWidth / 2 - glyph.Advance / 2, cell.top(),
                              selected ? glyph.Selected : glyph.Ink);
        if (marks)
            PaintMarks(painter, code, cell);
    }
}

void TFAlpha::PBoxMouseDown(Qt::MouseButton, int x, int y) {
    const int code = CodeAt(x, y);
    AnchorChar = code;
    FirstChar = code;
    LastChar = code;
    FKeyAnchor = code;
    FKeyCode = code;
    PBox->update();
}

void TFAlpha::PBoxMouseMove(int x, int y) {
    if (AnchorChar == -1)
        return;
    const int code = CodeAt(x, y);
    if ((AnchorChar == FirstChar && code == LastChar) ||
        (AnchorChar == LastChar && code == FirstChar))
        return;
    if (code > AnchorChar) {
        FirstChar = AnchorChar;
        LastChar = code;
    } else {
        FirstChar = code;
        LastChar = AnchorChar;
    }
    FKeyAnchor = AnchorChar;
    FKeyCode = code;
    PBox->update();
}

void TFAlpha::PBoxMouseUp(Qt::MouseButton, int, int) {
    AnchorChar = -1;
}

bool TFAlpha::PBoxToolTip(const QHelpEvent& event) {
    const int code = CodeAt(event.pos().x(), event.pos().y());
    const QString text = ToolTipOf(code);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    const int row = (code - FirstCode) / Columns;
    const int column = (code - FirstCode) % Columns;
    QToolTip::showText(event.globalPos(), text, PBox,
                       QRect(column * CellWidth(), row * CellHeight(), CellWidth(), CellHeight()));
    return true;
}

bool TFAlpha::FormKeyDown(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (modifiers != Qt::NoModifier)
            return false;
        BtnOk->click();
        return true;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    // A range set from outside starts a keyboard selection that runs from its first code.
    if (std::min(FKeyAnchor, FKeyCode) != FirstChar || std::max(FKeyAnchor, FKeyCode) != LastChar) {
        FKeyAnchor = FirstChar;
        FKeyCode = LastChar;
    }
    const std::optional<int> target = KeyTarget(event.key(), FKeyCode);
    if (!target)
        return false;
    FKeyCode = std::clamp(*target, FirstCode, LastCode);
    if (modifiers == Qt::NoModifier)
        FKeyAnchor = FKeyCode;
    FirstChar = std::min(FKeyAnchor, FKeyCode);
    LastChar = std::max(FKeyAnchor, FKeyCode);
    PBox->update();
    return true;
}

bool TFAlpha::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == PBox && event->type() == QEvent::ToolTip)
        return PBoxToolTip(*static_cast<QHelpEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void TFAlpha::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(*event))
        QDialog::keyPressEvent(event);
}

} // namespace Raskelt
