#!/usr/bin/env bash
# Starts the built program under a real window manager (openbox) on Xvfb, 1280 x 1024, and checks
# through X and the screen's pixels what a user sees:
#   1. the window, measured with the frame the window manager put round it, stands centred;
#   2. it has the keyboard focus, on R2: Left checks R1 (the usable-road picture), Right R2 again;
#   3. a value typed into ed1 changes nothing, until the window is minimised and restored: then
#      the picture shows it;
#   4. the same with a window laid over the picture area and taken away again;
#   5. the window manager does not maximise the window (it has no maximise button and a fixed
#      size) and leaves it as it was;
#   6. an error box shows the typed text "<b>x</b>y" as plain text;
#   7. a failing restore paints the picture area white and shows one box, and closing the box
#      sets off no other;
#   8. opened maximised by the window manager's rule, the window frees its size.
# Always stops the program, the window manager and the X server again.
#   window_manager.sh <braess> <wm_check> <folder for images on failure>
set -euo pipefail
braess=$1
check=$2
images=$3

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program wm

echo "display $DISPLAY"
# openbox with its default configuration, none of the user's.
mkdir -p "$scratch/config"
start_openbox "$scratch/config" || { cat "$scratch/openbox.log"; exit 1; }
echo "window manager: openbox $(openbox --version | head -n 1 | awk '{print $2}')"

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
id=$(xwininfo -name "Braess-Paradoxon" | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

# 1. The frame: the window manager's _NET_FRAME_EXTENTS (left, right, top, bottom) round the
#    window's own area.
centred() {
    measure
    [[ -n ${fl:-} && $frame_left -eq $(((1280 - frame_width) / 2)) &&
        $frame_top -eq $(((1024 - frame_height) / 2)) ]]
}
within 10 centred || true
measure
echo "window: ${width}x${height} at $left,$top; frame $fl, $fr, $ft, $fb:" \
    "${frame_width}x${frame_height} at $frame_left,$frame_top"
[[ $width == 913 && $height == 613 ]] || fail "the window's own area is not 913 x 613"
[[ ${ft:-0} -gt 0 ]] || fail "the window manager put no title bar round the window"
centred || {
    xprop -id "$id" WM_NORMAL_HINTS
    cat "$scratch/braess.log"
    fail "the frame is not centred: expected at $(((1280 - frame_width) / 2)),$(((1024 - frame_height) / 2))"
}
echo "ok: the window with its frame stands centred"
picture=("$((left + 225))" "$top" "$images")
"$check" shows 30 "${picture[@]}" first-picture

# 2. The keyboard focus: the window manager gave it to the window, and the window to R2.
focused() { [[ $(xdotool getwindowfocus) == $((id)) ]]; }
within 10 focused || fail "the window does not have the keyboard focus"
echo "ok: the window has the keyboard focus"
xdotool key Left
"$check" shows 10 "${picture[@]}" left-on-r2 usable ||
    fail "Left did not check R1: the focus was not on R2"
xdotool key Right
"$check" shows 10 "${picture[@]}" right-on-r1
echo "ok: the focus was on R2"

# 3. Typing alone refreshes nothing; minimising and restoring does. Tab goes from R2 to ed1 and
#    selects its text.
xdotool key Tab
xdotool type 30
"$check" keeps 1 "${picture[@]}" typed-30
xdotool windowminimize "$id"
unmapped() { measure; [[ $map_state == IsUnMapped ]]; }
within 10 unmapped || fail "the window manager did not minimise the window"
echo "minimised: $(xprop -id "$id" _NET_WM_STATE)"
xdotool windowactivate "$id"
viewable() { measure; [[ $map_state == IsViewable ]]; }
within 10 viewable || fail "the window manager did not restore the window"
echo "restored"
"$check" shows 10 "${picture[@]}" restored ed1=30 ||
    fail "restoring the window did not refresh the picture with the value typed before"
echo "ok: restoring from minimised refreshed the picture with ed1 = 30"

# 4. A window over the whole picture area, taken away again. It takes no focus, so that nothing
#    but the exposure can refresh the picture.
within 10 focused || fail "the window did not get the keyboard focus back"
xdotool key ctrl+a
xdotool type 40
"$check" keeps 1 "${picture[@]}" typed-40 ed1=30
"$check" cover "${picture[0]}" "${picture[1]}" 688 613
"$check" shows 10 "${picture[@]}" uncovered ed1=40 ||
    fail "uncovering the picture area did not refresh it with the value typed before"
echo "ok: uncovering the picture area refreshed it with ed1 = 40"

# 5. Maximising: the window offers no maximise action, and a request to maximise it is refused.
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
grep -q "MAXIMIZE" <<<"$actions" && fail "the window manager offers to maximise the window"
wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz
sleep 1
state=$(xprop -id "$id" _NET_WM_STATE)
measure
echo "after a request to maximise: $state; ${width}x${height} at $left,$top"
grep -q "MAXIMIZED" <<<"$state" && fail "the window was maximised"
[[ $width == 913 && $height == 613 ]] || fail "the window's size changed"
"$check" keeps 1 "${picture[@]}" not-maximised ed1=40
echo "ok: the window manager refused to maximise the window, which kept its size and picture"

# 6. An error box shows the typed text as plain text: with "<b>x</b>y" in ed1 a click on
#    "Berechnung" opens a box, captioned with the program's title, that shows the tags as typed.
#    (Closing it uncovers part of the picture area, whose repaint fails in the same way: that
#    part turns white, without a box.)
click_at() { xdotool mousemove "$1" "$2" click 1; }
ed1=("$((left + 68 + 24))" "$((top + 348 + 11))")
d5=("$((left + 24 + 84))" "$((top + 552 + 12))")
box_id() { xdotool search --onlyvisible --name '^braess$' 2>/dev/null | head -n 1; }
boxes() { xdotool search --onlyvisible --name '^braess$' 2>/dev/null | wc -l; }
box_open() { [[ $(boxes) -gt 0 ]]; }
box_closed() { [[ $(boxes) -eq 0 ]]; }
click_at "${ed1[@]}"
xdotool key ctrl+a
xdotool type '<b>x</b>y'
click_at "${d5[@]}"
within 10 box_open || fail "no error box appeared"
info=$(xwininfo -id "$(box_id)")
box=("$(value "Absolute upper-left X")" "$(value "Absolute upper-left Y")" "$(value "Width")"
     "$(value "Height")")
echo "error box: ${box[2]}x${box[3]} at ${box[0]},${box[1]}"
"$check" text 10 "${box[@]}" "'<b>x</b>y' ist kein gültiger Gleitkommawert." "$images" ||
    fail "the box does not show the text as typed"
xdotool key Return
within 10 box_closed || fail "the box did not close"
echo "ok: the box showed the typed text as plain text"

# 7. A failing exposure: with "abc" in ed1, minimising and restoring leaves the picture area
#    white and reports the failure in one box; closing it uncovers the area, which fails again
#    in the same way and reports nothing more.
click_at "${ed1[@]}"
xdotool key ctrl+a
xdotool type abc
xdotool windowminimize "$id"
within 10 unmapped || fail "the window manager did not minimise the window"
xdotool windowactivate "$id"
within 10 viewable || fail "the window manager did not restore the window"
within 10 box_open || fail "the failed refresh was not reported"
echo "boxes open: $(boxes)"
info=$(xwininfo -id "$(box_id)")
box=("$(value "Absolute upper-left X")" "$(value "Absolute upper-left Y")" "$(value "Width")"
     "$(value "Height")")
"$check" text 10 "${box[@]}" "'abc' ist kein gültiger Gleitkommawert." "$images" ||
    fail "the box does not report ed1"
xdotool key Return
within 10 box_closed || fail "the box did not close"
sleep 2
[[ $(boxes) -eq 0 ]] || fail "closing the box set off another box"
"$check" keeps 1 "${picture[@]}" after-box white ||
    fail "the picture area is not white after the failed restore and the box"
echo "ok: the failed restore painted white and showed one box, and closing it showed no other"

# 8. Opened maximised, by openbox's own rule for the program's windows (X has no other way to
#    start a program maximised): openbox marks the window maximised, and the program then frees
#    its fixed size, so that the window may fill the screen. That it fills it, and what its
#    picture shows then, start_states.sh checks; here the size is printed.
stop_process "$program" || true
program=""
mkdir -p "$scratch/maximised/openbox"
sed 's#<applications>#<applications><application name="braess"><maximized>yes</maximized></application>#' \
    /etc/xdg/openbox/rc.xml >"$scratch/maximised/openbox/rc.xml"
grep -q 'application name="braess"' "$scratch/maximised/openbox/rc.xml" ||
    fail "openbox's configuration has no <applications> section to add the rule to"
replace_openbox "$scratch/maximised"
"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
id=$(xwininfo -name "Braess-Paradoxon" | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
maximised() { xprop -id "$id" _NET_WM_STATE | grep -q "MAXIMIZED_VERT.*MAXIMIZED_HORZ"; }
within 10 maximised || {
    xprop -id "$id" _NET_WM_STATE WM_CLASS WM_NORMAL_HINTS
    xwininfo -id "$id" | grep -E "Map State|Width|Height"
    cat "$scratch/openbox.log"
    fail "openbox did not open the window maximised"
}
freed() { ! xprop -id "$id" WM_NORMAL_HINTS | grep -q "maximum size"; }
within 10 freed || fail "the maximised window kept its fixed size: $(xprop -id "$id" WM_NORMAL_HINTS)"
measure
echo "opened maximised: $(xprop -id "$id" _NET_WM_STATE); no maximum size;" \
    "the window is ${width}x${height} at $left,$top on a 1280 x 1024 screen"
echo "ok: opened maximised, the window's size is free"
