#!/usr/bin/env bash
# The manual page: man renders it without a warning; it is of the project's version, names the
# program in its whatis line, documents every option the program's help lists, and gives the exit
# codes the program uses.
#   manual_page.sh <braess.1> <braess> <version the project declares>
set -uo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80
page=$1
braess=$2
version=$3
failures=0
bad() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || bad "man warns:
$warnings"
text=$(man -l "$page" 2>/dev/null)
[[ -n $text ]] || bad "man renders nothing"

[[ $(lexgrog "$page") == "$page: \"braess - zeigt das Braess-Paradoxon in einem Straßennetz\"" ]] ||
    bad "whatis line: $(lexgrog "$page")"
# The footer: "braess 1.0.0    2026-12-15    BRAESS(1)"
[[ $(tail -n 1 <<<"$text") =~ ^braess\ ${version//./\\.}\ +[0-9]{4}-[0-9]{2}-[0-9]{2}\ +BRAESS\(1\)$ ]] ||
    bad "footer is not of version $version: $(tail -n 1 <<<"$text")"
for section in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN EXIT-STATUS UMGEBUNG; do
    grep -qx "$section" <<<"$text" || bad "no section $section"
done

# Every option line of the help ("  -h, --help   ...") has its entry in OPTIONEN.
options=$(sed -n '/^OPTIONEN$/,/^[A-Z]/p' <<<"$text")
helped=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$braess" --help |
    sed -n 's/^  \(-[^ ]*, --[^ ]*\) .*/\1/p')
[[ -n $helped ]] || bad "the help lists no options"
while IFS= read -r names; do
    grep -qx "       $names" <<<"$options" || bad "option $names is not in the manual page"
done <<<"$helped"

# The exit codes, each with its entry.
status=$(sed -n '/^EXIT-STATUS$/,/^[A-Z]/p' <<<"$text")
for code in 0 1 2; do
    grep -qE "^       $code +[A-Z]" <<<"$status" || bad "exit code $code is not described"
done

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "manual page checked"
