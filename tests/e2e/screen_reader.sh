#!/usr/bin/env bash
# Starts the built program in a real X window under Xvfb, with a session bus of its own and the
# desktop's accessibility bus on it, marked as a screen reader marks it, and has
# screen_reader_check.py read and drive the window through AT-SPI as a screen reader does.
# Always stops the program, the buses and the X server again.
#   screen_reader.sh <braess> <screen_reader_check.py>
set -euo pipefail
braess=$1
check=$2

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
# Every process's log is printed when the test fails.
x_test_failed() {
    for log in "$scratch"/*.log; do
        echo "--- $(basename "$log")"
        cat "$log"
    done
}
# The launcher ends the accessibility bus it started; the registry ends with that bus.
x_test_session checker program launcher_pid bus_pid
trap 'exit 1' INT TERM
# Nothing of the caller's desktop: the buses' sockets and any settings stay in the scratch folder.
export XDG_RUNTIME_DIR=$scratch GSETTINGS_BACKEND=memory
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

# The session bus; it starts the accessibility registry on demand.
dbus-daemon --session --nofork --nopidfile --address="unix:dir=$scratch" --print-address=3 \
    3>"$scratch/bus" >"$scratch/dbus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 1 100); do
    [[ -s $scratch/bus ]] && break
    kill -0 "$bus_pid" 2>/dev/null || { echo "the session bus did not start"; exit 1; }
    sleep 0.1
done
[[ -s $scratch/bus ]] || { echo "the session bus gave no address"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")

# The accessibility bus, as a desktop session starts it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!
status() {
    dbus-send --session --print-reply --reply-timeout=2000 --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties."$@" 2>/dev/null
}
# Asked before the launcher holds its name, the session bus would start a second one.
for _ in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
        grep -q "boolean true" && break
    kill -0 "$launcher_pid" 2>/dev/null || { echo "the accessibility bus did not start"; exit 1; }
    sleep 0.1
done
# A screen reader says it runs; Qt reads this at start-up to decide whether to serve AT-SPI.
status Set string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
status Get string:org.a11y.Status string:ScreenReaderEnabled | grep -q "boolean true" ||
    { echo "the accessibility bus does not say that a screen reader runs"; exit 1; }
echo "display $DISPLAY, accessibility bus up, screen reader marked as running"

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || exit 1
window=$(xwininfo -name "Braess-Paradoxon" |
    sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
# There is no window manager to give the window the focus when it appears: give it as one would.
timeout 20 xdotool windowfocus --sync "$window"

# Debian's own Python: its GObject bindings and the AT-SPI client library are Debian's. Waited
# for in the background, so that a signal to stop is taken at once.
timeout 120 /usr/bin/python3 "$check" "$program" "$window" &
checker=$!
wait "$checker"
