/*
 * Builds a column of radio buttons whose ids in the button group are their item indexes, so an
 * index finds its button directly, and keeps the Tab focus policy in step with the checked button.
 */
#include "RadioGroup.h"

#include <QVBoxLayout>

namespace Raskelt {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FGroup(this) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FGroup.addButton(button, i);
        layout->addWidget(button);
    }
    // Checked before the connection below exists, so the first selection emits no Selected and the
    // focus policies need the direct call that follows.
    SetItemIndex(0);
    ShowCheckedInTabChain();
    connect(&FGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        ShowCheckedInTabChain();
        // Going from item 0 to item 2 toggles twice, 0 off and 2 on; only the second is reported.
        if (checked)
            emit Selected(id);
    });
}

void TRadioGroup::ShowCheckedInTabChain() {
    // Tab stops at the checked item only; the arrows move among them all.
    for (QAbstractButton* button : FGroup.buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const {
    return FGroup.checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = FGroup.button(index))
        button->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    return static_cast<QRadioButton*>(FGroup.button(index));
}

int TRadioGroup::Count() const {
    return static_cast<int>(FGroup.buttons().size());
}

} // namespace Raskelt
