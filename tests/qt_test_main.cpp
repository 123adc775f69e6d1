// The main of every test program that needs Qt: a QApplication, on the offscreen platform unless
// told otherwise, named as the program names itself (the error boxes' caption).

#include <gtest/gtest.h>

#include <QApplication>

#include "app/application_title.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(braess::ApplicationTitle(QApplication::applicationFilePath()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
