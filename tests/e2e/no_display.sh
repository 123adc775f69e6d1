#!/usr/bin/env bash
# Without any display the program says so in one line and ends with a failure status, instead
# of Qt's abort.
#   no_display.sh <braess>
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$1" 2>&1)
status=$?
echo "status $status: $output"
[[ $status -ne 0 && $status -lt 124 ]] || { echo "expected a failure status"; exit 1; }
[[ $(wc -l <<<"$output") -eq 1 && $output == braess:*Bildschirm* ]] || {
    echo "expected one line about the missing display"
    exit 1
}
