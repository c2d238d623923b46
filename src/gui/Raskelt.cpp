#include <QApplication>
#include <QMessageBox>

#include "Main.h"
#include "QtDialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Raskelt");
    try {
        Raskelt::TQtDialogs dialogs;
        Raskelt::TFMain FMain(dialogs);
        FMain.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Raskelt", QString::fromStdString(error.what()));
    }
    return 0;
}
