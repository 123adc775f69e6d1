#!/usr/bin/env bash
# Start-up of the program next to an empty Qt Widgets window of the same size: the time from
# launch until the window shows its picture (the red roads of the default picture) or its fill
# colour, and the peak resident memory (VmHWM) at that moment. Between the two, the floor: a
# window with one label and a picture area that writes one line on a fresh off-screen image,
# the least that a window of this kind does. All are started the same way, in turns, on one Xvfb
# screen (1280 x 1024, no window manager); medians of the runs are compared with the empty
# window's.
#   bench/startup.sh [build folder (default: build)] [runs (default: 10)]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-10}

braess=$build/app/braess
minimal=$build/bench/braess_minimal_window
floor=$build/bench/braess_floor_window
probe=$build/bench/braess_startup_probe
for program in "$braess" "$floor" "$minimal" "$probe"; do
    [[ -x $program ]] || { echo "missing $program: build the project first"; exit 1; }
done

source "$root/scripts/xvfb.sh"
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
    local status=$?
    set +e
    [[ -n $xvfb_pid ]] && stop_process "$xvfb_pid"
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT
start_xvfb "$scratch"
# Qt wants a private runtime folder and warns on every start without one.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime

echo "$(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)," \
     "Debian $(cat /etc/debian_version), display $DISPLAY"
# In the band watched, the default picture has 944 red pixels (the roads AB and CD); the floor's
# red bar and the empty window's teal fill all 688 x 20 of them.
"$probe" "$runs" "$braess" ff0000 500 "$floor" ff0000 13000 "$minimal" 008080 13000
