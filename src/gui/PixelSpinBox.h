#pragma once

#include <optional>

#include <QSpinBox>

namespace Raskelt {

// A spin box of 1/64-pixel steps shown and typed as pixels in its locale, to two decimals: 32 is
// "0.5 px", German "0,5 px"; "0,05" typed there is 3 (0.046875 px), the nearest step. What the
// locale cannot read is read as C writes numbers ("0.25" in German is 16).
class TPixelSpinBox final : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

    // Room for the widest value, not only the first and the last.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;

private:
    QSize Widened(QSize size) const;
    // The text without the unit around the number.
    static QString Number(const QString& text);
    // The nearest step of the pixels typed; none for no number.
    std::optional<int> Steps(const QString& text) const;
};

} // namespace Raskelt
