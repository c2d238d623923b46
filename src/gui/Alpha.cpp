#include "Alpha.h"

#include <algorithm>

#include <QPainter>

#include "Errors.h"
#include "GlyphCanvas.h"

namespace Raskelt {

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

void TFAlpha::FormCreate() {
    AnchorChar = -1;
}

void TFAlpha::PrepareGlyphs(int cellHeight) {
    if (!SelFont) {
        FGlyphs.assign(LastCode - FirstCode + 1, {});
        FFaceName.clear();
        return;
    }
    TFont font = *SelFont;
    font.Height = cellHeight;
    if (FGlyphsReady && font == FGlyphFont)
        return;
    FGlyphFont = font;
    FGlyphsReady = true;
    FGlyphs.assign(LastCode - FirstCode + 1, {});
    FFaceName = QString::fromStdString(SelFont->Name);
    try {
        TGlyphCanvas canvas;
        canvas.SetFont(font);
        FFaceName = QString::fromStdString(canvas.RenderedFont().Name);
        for (int code = FirstCode; code <= LastCode; ++code) {
            TExtent extent = canvas.Measure(code);
            canvas.ClearCell(canvas.Width(), canvas.Height());
            canvas.DrawChar(code);
            // Ink that reaches past the advance is part of the cell the writer samples.
            int width = extent.Width;
            for (int y = 0; y < extent.Height; ++y)
                for (int x = canvas.Width() - 1; x >= width; --x)
                    if (canvas.IsInk(x, y)) {
                        width = x + 1;
                        break;
                    }
            TGlyphImage& glyph = FGlyphs[code - FirstCode];
            glyph.Advance = extent.Width;
            if (width <= 0 || extent.Height <= 0)
                continue;
            glyph.Ink = QImage(width, extent.Height, QImage::Format_Mono);
            glyph.Ink.fill(0);
            for (int y = 0; y < extent.Height; ++y)
                for (int x = 0; x < width; ++x)
                    if (canvas.IsInk(x, y))
                        glyph.Ink.setPixel(x, y, 1);
        }
    } catch (const TRaskeltError&) {
        // A face that cannot be drawn leaves the grid without characters.
        FGlyphs.assign(LastCode - FirstCode + 1, {});
    }
}

void TFAlpha::PBoxPaint(QPainter& painter) {
    const int cellHeight = CellHeight();
    const int cellWidth = CellWidth();
    PrepareGlyphs(cellHeight);
    setWindowTitle("Select Font Range - " + FFaceName);
    for (int code = FirstCode; code <= LastCode; ++code) {
        const int row = (code - FirstCode) / Columns;
        const int column = (code - FirstCode) % Columns;
        const bool selected = FirstChar <= code && code <= LastChar;
        const QColor back = selected ? Qt::black : Qt::white;
        const QColor ink = selected ? Qt::white : Qt::black;
        painter.fillRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight, back);
        const TGlyphImage& glyph = FGlyphs[code - FirstCode];
        if (glyph.Ink.isNull())
            continue;
        QImage image = glyph.Ink;
        image.setColorTable({back.rgb(), ink.rgb()});
        painter.drawImage(column * cellWidth + cellWidth / 2 - glyph.Advance / 2, row * cellHeight,
                          image);
    }
}

void TFAlpha::PBoxMouseDown(Qt::MouseButton, int x, int y) {
    const int code = CodeAt(x, y);
    AnchorChar = code;
    FirstChar = code;
    LastChar = code;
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
    PBox->update();
}

void TFAlpha::PBoxMouseUp(Qt::MouseButton, int, int) {
    AnchorChar = -1;
}

} // namespace Raskelt
