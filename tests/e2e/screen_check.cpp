// Reads the X screen until the running program's picture area shows the picture of the default
// inputs, drawn here off-screen by the same refresh. The window stands centred on the screen
// (Xvfb has no window manager, so no frame), its picture area 225 pixels right of its left edge.
//   screen_check [seconds to wait] [folder for the images on failure]

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <cstdio>

#include "window/main_window.h"
#include "window/refresh.h"

namespace {

int DifferingPixels(const QImage& shown, const QImage& expected) {
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                ++differing;
            }
        }
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const QString saveFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const QSize pictureSize(688, 613);
    const QImage expected = braess::RefreshPicture(braess::DefaultPictureInputs(), pictureSize,
                                                   QLocale().decimalPoint());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint window = braess::CentredPosition(screen->geometry(), QSize(913, 613));
    const QPoint picture = window + QPoint(225, 0);
    std::printf("screen %dx%d, window expected at %d,%d, picture area at %d,%d\n",
                screen->geometry().width(), screen->geometry().height(), window.x(), window.y(),
                picture.x(), picture.y());

    QImage shown;
    int differing = -1;
    const QTime deadline = QTime::currentTime().addSecs(seconds);
    while (QTime::currentTime() < deadline) {
        shown =
            screen
                ->grabWindow(0, picture.x(), picture.y(), pictureSize.width(), pictureSize.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        if (shown.size() == pictureSize) {
            differing = DifferingPixels(shown, expected);
            if (differing == 0) {
                std::printf("the picture area shows the default picture, pixel for pixel\n");
                return 0;
            }
        }
        QThread::msleep(200);
    }
    std::printf("after %d s the picture area still differs in %d of %d pixels\n", seconds,
                differing, pictureSize.width() * pictureSize.height());
    if (!saveFolder.isEmpty()) {
        QDir().mkpath(saveFolder);
        shown.save(saveFolder + QStringLiteral("/shown.png"));
        expected.save(saveFolder + QStringLiteral("/expected.png"));
        screen->grabWindow(0).save(saveFolder + QStringLiteral("/screen.png"));
        std::printf("images saved in %s\n", qPrintable(saveFolder));
    }
    return 1;
}
