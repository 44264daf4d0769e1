# Sourced by the e2e scripts: a work folder, a display of our own (Xvfb, whatever number is free)
# with openbox on it, everything started ended on exit, and fail() that shows quotara's output.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/quotara.log" ] && { echo "--- quotara's output:" >&2; tail -n 60 "$work/quotara.log" >&2; }
    exit 1
}

start_desktop() { # WIDTHxHEIGHT
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
}
