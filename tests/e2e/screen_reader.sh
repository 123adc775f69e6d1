#!/usr/bin/env bash
# Starts the built program in a real X window under Xvfb, with a session bus of its own and the
# desktop's accessibility bus on it, marked as a screen reader marks it, and has
# screen_reader_check.py read and drive the window through AT-SPI as a screen reader does.
# Always stops the program, the buses and the X server again.
#   screen_reader.sh <braess> <screen_reader_check.py> [ratio-2 | maximised]
# With a layout, only the picture's words are checked where they stand: at a device pixel ratio
# of 2 (Qt's scale factor 2, on a screen large enough for the window), or in the window
# maximised by a window manager (openbox, by its rule for the program's windows, as the window
# itself offers no maximising).
set -euo pipefail
braess=$1
check=$2
layout=${3:-}
case $layout in
    "") ;;
    ratio-2) export XVFB_SCREEN=2048x1536x24 ;;
    maximised) ;;
    *) echo "unknown layout $layout"; exit 2 ;;
esac

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# Every process's log is printed when the test fails.
x_test_failed() {
    for log in "$scratch"/*.log; do
        echo "--- $(basename "$log")"
        cat "$log"
    done
}
# The launcher ends the accessibility bus it started; the registry ends with that bus.
x_test_session checker program wm launcher_pid bus_pid
trap 'exit 1' INT TERM
# Nothing of the caller's desktop: the buses' sockets and any settings stay in the scratch folder.
export XDG_RUNTIME_DIR=$scratch GSETTINGS_BACKEND=memory
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

# The session bus; it starts the accessibility registry on demand.
start_session_bus || exit 1
# The accessibility bus, as a desktop session starts it.
start_accessibility_bus || exit 1
status() {
    dbus-send --session --print-reply --reply-timeout=2000 --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties."$@" 2>/dev/null
}
# The bus says a screen reader runs; Qt reads this at start-up to decide whether to serve AT-SPI.
status Get string:org.a11y.Status string:ScreenReaderEnabled | grep -q "boolean true" ||
    { echo "the accessibility bus does not say that a screen reader runs"; exit 1; }
echo "display $DISPLAY, accessibility bus up, screen reader marked as running"

if [[ $layout == maximised ]]; then
    openbox_rule maximised "<maximized>yes</maximized>"
    start_openbox "$scratch/maximised" || exit 1
fi

if [[ $layout == ratio-2 ]]; then
    QT_SCALE_FACTOR=2 "$braess" >"$scratch/braess.log" 2>&1 &
else
    "$braess" >"$scratch/braess.log" 2>&1 &
fi
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || exit 1
window=$(xwininfo -name "Braess-Paradoxon" |
    sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
if [[ $layout == maximised ]]; then
    id=$window
    wide() { measure; [[ $width == 1280 ]]; }
    within 20 wide || fail "the maximised window is not as wide as the screen"
fi
# Without a window manager nothing gives the window the focus when it appears: give it as one would.
timeout 20 xdotool windowfocus --sync "$window"

# Debian's own Python: its GObject bindings and the AT-SPI client library are Debian's. Waited
# for in the background, so that a signal to stop is taken at once.
timeout 120 /usr/bin/python3 "$check" "$program" "$window" $layout &
checker=$!
wait "$checker"
