/*
 * Provides the form font and a radio group whose button ids in FGroup equal the item positions, so
 * index and button convert directly.
 */
#include "Controls.h"

#include <QFontDatabase>
#include <QVBoxLayout>

namespace Raskelt {

QFont FormFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FGroup(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FGroup.addButton(button, i);
        layout->addWidget(button);
    }
    SetItemIndex(0);
}

int TRadioGroup::ItemIndex() const {
    // Gives -1 when nothing is checked, as in a group without items.
    return FGroup.checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button leaves the selection alone.
    if (QAbstractButton* button = FGroup.button(index))
        button->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    // The cast holds because the constructor adds only QRadioButtons.
    return static_cast<QRadioButton*>(FGroup.button(index));
}

int TRadioGroup::Count() const {
    return static_cast<int>(FGroup.buttons().size());
}

} // namespace Raskelt
