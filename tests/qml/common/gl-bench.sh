#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own. The server picks a
# free display number and reports it (-displayfd), so that programs started
# side by side (ctest -j, other checkouts) never share or race for one; it is
# stopped by its process id when the program ends.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "gl-bench: Xvfb is missing (Debian package xvfb, see scripts/packages.txt)" >&2
    exit 1
fi

work="$(mktemp -d)"
xvfb_pid=
stop_server() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT

mkfifo "$work/display"
# A test may ask for another screen, as WIDTHxHEIGHTxDEPTH.
screen="${GL_BENCH_SCREEN:-1920x1200x24}"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!

# The server writes its number once it accepts clients; a server that dies
# first closes the pipe, and the read ends without a number.
display=
read -r -t 60 display <"$work/display" || true
if [[ -z "$display" ]]; then
    echo "gl-bench: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$display"
status=0
"$@" || status=$?
exit "$status"
