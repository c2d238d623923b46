#include <QApplication>
#include <QMessageBox>

#include "ErrorText.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "Signals.h"
#include "Translation.h"

int main(int argc, char** argv) {
    Raskelt::InstallSignalHandlers();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Raskelt");
    QApplication::setApplicationName("Raskelt");
    // The windows speak the desktop's language where a translation exists (LANG=de_DE.UTF-8).
    Raskelt::InstallTranslation(application);
    try {
        Raskelt::TQtDialogs dialogs;
        Raskelt::TMainWindow window(dialogs);
        window.show();
        // "raskelt FILE" opens the project FILE.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1)
            window.OpenProject(arguments.at(1).toStdString());
        QApplication::exec();
    } catch (const Raskelt::TRaskeltError& error) {
        QMessageBox::critical(nullptr, "Raskelt", QString::fromStdString(ErrorText(error)));
        return 1;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Raskelt", QString::fromStdString(error.what()));
        return 1;
    }
    return 0;
}
