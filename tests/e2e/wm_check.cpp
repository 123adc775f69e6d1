// Screen checks for the end-to-end test under a window manager, each reading the X screen from
// outside the program:
//   wm_check shows SECONDS LEFT TOP FOLDER NAME [edN=TEXT | usable]...
//       waits up to SECONDS until the 688 x 613 picture area at LEFT, TOP on the screen shows,
//       pixel for pixel, the picture of the default inputs changed as given (as far as
//       expected_area.h knows it: a kept picture, or result lines); on failure saves
//       NAME-shown.png and NAME-expected.png in FOLDER. Status 2 for inputs it does not know.
//   wm_check keeps SECONDS LEFT TOP FOLDER NAME [edN=TEXT | usable]...
//       the same picture is shown at every reading during SECONDS.
//       A change "white" expects the white picture of a failed repaint instead.
//   wm_check text SECONDS LEFT TOP WIDTH HEIGHT TEXT FOLDER
//       waits up to SECONDS until the rectangle of the screen shows TEXT as one plain line in the
//       default font, black on the background found at the rectangle's top-left corner, pixel for
//       pixel somewhere within it (as an error box shows its text); on failure saves text-shown.png
//       and text-expected.png in FOLDER.
//   wm_check cover LEFT TOP WIDTH HEIGHT
//       lays a window of one colour over that rectangle of the screen, waits until the screen
//       shows it there, and takes it away again. The window bypasses the window manager: it
//       takes neither the focus nor the activation from the program, so that the program sees
//       nothing of it but being covered and uncovered.

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTime>
#include <cstdio>
#include <optional>

#include "tests/e2e/expected_area.h"
#include "tests/e2e/inputs_from.h"
#include "tests/e2e/picture_on_screen.h"
#include "tests/support/differing_pixels.h"

namespace {

using braess::test::DifferingPixels;
using braess::test::InputsFrom;
using braess::test::Number;
using braess::test::ScreenPixels;

const QSize kPictureSize(688, 613);
const QColor kCoverColour(255, 0, 255);

QImage WhitePicture() {
    QImage white(kPictureSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

// shows / keeps: the picture area compared with the expected picture for SECONDS.
int CheckPicture(bool keeps, int argc, char** argv) {
    if (argc < 7) {
        return 2;
    }
    const int seconds = Number(argv[2]);
    const QRect area(QPoint(Number(argv[3]), Number(argv[4])), kPictureSize);
    const QString folder = QString::fromLocal8Bit(argv[5]);
    const QString name = QString::fromLocal8Bit(argv[6]);
    const bool white = argc > 7 && QString::fromLocal8Bit(argv[7]) == QLatin1String("white");
    const std::optional<braess::test::ExpectedArea> known =
        white ? braess::test::ExpectedArea{WhitePicture(),
                                           QRect(QPoint(0, 0), kPictureSize),
                                           QStringLiteral("white"),
                                           {}}
              : braess::test::ExpectedAreaFor(InputsFrom(argc, argv, 7), 1);
    if (!known) {
        std::printf("%s: no expected picture is known for these inputs\n", qPrintable(name));
        return 2;
    }
    const QImage& expected = known->picture;

    QImage shown;
    long long differing = 0;
    bool readOnce = false;
    const QTime deadline = QTime::currentTime().addMSecs(seconds * 1000);
    while (!readOnce || QTime::currentTime() < deadline) {
        readOnce = true;
        shown = ScreenPixels(area);
        differing = known->Differing(shown);
        if (differing == 0 && !keeps) {
            std::printf("%s: the picture area shows %s, pixel for pixel\n", qPrintable(name),
                        qPrintable(known->what));
            return 0;
        }
        if (differing != 0 && keeps) {
            break;
        }
        QThread::msleep(100);
    }
    if (differing == 0) {
        std::printf("%s: the picture area kept %s for %d s\n", qPrintable(name),
                    qPrintable(known->what), seconds);
        return 0;
    }
    std::printf("%s: the picture area differs from %s in %lld of %d pixels\n", qPrintable(name),
                qPrintable(known->what), differing,
                known->compared.width() * known->compared.height());
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shown.save(folder + u'/' + name + QStringLiteral("-shown.png"));
        expected.save(folder + u'/' + name + QStringLiteral("-expected.png"));
        std::printf("images saved in %s\n", qPrintable(folder));
    }
    return 1;
}

// Whether the image holds the template somewhere, pixel for pixel.
bool Contains(const QImage& image, const QImage& part) {
    for (int top = 0; top + part.height() <= image.height(); ++top) {
        for (int left = 0; left + part.width() <= image.width(); ++left) {
            if (DifferingPixels(image.copy(left, top, part.width(), part.height()), part) == 0) {
                return true;
            }
        }
    }
    return false;
}

// The text as a plain label draws it: the default font, the palette's text colour, on the
// background colour; cut to the text's ink.
QImage PlainText(const QString& text, QRgb background) {
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    painter.drawText(2, 2 + metrics.ascent(), text);
    painter.end();
    // The ink's bounds, so that the search does not depend on the label's margins.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return image.copy(ink);
}

int CheckText(char** argv) {
    const int seconds = Number(argv[2]);
    const QRect rect(Number(argv[3]), Number(argv[4]), Number(argv[5]), Number(argv[6]));
    const QString text = QString::fromUtf8(argv[7]);
    const QString folder = QString::fromLocal8Bit(argv[8]);
    QImage shown;
    QImage expected;
    const QTime deadline = QTime::currentTime().addMSecs(seconds * 1000);
    do {
        shown = ScreenPixels(rect);
        expected = PlainText(text, shown.pixel(0, 0));
        if (Contains(shown, expected)) {
            std::printf("the screen at %d,%d %d x %d shows \"%s\" as plain text\n", rect.x(),
                        rect.y(), rect.width(), rect.height(), qPrintable(text));
            return 0;
        }
        QThread::msleep(200);
    } while (QTime::currentTime() < deadline);
    std::printf("the screen at %d,%d %d x %d does not show \"%s\" as plain text\n", rect.x(),
                rect.y(), rect.width(), rect.height(), qPrintable(text));
    QDir().mkpath(folder);
    shown.save(folder + QStringLiteral("/text-shown.png"));
    expected.save(folder + QStringLiteral("/text-expected.png"));
    std::printf("images saved in %s\n", qPrintable(folder));
    return 1;
}

class Cover : public QRasterWindow {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(0, 0), size()), kCoverColour);
    }
};

int CoverRectangle(char** argv) {
    const QRect rect(Number(argv[2]), Number(argv[3]), Number(argv[4]), Number(argv[5]));
    Cover cover;
    cover.setFlags(Qt::Window | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                   Qt::WindowDoesNotAcceptFocus);
    cover.setGeometry(rect);
    cover.show();
    QImage colour(rect.size(), QImage::Format_RGB32);
    colour.fill(kCoverColour);
    const bool shown =
        QTest::qWaitFor([&] { return DifferingPixels(ScreenPixels(rect), colour) == 0; }, 10000);
    std::printf("cover at %d,%d %d x %d: %s\n", rect.x(), rect.y(), rect.width(), rect.height(),
                shown ? "on the screen" : "never seen on the screen");
    cover.hide();
    QGuiApplication::sync();
    return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if ((command == QLatin1String("shows") || command == QLatin1String("keeps")) && argc >= 7) {
        return CheckPicture(command == QLatin1String("keeps"), argc, argv);
    }
    if (command == QLatin1String("text") && argc == 9) {
        return CheckText(argv);
    }
    if (command == QLatin1String("cover") && argc == 6) {
        return CoverRectangle(argv);
    }
    std::fprintf(stderr,
                 "usage: wm_check shows|keeps SECONDS LEFT TOP FOLDER NAME [CHANGE]...\n"
                 "       wm_check cover LEFT TOP WIDTH HEIGHT\n");
    return 2;
}
