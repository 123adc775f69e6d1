// Start-up: the application, its one window, the event loop.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/application_title.h"
#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/german_qt_texts.h"
#include "app/window_icons.h"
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

// The title bar and the task bar need no more than 16, 32 and 48 pixels; the larger sizes go
// into the icon theme for the desktop entry. The pixels were taken from the PNG files when the
// program was built: decoding them here would load the PNG and zlib code and their buffers
// into every start.
void SetWindowIcon() {
    QIcon icon;
    for (const braess::WindowIconPixels& pixels : braess::kWindowIcons) {
        const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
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
