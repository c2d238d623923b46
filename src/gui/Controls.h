#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace Raskelt {

// The windows' own font: the desktop's general face at 8 points.
QFont FormFont();

// A captioned group of radio buttons in one column; exactly one item is selected.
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

private:
    QButtonGroup FGroup;
};

} // namespace Raskelt
