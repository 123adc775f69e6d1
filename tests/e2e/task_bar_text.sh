#!/usr/bin/env bash
# The text of the program's task-bar entry is the application title, the program file's name
# without its folder, cut at its first full stop, the rest after the first letter in lower case:
# the window's icon name (_NET_WM_ICON_NAME, which task bars read) as a real X server holds it,
# while the window's caption stays "Braess-Paradoxon". Run once as the built program and once as
# a copy of it named "BRAESS.Demo". The built program's window class (WM_CLASS) is the one its
# desktop entry names (StartupWMClass): that is how a desktop on X11 finds the entry, its name
# and its icon for the running window. Always stops the program and the X server again.
#   task_bar_text.sh <braess>
set -euo pipefail
braess=$1

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_session program

# The value of a window property as xprop writes it: `NAME(TYPE) = "value"` -> value.
property() {
    xprop -name "Braess-Paradoxon" "$1" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# expect_names <program file> <title>
expect_names() {
    local file=$1 title=$2
    "$file" >"$scratch/braess.log" 2>&1 &
    program=$!
    wait_for_window "Braess-Paradoxon" "$program" 30 || { cat "$scratch/braess.log"; exit 1; }
    local name
    name=$(property _NET_WM_ICON_NAME)
    echo "$(basename "$file"): _NET_WM_ICON_NAME \"$name\""
    [[ $name == "$title" ]] || { echo "expected \"$title\""; exit 1; }
    name=$(property _NET_WM_NAME)
    [[ $name == "Braess-Paradoxon" ]] || { echo "caption \"$name\", expected Braess-Paradoxon"; exit 1; }
    if [[ -n ${3:-} ]]; then
        # WM_CLASS(STRING) = "instance", "class"
        local class
        class=$(xprop -name "Braess-Paradoxon" WM_CLASS | sed -n 's/^[^=]*= "[^"]*", "\(.*\)"$/\1/p')
        echo "$(basename "$file"): WM_CLASS class \"$class\""
        [[ $class == "$3" ]] || { echo "expected the desktop entry's \"$3\""; exit 1; }
    fi
    stop_process "$program" || true  # its status is that of the signal
    program=""
}

entry=$(dirname "${BASH_SOURCE[0]}")/../../app/org.example.braess.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $wm_class ]] || { echo "no StartupWMClass in $entry"; exit 1; }
expect_names "$braess" braess "$wm_class"
cp "$braess" "$scratch/BRAESS.Demo"
expect_names "$scratch/BRAESS.Demo" Braess
