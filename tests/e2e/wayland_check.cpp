// Compares the picture area in a screenshot of a Wayland output with the picture the refresh
// draws here off-screen for the given inputs, at the output's scale: at scale 2 the area holds
// twice the pixels each way, drawn at that density (not an enlarged picture). The window's top
// left corner is given in the output's logical coordinates (the area is looked for up to one
// logical pixel off that); the area stands 225 right of it.
// Prints the count of differing pixels; on a difference saves the shown and the expected area as
// NAME-shown.png and NAME-expected.png in the folder. Status 0 when no pixel differs.
//   wayland_check SCREENSHOT X Y SCALE FOLDER NAME [ed1=TEXT ...] [usable]

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/differing_pixels.h"
#include "window/refresh.h"

namespace {

const QSize kPictureSize(688, 613);

// "ed1=30" sets ed1's text, "usable" checks R1.
braess::PictureInputs InputsFrom(int argc, char** argv, int first) {
    braess::PictureInputs inputs = braess::DefaultPictureInputs();
    for (int i = first; i < argc; ++i) {
        const QString change = QString::fromLocal8Bit(argv[i]);
        if (change == QLatin1String("usable")) {
            inputs.roadBcUsable = true;
            continue;
        }
        const qsizetype equals = change.indexOf(u'=');
        const int edit = change.mid(2, equals - 2).toInt();
        if (!change.startsWith(QLatin1String("ed")) || equals < 0 || edit < 1 || edit > 10) {
            std::fprintf(stderr, "unknown change %s\n", argv[i]);
            std::exit(2);
        }
        inputs.coefficientTexts[edit - 1] = change.mid(equals + 1);
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 7) {
        std::fprintf(stderr, "usage: wayland_check SCREENSHOT X Y SCALE FOLDER NAME [changes]\n");
        return 2;
    }
    const QImage screenshot(QString::fromLocal8Bit(argv[1]));
    const int scale = QString::fromLocal8Bit(argv[4]).toInt();
    const QPoint window(QString::fromLocal8Bit(argv[2]).toInt(),
                        QString::fromLocal8Bit(argv[3]).toInt());
    const QString folder = QString::fromLocal8Bit(argv[5]);
    const QString name = QString::fromLocal8Bit(argv[6]);
    if (screenshot.isNull() || scale < 1) {
        std::fprintf(stderr, "no screenshot in %s, or scale %d\n", argv[1], scale);
        return 2;
    }
    const QImage expected = braess::RefreshPicture(InputsFrom(argc, argv, 7), kPictureSize,
                                                   QLocale().decimalPoint(), scale)
                                .convertToFormat(QImage::Format_RGB32);
    // A compositor that centres the window in a larger space may round half a pixel either way:
    // the area is looked for up to one logical pixel off, and the best place counts.
    QRect area;
    QImage shown;
    int differing = -1;
    for (int dy = -scale; dy <= scale; ++dy) {
        for (int dx = -scale; dx <= scale; ++dx) {
            const QRect place((window + QPoint(225, 0)) * scale + QPoint(dx, dy),
                              kPictureSize * scale);
            const QImage there = screenshot.copy(place).convertToFormat(QImage::Format_RGB32);
            const int count = braess::test::DifferingPixels(there, expected);
            if (differing < 0 || count < differing) {
                differing = count;
                area = place;
                shown = there;
            }
        }
    }
    std::printf("%s: picture area %dx%d at %d,%d of the %dx%d screenshot: %d pixels differ\n",
                argv[6], area.width(), area.height(), area.x(), area.y(), screenshot.width(),
                screenshot.height(), differing);
    if (differing != 0 && !folder.isEmpty()) {
        QDir().mkpath(folder);
        shown.save(folder + u'/' + name + QLatin1String("-shown.png"));
        expected.save(folder + u'/' + name + QLatin1String("-expected.png"));
    }
    return differing == 0 ? 0 : 1;
}
