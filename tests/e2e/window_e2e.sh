#!/usr/bin/env bash
# Drives the real quotara on an X display as a person would: Xvfb with openbox, xdotool for the
# keyboard and mouse, ImageMagick for screenshots. Checks what a person sees at the pixels the
# pictures fix, then ends the program from its closing window.
# Usage: window_e2e.sh PATH_TO_QUOTARA [SCREENSHOT_DIR]
set -euo pipefail

quotara=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
source "$(dirname "$0")/desktop.sh"
start_desktop 1024x768

export QT_QPA_PLATFORM=xcb
"$quotara" >"$work/quotara.log" 2>&1 &
app=$!
pids+=($app)

window=$(timeout 20 xdotool search --sync --name '^F-test and probability$' | head -n 1)
[ -n "$window" ] || fail "no main window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5

# The colour of a pixel of the main window's client area, as "R,G,B".
pixel() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
expect_pixel() { # x y "R,G,B" what
    local got
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, expected $3"
    echo "ok: $4"
}
near_pixel() { # x y R G B what: within 12 of each channel (the example picture is a JPEG)
    local got r g b
    got=$(pixel "$1" "$2")
    IFS=, read -r r g b <<<"$got"
    for pair in "$r $3" "$g $4" "$b $5"; do
        set -- $pair "$@"
        local d=$(( $1 - $2 ))
        shift 2
        [ ${d#-} -le 12 ] || fail "$6: pixel is $got, expected about $3,$4,$5"
    done
    echo "ok: $6"
}
# Dark pixels where the graph buttons stand, or the explanation text when it takes their place.
dark_pixels() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop 190x160+34+$((276 + MENU)) -colorspace gray -threshold 50% \
        -format "%[fx:int(w*h*(1-mean))]" info:
}
snapshot() { import -window "$window" "$shots/$1.png"; }
click() { # x y in the client area
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
type_into() { # x y text: click a field, select all, type
    click "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$3"
    sleep 0.2
}

# The calculator stands under the menu bar: its picture area's silver panel starts at y = 144 of
# the calculator, found here in the window to learn the menu bar's height.
import -window "$window" "$work/shot.png"
top=$(convert "$work/shot.png" -crop 1x80+300+120 +repage -depth 8 txt:- |
    awk -F'[ ,:]+' '/#C0C0C0/ { print $2; exit }')
[ -n "$top" ] || fail "no picture area under the menu bar"
MENU=$((120 + top - 144))
echo "ok: the calculator starts $MENU pixels down, under the menu bar"
at() { echo "$1" $(($2 + MENU)); }
# The picture area stands at (240, 144) of the calculator; the calculation panel at (32, 144).
img() { at $((240 + $1)) $((144 + $2)); }
NUMERATOR_EDIT=$(at 570 58)
FTEST_EDIT=$(at $((32 + 128)) $((144 + 22)))
CALCULATE=$(at $((32 + 128)) $((144 + 57)))
PROBABILITY_BUTTON=$(at 128 300)
FTEST_BUTTON=$(at 130 348)
DENSITY_BUTTON=$(at 128 396)

snapshot start
buttons_dark=$(dark_pixels)
expect_pixel $(img 100 100) "192,220,192" "waiting screen help box"
expect_pixel $(img 5 5) "192,192,192" "silver panel"

# Leaving DF-numerator tidies it inside the program's window as in the calculator alone.
type_into $NUMERATOR_EDIT "2.6"
xdotool key Tab
sleep 0.2
click $NUMERATOR_EDIT
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.2
left=$(xclip -selection clipboard -o)
[ "$left" = 3 ] || fail "DF-numerator 2.6 was left as '$left', not 3"
echo "ok: leaving DF-numerator with 2.6 made it 3"

# 10 and 10 degrees of freedom, moving on with Tab, F = 1.5, Calculate.
type_into $NUMERATOR_EDIT "10"
xdotool key Tab
xdotool type --delay 20 "10"
xdotool key Tab
# F = 1.5 pasted as a spreadsheet cell copies it, with a line break: the field keeps 1.5.
printf '1.5\n' | xclip -selection clipboard
click $FTEST_EDIT
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 0.2
click $CALCULATE
expect_pixel $(img 100 100) "192,220,192" "waiting screen after Calculate"
[ -z "$(xdotool search --name '^F-test calculator$' 2>/dev/null)" ] ||
    fail "an error box came up for the pasted value"
echo "ok: a value pasted with a line break was calculated"

click $FTEST_BUTTON
snapshot ftest
expect_pixel $(img 285 225) "255,0,0" "F-test marker at 73.3 % and 1.5"
expect_pixel $(img 285 217) "255,0,0" "top of the F-test marker"
expect_pixel $(img 285 214) "0,0,255" "above the F-test marker"

click $PROBABILITY_BUTTON
snapshot prob
expect_pixel $(img 103 229) "255,0,0" "probability marker at F = 1.5"

click $DENSITY_BUTTON
snapshot density
expect_pixel $(img 100 200) "0,128,128" "density shading"
expect_pixel $(img 200 200) "0,0,255" "no shading beyond 1.5"

# Above 20: the explanation text and the example picture take the places of buttons and graph.
type_into $FTEST_EDIT "25"
click $CALCULATE
snapshot explanation
# The example picture at (256, 160): silver at (10, 10) of it, where a graph would be blue.
near_pixel $(at 266 170) 192 192 192 "example picture in place of the graph"
near_pixel $(at 589 213) 0 0 255 "example picture's plot area"
dark=$(dark_pixels)
[ $((2 * dark)) -gt $((3 * buttons_dark)) ] ||
    fail "no explanation text where the graph buttons were ($dark dark pixels, buttons $buttons_dark)"
echo "ok: explanation text ($dark dark pixels where the buttons had $buttons_dark)"

# Every tool and help window opens from the keyboard: Alt and the menu's letter, then the item's;
# Esc closes it, and Return presses a dialog's default button.
open_from_menu() { # closing-key keys... title
    local title=${*: -1}
    local close=$1
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    for key in "${@:1:$#-1}"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
    local opened
    opened=$(timeout 10 xdotool search --sync --name "^$title\$" | head -n 1)
    [ -n "$opened" ] || fail "no window '$title' from the menu"
    sleep 0.5
    import -window "$opened" "$shots/window-$(echo "$title" | tr 'A-Z ' 'a-z-').png"
    xdotool windowactivate --sync "$opened" key --clearmodifiers "$close" >/dev/null 2>&1 || true
    sleep 0.5
    [ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ] ||
        fail "'$title' stayed open after $close"
    echo "ok: '$title' opened from the menu and closed with $close"
}
open_from_menu Escape alt+t f "F table"
open_from_menu Escape alt+t p "Power and sample size"
open_from_menu Escape alt+t e "Effect size"

# The power window's maps: Ctrl+M opens the map of its analysis, computed beside the window.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+t
sleep 0.3
xdotool key --clearmodifiers p
power=$(timeout 10 xdotool search --sync --name '^Power and sample size$' | head -n 1)
[ -n "$power" ] || fail "no power window for its map"
sleep 0.5
xdotool windowactivate --sync "$power" key --clearmodifiers ctrl+m >/dev/null 2>&1 || true
map=$(timeout 10 xdotool search --sync --name '^Power map$' | head -n 1)
[ -n "$map" ] || fail "Ctrl+M opened no power map"
sleep 2
import -window "$map" "$shots/window-power-map.png"
xdotool windowactivate --sync "$map" key --clearmodifiers Escape >/dev/null 2>&1 || true
sleep 0.3
xdotool windowactivate --sync "$power" key --clearmodifiers Escape >/dev/null 2>&1 || true
sleep 0.5
echo "ok: Ctrl+M opened the power map"
open_from_menu Escape F1 "How to read the result"
open_from_menu Return alt+h a "About Quotara"

# Close the main window: the closing window comes; Tab to Finish and Return end the program
# with status 0.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 >/dev/null 2>&1 || true
closing=$(timeout 10 xdotool search --sync --name '^Close calculator$' | head -n 1)
[ -n "$closing" ] || fail "no closing window"
kill -0 "$app" 2>/dev/null || fail "the program ended on closing the main window"
echo "ok: closing window shown"
xdotool windowactivate --sync "$closing" >/dev/null 2>&1 || true
sleep 0.3
xdotool key --clearmodifiers Tab
sleep 0.2
# The window may be gone before the key is released.
xdotool key --clearmodifiers Return >/dev/null 2>&1 || true
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "the program did not end after Finish"; fi
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: Tab to Finish and Return ended the program with status 0"
echo "1 passed, 0 failed"
