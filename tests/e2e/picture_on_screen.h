#pragma once
// The window read from the X screen: its picture area awaited until it shows the expected
// picture, and the whole window's screenshot kept for a look afterwards.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QTime>
#include <cstdio>

#include "tests/support/differing_pixels.h"

namespace braess::test {

// The primary screen's pixels in the rectangle, as 32-bit RGB.
inline QImage ScreenPixels(const QRect& rect) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A number given on a check's command line: "225" -> 225.
inline int Number(const char* text) {
    return QString::fromLocal8Bit(text).toInt();
}

struct AreaOnScreen {
    QImage shown;              // the last screenshot of the area
    long long differing = -1;  // its pixels that differ from the expected picture (-1: none taken)
};

// Takes a screenshot of the area of the expected picture's size at the screen point every 200 ms
// until it equals the expected picture, pixel for pixel, or the seconds are over. Example:
// WaitForPicture(screen, QPoint(408, 205), expected, 30).differing == 0 when it showed in time.
inline AreaOnScreen WaitForPicture(QScreen* screen, QPoint at, const QImage& expected,
                                   int seconds) {
    AreaOnScreen area;
    const QTime deadline = QTime::currentTime().addSecs(seconds);
    while (QTime::currentTime() < deadline) {
        area.shown = screen->grabWindow(0, at.x(), at.y(), expected.width(), expected.height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
        area.differing = DifferingPixels(area.shown, expected);
        if (area.differing == 0) {
            break;
        }
        QThread::msleep(200);
    }
    return area;
}

// The screenshot of the 913 x 613 window with its top left corner at the screen point, also saved
// as window.png in the folder unless that is empty. Example: WindowShot(screen, window, "/tmp/x").
inline QImage WindowShot(QScreen* screen, QPoint window, const QString& folder) {
    const QImage shot = screen->grabWindow(0, window.x(), window.y(), 913, 613)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/window.png"));
        std::printf("the window's screenshot is %s/window.png\n", qPrintable(folder));
    }
    return shot;
}

}  // namespace braess::test
