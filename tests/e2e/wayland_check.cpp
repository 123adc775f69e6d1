// Compares the picture area in a screenshot of a Wayland output with the picture expected for the
// given inputs (expected_area.h: a kept picture, or result lines) at the output's scale: at
// scale 2 the area holds twice the pixels each way, drawn at that density (not an enlarged
// picture); status 2 for inputs it does not know. The window's top
// left corner is given in the output's logical coordinates (the area is looked for up to one
// logical pixel off that); the area stands 225 right of it.
// Prints the count of differing pixels; on a difference saves the shown and the expected area as
// NAME-shown.png and NAME-expected.png in the folder. Status 0 when no pixel differs.
// SCREENSHOT "screen" takes the screen the checker runs on (an X screen, where a compositor
// shows its output in a window); X and Y "find" look for the window on it: the top left corner
// of its input panel's bare left margin, 16 x 613 pixels of RGB 240, 240, 240.
//   wayland_check SCREENSHOT X Y SCALE FOLDER NAME [ed1=TEXT ...] [usable]
//   wayland_check SCREENSHOT find find 1 - -    prints where the window is ("x y"), or fails
//   wayland_check SCREENSHOT darkest X Y W H   prints the lowest grey value in that rectangle

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "tests/e2e/expected_area.h"
#include "tests/e2e/inputs_from.h"

namespace {

using braess::test::InputsFrom;

const QSize kPictureSize(688, 613);

// The top left corner of the input panel P7 on a screen at scale 1, if it is there: a strip of
// its colour 16 wide and 613 high (its left margin) whose left and upper neighbours are not.
std::optional<QPoint> FindInputPanel(const QImage& screen) {
    const QRgb panel = qRgb(240, 240, 240) & 0xFFFFFF;
    const auto isPanel = [&](int x, int y) { return (screen.pixel(x, y) & 0xFFFFFF) == panel; };
    for (int y = 1; y + 613 <= screen.height(); ++y) {
        for (int x = 1; x + 16 <= screen.width(); ++x) {
            if (!isPanel(x, y) || isPanel(x - 1, y) || isPanel(x, y - 1) ||
                !isPanel(x + 15, y + 612)) {
                continue;
            }
            bool strip = true;
            for (int sy = y; sy < y + 613 && strip; ++sy) {
                for (int sx = x; sx < x + 16 && strip; ++sx) {
                    strip = isPanel(sx, sy);
                }
            }
            if (strip) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 7) {
        std::fprintf(stderr, "usage: wayland_check SCREENSHOT X Y SCALE FOLDER NAME [changes]\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const bool darkest = QString::fromLocal8Bit(argv[2]) == QLatin1String("darkest");
    const QImage screenshot =
        source == QLatin1String("screen")
            ? QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
                  QImage::Format_RGB32)
            : QImage(source);
    if (darkest) {
        const QRect rect(
            QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt(),
            QString::fromLocal8Bit(argv[5]).toInt(), QString::fromLocal8Bit(argv[6]).toInt());
        int lowest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (screenshot.rect().contains(x, y)) {
                    lowest = std::min(lowest, qGray(screenshot.pixel(x, y)));
                }
            }
        }
        std::printf("%d\n", lowest);
        return 0;
    }
    const int scale = QString::fromLocal8Bit(argv[4]).toInt();
    QPoint window(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    if (QString::fromLocal8Bit(argv[2]) == QLatin1String("find")) {
        const std::optional<QPoint> found = FindInputPanel(screenshot);
        if (!found) {
            std::printf("no window on the %dx%d screen\n", screenshot.width(), screenshot.height());
            return 1;
        }
        if (QString::fromLocal8Bit(argv[6]) == QLatin1String("-")) {
            std::printf("%d %d\n", found->x(), found->y());
            return 0;
        }
        window = *found;
    }
    const QString folder = QString::fromLocal8Bit(argv[5]);
    const QString name = QString::fromLocal8Bit(argv[6]);
    if (screenshot.isNull() || scale < 1) {
        std::fprintf(stderr, "no screenshot in %s, or scale %d\n", argv[1], scale);
        return 2;
    }
    const std::optional<braess::test::ExpectedArea> known =
        braess::test::ExpectedAreaFor(InputsFrom(argc, argv, 7), scale);
    if (!known) {
        std::printf("%s: no expected picture is known for these inputs at scale %d\n", argv[6],
                    scale);
        return 2;
    }
    const QImage& expected = known->picture;
    // A compositor that centres the window in a larger space may round half a pixel either way:
    // the area is looked for up to one logical pixel off, and the best place counts.
    QRect area;
    QImage shown;
    long long differing = -1;
    for (int dy = -scale; dy <= scale; ++dy) {
        for (int dx = -scale; dx <= scale; ++dx) {
            const QRect place((window + QPoint(225, 0)) * scale + QPoint(dx, dy),
                              kPictureSize * scale);
            const QImage there = screenshot.copy(place).convertToFormat(QImage::Format_RGB32);
            const long long count = known->Differing(there);
            if (differing < 0 || count < differing) {
                differing = count;
                area = place;
                shown = there;
            }
        }
    }
    std::printf(
        "%s: picture area %dx%d at %d,%d of the %dx%d screenshot: %lld pixels differ from "
        "%s\n",
        argv[6], area.width(), area.height(), area.x(), area.y(), screenshot.width(),
        screenshot.height(), differing, qPrintable(known->what));
    if (differing != 0 && !folder.isEmpty()) {
        QDir().mkpath(folder);
        shown.save(folder + u'/' + name + QLatin1String("-shown.png"));
        expected.save(folder + u'/' + name + QLatin1String("-expected.png"));
    }
    return differing == 0 ? 0 : 1;
}
