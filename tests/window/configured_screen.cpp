/*
 * Writes the screen as JSON to a temporary file and passes its path to Qt through the environment
 * before the application starts.
 */
#include "configured_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/application_title.h"

namespace braess::test {

int RunOnScreen(int argc, char** argv, QSize size, int pixelRatio) {
    // Declared before the application, so the folder and its file are deleted only after it.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the screen configuration\n");
        return 1;
    }
    const QString screen = QStringLiteral(
        R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})");
    // Sizes are in units: 1600 x 1200 at ratio 2 makes 3200 x 2400 device pixels.
    file.write(screen.arg(size.width()).arg(size.height()).arg(pixelRatio).toUtf8());
    file.close();
    // QApplication chooses its platform while being constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());

    QApplication application(argc, argv);
    // applicationFilePath needs the application object to exist.
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace braess::test
