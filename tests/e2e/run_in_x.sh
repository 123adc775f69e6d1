#!/usr/bin/env bash
# Starts the built program in a real X window under Xvfb (1280 x 1024, no window manager) and
# checks what it shows: its window named "Braess-Paradoxon", 913 x 613 and centred, and its
# picture area with the default picture. Always stops the program and the X server again.
#   run_in_x.sh <braess> <screen_check> [folder for the images: the window's screenshot, and more on failure]
set -euo pipefail
braess=$1
check=$2
images=${3:-}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program
echo "display $DISPLAY"

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
info=$(xwininfo -name "Braess-Paradoxon")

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

# The window icon is set before the window is shown, 16, 32 and 48 pixels square (xprop names
# each size on a line "Icon (w x h):").
icon=""
for _ in $(seq 1 50); do
    icon=$(xprop -name "Braess-Paradoxon" -notype _NET_WM_ICON 2>/dev/null | grep "Icon (") || true
    [[ -n $icon ]] && break
    sleep 0.1
done
for size in 16 32 48; do
    grep -q "Icon ($size x $size):" <<<"$icon" || { echo "no ${size} x ${size} window icon"; exit 1; }
done
echo "window icon: 16, 32 and 48 pixels"
# The icon's pixels come with the program: no image format plugin has been loaded into it.
if grep -q "/imageformats/" "/proc/$program/maps"; then
    echo "image format plugins loaded:"
    grep -o "/[^ ]*/imageformats/[^ ]*" "/proc/$program/maps" | sort -u
    exit 1
fi
echo "no image format plugin loaded"
