/*
 * Keeps a list of strings files and an optional header path, held as full paths while the widgets
 * show only the file names. Every change of the list goes into FFiles first and then through
 * Refill, which rebuilds the list widget from it, so a row number is also an index into FFiles.
 * The user's actions emit their signal once the new state is in place; SetFiles and SetHeader
 * change the same state without one.
 */
#include "StringsBox.h"

#include <algorithm>
#include <filesystem>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs.h"

namespace Raskelt {

TStringsBox::TStringsBox(QWidget* parent, IDialogs& dialogs)
    : QGroupBox(tr("Strings"), parent), FDialogs(dialogs) {
    LBStrings = new QListWidget(this);
    LBStrings->setToolTip(tr("Files of the firmware's strings, one NAME = text a line, whose "
                             "characters the table holds"));
    LBStrings->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Room for two lines of text besides the frame, however little height the layout has to give.
    LBStrings->setMinimumHeight(2 * LBStrings->fontMetrics().lineSpacing() +
                                2 * LBStrings->frameWidth());
    BtnAdd = new QPushButton(tr("Add Stri&ngs..."), this);
    BtnRemove = new QPushButton(tr("Remove Strin&gs"), this);
    BtnReadAgain = new QPushButton(tr("Read Again"), this);
    BtnReadAgain->setToolTip(tr("Read the strings files again after changing them"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnRemove);
    buttons->addWidget(BtnReadAgain);
    EdtHeader = new QLineEdit(this);
    EdtHeader->setReadOnly(true);
    EdtHeader->setPlaceholderText(tr("none"));
    BtnHeader = new QPushButton(tr("Header File..."), this);
    BtnNoHeader = new QPushButton(tr("No Header"), this);
    auto* header = new QHBoxLayout;
    header->addWidget(EdtHeader, 1);
    header->addWidget(BtnHeader);
    header->addWidget(BtnNoHeader);
    auto* fields = new QFormLayout;
    fields->addRow(tr("Header:"), header);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LBStrings, 1);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    connect(BtnAdd, &QPushButton::clicked, this, &TStringsBox::Add);
    connect(BtnRemove, &QPushButton::clicked, this, &TStringsBox::Remove);
    connect(BtnReadAgain, &QPushButton::clicked, this, &TStringsBox::ReadAgain);
    // The chooser starts from the present header. Cancelling, an empty name or the same path again
    // leaves everything as it is and emits nothing.
    connect(BtnHeader, &QPushButton::clicked, this, [this] {
        std::string file = FHeader;
        if (FDialogs.ExecuteSaveHeader(this, file) && !file.empty() && file != FHeader) {
            SetHeader(file);
            emit HeaderChanged(file);
        }
    });
    connect(BtnNoHeader, &QPushButton::clicked, this, [this] {
        SetHeader({});
        emit HeaderChanged({});
    });
    connect(LBStrings, &QListWidget::currentRowChanged, this,
            [this](int row) { BtnRemove->setEnabled(row >= 0); });
    // Puts the buttons into the state for no files and no header: Remove, Read Again and No Header
    // start disabled.
    Refill(-1);
    SetHeader({});
}

void TStringsBox::SetHeader(const std::string& header) {
    FHeader = header;
    // The file's name, as the list shows the strings files; the whole path in the tooltip.
    EdtHeader->setText(QString::fromStdString(std::filesystem::path(header).filename().string()));
    QString tip = tr("A C header written with the table: it declares the table and holds each "
                     "string encoded for it");
    if (!header.empty())
        tip += "\n" + QString::fromStdString(header);
    EdtHeader->setToolTip(tip);
    BtnNoHeader->setEnabled(!header.empty());
}

void TStringsBox::SetFiles(const std::vector<std::string>& files) {
    FFiles = files;
    Refill(-1);
}

// Rebuilds the rows in the order of FFiles; selected is the row to make current, -1 for none.
void TStringsBox::Refill(int selected) {
    LBStrings->clear();
    for (const std::string& file : FFiles) {
        LBStrings->addItem(QString::fromStdString(std::filesystem::path(file).filename().string()));
        LBStrings->item(LBStrings->count() - 1)->setToolTip(QString::fromStdString(file));
    }
    LBStrings->setCurrentRow(selected);
    // Set here as well as on currentRowChanged, which stays silent when the row does not change:
    // in the constructor it is -1 before and after, and the button would stay enabled.
    BtnRemove->setEnabled(selected >= 0);
    BtnReadAgain->setEnabled(!FFiles.empty());
}

void TStringsBox::Add() {
    std::string file;
    if (!FDialogs.ExecuteOpenStrings(this, file) || file.empty())
        return;
    // Paths are compared as text, so the same file spelled another way counts as a new one.
    if (std::find(FFiles.begin(), FFiles.end(), file) != FFiles.end())
        return;
    FFiles.push_back(file);
    Refill(static_cast<int>(FFiles.size()) - 1);
    emit Changed();
}

void TStringsBox::Remove() {
    const int row = LBStrings->currentRow();
    if (row < 0)
        return;
    FFiles.erase(FFiles.begin() + row);
    // The row that moves up is selected next, or the new last one: of three files, removing row 0
    // selects 0 and removing row 2 selects min(2, 1) = 1. Removing the only file gives -1, no
    // selection.
    Refill(std::min(row, static_cast<int>(FFiles.size()) - 1));
    emit Changed();
}

} // namespace Raskelt
