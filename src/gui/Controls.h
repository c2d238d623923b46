#pragma once

#include <functional>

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

// A plain surface that leaves painting and the pointer to its owner's handlers.
class TPaintBox final : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent);

    std::function<void(QPainter&)> OnPaint;
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(Qt::MouseButton, int, int)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace Raskelt
