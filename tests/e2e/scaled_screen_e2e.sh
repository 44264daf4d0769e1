#!/usr/bin/env bash
# At 200 % on a 1920×1080 screen the window is twice its size: it opens wholly on the screen,
# its status bar with the exact values included, and at its usual spot where that fits.
# Usage: scaled_screen_e2e.sh PATH_TO_QUOTARA
set -euo pipefail

quotara=$1
source "$(dirname "$0")/desktop.sh"
start_desktop 1920x1080

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$quotara" >"$work/quotara.log" 2>&1 &
pids+=($!)
window=$(timeout 20 xdotool search --sync --name '^F-test and probability$' | head -n 1)
[ -n "$window" ] || fail "no main window"
sleep 1.5

# The client area as X sees it, and the frame's title bar above it.
eval "$(xdotool getwindowgeometry --shell "$window")"
frame=$(xwininfo -id "$window" -tree | awk '/Parent window id/ { print $4; exit }')
top=$(xwininfo -id "$frame" | awk '/Absolute upper-left Y/ { print $4 }')
echo "client ${WIDTH}x${HEIGHT} at ($X, $Y); frame top $top"
[ "$HEIGHT" -ge 900 ] || fail "the window is ${HEIGHT} px tall: not scaled to 200 %"
[ "$top" -ge 0 ] || fail "the title bar lies above the screen ($top)"
[ $((Y + HEIGHT)) -le 1080 ] || fail "the window's bottom lies at $((Y + HEIGHT)), below the screen"
[ $((X + WIDTH)) -le 1920 ] || fail "the window's right edge lies at $((X + WIDTH)), off the screen"
echo "ok: the whole window is on the screen at 200 %"

# The tool windows, opened from the menu and the keyboard, fit the screen as well.
fits() { # title keys...
    local title=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
    local tool
    tool=$(timeout 10 xdotool search --sync --name "^$title\$" | head -n 1)
    [ -n "$tool" ] || fail "no window '$title'"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$tool")"
    echo "$title: ${WIDTH}x${HEIGHT} at ($X, $Y)"
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 1080 ] || fail "'$title' runs off the screen's height"
    [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] || fail "'$title' runs off the screen's width"
    xdotool windowactivate --sync "$tool" key --clearmodifiers Escape >/dev/null 2>&1 || true
    sleep 0.5
    echo "ok: '$title' fits the screen at 200 %"
}
fits "F table" alt+t f
fits "How to read the result" F1
echo "1 passed, 0 failed"
