#!/usr/bin/env bash
# With DISPLAY naming an X server that does not answer, the program says so in one line and ends
# with a failure status, instead of Qt's abort and core dump. Two such displays: a number no
# server has ever used, and one whose server was killed and left its socket behind.
#   unreachable_display.sh <braess>
set -uo pipefail
braess=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
scratch=$(mktemp -d)
xvfb_pid=""
gone=""
cleanup() {
    [[ -n $xvfb_pid ]] && stop_process "$xvfb_pid"
    # What the killed server left behind is removed again.
    [[ -n $gone ]] && rm -f "/tmp/.X11-unix/X${gone#:}" "/tmp/.X${gone#:}-lock"
    rm -rf "$scratch"
}
trap cleanup EXIT

# Runs the program on the display and checks its one line and its status.
check() {
    local what=$1 display=$2 output status
    output=$(env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 20 "$braess" 2>&1)
    status=$?
    echo "$what, DISPLAY=$display: status $status: $output"
    # 1: the program's own failure status; Qt's abort would be 134, a hang 124.
    [[ $status -eq 1 ]] || { echo "expected status 1"; return 1; }
    [[ $output == "braess: kein Bildschirm erreichbar (DISPLAY=$display antwortet nicht)" ]] || {
        echo "expected one line naming the display"
        return 1
    }
}

# A display number without a server: no socket, no lock file.
free=4711
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
failed=0
check "no server" ":$free" || failed=1

# A server that was there and is gone.
start_xvfb "$scratch" || exit 1
gone=$DISPLAY
kill -9 "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
check "server killed" "$gone" || failed=1
exit $failed
