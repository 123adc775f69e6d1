#!/usr/bin/env bash
# Starts the built program natively on Wayland (QT_QPA_PLATFORM=wayland, no DISPLAY) under the
# sway compositor, headless and drawing in software, and checks through screenshots (grim), typed
# keys (wtype) and the compositor's requests (swaymsg) what a user sees:
#   1. the window appears at 913 x 613 with the picture of the defaults, and nothing on stderr;
#   2. "abc" in ed1 and "Berechnung": the error box opens and the picture stays as it was, while
#      the box is open and after it is closed; a good value and "Berechnung" draw its picture;
#   3. started on an output of scale 2, the window's picture is drawn at twice the pixels, as
#      the refresh draws it at that density;
#   4. the compositor's resize request, then fullscreen on and off: the window stays 913 x 613;
#   5. a Wayland socket that nothing answers gives the program's one line and status 1.
# sway does not run as root; run as root, the test runs it as the user nobody in a folder of its
# own, and the program and the tools as root. Always stops the program and sway and removes
# their folders.
#   wayland.sh <braess> <wayland_check> <folder for images on failure>
set -euo pipefail
braess=$1
check=$2
images=$3

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"  # stop_process, fail, within

program=""
sway=""
scratch=$(mktemp -d)
# sway's own folder, where the user that runs it can enter.
compositor=$(mktemp -d /tmp/braess-sway.XXXXXX)
finish() {
    local status=$?
    set +e
    [[ -n $program ]] && stop_process "$program"
    [[ -n $sway ]] && stop_process "$sway"
    if ((status != 0)); then
        echo "--- sway's log"
        grep -v -e drm -e DRM "$compositor/sway.log" | tail -n 20
        echo "--- the program's stderr"
        cat "$scratch/braess.log" 2>/dev/null
        mkdir -p "$images"
        cp "$scratch"/*.png "$images"/ 2>/dev/null
    fi
    rm -rf "$scratch" "$compositor"
}
trap finish EXIT

unset DISPLAY WAYLAND_DISPLAY
# The program is stopped by a signal: a sanitized build's leak report at exit is switched off.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown nobody: "$compositor"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$compositor"
# One output of 1280 x 800 with no bar and no XWayland; windows open floating at their size.
cat >"$compositor/config" <<'EOF'
output HEADLESS-1 resolution 1280x800 position 0 0 scale 1
xwayland disable
focus_follows_mouse no
EOF
chmod 644 "$compositor/config"
env -i PATH=/usr/bin:/bin HOME="$compositor" XDG_RUNTIME_DIR="$compositor" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$compositor/config" >"$compositor/sway.log" 2>&1 &
sway=$!
sway_ready() { compgen -G "$compositor/wayland-*.lock" && compgen -G "$compositor/sway-ipc.*"; }
within 20 sway_ready || fail "sway did not start"
socket=$(compgen -G "$compositor/wayland-*.lock" | head -n 1)
# The program and the tools reach sway's socket by its path, with a runtime folder of their own.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime WAYLAND_DISPLAY=${socket%.lock}
SWAYSOCK=$(compgen -G "$compositor/sway-ipc.*" | head -n 1)
export SWAYSOCK
echo "sway on $WAYLAND_DISPLAY"

# The program's windows as sway has them: "x y width height" of the surface each, by title.
window() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "org.example.braess" and node.get("name") == sys.argv[1]:
        r, w, g = node["rect"], node["window_rect"], node["geometry"]
        # The surface stands centred in the part of its container that the border leaves.
        print(r["x"] + w["x"] + (w["width"] - g["width"]) // 2,
              r["y"] + w["y"] + (w["height"] - g["height"]) // 2, g["width"], g["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1"
}
main_window() { window "Braess-Paradoxon"; }
box_open() { [[ -n $(window braess) ]]; }
# Types keys into the focused window; wtype's keyboard is new each time, so it waits a moment
# before the first key.
keys() { wtype -s 300 "$@"; }
scale=1
# Checks the picture area in a screenshot until it shows the picture of the given inputs.
#   shows NAME [changes]
shows() {
    local name=$1 geometry
    shift
    read -r -a geometry <<<"$(main_window)"
    for _ in $(seq 1 40); do
        grim "$scratch/$name.png"
        QT_QPA_PLATFORM=offscreen "$check" "$scratch/$name.png" "${geometry[0]}" "${geometry[1]}" "$scale" "$images" \
            "$name" "$@" >"$scratch/check.txt" 2>&1 && { cat "$scratch/check.txt"; return 0; }
        sleep 0.25
    done
    cat "$scratch/check.txt"
    return 1
}

# 1. The window and its picture.
QT_QPA_PLATFORM=wayland "$braess" 2>"$scratch/braess.log" &
program=$!
has_window() { [[ $(main_window) == *" 913 613" ]]; }
within 30 has_window || fail "no window of 913 x 613 (sway has: $(main_window))"
echo "window (x y width height): $(main_window)"
shows started || fail "the picture of the defaults is not shown"
echo "ok: the window shows the picture of the defaults"

# 2. A failed click leaves the picture. Tab from R2 enters ed1 and selects its text; Shift+Tab
#    twice goes back over R2 to "Berechnung".
keys -k Tab abc -M shift -k Tab -k Tab -m shift -k space
within 20 box_open || fail "no error box after a failed click"
echo "error box (x y width height): $(window braess)"
# The box, moved off the picture area, left nothing behind there.
swaymsg -q '[app_id=org.example.braess title="^braess$"] move position 0 0'
shows box-open || fail "the picture changed while the error box is open"
echo "ok: the picture is unchanged while the error box is open"
keys -k Return
within 20 eval '! box_open' || fail "the error box did not close"
shows box-closed || fail "the picture changed after the error box closed"
echo "ok: the picture is unchanged after the error box closed"
# Focus is back on "Berechnung": Tab wraps round to R2, Tab enters ed1.
keys -k Tab -k Tab 20 -M shift -k Tab -k Tab -m shift -k space
shows good-value ed1=20 || fail "a good value and a click did not draw its picture"
echo "ok: a good value and a click draw its picture"

[[ -s $scratch/braess.log ]] && fail "the program wrote on stderr"
echo "ok: the program wrote nothing on stderr"
stop_process "$program" || true
program=""

# 3. Output scale 2: the program started again shows the same window, its picture drawn at twice
#    the pixels.
swaymsg -q 'output HEADLESS-1 resolution 2560x1600 scale 2'
scale=2
QT_QPA_PLATFORM=wayland "$braess" 2>"$scratch/braess.log" &
program=$!
within 30 has_window || fail "no window of 913 x 613 at scale 2 (sway has: $(main_window))"
echo "window at scale 2 (x y width height): $(main_window)"
shows scale-2 || fail "at scale 2 the picture is not drawn at twice the pixels"
echo "ok: at scale 2 the picture is drawn at twice the pixels"

# 4. The compositor's resize and fullscreen round trip.
swaymsg -q '[app_id=org.example.braess] resize set 1196 771'
sleep 1
echo "after a resize request: $(main_window)"
has_window || fail "the window took the compositor's size"
swaymsg -q '[app_id=org.example.braess] fullscreen enable'
sleep 1
echo "fullscreen: $(main_window)"
swaymsg -q '[app_id=org.example.braess] fullscreen disable'
sleep 1
echo "fullscreen off: $(main_window)"
has_window || fail "the window did not keep 913 x 613"
shows round-trip || fail "after the round trip the picture is not shown"
echo "ok: the window kept 913 x 613 and its picture"

[[ -s $scratch/braess.log ]] && fail "the program wrote on stderr"
echo "ok: the program wrote nothing on stderr"
stop_process "$program" || true
program=""

# 5. A socket that nothing answers.
output=$(WAYLAND_DISPLAY=$scratch/nothing-here QT_QPA_PLATFORM=wayland timeout 20 "$braess" 2>&1) &&
    status=0 || status=$?
echo "nothing at $scratch/nothing-here: status $status: $output"
[[ $status -eq 1 ]] || fail "expected status 1"
[[ $output == "braess: kein Bildschirm erreichbar (WAYLAND_DISPLAY=$scratch/nothing-here antwortet nicht)" ]] ||
    fail "expected the line naming the Wayland display"
echo "ok: an unreachable Wayland display gives its line and status 1"
