#!/usr/bin/env bash
# Starts the built program in a real X window under Xvfb (1280 x 1024, no window manager) and
# checks what it shows: its window named "Braess-Paradoxon", 913 x 613 and centred, and its
# picture area with the default picture. Always stops the program and the X server again.
#   run_in_x.sh <braess> <screen_check> [folder for the images: the window's screenshot, and more on failure]
set -euo pipefail
braess=$1
check=$2
images=${3:-}

scratch=$(mktemp -d)
server=""
program=""
# Stops a child: politely first, by force if it is still there after five seconds, so that a
# stuck program or server cannot hold the test until its timeout.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    local status=$?
    set +e
    [[ -n $program ]] && stop "$program"
    [[ -n $server ]] && stop "$server"
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3, so that tests running side by
# side cannot race for the same number.
# Neither the server nor the program keeps the test's output open: CTest waits for that to close.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 1 100); do
    [[ -s $scratch/display ]] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:"; cat "$scratch/xvfb.log"; exit 1; }
    sleep 0.1
done
[[ -s $scratch/display ]] || { echo "Xvfb gave no display number"; exit 1; }
export DISPLAY=:$(head -n 1 "$scratch/display")
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# The program is stopped by a signal; a sanitized build must not turn leak reports at the
# helper's exit into a failure of this test.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
echo "display $DISPLAY"

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
info=""
for _ in $(seq 1 300); do
    if info=$(xwininfo -name "Braess-Paradoxon" 2>/dev/null); then
        break
    fi
    kill -0 "$program" 2>/dev/null || { echo "braess ended before showing its window:"; cat "$scratch/braess.log"; exit 1; }
    sleep 0.1
done
[[ -n $info ]] || { echo "no window named Braess-Paradoxon appeared"; exit 1; }

value() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p" <<<"$info"; }
left=$(value "Absolute upper-left X")
top=$(value "Absolute upper-left Y")
width=$(value "Width")
height=$(value "Height")
echo "window: ${width}x${height} at $left,$top"
# (1280 - 913) div 2 = 183, (1024 - 613) div 2 = 205
[[ $width == 913 && $height == 613 ]] || { echo "client area is not 913 x 613"; exit 1; }
[[ $left == 183 && $top == 205 ]] || { echo "window is not centred at 183,205"; exit 1; }

"$check" 30 "$images"
