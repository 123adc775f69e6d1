#!/usr/bin/env bash
# What a blind user hears: the built program read by Orca, Debian's screen reader, under Xvfb
# with a window manager (openbox), a session bus and the accessibility bus of its own. Orca speaks
# through speech-dispatcher and espeak-ng into ALSA's null device, set up in a private home
# folder (without a sound server the stock set-up would block Orca); what it speaks is read from
# its debug log by orca_check.py, which drives the window with the keyboard as a user would.
# Always stops the program, Orca, the speech server, the buses, the window manager and X.
#   orca.sh <braess> <orca_check.py>
set -euo pipefail
braess=$1
check=$2

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
x_test_failed() {
    for log in "$scratch"/*.log; do
        echo "--- $(basename "$log") (last 60 lines)"
        tail -n 60 "$log"
    done
}
x_test_session checker program orca speech wm launcher_pid bus_pid
trap 'exit 1' INT TERM

# A home of its own: Orca's and speech-dispatcher's settings, their caches and sockets.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_CACHE_HOME=$scratch/home/.cache
export XDG_DATA_HOME=$scratch/home/.local/share
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
unset SPEECHD_ADDRESS PULSE_SERVER

# speech-dispatcher with espeak-ng, its sound handed to libao's null driver.
mkdir -p "$scratch/speechd"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$scratch/speechd"
AudioOutputMethod "libao"
DefaultModule espeak-ng
DefaultLanguage "en"
Timeout 600
CONF
echo "default_driver=null" >"$HOME/.libao"

# The session bus (it starts the accessibility registry on demand) and the accessibility bus.
start_session_bus || exit 1
start_accessibility_bus || exit 1

# openbox with its default configuration (the private home has none).
start_openbox "$XDG_CONFIG_HOME" || exit 1

# The speech server first, in the foreground, so that Orca finds it running (and spawns none).
speech-dispatcher --run-single --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    --pid-file "$scratch/speechd.pid" >"$scratch/speechd.log" 2>&1 &
speech=$!
within 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    { echo "speech-dispatcher did not start"; exit 1; }

# Orca's debug log is what it speaks; written line by line, each line is there as it is spoken
# (Orca loads this file of the user's at start-up, after opening its log).
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY

# Orca, its debug log being what it speaks. Orca runs once per user: another one of this user
# would make it stop at once (and --replace would end that one, which is not ours).
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "another Orca of this user is running; Orca would not start beside it"
    exit 1
fi
orca --debug-file="$scratch/orca-debug.log" >"$scratch/orca.log" 2>&1 &
orca=$!
orca_ready() { grep -q "SPEECH OUTPUT" "$scratch/orca-debug.log" 2>/dev/null; }
within 60 orca_ready || { echo "Orca spoke nothing within 60 s"; exit 1; }
echo "display $DISPLAY, openbox, accessibility bus, speech-dispatcher and Orca $(orca --version | awk '{print $2}') up"

"$braess" >"$scratch/braess.log" 2>&1 &
program=$!
wait_for_window "Braess-Paradoxon" "$program" 30 || exit 1

timeout 240 /usr/bin/python3 "$check" "$program" "$scratch/orca-debug.log" &
checker=$!
wait "$checker"
