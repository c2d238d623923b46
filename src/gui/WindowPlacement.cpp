/*
 * Restores and stores a window's geometry from outside, through an event filter, so the window's
 * class needs no code for it. RememberPlacement creates the filter object as a child of the
 * window, which then owns and deletes it. The first show reads the stored geometry, and each later
 * hide writes it back under the same key.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace Raskelt {
namespace {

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
        // Set before restoring, so a show event raised meanwhile does not restore twice. A hide
        // before the first show stores nothing and leaves the saved geometry intact.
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
        const QRect frame = FWindow.frameGeometry();
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(frame))
                return;
        QScreen* screen = FWindow.screen() ? FWindow.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        // On a 1920 x 1080 area at 0,0 an 800 x 600 frame goes to 559,239.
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

void RememberPlacement(QWidget& window, const QString& key) {
    new TPlacementKeeper(window, key);
}

} // namespace Raskelt
