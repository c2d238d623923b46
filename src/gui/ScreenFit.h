#pragma once

class QWidget;

namespace Raskelt {

// Keeps the window's whole frame on the available geometry of its screen: when it is shown, when
// the desktop frames it (its title bar is known only then) and when it grows. A frame too large
// for the screen is shortened to fit, never below the window's minimum size, and starts at the
// screen's top left.
void KeepOnScreen(QWidget& window);

} // namespace Raskelt
