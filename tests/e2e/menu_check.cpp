// Reads the X screen until the running program shows the context menu of one of its edits, opened
// by a right click at the given point, pixel for pixel as this helper builds the same edit's menu
// with Qt's German texts installed through the program's own routine. The helper's English menu
// (before the installation) must differ from it, or the comparison could not tell the two apart.
// The menu's screenshot is saved as menu-<edit>.png in the folder, whatever the outcome.
//   menu_check <edit: ed1 .. ed10 | Rx5> <x> <y> [seconds to wait] [folder for the images]

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTime>
#include <cstdio>
#include <memory>

#include "app/german_qt_texts.h"
#include "tests/support/differing_pixels.h"
#include "window/main_window.h"
#include "window/spin_field.h"

namespace {

using braess::test::DifferingPixels;

// The edit's standard menu as it looks when it pops up: at its own size, nothing highlighted.
QImage MenuImage(QLineEdit* edit) {
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->adjustSize();
    return menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: menu_check <edit> <x> <y> [seconds] [folder]\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QPoint at(QString::fromLocal8Bit(argv[2]).toInt(),
                    QString::fromLocal8Bit(argv[3]).toInt());
    const int seconds = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 30;
    const QString saveFolder = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();

    // The program's window, never shown: its edits make their menus as the program's do.
    braess::Tpformx11 window;
    QWidget* control = window.findChild<QWidget*>(name);
    auto* field = qobject_cast<braess::SpinField*>(control);
    QLineEdit* edit = field != nullptr ? field->lineEdit() : qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) {
        std::printf("no edit named %s\n", qPrintable(name));
        return 1;
    }
    const QImage english = MenuImage(edit);
    if (braess::InstallGermanQtTexts() == nullptr) {
        std::printf("Qt's German translation is not installed\n");
        return 1;
    }
    const QImage german = MenuImage(edit);
    const long long apart = DifferingPixels(english, german);
    std::printf("%s: German menu %dx%d at %d,%d; the English one %dx%d, %lld pixels apart\n",
                qPrintable(name), german.width(), german.height(), at.x(), at.y(), english.width(),
                english.height(), apart);
    if (apart == 0) {
        std::printf("the German and the English menu look alike: nothing to tell apart\n");
        return 1;
    }

    QScreen* screen = QGuiApplication::primaryScreen();
    QImage shown;
    long long differing = -1;
    const QTime deadline = QTime::currentTime().addSecs(seconds);
    while (QTime::currentTime() < deadline) {
        shown = screen->grabWindow(0, at.x(), at.y(), german.width(), german.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        differing = DifferingPixels(shown, german);
        if (differing == 0) {
            break;
        }
        QThread::msleep(200);
    }
    if (!saveFolder.isEmpty()) {
        QDir().mkpath(saveFolder);
        shown.save(QStringLiteral("%1/menu-%2.png").arg(saveFolder, name));
        if (differing != 0) {
            german.save(QStringLiteral("%1/expected-menu-%2.png").arg(saveFolder, name));
            screen->grabWindow(0).save(QStringLiteral("%1/screen-%2.png").arg(saveFolder, name));
        }
    }
    if (differing == 0) {
        std::printf("%s: the screen shows the German menu, pixel for pixel\n", qPrintable(name));
        return 0;
    }
    const QImage shownAsEnglish =
        screen->grabWindow(0, at.x(), at.y(), english.width(), english.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    std::printf("%s: after %d s the screen still differs from the German menu in %lld pixels%s\n",
                qPrintable(name), seconds, differing,
                DifferingPixels(shownAsEnglish, english) == 0 ? " (it shows the English one)" : "");
    return 1;
}
