#!/usr/bin/env bash
# Start-up of the program next to an empty Qt Widgets window of the same size: the time from
# launch until the window shows its picture (the red roads of the default picture) or its fill
# colour, and the peak resident memory (VmHWM) at that moment. Both are started the same way, in
# turns, on one Xvfb screen (1280 x 1024, no window manager); medians of the runs are compared.
#   bench/startup.sh [build folder (default: build)] [runs (default: 10)]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}

braess=$build/app/braess
minimal=$build/bench/braess_minimal_window
probe=$build/bench/braess_startup_probe
for program in "$braess" "$minimal" "$probe"; do
    [[ -x $program ]] || { echo "missing $program: build the project first"; exit 1; }
done

scratch=$(mktemp -d)
server=""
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
    [[ -n $server ]] && stop "$server"
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3.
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
# Qt wants a private runtime folder and warns on every start without one.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime

echo "$(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)," \
     "Debian $(cat /etc/debian_version), display $DISPLAY"
# In the band watched, the default picture has 944 red pixels (the roads AB and CD); the
# empty window fills all 688 x 20 of them with its teal.
"$probe" "$runs" "$braess" ff0000 500 "$minimal" 008080 13000
