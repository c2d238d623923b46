#pragma once

#include <optional>
#include <string>

#include "Settings.h"

class QString;
class QWidget;

namespace Raskelt {

// What the windows keep from one start to the next (QSettings).

// Keeps the window's size and position.
void RememberGeometry(const QWidget& window);
// Gives the window its remembered size (never below its minimum) and its position when that is
// on a screen; a window that would be off every screen stays where the desktop puts it.
void RecallGeometry(QWidget& window);

// Keeps another window's size and position under key: restored when it is first shown, moved
// onto a screen when none shows it, and stored whenever it is hidden.
void RememberPlacement(QWidget& window, const QString& key);

// The save chooser's last choice.
void RememberLastOutput(const std::string& path);
std::string RecallLastOutput();

// The settings of a conversion that no project holds, without their output.
void RememberSettings(const TSettings& settings);
// The settings remembered; none when there are none or they cannot be read.
std::optional<TSettings> RecallSettings();

} // namespace Raskelt
