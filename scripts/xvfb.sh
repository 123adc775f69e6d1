# Shared by the scripts that need a real X screen (sourced, not run):
#   stop_process PID      stops a child politely, by force after five seconds
#   start_xvfb SCRATCH    starts Xvfb (1280 x 1024, or $XVFB_SCREEN such as 2048x1536x24; no window
#                         manager) on a free display, sets xvfb_pid, DISPLAY and
#                         QT_QPA_PLATFORM=xcb; logs go to SCRATCH
#   wait_for_window NAME PID SECONDS
#                         waits that long for a window of that name to be on the screen
#                         (mapped, so that it takes clicks and keys); fails as soon as process
#                         PID has ended
#   x_test_session [NAME...]
#                         for a test script: makes a scratch folder ($scratch) with a runtime
#                         folder in it (use_runtime_folder), starts Xvfb there, and whenever the
#                         script exits stops the processes whose PIDs the variables NAME... then
#                         hold (set empty here), in that order, then Xvfb;
#                         on a failing exit then runs x_test_failed if the script defines it (to
#                         print its logs, say), and removes the folder. The programs are stopped
#                         by a signal, so a sanitized build's leak report at exit is switched off.
#   within SECONDS COMMAND...
#                         runs the command every 0.1 s, its output hidden, until it succeeds
#                         (status 0) or the seconds are over (status 1)
#   fail MESSAGE          prints "FAIL: MESSAGE" and exits with status 1
#   use_runtime_folder    makes $scratch/runtime, for its owner only, and exports it as
#                         XDG_RUNTIME_DIR (where Qt, a compositor or a speech server keep their
#                         sockets; Qt warns without one)
#   start_openbox CONFIG  starts openbox on $DISPLAY with its default configuration or the one in
#                         the folder CONFIG/openbox, sets wm to its PID and waits up to 30 s until
#                         it manages the screen; its log goes to $scratch/openbox.log
#   openbox_rule NAME RULE
#                         writes $scratch/NAME/openbox/rc.xml: openbox's default configuration
#                         with one rule for the program's windows (class braess), such as
#                         <maximized>yes</maximized>; start_openbox "$scratch/NAME" uses it
#   start_session_bus     starts a session bus of its own with its socket in $scratch, sets bus_pid
#                         and exports DBUS_SESSION_BUS_ADDRESS
#   start_accessibility_bus
#                         on that session bus: starts the desktop's accessibility bus as a desktop
#                         session does, sets launcher_pid, and marks a screen reader as running
#                         (Qt reads that at start-up to decide whether to serve AT-SPI)
# The start_ routines say what did not start and return 1 when it did not.

stop_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

start_xvfb() {
    local scratch=$1
    # Xvfb picks a free display number itself and writes it to fd 3, so that runs side by side
    # cannot race for the same number. Neither it nor the programs keep the caller's output open.
    # -noreset: a script that starts one program after another must not find the server
    # resetting itself (and refusing connections) because the last client has just gone.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [[ -s $scratch/display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start:"; cat "$scratch/xvfb.log"; return 1; }
        sleep 0.1
    done
    [[ -s $scratch/display ]] || { echo "Xvfb gave no display number"; return 1; }
    export DISPLAY=:$(head -n 1 "$scratch/display")
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

wait_for_window() {
    local name=$1 pid=$2 seconds=$3
    for _ in $(seq 1 $((seconds * 10))); do
        # The window has its name from its creation on, a moment before it is mapped.
        xwininfo -name "$name" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window"; return 1; }
        sleep 0.1
    done
    echo "no window named $name was shown within $seconds s"
    return 1
}

x_test_stops=()
x_test_session() {
    local name
    x_test_stops=("$@")
    for name in "$@"; do printf -v "$name" '%s' ''; done
    xvfb_pid=""
    scratch=$(mktemp -d)
    trap x_test_session_end EXIT
    use_runtime_folder
    start_xvfb "$scratch"
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
}

x_test_session_end() {
    local status=$? name
    set +e
    for name in "${x_test_stops[@]}"; do
        [[ -n ${!name} ]] && stop_process "${!name}"
    done
    [[ -n $xvfb_pid ]] && stop_process "$xvfb_pid"
    if ((status != 0)) && declare -F x_test_failed >/dev/null; then
        x_test_failed
    fi
    rm -rf "$scratch"
    exit "$status"
}

within() {
    local seconds=$1
    shift
    for _ in $(seq 1 $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

fail() {
    echo "FAIL: $*"
    exit 1
}

use_runtime_folder() {
    [[ -d $scratch/runtime ]] || mkdir -m 700 "$scratch/runtime"
    export XDG_RUNTIME_DIR=$scratch/runtime
}

start_openbox() {
    XDG_CONFIG_HOME=$1 openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm=$!
    within 30 openbox_running || { echo "openbox did not start"; return 1; }
}

openbox_rule() {
    local folder=$scratch/$1
    mkdir -p "$folder/openbox"
    sed "s#<applications>#<applications><application class=\"braess\">$2</application>#" \
        /etc/xdg/openbox/rc.xml >"$folder/openbox/rc.xml"
    grep -q 'application class="braess"' "$folder/openbox/rc.xml" ||
        fail "openbox's configuration has no <applications> section to add the rule to"
}

# The window $id as the X server has it: its place and size (left, top, width, height), its map
# state, and the window manager's frame round it (fl fr ft fb from _NET_FRAME_EXTENTS; frame_left,
# frame_top, frame_width, frame_height).
value() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p" <<<"$info"; }
measure() {
    info=$(xwininfo -id "$id")
    left=$(value "Absolute upper-left X")
    top=$(value "Absolute upper-left Y")
    width=$(value "Width")
    height=$(value "Height")
    map_state=$(sed -n 's/^ *Map State: *//p' <<<"$info")
    IFS=', ' read -r fl fr ft fb < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    frame_left=$((left - ${fl:-0}))
    frame_top=$((top - ${ft:-0}))
    frame_width=$((width + ${fl:-0} + ${fr:-0}))
    frame_height=$((height + ${ft:-0} + ${fb:-0}))
}

# A window manager names its check window on the root window once it manages the screen.
openbox_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts openbox again with the configuration in $1 (XDG_CONFIG_HOME), taking over from the one
# running as $wm, which then ends: the X server never goes without a client in between, which
# would make it reset and refuse connections for a moment. Ready once its own check window is
# named on the root window; $wm is then the new one.
replace_openbox() {
    local old_wm=$wm old_check
    old_check=$(xprop -root _NET_SUPPORTING_WM_CHECK)
    XDG_CONFIG_HOME=$1 openbox --replace --sm-disable >"$scratch/openbox.log" 2>&1 &
    wm=$!
    old_ended() { ! kill -0 "$old_wm" 2>/dev/null; }
    within 30 old_ended || fail "the first openbox did not hand over"
    wait "$old_wm" 2>/dev/null || true
    new_wm_running() {
        local now
        now=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
        [[ $now == *"window id"* && $now != "$old_check" ]]
    }
    kill -0 "$wm" 2>/dev/null && within 30 new_wm_running || {
        cat "$scratch/openbox.log"
        fail "openbox did not start again"
    }
}

start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:dir=$scratch" --print-address=3 \
        3>"$scratch/bus" >"$scratch/dbus.log" 2>&1 &
    bus_pid=$!
    for _ in $(seq 1 100); do
        [[ -s $scratch/bus ]] && break
        kill -0 "$bus_pid" 2>/dev/null || { echo "the session bus did not start"; return 1; }
        sleep 0.1
    done
    [[ -s $scratch/bus ]] || { echo "the session bus gave no address"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")
}

start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/launcher.log" 2>&1 &
    launcher_pid=$!
    # Asked before the launcher holds its name, the session bus would start a second one.
    for _ in $(seq 1 100); do
        accessibility_bus_up && break
        kill -0 "$launcher_pid" 2>/dev/null || break
        sleep 0.1
    done
    accessibility_bus_up || { echo "the accessibility bus did not start"; return 1; }
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
        variant:boolean:true >/dev/null
}

accessibility_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
