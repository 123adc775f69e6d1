#!/usr/bin/env bash
# With DISPLAY naming an X server that does not answer, the program says so in one line and ends
# with a failure status, instead of Qt's abort and core dump. Two such displays: a local display
# number without a server, and the same number over TCP on this machine; and a Qt platform asked
# for that cannot start (Wayland without a compositor, or without its plugin). Qt's options
# -display and -platform win over the variables, and the line names them as given.
#   unreachable_display.sh <braess>
set -uo pipefail
braess=$1

# Runs the program in the environment given, with the arguments after "--", and checks its one
# line and its status.
#   check LINE VARIABLE=VALUE... [-- ARGUMENT...]
check() {
    local line=$1 output status variables=() arguments=()
    shift
    while (($#)) && [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    (($#)) && shift && arguments=("$@")
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${variables[@]}" \
        timeout 20 "$braess" "${arguments[@]}" 2>&1)
    status=$?
    echo "${variables[*]} braess ${arguments[*]}: status $status: $output"
    # 1: the program's own failure status; Qt's abort would be 134, a hang 124.
    [[ $status -eq 1 ]] || { echo "expected status 1"; return 1; }
    [[ $output == "braess: kein Bildschirm erreichbar ($line)" ]] || {
        echo "expected one line: braess: kein Bildschirm erreichbar ($line)"
        return 1
    }
}

# A display number far above those that X servers of other tests take (they take the lowest
# free one), without a socket or a lock file.
free=4711
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
failed=0
check "DISPLAY=:$free antwortet nicht" DISPLAY=":$free" || failed=1
check "DISPLAY=127.0.0.1:$free antwortet nicht" DISPLAY="127.0.0.1:$free" QT_QPA_PLATFORM=xcb ||
    failed=1
# Wayland asked for and its display not answering: the line names the display tried. Without
# Qt's Wayland platform installed the platform itself is named.
wayland_line="WAYLAND_DISPLAY=braess-test-$free antwortet nicht"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    wayland_line="QT_QPA_PLATFORM=wayland ließ sich nicht starten"
check "$wayland_line" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="braess-test-$free" \
    XDG_RUNTIME_DIR=/nonexistent || failed=1
# Without WAYLAND_DISPLAY a Wayland client tries wayland-0, and the line names it.
[[ $wayland_line == WAYLAND_DISPLAY=* ]] && wayland_line="WAYLAND_DISPLAY=wayland-0 antwortet nicht"
check "$wayland_line" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=/nonexistent || failed=1
# -display in place of DISPLAY, which names another display that does not answer either.
check "-display :$free antwortet nicht" DISPLAY="127.0.0.1:$free" -- -display ":$free" ||
    failed=1
# A platform that does not exist, asked for on the command line: Qt looks no further.
check "-platform nosuch ließ sich nicht starten" DISPLAY=":$free" -- -platform nosuch || failed=1
exit $failed
