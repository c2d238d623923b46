#pragma once

class QWidget;

namespace Raskelt {

// Moves the window's whole frame onto the available geometry of its screen. A frame too large for
// the screen is shortened to fit, never below the window's minimum size, and starts at the
// screen's top left.
void FitOnScreen(QWidget& window);

// Fits the window on its screen so when it is shown and when the desktop frames it (its title bar
// is known only then).
void KeepOnScreen(QWidget& window);

} // namespace Raskelt
