#!/usr/bin/env bash
# Starts the built program under openbox on Xvfb (1280 x 1024) with openbox's own rules for the
# program's windows (an rc.xml of this test's own, in its scratch folder), and checks through X
# and the screen's pixels what a user sees:
#   1. opened maximised (<maximized>yes</maximized>): the window fills the work area inside
#      openbox's frame; the input panel keeps its 225 pixels, the picture area takes the rest,
#      and its picture is laid out for that size (start_state_check maximised);
#   2. back to normal: the window is 913 x 613 again, stands centred with its frame, and shows
#      the default picture;
#   3. opened minimised (<iconic>yes</iconic>): the window stays minimised until it is restored,
#      then stands centred and shows the default picture.
# Always stops the program, the window manager and the X server again.
#   start_states.sh <braess> <wm_check> <start_state_check> <folder for images on failure>
set -euo pipefail
braess=$1
check=$2
state_check=$3
images=$4

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program wm

use_runtime_folder
echo "display $DISPLAY"

centred() {
    measure
    [[ -n ${fl:-} && $width == 913 && $height == 613 &&
        $frame_left -eq $(((1280 - frame_width) / 2)) &&
        $frame_top -eq $(((1024 - frame_height) / 2)) ]]
}
state() { xprop -id "$id" _NET_WM_STATE; }
report() {
    measure
    echo "$1: $(state | sed 's/.*= *//'); ${width}x${height} at $left,$top (frame $fl, $fr," \
        "$ft, $fb; ${frame_width}x${frame_height} at $frame_left,$frame_top); $map_state"
}
window_id() {
    id=$(xwininfo -name "Braess-Paradoxon" 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [[ -n $id ]]
}

openbox_rule maximised "<maximized>yes</maximized>"
start_openbox "$scratch/maximised" || { cat "$scratch/openbox.log"; exit 1; }
echo "window manager: openbox $(openbox --version | head -n 1 | awk '{print $2}')"
IFS=', ' read -r work_x work_y work_width work_height _ < <(xprop -root _NET_WORKAREA |
    sed -n 's/.*= *//p')
echo "work area: ${work_width}x${work_height} at $work_x,$work_y"

# 1. Opened maximised: the window's own area is the work area less openbox's frame.
"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
window_id
fills() {
    measure
    state | grep -q "MAXIMIZED_VERT.*MAXIMIZED_HORZ" && [[ -n ${fl:-} &&
        $left -eq $((work_x + fl)) && $top -eq $((work_y + ft)) &&
        $width -eq $((work_width - fl - fr)) && $height -eq $((work_height - ft - fb)) ]]
}
within 10 fills || {
    report "opened"
    xprop -id "$id" WM_NORMAL_HINTS
    cat "$scratch/braess.log"
    fail "the window opened maximised does not fill the work area inside its frame"
}
report "opened maximised"
"$state_check" maximised 10 "$left" "$top" "$width" "$height" "$images" ||
    fail "the maximised window's picture is not laid out for its size"
echo "ok: opened maximised, the window fills the screen and its picture follows the size"

# 2. Back to normal, as the window manager's maximise toggle does it.
wmctrl -i -r "$id" -b remove,maximized_vert,maximized_horz
within 10 centred || {
    report "after the request to restore"
    xprop -id "$id" WM_NORMAL_HINTS
    fail "back to normal, the window is not 913 x 613 and centred with its frame"
}
report "back to normal"
state | grep -q "MAXIMIZED" && fail "the window is still marked maximised"
"$check" shows 10 "$((left + 225))" "$top" "$images" normal-again ||
    fail "back to normal, the picture area does not show the default picture"
echo "ok: back to normal, the window is 913 x 613, centred, with the default picture"

# 3. Opened minimised, under an openbox with that rule.
stop_process "$program" || true
program=""
openbox_rule iconic "<iconic>yes</iconic>"
replace_openbox "$scratch/iconic"
"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
within 30 window_id || { cat "$scratch/braess.log"; fail "the program made no window"; }
hidden() { measure; [[ $map_state == IsUnMapped ]] && state | grep -q "_NET_WM_STATE_HIDDEN"; }
within 10 hidden || { report "opened"; fail "openbox did not open the window minimised"; }
sleep 2
hidden || { report "2 s later"; fail "the window did not stay minimised"; }
report "opened minimised, 2 s later"
xdotool windowactivate "$id"
viewable() { measure; [[ $map_state == IsViewable ]]; }
within 10 viewable || fail "the window manager did not restore the window"
within 10 centred || { report "restored"; fail "restored, the window is not 913 x 613 and centred"; }
report "restored"
"$check" shows 10 "$((left + 225))" "$top" "$images" restored-from-start ||
    fail "restored, the picture area does not show the default picture"
echo "ok: opened minimised, the window stayed so until restored, then showed the default picture"
