// Test main for widget tests: a QApplication on the offscreen platform, so
// that the tests (and CTest's listing of them) never need a display. The
// settings (the recent-file list) go to a folder of the run's own, never to
// the user's, and the system-wide ones to another, never to /etc.
#include "app/AutosaveSetting.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);

    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return 2;
    // The system-wide settings (a teacher's for a lab) in a folder of their
    // own, so that what a test writes for the user is never read as the
    // machine's.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settingsDir.filePath("user"));
        QSettings::setPath(format, QSettings::SystemScope, settingsDir.filePath("system"));
    }
    // The recovery copies of the windows the tests start, apart from the
    // user's.
    SetRecoveryFolder(settingsDir.filePath("recovery"));
    QCoreApplication::setOrganizationName("Vorlen Key");
    QCoreApplication::setApplicationName("VORLEN");
    return RUN_ALL_TESTS();
}
