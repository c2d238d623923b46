#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FontLookup.h"

// Runs the tests inside a QApplication, headless unless a platform is asked for, with what the
// windows remember kept in a folder of their own that goes with the process; at the scale
// RASKELT_TEST_SCALE_FACTOR and with the fonts RASKELT_TEST_FONTCONFIG_FILE installs when the
// test program is built with them.
int main(int argc, char** argv) {
#ifdef RASKELT_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", RASKELT_TEST_SCALE_FACTOR);
#endif
#ifdef RASKELT_TEST_FONTCONFIG_FILE
    qputenv("FONTCONFIG_FILE", RASKELT_TEST_FONTCONFIG_FILE);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (at build time, without the sanitizers' suppressions) starts no Qt and
    // loads no fonts.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // As the window does: Qt's font database and the core see the same installed faces.
    Raskelt::HideOutrankedFaces();
    QApplication application(argc, argv);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    return RUN_ALL_TESTS();
}
