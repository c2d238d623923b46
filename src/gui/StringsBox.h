#pragma once

#include <string>
#include <vector>

#include <QGroupBox>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace Raskelt {

class IDialogs;

// The strings files of a conversion, whose characters the table holds: a list with buttons to
// add a file through the open chooser, to remove the selected one and to read them all again;
// and the header written with the table, chosen through the save chooser or none.
class TStringsBox final : public QGroupBox {
    Q_OBJECT
public:
    TStringsBox(QWidget* parent, IDialogs& dialogs);

    QListWidget* LBStrings;
    QPushButton* BtnAdd;
    QPushButton* BtnRemove;
    QPushButton* BtnReadAgain;
    QLineEdit* EdtHeader;
    QPushButton* BtnHeader;
    QPushButton* BtnNoHeader;

    const std::vector<std::string>& Files() const { return FFiles; }
    // Shows the files, without Changed.
    void SetFiles(const std::vector<std::string>& files);
    const std::string& Header() const { return FHeader; }
    // Shows the header, without HeaderChanged.
    void SetHeader(const std::string& header);

signals:
    // The user added or removed a file.
    void Changed();
    // The user asks for the files to be read again, having changed them.
    void ReadAgain();
    // The user chose a header, or none (empty).
    void HeaderChanged(const std::string& header);

private:
    void Add();
    void Remove();
    void Refill(int selected);

    IDialogs& FDialogs;
    std::vector<std::string> FFiles;
    std::string FHeader;
};

} // namespace Raskelt
