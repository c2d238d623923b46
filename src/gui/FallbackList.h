#pragma once

#include <vector>

#include <QGroupBox>

#include "Settings.h"

class QFocusFrame;
class QListWidget;
class QPushButton;

namespace Raskelt {

class IDialogs;

// The fallback fonts of a conversion: a list in the order they are tried, with buttons to add a
// family through the font chooser, remove the selected one and move it up or down.
class TFallbackList final : public QGroupBox {
    Q_OBJECT
public:
    TFallbackList(QWidget* parent, IDialogs& dialogs);

    QListWidget* LBFallbacks;
    QPushButton* BtnAdd;
    QPushButton* BtnRemove;
    QPushButton* BtnUp;
    QPushButton* BtnDown;

    const std::vector<TFallback>& Fallbacks() const { return FFallbacks; }
    // Shows the fallbacks, without Changed.
    void SetFallbacks(const std::vector<TFallback>& fallbacks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user added, removed or moved a fallback.
    void Changed();

private:
    void Add();
    void Remove();
    // Moves the selected fallback by step places.
    void MoveBy(int step);
    void Refill(int selected);

    IDialogs& FDialogs;
    std::vector<TFallback> FFallbacks;
    QFocusFrame* FFocus; // shown while the list has the focus
};

} // namespace Raskelt
