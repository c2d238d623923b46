/*
 * Lets the user choose the character for a code, from a list shown one Unicode block at a time or
 * by typing a code point. The constructor takes the sheet's characters and notes where each block
 * starts; ShowBlock fills the list from one such slice. List clicks, typed text and the opening
 * choice all end in SetSelected, which keeps FSelected, the label and the OK button in step. While
 * FFilling is set, the handler for the list's current item ignores changes, so that filling the
 * list is not taken for a choice.
 */
#include "CharChooser.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <unicode/uchar.h>

#include "CodePage.h"
#include "Errors.h"
#include "GlyphGrid.h"
#include "GlyphSheet.h"
#include "Settings.h"
#include "WindowMemory.h"

namespace Raskelt {
namespace {

// Room for one character's picture in the grid, in pixels each way.
constexpr int PictureRoom = 48;
// The least the grid shows, in characters each way, and its room for a frame and scroll bar.
constexpr int MinColumns = 5;
constexpr int MinRows = 2;
constexpr int ListRoom = 24;

// The character of "U+2192", "u+2192" or "2192", 0 for no Unicode scalar value.
char32_t ParseCodePointText(QString text) {
    text = text.trimmed();
    if (text.startsWith("U+", Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // Six digits hold the largest code point, 10FFFF. U+0000 cannot be entered, as 0 is the result
    // for failure, and D800 to DFFF are surrogates, not characters.
    if (!ok || text.isEmpty() || text.size() > 6 || value == 0 || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return static_cast<char32_t>(value);
}

} // namespace

QString CharName(char32_t ch) {
    char name[128] = {};
    UErrorCode error = U_ZERO_ERROR;
    // For a character without a name ICU leaves the buffer an empty string, which CharCaption
    // treats like the empty result of an error.
    u_charName(static_cast<UChar32>(ch), U_UNICODE_CHAR_NAME, name, sizeof name, &error);
    return U_SUCCESS(error) ? QString::fromLatin1(name) : QString();
}

QString BlockName(char32_t ch) {
    const char* name = u_getPropertyValueName(UCHAR_BLOCK, ublock_getCode(static_cast<UChar32>(ch)),
                                              U_LONG_PROPERTY_NAME);
    // ICU joins the words of a property value's name with underscores, as in Basic_Latin.
    return name ? QString::fromLatin1(name).replace('_', ' ')
                : QCoreApplication::translate("Raskelt::TCharChooser", "No Block");
}

QString CharCaption(char32_t ch) {
    const QString name = CharName(ch);
    const QString point = QString::fromStdString(CodePointText(ch));
    return name.isEmpty() ? point : point + " " + name;
}

// The picture, drawn at device pixels, in the middle of the icon's whole square at the ratio, so
// that the list shows it as it is, neither scaled nor smoothed.
static QImage IconPicture(const QImage& picture, qreal ratio) {
    // A ratio of 1.5 gives 72 device pixels; rounding up keeps the square from falling short at
    // ratios such as 1.1.
    const int side = static_cast<int>(std::ceil(PictureRoom * ratio));
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // A picture larger than the square gets a negative offset and is cropped evenly: 60 pixels in
    // 48 start at -6.
    painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    painter.end();
    // Set only after painting: a painter opened on an image with a ratio would scale the
    // device-pixel coordinates used above.
    icon.setDevicePixelRatio(ratio);
    return icon;
}

TCharChooser::TCharChooser(QWidget* parent, TGlyphSheet& sheet, int code)
    : QDialog(parent), FSheet(sheet) {
    setWindowTitle(tr("Map %1 to Character").arg(QString::fromStdString(CodeText(code))));
    CBBlock = new QComboBox(this);
    LBChars = new QListWidget(this);
    LBChars->setViewMode(QListView::IconMode);
    LBChars->setResizeMode(QListView::Adjust);
    LBChars->setMovement(QListView::Static);
    LBChars->setUniformItemSizes(true);
    LBChars->setTextElideMode(Qt::ElideNone);
    LBChars->setIconSize({PictureRoom, PictureRoom});
    const QSize item(PictureRoom + 22, PictureRoom + 20);
    LBChars->setGridSize(item);
    LBChars->setMinimumSize(MinColumns * item.width() + ListRoom, MinRows * item.height());
    EdCodePoint = new QLineEdit(this);
    EdCodePoint->setPlaceholderText(tr("U+XXXX"));
    LblChar = new QLabel(this);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("&Block:"), this), 0, 0);
    layout->addWidget(CBBlock, 0, 1);
    layout->addWidget(new QLabel(tr("C&ode point:"), this), 0, 2);
    layout->addWidget(EdCodePoint, 0, 3);
    layout->addWidget(LBChars, 1, 0, 1, 4);
    layout->addWidget(LblChar, 2, 0, 1, 4);
    layout->addWidget(Buttons, 3, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    // The labels were created in place, so they are fetched back by row and column; a label moved
    // in the layout must be moved here too. The buddy is the field that the label's shortcut
    // focuses.
    static_cast<QLabel*>(layout->itemAtPosition(0, 0)->widget())->setBuddy(CBBlock);
    static_cast<QLabel*>(layout->itemAtPosition(0, 2)->widget())->setBuddy(EdCodePoint);

    // The characters must come in ascending order: the block starts below and the binary search in
    // SelectChar rely on it, and the removal keeps the order.
    FCharacters = sheet.Characters();
    // Controls and spaces draw nothing worth choosing.
    FCharacters.erase(std::remove_if(FCharacters.begin(), FCharacters.end(),
                                     [](char32_t ch) { return ch < 0x21 || ch == 0x7F; }),
                      FCharacters.end());
    // A block is an unbroken range of code points, so a new one begins where the block code
    // differs from the previous character's: 0x7E, 0xA1, 0xA2 give the starts 0 and 1. Start and
    // combo box entry are added together, so both have the same index.
    for (size_t i = 0; i < FCharacters.size(); ++i)
        if (i == 0 || ublock_getCode(static_cast<UChar32>(FCharacters[i])) !=
                          ublock_getCode(static_cast<UChar32>(FCharacters[i - 1]))) {
            FBlockStarts.push_back(static_cast<int>(i));
            CBBlock->addItem(BlockName(FCharacters[i]));
        }

    // Connected only after the combo box is filled, because adding its first entry changes the
    // current index and would call ShowBlock on an unfinished list of blocks.
    connect(CBBlock, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowBlock(index); });
    connect(LBChars, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && !FFilling)
            SetSelected(static_cast<char32_t>(item->data(Qt::UserRole).toUInt()));
    });
    connect(LBChars, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // textEdited reports the user's typing but not setText, so SelectChar and SetSelected can
    // write to the field without coming back here.
    connect(EdCodePoint, &QLineEdit::textEdited, this, &TCharChooser::CodePointEdited);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Opens with room for 10 x 4 characters where the screen has it.
    QSize size =
        sizeHint().expandedTo(sizeHint() - LBChars->sizeHint().expandedTo(LBChars->minimumSize()) +
                              QSize(10 * item.width() + ListRoom, 4 * item.height()));
    // The list's own share of the size hint has been replaced by room for 10 x 4 items of 70 x 68
    // pixels, 724 x 272 in all; the window is then held to nine tenths of the screen's free area.
    if (const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(size);
    RememberPlacement(*this, "chooser/geometry");

    char32_t current = 0;
    try {
        current = sheet.Code(code).Char;
    } catch (const TRaskeltError&) {
        // A code the canvas cannot draw opens on no character.
    }
    if (current != 0)
        SelectChar(current);
    else {
        ShowBlock(0);
        SetSelected(0);
    }
}

void TCharChooser::ShowBlock(int index) {
    // The combo box reports -1 when it has no current entry, and there are no blocks at all when
    // the sheet offers no characters.
    if (index < 0 || index >= static_cast<int>(FBlockStarts.size()))
        return;
    FFilling = true;
    if (CBBlock->currentIndex() != index)
        CBBlock->setCurrentIndex(index);
    LBChars->clear();
    // A block ends where the next begins, and the last one at the end of the characters.
    const int end = index + 1 < static_cast<int>(FBlockStarts.size())
                        ? FBlockStarts[index + 1]
                        : static_cast<int>(FCharacters.size());
    const qreal ratio = LBChars->devicePixelRatioF();
    for (int i = FBlockStarts[index]; i < end; ++i) {
        const char32_t ch = FCharacters[i];
        QImage picture;
        try {
            const TBitRows bits = FSheet.CharacterBits(ch);
            const TExtent cell{bits.Width, bits.Height};
            // An empty cell gets no picture. Otherwise the pitch found for 48 pixels is scaled to
            // device pixels and cut to a whole number: a 16 x 16 cell gets 3, which becomes 4 at a
            // ratio of 1.5.
            if (cell.Width > 0 && cell.Height > 0)
                picture = IconPicture(
                    CellPicture(
                        bits,
                        std::max(1, static_cast<int>(CellPicturePitch(cell, PictureRoom) * ratio))),
                    ratio);
        } catch (const TRaskeltError&) {
            // A glyph the canvas cannot draw is listed without a picture.
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)),
                                         QString::fromStdString(CodePointText(ch)), LBChars);
        item->setData(Qt::UserRole, static_cast<uint>(ch));
        item->setToolTip(CharCaption(ch) + "\n" +
                         QString::fromStdString(FSheet.FaceOfCharacter(ch)));
        // Showing another block leaves FSelected alone, so the chosen character is highlighted
        // again when its block comes back.
        if (ch == FSelected)
            LBChars->setCurrentItem(item);
    }
    FFilling = false;
}

void TCharChooser::SelectChar(char32_t ch) {
    const auto found = std::lower_bound(FCharacters.begin(), FCharacters.end(), ch);
    // Set before ShowBlock, which highlights the item that equals FSelected.
    FSelected = ch;
    if (found != FCharacters.end() && *found == ch) {
        const int at = static_cast<int>(found - FCharacters.begin());
        // Finds the last start not past the character's position: with starts 0, 94 and 190,
        // position 100 gives 2, less 1 is block 1. The first start is 0, so the result is never
        // negative.
        const auto block = std::upper_bound(FBlockStarts.begin(), FBlockStarts.end(), at);
        ShowBlock(static_cast<int>(block - FBlockStarts.begin()) - 1);
    } else
        ClearHighlight();
    EdCodePoint->setText(QString::fromStdString(CodePointText(ch)));
    SetSelected(ch);
}

void TCharChooser::CodePointEdited(const QString& text) {
    const char32_t ch = ParseCodePointText(text);
    // Unfinished or invalid text drops the earlier choice and disables OK, so that a choice no
    // longer matching the field is not kept.
    if (ch == 0) {
        ClearHighlight();
        SetSelected(0);
        return;
    }
    // SelectChar writes the full form into the field, so the typed text is put back: "21" stays as
    // it is instead of turning into "U+0021" before the user can go on to "2192".
    const QString shown = EdCodePoint->text();
    SelectChar(ch);
    EdCodePoint->setText(shown);
}

void TCharChooser::ClearHighlight() {
    FFilling = true;
    // Qt keeps the current item and the selection apart, so both are cleared.
    LBChars->setCurrentItem(nullptr);
    LBChars->clearSelection();
    FFilling = false;
}

void TCharChooser::SetSelected(char32_t ch) {
    FSelected = ch;
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(ch != 0);
    if (ch == 0) {
        LblChar->setText(tr("No character: type a code point such as U+2192"));
        return;
    }
    // Rewritten only when the text means another character, so "2192" is left alone while U+2192
    // is selected.
    if (!FFilling && EdCodePoint->text() != QString::fromStdString(CodePointText(ch)) &&
        ParseCodePointText(EdCodePoint->text()) != ch)
        EdCodePoint->setText(QString::fromStdString(CodePointText(ch)));
    // An empty face means that no font has the character; it can still be chosen, and the label
    // says how it will be drawn.
    const std::string face = FSheet.FaceOfCharacter(ch);
    LblChar->setText(face.empty()
                         ? tr("%1, in no font: drawn as the missing glyph").arg(CharCaption(ch))
                         : tr("%1, from %2").arg(CharCaption(ch), QString::fromStdString(face)));
}

} // namespace Raskelt
