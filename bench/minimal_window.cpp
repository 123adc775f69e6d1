// The reference for the program's start-up: the least a Qt Widgets program of ours shows, one
// empty window of the program's size (913 x 613), centred on the primary screen as the program's
// window is, filled with one colour that nothing else on the screen has: teal, RGB (0, 128, 128).

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt has taken its own options out of the arguments; the window takes none of its own.
    if (QApplication::arguments().size() > 1) {
        std::fprintf(stderr,
                     "braess_minimal_window: unknown argument \"%s\"\n"
                     "usage: braess_minimal_window [Qt's options]\n",
                     qPrintable(QApplication::arguments()[1]));
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.setFixedSize(913, 613);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + std::max(0, (area.width() - 913) / 2),
                    area.y() + std::max(0, (area.height() - 613) / 2));
    }
    window.show();
    return QApplication::exec();
}
