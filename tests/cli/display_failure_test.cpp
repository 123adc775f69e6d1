// The line for a display that could not be reached: which display it names for each way the
// environment asks for one, and for a platform that is not installed.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "app/display_failure.h"

namespace {

using braess::PlatformFailure;
using braess::UnreachableDisplayLine;

// One table of cases drives the whole test: each row holds the three environment values as plain
// strings with the kind of failure, and a single loop passes them to UnreachableDisplayLine and
// compares the complete line it returns. The values go in as arguments, so the process's own
// environment plays no part.
struct LineCase {
    const char* name;
    const char* display;
    const char* waylandDisplay;
    const char* platform;
    // Matters even when the strings look alike: platform "wayland" yields WAYLAND_DISPLAY=... for
    // kUnreachable but QT_QPA_PLATFORM=wayland for kMissing.
    PlatformFailure failure;
    const char* reason;  // the part of the line between the brackets
};

TEST(UnreachableDisplayLine, NamesTheDisplayThatWasTried) {
    constexpr auto kMissing = PlatformFailure::PluginMissing;
    constexpr auto kUnreachable = PlatformFailure::DisplayUnreachable;
    // The rows fix an order of precedence: with no platform asked for, ":4711" wins over
    // "wayland-5"; with "wayland" asked for, "wayland-1" wins over ":0".
    const LineCase cases[] = {
        {"X display alone", ":4711", "", "", kUnreachable, "DISPLAY=:4711 antwortet nicht"},
        {"X display over TCP with xcb asked for", "127.0.0.1:4711", "", "xcb", kUnreachable,
         "DISPLAY=127.0.0.1:4711 antwortet nicht"},
        {"X display before an unasked Wayland display", ":4711", "wayland-5", "", kUnreachable,
         "DISPLAY=:4711 antwortet nicht"},
        {"Wayland display alone", "", "wayland-5", "", kUnreachable,
         "WAYLAND_DISPLAY=wayland-5 antwortet nicht"},
        {"Wayland asked for, its display named", "", "braess-test-4711", "wayland", kUnreachable,
         "WAYLAND_DISPLAY=braess-test-4711 antwortet nicht"},
        {"Wayland asked for, no display named: the usual socket", "", "", "wayland", kUnreachable,
         "WAYLAND_DISPLAY=wayland-0 antwortet nicht"},
        {"Wayland asked for beside an X display", ":0", "wayland-1", "wayland", kUnreachable,
         "WAYLAND_DISPLAY=wayland-1 antwortet nicht"},
        {"Wayland's socket by its path", "", "/run/user/1000/wayland-0", "wayland-egl",
         kUnreachable, "WAYLAND_DISPLAY=/run/user/1000/wayland-0 antwortet nicht"},
        {"Wayland first, X after", "", "wayland-2", "wayland;xcb", kUnreachable,
         "WAYLAND_DISPLAY=wayland-2 antwortet nicht"},
        {"Wayland asked for but not installed", "", "wayland-0", "wayland", kMissing,
         "QT_QPA_PLATFORM=wayland ließ sich nicht starten"},
        {"another platform that cannot start", ":0", "", "eglfs", kUnreachable,
         "QT_QPA_PLATFORM=eglfs ließ sich nicht starten"},
        {"a platform that does not exist", "", "", "bogus", kMissing,
         "QT_QPA_PLATFORM=bogus ließ sich nicht starten"},
    };
    for (const LineCase& c : cases) {
        // All rows share one expectation, so the row's name must be added to a failure message to
        // tell which one broke.
        SCOPED_TRACE(c.name);
        const QString line = UnreachableDisplayLine(QString::fromUtf8(c.display),
                                                    QString::fromUtf8(c.waylandDisplay),
                                                    QString::fromUtf8(c.platform), c.failure);
        // toStdString() gives UTF-8, so the "ß" in some reasons matches only if the compiler
        // encodes plain string literals as UTF-8 too. EXPECT_EQ does not stop the test, so later
        // rows still run after a mismatch.
        EXPECT_EQ(line.toStdString(),
                  std::string("braess: kein Bildschirm erreichbar (") + c.reason + ")");
    }
}

}  // namespace
