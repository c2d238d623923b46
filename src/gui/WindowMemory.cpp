#include "WindowMemory.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "Project.h"

namespace Raskelt {
namespace {

const char* const KeyPosition = "window/position";
const char* const KeySize = "window/size";
const char* const KeySettings = "window/settings";     // a project's text with absolute paths
const char* const KeyLastOutput = "window/lastOutput"; // the save dialog's last choice

// Pixels of the title bar that must be on a screen for the window to be reachable.
constexpr int GripWidth = 48;
constexpr int GripHeight = 16;

// True when the top-left part of a window at position, by which it is dragged, is on a screen.
bool OnScreen(QPoint position, QSize size) {
    const QRect grip(position, QSize(std::min(GripWidth, size.width()), GripHeight));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(grip))
            return true;
    return false;
}

} // namespace

void RememberGeometry(const QWidget& window) {
    QSettings memory;
    memory.setValue(KeyPosition, window.pos());
    memory.setValue(KeySize, window.size());
}

void RecallGeometry(QWidget& window) {
    QSettings memory;
    if (memory.contains(KeySize))
        window.resize(memory.value(KeySize).toSize().expandedTo(window.minimumSizeHint()));
    if (memory.contains(KeyPosition)) {
        const QPoint position = memory.value(KeyPosition).toPoint();
        if (OnScreen(position, window.size()))
            window.move(position);
    }
}

void RememberLastOutput(const std::string& path) {
    QSettings().setValue(KeyLastOutput, QString::fromStdString(path));
}

std::string RecallLastOutput() {
    return QSettings().value(KeyLastOutput).toString().toStdString();
}

void RememberSettings(const TSettings& settings) {
    TSettings kept = settings;
    kept.Output.clear();
    try {
        QSettings().setValue(KeySettings, QString::fromStdString(ProjectText(kept, "/")));
    } catch (const TProjectError&) {
        // Settings JSON cannot hold are not kept.
    }
}

std::optional<TSettings> RecallSettings() {
    const std::string text = QSettings().value(KeySettings).toString().toStdString();
    if (text.empty())
        return std::nullopt;
    try {
        return ParseProject(text, "/");
    } catch (const TRaskeltError&) {
        return std::nullopt;
    }
}

} // namespace Raskelt
