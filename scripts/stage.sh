# Shared by the stages of scripts/test that build or install in Debian roots (sourced, not run):
#   now                   the time, in seconds since 1970 with fractions
#   took WHAT FROM        prints "WHAT: 12.3 s", the time since FROM (a `now`)
#   in_own_mounts "$0" "$@"
#                         runs the script anew in a mount namespace of its own, once: what it
#                         mounts (a root on a tmpfs, /proc and the X socket folder in it) goes when
#                         its processes end, however they end, and nothing is ever mounted on this
#                         machine itself
#   apt_sources           sets suite (this machine's Debian release) and sources (its apt source
#                         lists that name any source), for mmdebstrap; calls fail without any

now() { date +%s.%N; }
took() { awk -v what="$1" -v from="$2" -v to="$(now)" 'BEGIN { printf "%s: %.1f s\n", what, to - from }'; }

in_own_mounts() {
    if [[ ${BRAESS_OWN_MOUNTS:-} != yes ]]; then
        exec env BRAESS_OWN_MOUNTS=yes unshare --mount --propagation private "$@"
    fi
}

apt_sources() {
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    sources=()
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $list ]] && grep -q '^[[:space:]]*[^#[:space:]]' "$list" && sources+=("$list")
    done
    ((${#sources[@]})) || fail "this machine has no apt sources"
}
