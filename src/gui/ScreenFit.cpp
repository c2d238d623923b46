#include "ScreenFit.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace Raskelt {
namespace {

// The start of a span of length along room: where it is, moved in as far as the room allows.
// (Room 0..999, a span of 926 at 84 goes to 74; one of 1200 starts at 0.)
int Inside(int start, int length, int roomStart, int roomLength) {
    return std::max(roomStart, std::min(start, roomStart + roomLength - length));
}

// Watches one window for its showing and framing.
class TScreenKeeper final : public QObject {
public:
    explicit TScreenKeeper(QWidget& window) : QObject(&window), FWindow(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &FWindow || !FWindow.isVisible() || FFitting)
            return false;
        const QSize margins = FWindow.frameGeometry().size() - FWindow.size();
        const bool framed = event->type() == QEvent::Move && margins != FMargins;
        if (event->type() == QEvent::Show || framed)
            Fit();
        return false;
    }

private:
    void Fit() {
        FFitting = true;
        FitOnScreen(FWindow);
        FMargins = FWindow.frameGeometry().size() - FWindow.size();
        FFitting = false;
    }

    QWidget& FWindow;
    QSize FMargins; // the frame's extent around the window when it was last fitted
    bool FFitting = false;
};

} // namespace

void FitOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    const QSize size =
        window.size().boundedTo(room.size() - margins).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    const QSize framed = size + margins;
    const QPoint place(Inside(frame.left(), framed.width(), room.left(), room.width()),
                       Inside(frame.top(), framed.height(), room.top(), room.height()));
    if (place != frame.topLeft())
        window.move(place);
}

void KeepOnScreen(QWidget& window) {
    new TScreenKeeper(window);
}

} // namespace Raskelt
