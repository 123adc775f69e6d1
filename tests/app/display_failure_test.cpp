// The line for a display that could not be reached: which display or platform it names for each
// way the command line and the environment ask for one, and for a platform that is not installed.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "app/display_failure.h"

namespace {

using braess::DisplayRequest;
using braess::PlatformFailure;
using braess::UnreachableDisplayLine;

// Checks the sentence UnreachableDisplayLine writes when no display could be reached, with a table
// that pairs what was asked for with the part of the sentence between the brackets. A single test
// walks the table, turns the texts of each row into a DisplayRequest and compares the whole line.
// The environment is passed in as plain values, so the test neither reads nor changes the real
// variables and gives the same result on a machine with or without a display.
struct LineCase {
    // Free text with blanks and dashes, which is possible because it goes into the failure trace
    // and not into a test's name.
    const char* name;
    const char* platformOption;  // -platform's value; nullptr: not given
    const char* displayOption;   // -display's value; nullptr: not given
    // The three environment columns use "" for a variable without a value, whereas the option
    // columns use nullptr. An option outweighs its variable: -platform xcb beside
    // QT_QPA_PLATFORM=wayland leads to the X display.
    const char* platform;        // QT_QPA_PLATFORM
    const char* display;         // DISPLAY
    // With a Wayland platform and "" here, the expected line names wayland-0, the default socket.
    // With no platform asked for, this display is named only if neither DISPLAY nor -display gives
    // one.
    const char* waylandDisplay;  // WAYLAND_DISPLAY
    PlatformFailure failure;
    // Names the source as well as the value, in the form the user would have typed it: "-display
    // :99" for the option, "DISPLAY=:4711" for the variable.
    const char* reason;  // the part of the line between the brackets
};

// nullptr stays a null text: an option not given.
QString Text(const char* text) {
    // "" becomes a text that is empty but not null, so the environment columns reach the request
    // as non-null texts, and a null text stands for an absent option alone.
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

// The expected lines follow from two choices: first the platform, then the display belonging to
// it. For -platform wayland with DISPLAY=:0 and no WAYLAND_DISPLAY, the platform is Wayland, so :0
// is passed over and the line names wayland-0.
TEST(UnreachableDisplayLine, NamesTheDisplayThatWasTried) {
    // Rows with this failure expect the platform to be named, whatever displays are given:
    // -platform nosuch with -display :99 blames nosuch, since no display was tried.
    constexpr auto kMissing = PlatformFailure::PluginMissing;
    // Rows with this failure name a display, except those for eglfs, which has neither an X nor a
    // Wayland display to name and is therefore reported as a platform that did not start.
    constexpr auto kUnreachable = PlatformFailure::DisplayUnreachable;
    constexpr const char* kNotGiven = nullptr;
    // The columns follow the order of LineCase, and five neighbouring ones are all const char*, so
    // a value in the wrong column still compiles and merely tests another situation. A list such
    // as "wayland;xcb" is expected to name the display of its first entry, and "wayland-egl"
    // counts as Wayland too.
    const LineCase cases[] = {
        // The environment alone.
        {"X display alone", kNotGiven, kNotGiven, "", ":4711", "", kUnreachable,
         "DISPLAY=:4711 antwortet nicht"},
        {"X display over TCP with xcb asked for", kNotGiven, kNotGiven, "xcb", "127.0.0.1:4711", "",
         kUnreachable, "DISPLAY=127.0.0.1:4711 antwortet nicht"},
        {"X display before an unasked Wayland display", kNotGiven, kNotGiven, "", ":4711",
         "wayland-5", kUnreachable, "DISPLAY=:4711 antwortet nicht"},
        {"Wayland display alone", kNotGiven, kNotGiven, "", "", "wayland-5", kUnreachable,
         "WAYLAND_DISPLAY=wayland-5 antwortet nicht"},
        {"Wayland asked for, its display named", kNotGiven, kNotGiven, "wayland", "",
         "braess-test-4711", kUnreachable, "WAYLAND_DISPLAY=braess-test-4711 antwortet nicht"},
        {"Wayland asked for, no display named: the usual socket", kNotGiven, kNotGiven, "wayland",
         "", "", kUnreachable, "WAYLAND_DISPLAY=wayland-0 antwortet nicht"},
        {"Wayland asked for beside an X display", kNotGiven, kNotGiven, "wayland", ":0",
         "wayland-1", kUnreachable, "WAYLAND_DISPLAY=wayland-1 antwortet nicht"},
        {"Wayland's socket by its path", kNotGiven, kNotGiven, "wayland-egl", "",
         "/run/user/1000/wayland-0", kUnreachable,
         "WAYLAND_DISPLAY=/run/user/1000/wayland-0 antwortet nicht"},
        {"Wayland first, X after", kNotGiven, kNotGiven, "wayland;xcb", "", "wayland-2",
         kUnreachable, "WAYLAND_DISPLAY=wayland-2 antwortet nicht"},
        {"Wayland asked for but not installed", kNotGiven, kNotGiven, "wayland", "", "wayland-0",
         kMissing, "QT_QPA_PLATFORM=wayland ließ sich nicht starten"},
        {"another platform that cannot start", kNotGiven, kNotGiven, "eglfs", ":0", "",
         kUnreachable, "QT_QPA_PLATFORM=eglfs ließ sich nicht starten"},
        {"a platform that does not exist", kNotGiven, kNotGiven, "bogus", "", "", kMissing,
         "QT_QPA_PLATFORM=bogus ließ sich nicht starten"},
        // -display: X11's platform takes it in place of DISPLAY.
        {"-display beats DISPLAY", kNotGiven, ":4711", "", ":0", "", kUnreachable,
         "-display :4711 antwortet nicht"},
        {"-display without any variable", kNotGiven, ":99", "", "", "", kUnreachable,
         "-display :99 antwortet nicht"},
        {"-display over TCP with xcb asked for by the variable", kNotGiven, "127.0.0.1:4711", "xcb",
         ":0", "", kUnreachable, "-display 127.0.0.1:4711 antwortet nicht"},
        {"-display before an unasked Wayland display", kNotGiven, ":4711", "", "", "wayland-5",
         kUnreachable, "-display :4711 antwortet nicht"},
        {"-platform xcb with -display", "xcb", ":4711", "", ":0", "", kUnreachable,
         "-display :4711 antwortet nicht"},
        // -platform beats QT_QPA_PLATFORM.
        {"-platform xcb names DISPLAY", "xcb", kNotGiven, "", ":4711", "", kUnreachable,
         "DISPLAY=:4711 antwortet nicht"},
        {"-platform xcb beats a Wayland variable", "xcb", kNotGiven, "wayland", ":4711",
         "wayland-1", kUnreachable, "DISPLAY=:4711 antwortet nicht"},
        {"plugin missing named by -platform beside DISPLAY", "nosuch", kNotGiven, "", ":0", "",
         kMissing, "-platform nosuch ließ sich nicht starten"},
        {"plugin missing named by -platform without any variable", "nosuch", kNotGiven, "", "", "",
         kMissing, "-platform nosuch ließ sich nicht starten"},
        {"-platform beats another platform's variable", "nosuch", kNotGiven, "xcb", ":0", "",
         kMissing, "-platform nosuch ließ sich nicht starten"},
        {"-platform beside -display names the platform", "nosuch", ":99", "", "", "", kMissing,
         "-platform nosuch ließ sich nicht starten"},
        {"another platform by -platform that cannot start", "eglfs", kNotGiven, "", ":0", "",
         kUnreachable, "-platform eglfs ließ sich nicht starten"},
        {"-platform wayland without a compositor beside DISPLAY", "wayland", kNotGiven, "", ":0",
         "", kUnreachable, "WAYLAND_DISPLAY=wayland-0 antwortet nicht"},
        {"-platform wayland, its display named", "wayland", kNotGiven, "xcb", ":0", "wayland-3",
         kUnreachable, "WAYLAND_DISPLAY=wayland-3 antwortet nicht"},
        {"-platform wayland but not installed", "wayland", kNotGiven, "", ":0", "", kMissing,
         "-platform wayland ließ sich nicht starten"},
        // A Wayland platform takes no -display.
        {"-display ignored by -platform wayland", "wayland", ":4711", "", "", "", kUnreachable,
         "WAYLAND_DISPLAY=wayland-0 antwortet nicht"},
        {"-display ignored by a Wayland variable", kNotGiven, ":4711", "wayland", ":0", "wayland-2",
         kUnreachable, "WAYLAND_DISPLAY=wayland-2 antwortet nicht"},
    };
    for (const LineCase& c : cases) {
        // Tells the rows apart in a failure message, as they all share one test. The trace ends
        // with each pass of the loop, so a message carries the name of its own row alone.
        SCOPED_TRACE(c.name);
        // Filled by position: the two options first, then QT_QPA_PLATFORM, DISPLAY and
        // WAYLAND_DISPLAY. All five are QString, so a changed order in DisplayRequest would
        // compile here and show up only as failing rows.
        const DisplayRequest request{Text(c.platformOption), Text(c.displayOption),
                                     Text(c.platform), Text(c.display), Text(c.waylandDisplay)};
        const QString line = UnreachableDisplayLine(request, c.failure);
        // The comparison covers the full line, so extra text or a line break at the end fails too.
        // The first row expects "braess: kein Bildschirm erreichbar (DISPLAY=:4711 antwortet
        // nicht)". toStdString gives UTF-8, which the "ß" in the expected texts must match byte
        // for byte.
        EXPECT_EQ(line.toStdString(),
                  std::string("braess: kein Bildschirm erreichbar (") + c.reason + ")");
    }
}

}  // namespace
