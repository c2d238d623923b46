#pragma once

#include <string>
#include <vector>

#include <QGroupBox>

class QListWidget;
class QPushButton;

namespace Raskelt {

class IDialogs;

// The strings files of a conversion, whose characters the table holds: a list with buttons to
// add a file through the open chooser and to remove the selected one.
class TStringsBox final : public QGroupBox {
    Q_OBJECT
public:
    TStringsBox(QWidget* parent, IDialogs& dialogs);

    QListWidget* LBStrings;
    QPushButton* BtnAdd;
    QPushButton* BtnRemove;

    const std::vector<std::string>& Files() const { return FFiles; }
    // Shows the files, without Changed.
    void SetFiles(const std::vector<std::string>& files);

signals:
    // The user added or removed a file.
    void Changed();

private:
    void Add();
    void Remove();
    void Refill(int selected);

    IDialogs& FDialogs;
    std::vector<std::string> FFiles;
};

} // namespace Raskelt
