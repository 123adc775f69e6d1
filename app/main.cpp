// Start-up: the application, its one window, the event loop.

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/display_failure.h"
#include "app/font_warm_up.h"
#include "window/application_title.h"
#include "window/main_window.h"

namespace {

// Qt aborts when it cannot reach a display; say it plainly instead. Only the case that can be
// seen beforehand is caught: no platform chosen and no X11 or Wayland display named.
bool DisplayNamed() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    return named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY");
}

// The title bar and the task bar need no more than these sizes; the larger ones go into the icon
// theme for the desktop entry.
void SetWindowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        // Read as PNG and nothing else: a reader left to find the format, as QIcon::addFile's
        // is, loads every image format plugin installed to ask it first.
        QImageReader reader(QStringLiteral(":/icons/braess-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayNamed()) {
        std::fputs(
            "braess: kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)\n",
            stderr);
        return EXIT_FAILURE;
    }
    braess::FontWarmUp fonts;
    braess::DisplayFailure displayFailure;  // a display that does not answer: one line, status 1
    QApplication application(argc, argv);
    displayFailure.Reached();
    QApplication::setApplicationName(braess::ApplicationTitle(QApplication::applicationFilePath()));
    fonts.Finish();

    braess::Tpformx11 window;
    // The icon is decoded once the first picture is on the screen (queued: the first refresh
    // runs within a paint, and the screen is updated when the paint is over). The title bar can
    // wait that moment.
    QObject::connect(
        &window, &braess::Tpformx11::refreshed, &application, SetWindowIcon,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window.show();  // centred on the primary screen when first shown; its first paint refreshes
    return QApplication::exec();
}
