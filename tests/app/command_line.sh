#!/usr/bin/env bash
# The program's command line, without any display: help and version answer and end with 0, a
# wrong command line is refused in two lines on standard error and ends with 2, and Qt's own
# options still reach Qt.
#   command_line.sh <braess> <version the project declares>
set -uo pipefail
export LC_ALL=C.UTF-8  # ${#line} counts characters
braess=$1
version=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the program with no display at all; sets status, out and err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 \
        timeout "${limit:-20}" "$braess" "$@" >"$scratch/out" 2>"$scratch/err"
    status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}
bad() {
    echo "FAILED $case: $*"
    echo "  status $status; standard output:"; sed 's/^/    /' <<<"$out"
    echo "  standard error:"; sed 's/^/    /' <<<"$err"
    failures=$((failures + 1))
}

# Help: German, the usage line first, both options with their German descriptions, nothing on
# standard error, no line wider than a terminal.
for option in --help -h; do
    case="help with $option"
    run "$option"
    [[ $status -eq 0 ]] || bad "status"
    [[ -z $err ]] || bad "standard error not empty"
    [[ $(head -n 1 <<<"$out") == "Aufruf: braess [OPTION]" ]] || bad "usage line"
    grep -qx '  -h, --help     diese Hilfe zeigen und beenden' <<<"$out" || bad "--help line"
    grep -qx '  -v, --version  die Versionsnummer zeigen und beenden' <<<"$out" || bad "--version line"
    grep -q 'Optionen:' <<<"$out" || bad "options heading"
    ! grep -qiE 'usage|displays|options:' <<<"$out" || bad "English text in the help"
    while IFS= read -r line; do
        ((${#line} <= 80)) || bad "a line wider than 80 columns: $line"
    done <<<"$out"
done

# Version: the one the project declares, alone on its line.
for option in --version -v; do
    case="version with $option"
    run "$option"
    [[ $status -eq 0 && -z $err && $out == "braess $version" ]] || bad "expected 'braess $version'"
done

# A help that cannot be written is no success.
case="help into a full device"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$braess" --help >/dev/full 2>/dev/null
status=$? out="" err=""
[[ $status -eq 1 ]] || bad "expected status 1"

# Help wins over version, and over Qt's options around it.
case="help among other options"
run -platform xcb --version --help
[[ $status -eq 0 && $(head -n 1 <<<"$out") == "Aufruf: braess [OPTION]" ]] || bad "expected the help"

# Refusals: one plain line saying what is wrong, the hint, status 2, nothing on standard output.
hint='„braess --help“ liefert weitere Informationen.'
while IFS='|' read -r name arguments first; do
    case="refused: $name"
    # shellcheck disable=SC2086
    run $arguments
    [[ $status -eq 2 ]] || bad "status"
    [[ -z $out ]] || bad "standard output not empty"
    [[ $err == "$first"$'\n'"$hint" ]] || bad "expected '$first' and the hint"
done <<'CASES'
unknown long option|--farbe|braess: unbekannte Option „--farbe“
unknown short option|-x|braess: unbekannte Option „-x“
unknown option after a known one|--version --farbe|braess: unbekannte Option „--farbe“
unknown option with a value|--farbe=rot|braess: unbekannte Option „--farbe=rot“
value given to help|--help=ja|braess: die Option „--help“ nimmt keinen Wert
value given to a Qt switch|-reverse=ja|braess: die Option „-reverse“ nimmt keinen Wert
Qt option without its value|-style|braess: der Option „-style“ fehlt ihr Wert
Qt's platform after "="|-platform=offscreen|braess: die Option „-platform“ nimmt ihren Wert nach einem Leerzeichen, nicht nach „=“
Qt's display after "=" and two dashes|--display=:1|braess: die Option „--display“ nimmt ihren Wert nach einem Leerzeichen, nicht nach „=“
an operand|karte|braess: überzähliges Argument „karte“
an operand after the end of options|-- --help|braess: überzähliges Argument „--help“
CASES

# Qt's options are not refused: with -platform naming a display the program starts its window
# and runs until it is stopped (timeout's 124), although no display variable is set.
case="Qt's options pass"
limit=5 run -platform offscreen -style Fusion -reverse -qwindowgeometry 300x200+0+0
[[ $status -eq 124 ]] || bad "expected the program to keep running"
# The three Qt takes after "=" as well.
case="Qt's options with their value after \"=\""
limit=5 run -platform offscreen -style=Fusion -stylesheet=/nonexistent.qss
[[ $status -eq 124 ]] || bad "expected the program to keep running"

# Without any display named, the program still ends with its one line about the display.
case="no display named"
run -style Fusion
[[ $status -eq 1 && $err == *"kein Bildschirm gefunden"* ]] || bad "expected the missing display"

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all command-line cases passed"
