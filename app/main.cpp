// Start-up: the application, its one window, the event loop.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/application_title.h"
#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/german_qt_texts.h"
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

// The window icon: the PNG files built into the program as resources, in the sizes the title bar
// and the task bar use (16, 32 and 48 pixels; the larger ones are only in the icon theme, for the
// desktop entry).
void SetWindowIcon() {
    QIcon icon;
    QDirIterator files(QStringLiteral(":/window-icon"), QDir::Files);
    while (files.hasNext()) {
        // Read as PNG only: left to find the format itself, the reader would load every image
        // format plugin to ask it.
        QImageReader reader(files.next(), "png");
        reader.setAutoDetectImageFormat(false);
        // The files hold 16 bits a channel. Taken to 8-bit ARGB first, each pixel is rounded
        // once, to what the title bar shows; a pixmap made straight from the 16-bit image would
        // round it to premultiplied values and back, a step off at the translucent edges.
        icon.addPixmap(QPixmap::fromImage(reader.read().convertToFormat(QImage::Format_ARGB32)));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help, version and a wrong command line are answered before anything needs a display.
    const braess::CommandLine commandLine = braess::ReadCommandLine(argc, argv);
    if (commandLine.action != braess::CommandLineAction::StartWindow) {
        return braess::AnswerCommandLine(commandLine);
    }
    if (!commandLine.NamesDisplay() && !DisplayNamed()) {
        std::fputs(
            "braess: kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)\n",
            stderr);
        return EXIT_FAILURE;
    }
    // A display that does not answer: one line, status 1.
    braess::DisplayFailure displayFailure(commandLine.platform, commandLine.display);
    QApplication application(argc, argv);
    displayFailure.Reached();
    QApplication::setApplicationName(braess::ApplicationTitle(QApplication::applicationFilePath()));
    // The desktop entry the window belongs to, for desktops that look up its name and icon there.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.braess"));
    braess::InstallGermanQtTexts();  // Qt's own menus and buttons in German too
    SetWindowIcon();

    braess::Tpformx11 window;
    window.show();  // centred on the primary screen when first shown; its first paint refreshes
    return QApplication::exec();
}
