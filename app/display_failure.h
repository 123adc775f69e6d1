#pragma once
// Reaching the display. When the application cannot connect to the display it was given (an X
// server that does not answer), Qt writes several lines and aborts with a core dump; the program
// instead writes one plain line and ends with a failure status:
//   DISPLAY=:4711, nothing there -> "braess: kein Bildschirm erreichbar (DISPLAY=:4711 antwortet
//   nicht)", status 1
//   braess -display :4711, nothing there -> "braess: kein Bildschirm erreichbar (-display :4711
//   antwortet nicht)", status 1
//   QT_QPA_PLATFORM=wayland, no compositor -> "braess: kein Bildschirm erreichbar
//   (WAYLAND_DISPLAY=wayland-0 antwortet nicht)", status 1

#include <QString>

namespace braess {

// Why no Qt platform could start: the platform asked for is not installed, or its display did
// not answer.
enum class PlatformFailure { PluginMissing, DisplayUnreachable };

// Where the application was told to show its window: Qt's options -platform and -display from the
// command line (null when not given; they win over the variables as in Qt) and the variables
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (empty when unset).
struct DisplayRequest {
    QString platformOption;
    QString displayOption;
    QString platformVariable;
    QString displayVariable;
    QString waylandDisplayVariable;
};

// The line for a display that could not be reached, named as the user asked for it (an option by
// its one-dash name, also when given as "--platform" or "--display"). The platform is
// -platform's, else QT_QPA_PLATFORM's: a Wayland one names its display (WAYLAND_DISPLAY,
// "wayland-0" when that is unset; Wayland takes no -display); any other that is not X11's is
// named itself, as is one that is not installed; else -display, else DISPLAY, else
// WAYLAND_DISPLAY.
//   DISPLAY ":4711" -> "braess: kein Bildschirm erreichbar (DISPLAY=:4711 antwortet nicht)"
//   -display ":4711", DISPLAY ":0" -> "braess: kein Bildschirm erreichbar (-display :4711
//   antwortet nicht)"
//   QT_QPA_PLATFORM "wayland", no WAYLAND_DISPLAY -> "braess: kein Bildschirm erreichbar
//   (WAYLAND_DISPLAY=wayland-0 antwortet nicht)"
//   QT_QPA_PLATFORM "wayland", PluginMissing -> "braess: kein Bildschirm erreichbar
//   (QT_QPA_PLATFORM=wayland ließ sich nicht starten)"
//   -platform "nosuch", PluginMissing -> "braess: kein Bildschirm erreichbar (-platform nosuch
//   ließ sich nicht starten)"
QString UnreachableDisplayLine(const DisplayRequest& request, PlatformFailure failure);

// Lives while the application object connects to the display. Qt's messages meanwhile are held
// back; if Qt gives up on its display, the program writes UnreachableDisplayLine to stderr, for
// the options given (the values of -platform and -display, null when not given) and the
// environment then, and ends with EXIT_FAILURE. Once Reached() is called they are written as Qt
// would have.
class DisplayFailure {
  public:
    DisplayFailure(const QString& platform, const QString& display);
    ~DisplayFailure();
    DisplayFailure(const DisplayFailure&) = delete;
    DisplayFailure& operator=(const DisplayFailure&) = delete;

    // The display answered: messages go their usual way again, the held ones first.
    void Reached();
};

}  // namespace braess
