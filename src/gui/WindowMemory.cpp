#include "WindowMemory.h"

#include <QEvent>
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

// Watches one window for its first show and every hide.
class TPlacementKeeper final : public QObject {
public:
    TPlacementKeeper(QWidget& window, QString key)
        : QObject(&window), FWindow(window), FKey(std::move(key)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &FWindow)
            return false;
        if (event->type() == QEvent::Show && !FRestored) {
            FRestored = true;
            Restore();
        } else if (event->type() == QEvent::Hide && FRestored)
            QSettings().setValue(FKey, FWindow.saveGeometry());
        return false;
    }

private:
    void Restore() {
        const QByteArray saved = QSettings().value(FKey).toByteArray();
        if (saved.isEmpty() || !FWindow.restoreGeometry(saved))
            return;
        // A screen taken away since: the window goes to the middle of the one it is on now.
        if (OnScreen(FWindow.pos(), FWindow.size()))
            return;
        const QRect frame = FWindow.frameGeometry();
        QScreen* screen = FWindow.screen() ? FWindow.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect room = screen->availableGeometry();
        const QSize size = frame.size().boundedTo(room.size());
        FWindow.resize(FWindow.size().boundedTo(room.size()));
        FWindow.move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    QWidget& FWindow;
    const QString FKey;
    bool FRestored = false;
};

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

void RememberPlacement(QWidget& window, const QString& key) {
    new TPlacementKeeper(window, key);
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
