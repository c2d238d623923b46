#pragma once

#include <QString>

class QWidget;

namespace Raskelt {

// Keeps the window's size and position under key in the remembered settings: restored when it is
// first shown, moved onto a screen when none shows it, and stored whenever it is hidden.
void RememberPlacement(QWidget& window, const QString& key);

} // namespace Raskelt
