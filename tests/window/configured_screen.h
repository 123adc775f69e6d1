#pragma once
// The main of a test program whose window stands on one screen of a chosen size: Qt's offscreen
// platform configured with that screen, then every test run under a QApplication.

#include <QSize>

namespace braess::test {

// Runs the program's tests on one offscreen screen of size units at pixelRatio device pixels per
// unit and 96 dots per inch; returns what the tests return, or 1 when the screen's configuration
// cannot be written. Example: return RunOnScreen(argc, argv, QSize(1280, 1024), 1);
int RunOnScreen(int argc, char** argv, QSize size, int pixelRatio);

}  // namespace braess::test
