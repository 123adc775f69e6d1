#!/usr/bin/env bash
# With DISPLAY naming an X server that does not answer, the program says so in one line and ends
# with a failure status, instead of Qt's abort and core dump. Two such displays: a local display
# number without a server, and the same number over TCP on this machine.
#   unreachable_display.sh <braess>
set -uo pipefail
braess=$1

# Runs the program on the display and checks its one line and its status.
check() {
    local display=$1 output status
    output=$(env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 20 "$braess" 2>&1)
    status=$?
    echo "DISPLAY=$display: status $status: $output"
    # 1: the program's own failure status; Qt's abort would be 134, a hang 124.
    [[ $status -eq 1 ]] || { echo "expected status 1"; return 1; }
    [[ $output == "braess: kein Bildschirm erreichbar (DISPLAY=$display antwortet nicht)" ]] || {
        echo "expected one line naming the display"
        return 1
    }
}

# A display number far above those that X servers of other tests take (they take the lowest
# free one), without a socket or a lock file.
free=4711
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
failed=0
check ":$free" || failed=1
check "127.0.0.1:$free" || failed=1
exit $failed
