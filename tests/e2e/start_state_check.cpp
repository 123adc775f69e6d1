// The picture of a window opened maximised, read from the X screen from outside the program:
//   start_state_check maximised SECONDS LEFT TOP WIDTH HEIGHT FOLDER
//       waits up to SECONDS until the window's own area of WIDTH x HEIGHT at LEFT, TOP on the
//       screen shows the input panel 225 pixels wide and, right of it, the default inputs'
//       picture laid out for a picture area of (WIDTH - 225) x HEIGHT: the towns' yellow discs,
//       the red roads AB and CD, no road BC, the blue arcs' highest and lowest points, and the
//       closed road's result lines pixel for pixel. On failure saves maximised-shown.png and
//       maximised-expected.png (the result lines) in FOLDER.
// The geometry is worked out here from the layout rules: column = W div 5, row = H div 3, the
// arcs' rise the column unless the lower arc would come within 30 pixels of the first result
// line at 2·row (then row - 40), the result lines hanging from (W div 2, 2·row).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <cstdio>
#include <vector>

#include "tests/e2e/picture_on_screen.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"

namespace {

using braess::test::Number;
using braess::test::ScreenPixels;

constexpr int kInputPanelWidth = 225;
constexpr QRgb kPanelGrey = 0xF0F0F0;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;

struct PixelRow {
    QString what;
    QPoint at;  // in the picture area
    QRgb colour;
};

// The figure's pixels that tell its layout, for a picture area of that size.
std::vector<PixelRow> FigurePixels(QSize area) {
    const int column = area.width() / 5;
    const int row = area.height() / 3;
    const int rise = column + row > 2 * row - 30 ? row - 40 : column;
    std::vector<PixelRow> pixels;
    for (int town = 1; town <= 4; ++town) {
        pixels.push_back({QStringLiteral("town %1's disc").arg(QChar(u'A' + town - 1)),
                          QPoint(town * column, row), kYellow});
    }
    pixels.push_back({QStringLiteral("road AB"), QPoint(column + column / 2, row), kRed});
    pixels.push_back({QStringLiteral("road CD"), QPoint(3 * column + column / 2, row), kRed});
    pixels.push_back({QStringLiteral("no road BC"), QPoint(2 * column + column / 2, row), kWhite});
    pixels.push_back({QStringLiteral("arc AC at its top"), QPoint(2 * column, row - rise), kBlue});
    pixels.push_back(
        {QStringLiteral("arc BD at its bottom"), QPoint(3 * column, row + rise), kBlue});
    pixels.push_back({QStringLiteral("the picture's last corner"),
                      QPoint(area.width() - 1, area.height() - 1), kWhite});
    return pixels;
}

int CheckMaximised(char** argv) {
    const int seconds = Number(argv[2]);
    const QRect window(Number(argv[3]), Number(argv[4]), Number(argv[5]), Number(argv[6]));
    const QString folder = QString::fromLocal8Bit(argv[7]);
    const QSize area(window.width() - kInputPanelWidth, window.height());
    const std::vector<PixelRow> figure = FigurePixels(area);
    const QImage lines = braess::test::ExpectedTexts(
        area, braess::test::ResultLineTexts(area,
                                            {QStringLiteral("auf ABD = 2750 (86 min)"),
                                             QStringLiteral("auf ACD = 3250 (86 min)")},
                                            {}));
    const QRect linesRegion = braess::test::ResultLinesRegion(area);

    QImage shown;
    QStringList wrong;
    long long differing = 0;
    const QTime deadline = QTime::currentTime().addMSecs(seconds * 1000);
    do {
        shown = ScreenPixels(window);
        wrong.clear();
        // The input panel's grey up to x 224, the picture's white from x 225 (near the top,
        // where neither has anything drawn on it).
        if ((shown.pixel(kInputPanelWidth - 1, 2) & 0xFFFFFF) != kPanelGrey) {
            wrong << QStringLiteral("the input panel's last column");
        }
        if ((shown.pixel(kInputPanelWidth, 2) & 0xFFFFFF) != kWhite) {
            wrong << QStringLiteral("the picture area's first column");
        }
        const QImage picture = shown.copy(QRect(QPoint(kInputPanelWidth, 0), area));
        for (const PixelRow& pixel : figure) {
            if ((picture.pixel(pixel.at) & 0xFFFFFF) != pixel.colour) {
                wrong << QStringLiteral("%1 at %2,%3")
                             .arg(pixel.what)
                             .arg(pixel.at.x())
                             .arg(pixel.at.y());
            }
        }
        differing = braess::test::DifferingPixels(picture, lines, linesRegion);
        if (differing != 0) {
            wrong << QStringLiteral("the result lines (%1 pixels)").arg(differing);
        }
        if (wrong.isEmpty()) {
            const int column = area.width() / 5;
            const int row = area.height() / 3;
            std::printf(
                "the picture area is %d x %d: towns at x %d, %d, %d, %d on row %d, the arcs "
                "and roads in their places, the result lines from %d,%d\n",
                area.width(), area.height(), column, 2 * column, 3 * column, 4 * column, row,
                area.width() / 2, 2 * row);
            return 0;
        }
        QThread::msleep(200);
    } while (QTime::currentTime() < deadline);
    std::printf("the picture area of %d x %d is not laid out for its size: %s\n", area.width(),
                area.height(), qPrintable(wrong.join(QStringLiteral("; "))));
    QDir().mkpath(folder);
    shown.save(folder + QStringLiteral("/maximised-shown.png"));
    lines.save(folder + QStringLiteral("/maximised-expected.png"));
    std::printf("images saved in %s\n", qPrintable(folder));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc == 8 && QString::fromLocal8Bit(argv[1]) == QLatin1String("maximised")) {
        return CheckMaximised(argv);
    }
    std::fprintf(stderr,
                 "usage: start_state_check maximised SECONDS LEFT TOP WIDTH HEIGHT FOLDER\n");
    return 2;
}
