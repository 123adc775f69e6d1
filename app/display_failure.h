#pragma once
// Reaching the display. When the application cannot connect to the display it was given (an X
// server that does not answer), Qt writes several lines and aborts with a core dump; the program
// instead writes one plain line and ends with a failure status:
//   DISPLAY=:4711, nothing there -> "braess: kein Bildschirm erreichbar (DISPLAY=:4711 antwortet
//   nicht)", status 1
//   QT_QPA_PLATFORM=wayland, no compositor -> "braess: kein Bildschirm erreichbar
//   (WAYLAND_DISPLAY=wayland-0 antwortet nicht)", status 1

#include <QString>

namespace braess {

// Why no Qt platform could start: the platform asked for is not installed, or its display did
// not answer.
enum class PlatformFailure { PluginMissing, DisplayUnreachable };

// The line for a display that could not be reached, named by the environment as it is: a Wayland
// platform asked for names its display (WAYLAND_DISPLAY, "wayland-0" when that is unset); any
// other platform asked for that is not X11's is named itself, as is one that is not installed;
// else DISPLAY, else WAYLAND_DISPLAY.
//   DISPLAY ":4711" -> "braess: kein Bildschirm erreichbar (DISPLAY=:4711 antwortet nicht)"
//   QT_QPA_PLATFORM "wayland", no WAYLAND_DISPLAY -> "braess: kein Bildschirm erreichbar
//   (WAYLAND_DISPLAY=wayland-0 antwortet nicht)"
//   QT_QPA_PLATFORM "wayland", PluginMissing -> "braess: kein Bildschirm erreichbar
//   (QT_QPA_PLATFORM=wayland ließ sich nicht starten)"
QString UnreachableDisplayLine(const QString& display, const QString& waylandDisplay,
                               const QString& platform, PlatformFailure failure);

// Lives while the application object connects to the display. Qt's messages meanwhile are held
// back; if Qt gives up on its display, the program writes UnreachableDisplayLine to stderr and
// ends with EXIT_FAILURE. Once Reached() is called they are written as Qt would have.
class DisplayFailure {
  public:
    DisplayFailure();
    ~DisplayFailure();
    DisplayFailure(const DisplayFailure&) = delete;
    DisplayFailure& operator=(const DisplayFailure&) = delete;

    // The display answered: messages go their usual way again, the held ones first.
    void Reached();
};

}  // namespace braess
