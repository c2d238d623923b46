#include "FallbackList.h"

#include <algorithm>
#include <filesystem>

#include <QListWidget>
#include <QPushButton>

#include "Dialogs.h"

namespace Raskelt {

TFallbackList::TFallbackList(QWidget* parent, IDialogs& dialogs)
    : QGroupBox("Fallback Fonts", parent), FDialogs(dialogs) {
    LBFallbacks = new QListWidget(this);
    LBFallbacks->setGeometry(8, 18, 201, 52);
    BtnAdd = new QPushButton("Add...", this);
    BtnAdd->setGeometry(8, 74, 57, 23);
    BtnRemove = new QPushButton("Remove", this);
    BtnRemove->setGeometry(68, 74, 57, 23);
    BtnUp = new QPushButton("Up", this);
    BtnUp->setGeometry(128, 74, 39, 23);
    BtnDown = new QPushButton("Down", this);
    BtnDown->setGeometry(170, 74, 39, 23);
    connect(BtnAdd, &QPushButton::clicked, this, &TFallbackList::Add);
    connect(BtnRemove, &QPushButton::clicked, this, &TFallbackList::Remove);
    connect(BtnUp, &QPushButton::clicked, this, [this] { MoveBy(-1); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { MoveBy(1); });
    connect(LBFallbacks, &QListWidget::currentRowChanged, this, [this](int row) {
        BtnRemove->setEnabled(row >= 0);
        BtnUp->setEnabled(row > 0);
        BtnDown->setEnabled(row >= 0 && row + 1 < LBFallbacks->count());
    });
    Refill(-1);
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
    BtnRemove->setEnabled(selected >= 0);
    BtnUp->setEnabled(selected > 0);
    BtnDown->setEnabled(selected >= 0 && selected + 1 < LBFallbacks->count());
}

void TFallbackList::Add() {
    TFont font;
    font.Name = FFallbacks.empty() || FFallbacks.back().Family.empty() ? std::string()
                                                                       : FFallbacks.back().Family;
    if (!FDialogs.ExecuteFont(this, font) || font.Name.empty())
        return;
    const TFallback fallback{font.Name, {}};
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
    Refill(std::min(row, static_cast<int>(FFallbacks.size()) - 1));
    emit Changed();
}

void TFallbackList::MoveBy(int step) {
    const int row = LBFallbacks->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= static_cast<int>(FFallbacks.size()))
        return;
    std::swap(FFallbacks[row], FFallbacks[to]);
    Refill(to);
    emit Changed();
}

} // namespace Raskelt
