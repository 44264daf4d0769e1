// Test main for everything that needs fonts or widgets: one application on the offscreen platform
// unless a display is asked for explicitly.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    app.setOrganizationName("quotara");
    app.setApplicationName("quotara-tests");
    // Settings the tests write go to a test folder, never the user's; a folder of this process's
    // own, as ctest runs each test as a process of its own, two at a time, and a test reading
    // back what it saved must not see what another wrote in between.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    return RUN_ALL_TESTS();
}
