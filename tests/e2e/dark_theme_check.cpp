// Reads the X screen while the program runs under a desktop theme that hands Qt a dark palette
// (started with the same environment as the program, so that it sees the same palette) and
// checks that the texts the window writes on its own light colours are dark on light:
//   - the theme is in force: the desktop's window-text colour is not readable on the input
//     panel's grey, and the edits' faces are dark;
//   - the picture area shows the default picture with black town letters on white, pixel for
//     pixel, and each letter's box holds dark pixels and white ones only;
//   - the explanation, the radio buttons' texts, the row labels and both bold headings are
//     written in dark pixels on the panel's grey, none of their pixels lighter than the grey.
// The window stands centred on the screen (no window manager, so no frame). Its screenshot is
// saved as window.png in the folder, whatever the outcome.
//   dark_theme_check <seconds to wait> <folder for the images>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "picture/readable_colour.h"
#include "tests/e2e/picture_on_screen.h"
#include "tests/support/reference_pictures.h"
#include "window/main_window.h"

namespace {

using braess::ContrastRatio;
using braess::Rgb;

const Rgb kPanel{240, 240, 240};  // P7
const Rgb kWhite{255, 255, 255};  // the picture's background

Rgb RgbAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

bool Dark(Rgb colour, Rgb surface) {
    return ContrastRatio(colour, surface) >= braess::kReadableContrast;
}

bool LighterThan(Rgb colour, Rgb surface) {
    return braess::RelativeLuminance(colour) > braess::RelativeLuminance(surface);
}

struct Ink {
    int dark = 0;     // pixels readable on the surface
    int lighter = 0;  // pixels lighter than the surface
    int other = 0;    // pixels neither the surface nor dark
};

// The pixels of the rectangle (inclusive bounds) counted against the surface's colour.
Ink InkIn(const QImage& image, const QRect& rect, Rgb surface) {
    Ink ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const Rgb pixel = RgbAt(image, x, y);
            if (Dark(pixel, surface)) {
                ++ink.dark;
            } else if (LighterThan(pixel, surface)) {
                ++ink.lighter;
            } else if (!(pixel == surface)) {
                ++ink.other;
            }
        }
    }
    return ink;
}

bool report(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    return ok;
}

// A text written on the input panel: dark pixels enough for its characters, and none lighter
// than the panel (a light text on it would be all such pixels, and no dark ones).
bool PanelTextIsDark(const QImage& window, const char* name, const QRect& rect, int leastDark) {
    const Ink ink = InkIn(window, rect, kPanel);
    std::printf("%-28s at %3d,%3d %3d x %3d: %4d dark pixels, %d lighter than the panel\n", name,
                rect.x(), rect.y(), rect.width(), rect.height(), ink.dark, ink.lighter);
    return ink.dark >= leastDark && ink.lighter == 0;
}

bool WindowTextsAreDarkOnLight(const QImage& window) {
    bool right = true;
    struct Text {
        const char* name;
        QRect rect;  // relative to P7, which is the window's left 225 pixels
        int leastDark;
    };
    // The row labels are read where no edit covers them: "t(AB) =" left of the slope's edit
    // (x 68) and "x +" between the two edits (x 117 to 151).
    const Text texts[] = {
        {"L25 the explanation", QRect(16, 40, 200, 210), 400},
        {"R1 \"Straße BC benutzbar\"", QRect(50, 264, 160, 17), 40},
        {"R2 \"Straße BC gesperrt \"", QRect(50, 284, 140, 17), 40},
        {"L18 \"Zeitfunktionen ...\"", QRect(16, 320, 190, 14), 60},
        {"L19 \"t(AB) =\"", QRect(16, 352, 50, 14), 15},
        {"L19 \"x +\"", QRect(119, 352, 31, 14), 8},
        {"L20 \"t(AC) =\"", QRect(16, 376, 50, 14), 15},
        {"L21 \"t(BD) =\"", QRect(16, 400, 50, 14), 15},
        {"L22 \"t(CD) =\"", QRect(16, 424, 50, 14), 15},
        {"L23 \"t(BC) =\"", QRect(16, 456, 50, 14), 15},
        {"L23 \"x +\"", QRect(119, 456, 31, 14), 8},
        {"L24 \"Gesamtzahl der Autofahrer\"", QRect(16, 488, 190, 14), 60},
    };
    for (const Text& text : texts) {
        right = report(PanelTextIsDark(window, text.name, text.rect, text.leastDark), text.name) &&
                right;
    }
    return right;
}

// The towns' letters of the default picture: column 137, row 204; A and C written at
// (x - 7, 215) under their discs, B and D at (x - 7, 177) above them.
bool TownLettersAreDarkOnWhite(const QImage& picture) {
    bool right = true;
    const struct {
        const char* letter;
        QRect box;
    } letters[] = {{"town letter A", QRect(130, 215, 13, 17)},
                   {"town letter B", QRect(267, 177, 13, 17)},
                   {"town letter C", QRect(404, 215, 13, 17)},
                   {"town letter D", QRect(541, 177, 13, 17)}};
    for (const auto& letter : letters) {
        const Ink ink = InkIn(picture, letter.box, kWhite);
        std::printf("%s: %d dark pixels on white, %d others\n", letter.letter, ink.dark, ink.other);
        right = report(ink.dark > 20 && ink.other == 0, letter.letter) && right;
    }
    return right;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const QString saveFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // The palette the desktop hands Qt, as the program sees it.
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    const Rgb desktopText{text.red(), text.green(), text.blue()};
    std::printf("the desktop's window text: RGB %d, %d, %d, %.2f : 1 on the input panel\n",
                desktopText.red, desktopText.green, desktopText.blue,
                ContrastRatio(desktopText, kPanel));
    bool right = report(!Dark(desktopText, kPanel),
                        "the theme is in force: its window text is not readable on the panel");

    // The default picture with black letters, as the light desktop draws it: the kept one.
    const QImage expected = braess::test::ReferenceImage(QStringLiteral("defaults_closed"));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint window = braess::CentredPosition(screen->geometry(), QSize(913, 613));
    const QPoint pictureAt = window + QPoint(225, 0);

    const braess::test::AreaOnScreen area =
        braess::test::WaitForPicture(screen, pictureAt, expected, seconds);
    const QImage& shown = area.shown;
    const long long differing = area.differing;
    const QImage windowShot = braess::test::WindowShot(screen, window, saveFolder);
    std::printf("the picture area differs from the default picture in %lld pixels\n", differing);
    right = report(differing == 0,
                   "the picture area shows the default picture: black letters, white ground") &&
            right;
    right = TownLettersAreDarkOnWhite(shown) && right;

    // The edits paint their faces in the desktop's colours: dark under this theme.
    const Rgb editFace = RgbAt(windowShot, 110, 360);  // inside ed1, right of its text "12"
    std::printf("ed1's face: RGB %d, %d, %d\n", editFace.red, editFace.green, editFace.blue);
    right = report(Dark(editFace, kPanel), "ed1 keeps the desktop's dark face") && right;

    right = WindowTextsAreDarkOnLight(windowShot) && right;
    return right ? 0 : 1;
}
