#pragma once

#include <QLocale>

class QCoreApplication;

namespace Raskelt {

// Installs the windows' translation for the locale's languages, and Qt's own for its standard
// buttons, into the application; English, the windows' own language, needs none. True when the
// windows' translation was found.
bool InstallTranslation(QCoreApplication& application, const QLocale& locale = QLocale::system());

} // namespace Raskelt
