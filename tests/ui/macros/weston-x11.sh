#!/usr/bin/env bash
# Runs a test program natively on a Wayland compositor of its own: weston in
# a window of the X server DISPLAY names (gl-bench.sh's), so that keys typed
# on that server (xdotool) reach the program as a Wayland seat's. Weston is
# stopped by its process id when the program ends.
set -euo pipefail

if ! command -v weston >/dev/null 2>&1; then
    echo "weston-x11: weston is missing (scripts/packages.txt)" >&2
    exit 1
fi

runtime="$(mktemp -d)"
chmod 700 "$runtime"
weston_pid=
stop_compositor() {
    if [[ -n "$weston_pid" ]]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap stop_compositor EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --socket=wayland-test \
    --width=800 --height=600 --shell=kiosk-shell.so --log="$runtime/weston.log" &
weston_pid=$!

# The socket is there once weston takes clients; one that ended first has none.
for _ in $(seq 300); do
    [[ -S "$runtime/wayland-test" ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -S "$runtime/wayland-test" ]]; then
    echo "weston-x11: weston did not start" >&2
    cat "$runtime/weston.log" >&2 || true
    exit 1
fi

export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
status=0
"$@" || status=$?
exit "$status"
