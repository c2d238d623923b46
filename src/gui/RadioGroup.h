#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace Raskelt {

// A captioned group of radio buttons in one column; exactly one item is selected. Items may
// carry a mnemonic ("&Landscape"), which selects the item and moves the focus to it.
class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    // Index of the selected item.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The radio button of one item.
    QRadioButton* Item(int index) const;
    int Count() const;

signals:
    // An item became the selected one, by the user or by SetItemIndex.
    void Selected(int index);

private:
    // Only the checked item takes the focus by Tab, so that Tab enters the group there.
    void ShowCheckedInTabChain();

    QButtonGroup FGroup;
};

} // namespace Raskelt
