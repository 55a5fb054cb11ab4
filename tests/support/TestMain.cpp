// Test entry point: one QApplication for the whole run, headless unless the
// caller chose a platform (an Xvfb screenshot run sets QT_QPA_PLATFORM=xcb).
// What the workbench remembers for the user (the folders of the file
// dialogs, the port) goes to a private config folder of the run, never to the
// real one; a test that looks at that file sets its own folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir userConfig;
    if (!userConfig.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", userConfig.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
