#!/usr/bin/env bash
# A right click into an edit and into the driver count of the built program, in a real X window
# under Xvfb, opens Qt's standard menu in German: the screen shows it pixel for pixel as
# menu_check builds it with Qt's German texts (and unlike the English one). Run under the C
# locale and, when a folder with a compiled de_DE.UTF-8 is given, under that German locale too.
# Always stops the program and the X server again.
#   menus_in_x.sh <braess> <menu_check> <folder for the images> [folder of compiled locales]
set -euo pipefail
braess=$1
check=$2
images=$3
locales=${4:-}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program

# Where the window stands, centred without a window manager: (1280 - 913) div 2, (1024 - 613) div 2.
left=183
top=205
# Points inside the edits: ed1 at 68,348 (49 x 22); the driver count's text left of its button,
# the field at 64,512 (73 x 22).
declare -A points=([ed1]="$((left + 92)) $((top + 359))" [Rx5]="$((left + 84)) $((top + 523))")

# menus_under <locale>
menus_under() {
    local locale=$1
    echo "locale $locale"
    LC_ALL=$locale "$braess" >"$scratch/braess.log" 2>&1 &
    program=$!
    wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
    for edit in ed1 Rx5; do
        read -r x y <<<"${points[$edit]}"
        xdotool mousemove "$x" "$y" click 3
        LC_ALL=$locale "$check" "$edit" "$x" "$y" 20 "$images/$locale"
        # Escape closes the menu; the next click waits until the menu has let go of the pointer.
        xdotool key Escape
        sleep 0.5
    done
    stop_process "$program" || true  # its status is that of the signal
    program=""
}

menus_under C
if [[ -n $locales ]]; then
    export LOCPATH=$locales
    menus_under de_DE.UTF-8
fi
