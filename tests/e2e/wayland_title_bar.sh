#!/usr/bin/env bash
# Starts the built program natively on Wayland (QT_QPA_PLATFORM=wayland, no DISPLAY) under the
# weston compositor, which draws no title bars: the window has Qt's own. weston runs with its X11
# backend on a private Xvfb screen, which gives it a seat (keys and clicks from xdotool reach the
# window through it) and shows its output, where the screen is read. Checks:
#   1. the window appears with the picture of the defaults;
#   2. "abc" in ed1 and "Berechnung": the error box opens (the window turns inactive) and the
#      picture stays as it was, while the box is open and after it is closed; a good value and
#      "Berechnung" draw its picture;
#   3. the maximise button of Qt's title bar: weston maximises the window, which takes the size
#      weston gives (weston ends the connection of a maximised window of another size); the
#      button once more gives back 913 x 613 and the picture.
# Always stops the program, weston and the X server again.
#   wayland_title_bar.sh <braess> <wayland_check> <folder for images on failure>
set -euo pipefail
braess=$1
check=$2
images=$3

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program weston
x_test_failed() {
    echo "--- weston's log"
    tail -n 20 "$scratch/weston.log"
    echo "--- the program's output"
    cat "$scratch/braess.log"
}

# No panel (its launcher would start a terminal), a plain background, and no on-screen keyboard
# (it would take the keys while an edit has the focus); the output 1200 x 900.
cat >"$scratch/weston.ini" <<'EOF'
[shell]
panel-position=none
background-color=0xff404040
[input-method]
path=
EOF
weston --backend=x11-backend.so --width=1200 --height=900 --socket=braess-test \
    --config="$scratch/weston.ini" >"$scratch/weston.log" 2>&1 &
weston=$!
xdotool mousemove --sync 1270 1010
weston_ready() { [[ -S $XDG_RUNTIME_DIR/braess-test ]] && xwininfo -root -tree | grep -q Weston; }
within 30 weston_ready || fail "weston did not start"
echo "weston on $DISPLAY, socket braess-test"

# The checker reads the X screen, where weston shows its output.
screen_check() { QT_QPA_PLATFORM=xcb "$check" screen "$@"; }
window_at() { screen_check find find 1 - -; }
# Checks the screen until the window shows the picture of the given inputs.
#   shows SECONDS NAME [changes]
shows() {
    local seconds=$1 name=$2
    shift 2
    for _ in $(seq 1 $((seconds * 4))); do
        screen_check find find 1 "$images" "$name" "$@" >"$scratch/check.txt" 2>&1 && {
            cat "$scratch/check.txt"
            return 0
        }
        sleep 0.25
    done
    cat "$scratch/check.txt"
    return 1
}
alive() { kill -0 "$program" 2>/dev/null; }

# 1. The window and its picture.
env -u DISPLAY WAYLAND_DISPLAY=braess-test QT_QPA_PLATFORM=wayland "$braess" \
    >"$scratch/braess.log" 2>&1 &
program=$!
shows 30 started || fail "the window does not show the picture of the defaults"
read -r left top <<<"$(window_at)"
echo "window's input panel at $left,$top"
# Keys go to weston's X window, focused (there is no X window manager); the pointer rests outside
# it, where weston draws no pointer over the window.
weston_window=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
[[ -n $weston_window ]] || fail "no X window of weston's"
xdotool windowfocus --sync "$weston_window"
# The pointer, which weston draws, rests in the output's bottom right corner, beside the window.
away() { xdotool mousemove --sync 1195 895; }
away
# Whether the window is the active one: its caption in Qt's title bar is black, not grey, while
# a box of the window is closed.
active() {
    local darkest
    darkest=$(QT_QPA_PLATFORM=xcb "$check" screen darkest $((left + 200)) $((top - 25)) 500 20)
    ((darkest < 60))
}

# 2. A failed click. Tab from R2 enters ed1 and selects its text; Shift+Tab twice goes back over
#    R2 to "Berechnung".
within 10 active || fail "the window is not active"
xdotool key --delay 100 Tab a b c shift+Tab shift+Tab space
within 10 eval '! active' || fail "no error box took the focus"
alive || fail "the program ended"
shows 10 box-open || fail "the picture changed when the error box opened"
echo "ok: the picture is unchanged while the error box is open"
xdotool key Return
within 10 active || fail "the error box did not close"
shows 10 box-closed || fail "after the failed click and its box the picture is not the one before"
echo "ok: after a failed click and its box the picture is the one from before"
# Focus is back on "Berechnung": Tab wraps round to R2, Tab enters ed1.
xdotool key --delay 100 Tab Tab 2 0 shift+Tab shift+Tab space
shows 10 good-value ed1=20 || fail "a good value and a click did not draw its picture"
echo "ok: a good value and a click draw its picture"

# 3. The maximise button: 18 x 18 pixels, its middle 40 pixels left of the right edge of Qt's
#    title bar (3 pixels right of the window) and 15 pixels below its top (30 above the window).
xdotool mousemove --sync $((left + 913 + 3 - 40)) $((top - 15)) sleep 0.3 click 1
away
moved() { [[ $(window_at) != "$left $top" ]]; }
within 10 moved || fail "the window did not move when maximised ($(window_at))"
sleep 1
alive || fail "the program ended when maximised"
read -r maxLeft maxTop <<<"$(window_at)"
echo "maximised: input panel at $maxLeft,$maxTop"
xdotool mousemove --sync $((maxLeft - 3 + 1200 - 40)) $((maxTop - 15)) sleep 0.3 click 1
away
back() { [[ $(window_at) == "$left $top" ]]; }
within 10 back || fail "the window did not come back to its place ($(window_at))"
shows 10 restored ed1=20 || fail "back from maximised the picture is not shown at 688 x 613"
alive || fail "the program ended"
echo "ok: maximised by the title bar and back, the window shows its 688 x 613 picture"
