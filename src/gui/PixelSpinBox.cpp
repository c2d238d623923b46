/*
 * Shows a whole number of 1/64-pixel steps as pixel text in the widget's locale and reads typed
 * text back into steps. Pixels writes the bare number and textFromValue puts the translated unit
 * around it; on the way back Number strips that unit and Steps parses and rounds the rest. Both
 * validate and valueFromText go through Steps, so they agree on what counts as a number.
 */
#include "PixelSpinBox.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QLocale>

namespace Raskelt {
namespace {

// Pixels of 1/64-pixel steps to two decimals at most, in the locale: 3 gives "0.05", 64 "1".
QString Pixels(int sixtyFourths, const QLocale& locale) {
    QString text = locale.toString(sixtyFourths / 64.0, 'f', 2);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        // Trimming ends at the decimal sign, so 640 goes from "10.00" to "10." and then to "10",
        // keeping the zero of the whole part.
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QSize TPixelSpinBox::sizeHint() const {
    return Widened(QSpinBox::sizeHint());
}

QSize TPixelSpinBox::minimumSizeHint() const {
    return Widened(QSpinBox::minimumSizeHint());
}

QString TPixelSpinBox::textFromValue(int value) const {
    return tr("%1 px").arg(Pixels(value, locale()));
}

int TPixelSpinBox::valueFromText(const QString& text) const {
    // Text that holds no number leaves the current value in place.
    return Steps(text).value_or(value());
}

QValidator::State TPixelSpinBox::validate(QString& text, int&) const {
    if (const std::optional<int> steps = Steps(text))
        return *steps >= minimum() && *steps <= maximum() ? QValidator::Acceptable
                                                          : QValidator::Invalid;
    // On the way to a number: nothing yet, or a decimal sign still without its digits.
    const QString number = Number(text);
    const QString point = locale().decimalPoint();
    if (number.isEmpty() || number == point ||
        (number.endsWith(point) && Steps(number.chopped(point.size()))))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

QSize TPixelSpinBox::Widened(QSize size) const {
    const QFontMetrics metrics = fontMetrics();
    const int ends = std::max(metrics.horizontalAdvance(textFromValue(minimum())),
                              metrics.horizontalAdvance(textFromValue(maximum())));
    // With a maximum of 64 the last text is the short "1 px" while 63 shows as "0.98 px"; the base
    // hint gets the difference, and nothing when the ends are wider.
    size.rwidth() += std::max(0, metrics.horizontalAdvance(textFromValue(maximum() - 1)) - ends);
    return size;
}

QString TPixelSpinBox::Number(const QString& text) {
    const QStringList around = tr("%1 px").split("%1");
    QString number = text.trimmed();
    if (around.size() == 2) {
        if (number.startsWith(around[0].trimmed()))
            number.remove(0, around[0].trimmed().size());
        if (number.endsWith(around[1].trimmed()))
            number.chop(around[1].trimmed().size());
    }
    return number.trimmed();
}

std::optional<int> TPixelSpinBox::Steps(const QString& text) const {
    const QString number = Number(text);
    QLocale locale = this->locale();
    // A German "0.25" must fail here as a misplaced group separator, so that the C reading below
    // gets it.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double pixels = locale.toDouble(number, &ok);
    if (!ok)
        pixels = QLocale::c().toDouble(number, &ok);
    // The limit keeps the product within int, as 1e6 pixels are 64,000,000 steps; NaN would pass
    // that comparison, hence the separate test.
    if (!ok || !std::isfinite(pixels) || std::abs(pixels) > 1e6)
        return std::nullopt;
    // Two shown decimals are off by at most 0.005 pixel, or 0.32 of a step, so rounding returns a
    // shown value to its own step: 3 shows as 0.05, which gives 3.2 and again 3.
    return static_cast<int>(std::lround(pixels * 64));
}

} // namespace Raskelt
