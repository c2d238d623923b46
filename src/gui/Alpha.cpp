/*
 * Builds the range window, a glyph grid above two buttons, and passes the compare button's clicks
 * and the grid's activated codes on to CompareRequested and EditRequested. Key presses come in two
 * ways, through the event filter while OK has the focus and through keyPressEvent when they reach
 * the dialog itself. Both lead to FormKeyDown, which clicks OK for a plain Enter and offers other
 * keys to the grid.
 */
#include "Alpha.h"

#include <QKeyEvent>

#include "Controls.h"

namespace Raskelt {

TFAlpha::TFAlpha(QWidget* owner, const TFont& font, TGlyphCanvas* canvas, int firstChar,
                 int lastChar, std::shared_ptr<TGridGlyphs> glyphs)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFont(FormFont());
    setWindowTitle("Select Font Range");
    setFixedSize(497, 428);
    move(192, 108);

    // Created first, the button is first in the focus chain.
    BtnOk = new QPushButton("OK", this);
    BtnOk->setGeometry(8, 368, 481, 25);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

    BtnCompare = new QPushButton("&Compare Rendering...", this);
    BtnCompare->setGeometry(8, 398, 481, 25);
    connect(BtnCompare, &QPushButton::clicked, this, &TFAlpha::CompareRequested);

    PBox = new TGlyphGrid(this, std::move(glyphs));
    PBox->setGeometry(8, 4, 480, 360);
    PBox->SetFont(font);
    PBox->SetCanvas(canvas);
    PBox->SetRange(firstChar, lastChar);
    connect(PBox, &TGlyphGrid::FaceShown, this,
            [this](const QString& name) { setWindowTitle("Select Font Range - " + name); });
    connect(PBox, &TGlyphGrid::CodeActivated, this, &TFAlpha::EditRequested);

    BtnOk->setFocus();
    BtnOk->installEventFilter(this);
}

bool TFAlpha::FormKeyDown(const QKeyEvent& event) {
    // Enter on the keypad carries KeypadModifier, which would otherwise make it count as a
    // modified Enter and be refused.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (modifiers != Qt::NoModifier)
            return false;
        BtnOk->click();
        return true;
    }
    return PBox->HandleKey(event);
}

void TFAlpha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BtnOk->setFocus();
}

bool TFAlpha::eventFilter(QObject* watched, QEvent* event) {
    // The focused button gets a key before the dialog does, and would itself use the arrows to
    // move the focus.
    if (watched == BtnOk && event->type() == QEvent::KeyPress &&
        FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFAlpha::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(*event))
        QDialog::keyPressEvent(event);
}

} // namespace Raskelt
