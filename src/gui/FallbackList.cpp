/*
 * Edits an ordered list of fallback fonts held in FFallbacks, of which the list widget is a view
 * rebuilt by Refill. A button's edit changes the vector first, then refills the view with the row
 * to select, and emits Changed last, so that a listener already finds the new order in
 * Fallbacks(). Rows and vector indices have to stay equal, because removing and moving index the
 * vector with the widget's current row.
 */
#include "FallbackList.h"

#include <algorithm>
#include <filesystem>

#include <QEvent>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs.h"

namespace Raskelt {

TFallbackList::TFallbackList(QWidget* parent, IDialogs& dialogs)
    : QGroupBox(tr("Fallback Fonts"), parent), FDialogs(dialogs) {
    LBFallbacks = new QListWidget(this);
    LBFallbacks->setToolTip(tr("Fonts tried in turn for the characters the font lacks"));
    // As tall as its fallbacks at first, at least three rows; growing the window grows it.
    LBFallbacks->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    LBFallbacks->setMinimumHeight(3 * LBFallbacks->fontMetrics().lineSpacing() +
                                  2 * LBFallbacks->frameWidth());
    BtnAdd = new QPushButton(tr("&Add..."), this);
    BtnRemove = new QPushButton(tr("Remo&ve"), this);
    BtnUp = new QPushButton(tr("&Up"), this);
    BtnDown = new QPushButton(tr("&Down"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnAdd, BtnRemove, BtnUp, BtnDown})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LBFallbacks, 1);
    layout->addLayout(buttons);
    // The list shows where the focus is, even while it is empty: a frame around it, and the
    // first fallback made current.
    FFocus = new QFocusFrame(this);
    QPalette highlight = FFocus->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    FFocus->setPalette(highlight);
    FFocus->hide();
    // The focus events go to the list and not to this group box, so they are seen through a
    // filter.
    LBFallbacks->installEventFilter(this);
    connect(BtnAdd, &QPushButton::clicked, this, &TFallbackList::Add);
    connect(BtnRemove, &QPushButton::clicked, this, &TFallbackList::Remove);
    connect(BtnUp, &QPushButton::clicked, this, [this] { MoveBy(-1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { MoveBy(1); });
    connect(LBFallbacks, &QListWidget::currentRowChanged, this, [this](int row) {
        BtnRemove->setEnabled(row >= 0);
        BtnUp->setEnabled(row > 0);
        BtnDown->setEnabled(row >= 0 && row + 1 < LBFallbacks->count());
    });
    // Needs the list and all the buttons to exist; with -1 the buttons that act on a selection
    // start disabled.
    Refill(-1);
}

bool TFallbackList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LBFallbacks && event->type() == QEvent::FocusIn) {
        FFocus->setWidget(LBFallbacks);
        // Making the first row current also enables the buttons, through currentRowChanged.
        if (LBFallbacks->currentRow() < 0 && LBFallbacks->count() > 0)
            LBFallbacks->setCurrentRow(0);
    } else if (watched == LBFallbacks && event->type() == QEvent::FocusOut) {
        FFocus->setWidget(nullptr);
        FFocus->hide();
    }
    // The base does not consume the event, so the list still handles its own focus change.
    return QGroupBox::eventFilter(watched, event);
}

void TFallbackList::SetFallbacks(const std::vector<TFallback>& fallbacks) {
    FFallbacks = fallbacks;
    Refill(-1);
}

void TFallbackList::Refill(int selected) {
    LBFallbacks->clear();
    for (const TFallback& fallback : FFallbacks)
        LBFallbacks->addItem(QString::fromStdString(
            fallback.File.empty() ? fallback.Family
                                  : std::filesystem::path(fallback.File).filename().string()));
    LBFallbacks->setCurrentRow(selected);
    // Set here as well, since setCurrentRow signals nothing when the row stays the same, such as
    // -1 in an empty list.
    BtnRemove->setEnabled(selected >= 0);
    BtnUp->setEnabled(selected > 0);
    BtnDown->setEnabled(selected >= 0 && selected + 1 < LBFallbacks->count());
}

// The chooser starts at the last fallback's family. A cancelled dialog, an empty family or a
// fallback already listed leaves everything as it was, without Changed.
void TFallbackList::Add() {
    // A fallback is a family: the list of families is all that is asked.
    std::string family = FFallbacks.empty() ? std::string() : FFallbacks.back().Family;
    if (!FDialogs.ExecuteFamily(this, family) || family.empty())
        return;
    const TFallback fallback{family, {}};
    if (std::find(FFallbacks.begin(), FFallbacks.end(), fallback) != FFallbacks.end())
        return;
    FFallbacks.push_back(fallback);
    Refill(static_cast<int>(FFallbacks.size()) - 1);
    emit Changed();
}

void TFallbackList::Remove() {
    const int row = LBFallbacks->currentRow();
    if (row < 0)
        return;
    FFallbacks.erase(FFallbacks.begin() + row);
    // The entry that moves into the gap is selected, or the new last one: removing row 2 of 3
    // selects 1, and removing the only row gives -1, no selection.
    Refill(std::min(row, static_cast<int>(FFallbacks.size()) - 1));
    emit Changed();
}

void TFallbackList::MoveBy(int step) {
    const int row = LBFallbacks->currentRow();
    const int to = row + step;
    // The test of row is needed besides those of to: with nothing selected, row -1 and step 1 give
    // 0, a valid target.
    if (row < 0 || to < 0 || to >= static_cast<int>(FFallbacks.size()))
        return;
    std::swap(FFallbacks[row], FFallbacks[to]);
    // The selection follows the moved fallback, so repeated clicks carry it further.
    Refill(to);
    emit Changed();
}

} // namespace Raskelt
