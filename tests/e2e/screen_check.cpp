// Reads the X screen until the running program's picture area shows the picture of the default
// inputs, the kept reference picture defaults_closed (it writes no decimal separator, so it
// serves in every locale). The window stands centred on the screen
// (Xvfb has no window manager, so no frame), its picture area 225 pixels right of its left edge.
// Then checks the input panel on the screen: its colour, its edge against the picture area, and
// the frames of the edits, the driver count and the button where the layout puts them. The
// window's screenshot is saved as window.png in the folder, whatever the outcome.
//   screen_check [seconds to wait] [folder for the images]

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <vector>

#include "tests/e2e/picture_on_screen.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/reference_pictures.h"
#include "window/main_window.h"

namespace {

const QRgb kPanelColour = qRgb(240, 240, 240);  // P7
const QRgb kWhite = qRgb(255, 255, 255);        // P9 and the picture's background

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Pixels of the rectangle that are not of the colour.
long long OtherThan(const QImage& image, const QRect& rect, QRgb colour) {
    QImage uniform(image.size(), QImage::Format_RGB32);
    uniform.fill(colour);
    return braess::test::DifferingPixels(image, uniform, rect);
}

// The pixels of a rectangle's one-pixel outline.
std::vector<QPoint> Outline(const QRect& rect) {
    std::vector<QPoint> points;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        points.emplace_back(x, rect.top());
        points.emplace_back(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        points.emplace_back(rect.left(), y);
        points.emplace_back(rect.right(), y);
    }
    return points;
}

// A control's frame on the input panel: its own outline is drawn (none of it in the panel's
// colour) and the outline one pixel outside it is the bare panel. Both fail when the control
// stands a pixel off or has another size.
bool FrameAt(const QImage& window, const char* name, const QRect& rect) {
    int framePanel = 0;
    int aroundOther = 0;
    for (const QPoint& p : Outline(rect)) {
        framePanel += At(window, p.x(), p.y()) == (kPanelColour & 0xFFFFFF) ? 1 : 0;
    }
    for (const QPoint& p : Outline(rect.adjusted(-1, -1, 1, 1))) {
        aroundOther += At(window, p.x(), p.y()) != (kPanelColour & 0xFFFFFF) ? 1 : 0;
    }
    std::printf(
        "%-5s at %3d,%3d %3d x %2d: %d frame pixels in the panel colour, %d pixels "
        "around it not in it\n",
        name, rect.x(), rect.y(), rect.width(), rect.height(), framePanel, aroundOther);
    return framePanel == 0 && aroundOther == 0;
}

// The input panel as the screen shows it. The window's pixels are P7's for x < 225.
bool InputPanelLooksRight(const QImage& window) {
    bool right = true;
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
        right = right && ok;
    };
    // Strips of P7 where no control stands: its left margin and its right edge.
    check(OtherThan(window, QRect(0, 0, 16, 613), kPanelColour) == 0,
          "P7's left margin (0..15) is RGB 240, 240, 240 from top to bottom");
    check(OtherThan(window, QRect(218, 0, 7, 613), kPanelColour) == 0,
          "P7's right edge (218..224) is RGB 240, 240, 240 from top to bottom");
    check(OtherThan(window, QRect(16, 590, 202, 23), kPanelColour) == 0,
          "below the button P7 is bare");
    check(OtherThan(window, QRect(225, 0, 1, 613), kWhite) == 0,
          "the picture area starts white at x 225");

    struct Control {
        const char* name;
        QRect rect;
    };
    const int slope = 68;
    const int constant = 152;
    const int tops[] = {348, 372, 396, 420, 452};
    std::vector<Control> controls;
    for (int row = 0; row < 5; ++row) {
        static const char* const kNames[] = {"ed1", "ed2", "ed3", "ed4", "ed5",
                                             "ed6", "ed7", "ed8", "ed9", "ed10"};
        controls.push_back({kNames[2 * row], QRect(slope, tops[row], 49, 22)});
        controls.push_back({kNames[2 * row + 1], QRect(constant, tops[row], 49, 22)});
    }
    controls.push_back({"Rx5", QRect(64, 512, 73, 22)});
    controls.push_back({"D5", QRect(24, 552, 169, 25)});
    for (const Control& control : controls) {
        check(FrameAt(window, control.name, control.rect), control.name);
    }

    // "Straßennetz" in bold navy at 16, 16: its darkest pixel is navy blue.
    QRgb darkest = kWhite;
    for (int y = 16; y < 30; ++y) {
        for (int x = 16; x < 120; ++x) {
            if (qGray(At(window, x, y)) < qGray(darkest)) {
                darkest = At(window, x, y);
            }
        }
    }
    std::printf("darkest pixel of L17: RGB %d, %d, %d\n", qRed(darkest), qGreen(darkest),
                qBlue(darkest));
    check(qRed(darkest) < 40 && qGreen(darkest) < 40 && qBlue(darkest) > 90,
          "the heading L17 is navy");
    // Nothing of L17 left of its place or above it.
    check(OtherThan(window, QRect(0, 0, 225, 16), kPanelColour) == 0, "P7 is bare above L17");
    return right;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const QString saveFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const QSize pictureSize(688, 613);
    const QImage expected = braess::test::ReferenceImage(QStringLiteral("defaults_closed"));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint window = braess::CentredPosition(screen->geometry(), QSize(913, 613));
    const QPoint picture = window + QPoint(225, 0);
    std::printf("screen %dx%d, window expected at %d,%d, picture area at %d,%d\n",
                screen->geometry().width(), screen->geometry().height(), window.x(), window.y(),
                picture.x(), picture.y());

    const braess::test::AreaOnScreen area =
        braess::test::WaitForPicture(screen, picture, expected, seconds);
    const QImage& shown = area.shown;
    const long long differing = area.differing;
    if (differing == 0) {
        std::printf("the picture area shows the default picture, pixel for pixel\n");
    }
    const QImage windowShot = braess::test::WindowShot(screen, window, saveFolder);
    if (differing == 0) {
        return InputPanelLooksRight(windowShot) ? 0 : 1;
    }
    std::printf("after %d s the picture area still differs in %lld of %d pixels\n", seconds,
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
