#pragma once

#include <string>
#include <vector>

#include <QGroupBox>

class QListWidget;
class QPushButton;

namespace Raskelt {

class IDialogs;

// The strings files of a conversion, whose characters the table holds: a list with buttons to
// add a file through the open chooser, to remove the selected one and to read them all again.
class TStringsBox final : public QGroupBox {
    Q_OBJECT
public:
    TStringsBox(QWidget* parent, IDialogs& dialogs);

    QListWidget* LBStrings;
    QPushButton* BtnAdd;
    QPushButton* BtnRemove;
    QPushButton* BtnReadAgain;

    const std::vector<std::string>& Files() const { return FFiles; }
    // Shows the files, without Changed.
    void SetFiles(const std::vector<std::string>& files);

signals:
    // The user added or removed a file.
    void Changed();
    // The user asks for the files to be read again, having changed them.
    void ReadAgain();

private:
    void Add();
    void Remove();
    void Refill(int selected);

    IDialogs& FDialogs;
    std::vector<std::string> FFiles;
};

} // namespace Raskelt
