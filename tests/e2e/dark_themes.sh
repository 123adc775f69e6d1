#!/usr/bin/env bash
# Starts the built program in a real X window under Xvfb (1280 x 1024, no window manager) as on
# a desktop with a dark theme, and checks from its screenshot that the window's texts on its
# own light colours are dark on light (dark_theme_check). The desktops:
#   adwaita_dark         GNOME, Qt's GTK platform theme, GTK_THEME=Adwaita:dark
#   high_contrast_dark   GNOME, Qt's GTK platform theme, GTK_THEME=HighContrast:dark
#   breeze_dark          KDE Plasma 5 with the Breeze Dark colours in ~/.config/kdeglobals
# The program and the checker run in a home folder of their own, made and removed here, so that
# no setting of the user's takes part. Always stops the program and the X server again.
#   dark_themes.sh <braess> <dark_theme_check> <desktop> <folder for the images>
set -euo pipefail
braess=$1
check=$2
desktop=$3
images=$4

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program
echo "display $DISPLAY, desktop $desktop"

export HOME=$scratch/home
mkdir -p "$HOME/.config"
unset XDG_CONFIG_HOME XDG_CONFIG_DIRS XDG_DATA_HOME QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE \
    GTK_THEME KDE_SESSION_VERSION KDE_FULL_SESSION DESKTOP_SESSION
case $desktop in
    adwaita_dark | high_contrast_dark)
        export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
        if [[ $desktop == adwaita_dark ]]; then
            export GTK_THEME=Adwaita:dark
        else
            export GTK_THEME=HighContrast:dark
        fi
        ;;
    breeze_dark)
        export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
        # The colour groups of Plasma's Breeze Dark scheme that Qt reads.
        cat >"$HOME/.config/kdeglobals" <<'COLOURS'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=252,252,252
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundVisited=155,89,182

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
COLOURS
        ;;
    *)
        echo "unknown desktop $desktop"
        exit 2
        ;;
esac

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }

"$check" 30 "$images/$desktop" || { cat "$scratch/braess.log"; exit 1; }
