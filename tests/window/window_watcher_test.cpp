// The one watcher of a top-level window: one per window, and for each event of its QWindow the
// framing first, then the exposure; and which keys walk the focus.

#include "window/window_watcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "window/focus_walk.h"

namespace braess {
namespace {

// The watcher is asked for through the child as well as the window, since code deep in a window
// must reach the same object as the window itself.
TEST(WindowWatcher, OneWatcherPerWindowOnceItHasItsQWindow) {
    QWidget window;
    auto* child = new QWidget(&window);
    EXPECT_EQ(WindowWatcher::Of(child), nullptr) << "no QWindow before the window is shown";
    window.show();
    // Being an assertion, a timeout ends the test here, before anything relies on the window's
    // handle.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WindowWatcher* watcher = WindowWatcher::Of(&window);
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(WindowWatcher::Of(child), watcher);
    EXPECT_EQ(WindowWatcher::Of(&window), watcher);
    // As a child of the QWindow, the watcher is deleted with it by Qt's ownership, so its life
    // follows the QWindow and not the QWidget.
    EXPECT_EQ(watcher->parent(), window.windowHandle());
}

// Both signals write into one list, because only a shared list shows which came first; a spy for
// each signal would give just their counts and arguments.
TEST(WindowWatcher, HandsOnFramingFirstThenTheExposure) {
    QWidget window;
    window.resize(300, 200);
    window.show();
    // The wait lets the window's first exposure pass before the slots below are connected, so that
    // it isn't recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    WindowWatcher* watcher = WindowWatcher::Of(&window);
    ASSERT_NE(watcher, nullptr);
    std::vector<std::string> order;
    QObject::connect(watcher, &WindowWatcher::framingEvent, watcher, [&](bool exposure) {
        order.push_back(exposure ? "framing, exposed" : "framing");
    });
    QObject::connect(watcher, &WindowWatcher::exposed, watcher,
                     [&](const QRegion&) { order.push_back("exposure"); });
    // The list keeps only the order; the spy keeps the region each exposure carried.
    QSignalSpy exposures(watcher, &WindowWatcher::exposed);

    const struct {
        const char* name;
        // Held by pointer because the events are of different classes, and because get() yields a
        // mutable event even from the const table, as sendEvent needs.
        std::unique_ptr<QEvent> event;
        // Left empty for an event that must bring neither signal.
        std::vector<std::string> order;
    } cases[] = {
        {"an exposure",
         std::make_unique<QExposeEvent>(QRegion(10, 20, 30, 40)),
         {"framing, exposed", "exposure"}},
        {"a move", std::make_unique<QMoveEvent>(QPoint(5, 5), QPoint(0, 0)), {"framing"}},
        {"the focus", std::make_unique<QFocusEvent>(QEvent::FocusIn), {"framing"}},
        {"the focus leaving", std::make_unique<QFocusEvent>(QEvent::FocusOut), {}},
        {"a key", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        // Cleared on each pass, so that after the last case, a key without an exposure, the spy is
        // empty and the count below starts from zero.
        exposures.clear();
        // Sent to the QWindow, not the widget, and delivered before the call returns, so the order
        // can be compared at once. The event stays owned by the table.
        QCoreApplication::sendEvent(window.windowHandle(), c.event.get());
        EXPECT_EQ(order, c.order);
    }
    // The exposure's region, as the window system gave it, in the window's coordinates.
    QExposeEvent exposure{QRegion(10, 20, 30, 40)};
    QCoreApplication::sendEvent(window.windowHandle(), &exposure);
    ASSERT_EQ(exposures.count(), 1);
    EXPECT_EQ(exposures.at(0).at(0).value<QRegion>(), QRegion(10, 20, 30, 40));
}

// The keypad modifier counts as none: Right with it still goes Forward, while Right with Shift
// gives None.
TEST(WalkOf, RightAndDownForwardLeftAndUpBackOnlyWithoutModifiers) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Walk walk;
    } cases[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, Walk::Forward},
        {"Down", Qt::Key_Down, Qt::NoModifier, Walk::Forward},
        {"Left", Qt::Key_Left, Qt::NoModifier, Walk::Back},
        {"Up", Qt::Key_Up, Qt::NoModifier, Walk::Back},
        {"Right on the keypad", Qt::Key_Right, Qt::KeypadModifier, Walk::Forward},
        {"Up on the keypad", Qt::Key_Up, Qt::KeypadModifier, Walk::Back},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, Walk::None},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, Walk::None},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, Walk::None},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Walk::None},
        {"Home", Qt::Key_Home, Qt::NoModifier, Walk::None},
        {"Return", Qt::Key_Return, Qt::NoModifier, Walk::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(WalkOf(key), c.walk);
    }
}

// A step leaves either end onto the other: back from 0 in a row of four tries 3, and if 3 is
// marked, 2.
TEST(NextInRow, WalksRoundTheRowSkippingTheMarkedOnes) {
    const struct {
        const char* name;
        // An index into the row, or -1 when none is current; then forward starts at 0 and back at
        // the last.
        int current;
        bool forward;
        // Its size is also the row's length, which NextInRow is given in no other way.
        std::vector<bool> skip;
        // The current one is itself a candidate, as the last one tried; if it is marked too, or
        // the row is empty, the result is -1.
        int next;
    } cases[] = {
        {"forward from the first", 0, true, {false, false, false, false}, 1},
        {"forward from the last wraps", 3, true, {false, false, false, false}, 0},
        {"back from the first wraps", 0, false, {false, false, false, false}, 3},
        {"back from the first, the last skipped", 0, false, {false, false, false, true}, 2},
        {"forward over two skipped", 0, true, {false, true, true, false}, 3},
        {"from none forward: the first", -1, true, {false, false, false, false}, 0},
        {"from none back: the last", -1, false, {false, false, false, false}, 3},
        {"only itself left: itself", 1, true, {true, false, true, true}, 1},
        {"every one skipped", 1, true, {true, true, true, true}, -1},
        {"an empty row", -1, true, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextInRow(c.current, c.forward, c.skip), c.next);
    }
}

}  // namespace
}  // namespace braess
