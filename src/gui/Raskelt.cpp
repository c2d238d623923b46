#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QMessageBox>

#include "CoreTexts.h"
#include "FontLookup.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "Signals.h"
#include "Translation.h"

namespace {

// True when Qt has somewhere to show the window: a display, or a platform named for it.
bool HasDisplay(int argc, char** argv) {
    // A variable that is set but empty counts as not set.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (!HasDisplay(argc, argv)) {
        std::fputs("raskelt: no display for the window (DISPLAY is not set); the converter needs "
                   "none: raskelt-cli --help\n",
                   stderr);
        return 1;
    }
    Raskelt::InstallSignalHandlers();
    // The font chooser shows, for each family and style, the face the conversion draws.
    Raskelt::HideOutrankedFaces();
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Raskelt");
    QApplication::setApplicationName("Raskelt");
    // The desktop finds the program's entry, and with it its icon, under this name.
    QGuiApplication::setDesktopFileName("raskelt");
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
        QMessageBox::critical(nullptr, "Raskelt",
                              QString::fromStdString(Raskelt::TranslatedErrorText(error)));
        return 1;
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Raskelt", QString::fromStdString(error.what()));
        return 1;
    }
    return 0;
}
