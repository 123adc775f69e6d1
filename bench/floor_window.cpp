// The least that any program with this window can do before its first picture is up: the
// window of the program's size (913 x 613), centred as the program's is, with one label in the
// window's font, and a picture area of 688 x 613 that on every paint makes a white 32-bit image
// of its size, writes one line in the picture's font and paints one red bar on it, copies it
// into the area and releases it again. It builds no controls, solves nothing and draws no
// figure. Its red bar covers the whole band that the start-up probe watches.

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

QFont FontOfPixels(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

class PictureArea : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter canvas(&image);
            canvas.setFont(FontOfPixels(16));
            canvas.drawText(20, 40, QStringLiteral("Ohne die Straße BC:"));
            canvas.fillRect(QRect(0, 195, width(), 20), QColor(255, 0, 0));
        }
        QPainter(this).drawImage(0, 0, image);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt has taken its own options out of the arguments; the window takes none of its own.
    if (QApplication::arguments().size() > 1) {
        std::fprintf(stderr,
                     "braess_floor_window: unknown argument \"%s\"\n"
                     "usage: braess_floor_window [Qt's options]\n",
                     qPrintable(QApplication::arguments()[1]));
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Untergrenze"));
    window.setFixedSize(913, 613);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + std::max(0, (area.width() - 913) / 2),
                    area.y() + std::max(0, (area.height() - 613) / 2));
    }
    QLabel label(QStringLiteral("Straßennetz"), &window);
    label.setFont(FontOfPixels(12));
    label.move(16, 16);
    PictureArea picture(&window);
    picture.setGeometry(225, 0, 688, 613);
    window.show();
    return QApplication::exec();
}
