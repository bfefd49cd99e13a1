#!/usr/bin/env bash
# The real program in a real X server: window, menu bar, stage on screen, menu clicks, exit.
#
#   window-test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner, whose first frame is the picture the window must show; OUTDIR receives the
# screenshots. Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed: skipping" >&2
    exit 77
fi
for tool in xdotool xwininfo xprop import convert compare; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (xdotool, x11-utils, imagemagick)" >&2; exit 1; }
done

# The window's layout: the menu bar is one 13 px line with 3 px of padding above and below.
readonly MenuBar=19
readonly Width=256 Height=224
# Points inside the menu items, from ImGui's layout with the 13 px font: the bar's captions
# start 12 px in ("ファイル" is four 13 px glyphs, "画面" follows after the item spacing); an
# open menu starts below the bar with 8 px of padding and one 13 + 4 px line per item.
readonly FileMenu="33 9" ShowMenu="78 9"
readonly ExitItem="30 34" DoubleItem="80 51"
# Points in the background of the open menus, to see that they opened.
readonly FileMenuInside="55 30" ShowMenuInside="110 42"

rm -rf "$out"
mkdir -p "$out"
xvfb_pid=
game_pid=
# stop PID: asks the process to end, and makes it after 5 s (a modal message box ignores the ask).
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    return 0
}
cleanup() {
    if [[ -n $game_pid ]]; then stop "$game_pid"; fi
    if [[ -n $xvfb_pid ]]; then stop "$xvfb_pid"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -s $out/game.log ]] && { echo "--- the game's standard error:" >&2; cat "$out/game.log" >&2; }
    exit 1
}

# Polls a command for up to 10 s.
eventually() {
    local tries=100
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}

# A free display number: Xvfb picks one and writes it to the descriptor when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
eventually test -s "$out/display" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=":$(head -n1 "$out/display")"

# The picture the stage must show: the headless runner's first frame of the same game.
echo 1 | "$replay" --frames 1 --png "$out/replay" --data "$(dirname "$game")" --trace /dev/null - ||
    fail "the replay runner could not draw the first frame"
expected=$out/replay/frame-00001.png

cd "$(dirname "$game")"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$game" 2>"$out/game.log" &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -n1) || fail "no window titled Form1"

# The window's "left top width height", as the X server has it.
geometry() { xwininfo -id "$window" | awk -F: '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}'; }
read -r left top _ _ <<<"$(geometry)"
[[ "$left $top" == "192 114" ]] || fail "window at $left,$top, not 192,114"
has_size() { read -r _ _ w h <<<"$(geometry)"; [[ $w == "$1" && $h == "$2" ]]; }
eventually has_size "$Width" $((Height + MenuBar)) || fail "window is $(geometry | cut -d' ' -f3,4), not a $Width x $Height client below the menu bar"

# No maximise button: the Motif functions word lacks its maximise bit (1 << 4).
functions=$(xprop -id "$window" _MOTIF_WM_HINTS | awk -F'[=,]' '{gsub(/ /, "", $3); print $3}')
[[ -n $functions ]] && (((functions & 0x10) == 0)) || fail "the window offers maximising (_MOTIF_WM_HINTS functions '$functions')"

# crop SHOT X Y WIDTH HEIGHT TO: a rectangle of the window out of a screen shot.
crop() { convert "$1" -crop "$4x$5+$((left + $2))+$((top + $3))" +repage "$6"; }
shot() { import -window root "$out/$1.png"; }
# Different pixels between two pictures (0 = the same).
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# grey PICTURE TEST: 1 when the fx test on its grey levels (0 to 1) holds, else 0.
grey() { convert "$1" -colorspace gray -format "%[fx:$2]" info:; }

# The stage's upper half (ledge and ladder top; the hero stands lower) must be the runner's
# picture, pixel for pixel, right below the menu bar.
convert "$expected" -crop "${Width}x128+0+0" +repage "$out/expected-top.png"
stage_shown() {
    shot standard
    crop "$out/standard.png" 0 "$MenuBar" "$Width" 128 "$out/standard-top.png"
    [[ $(differing "$out/standard-top.png" "$out/expected-top.png") == 0 ]]
}
eventually stage_shown || fail "the stage below the menu bar differs from the runner's frame in $(differing "$out/standard-top.png" "$out/expected-top.png") pixels (see $out)"

# The bar: captions at the left, plain light grey at the right.
crop "$out/standard.png" 0 0 100 "$MenuBar" "$out/bar-left.png"
crop "$out/standard.png" 150 0 100 "$MenuBar" "$out/bar-right.png"
(($(grey "$out/bar-left.png" 'minima < 0.4'))) || fail "no caption text in the menu bar"
(($(grey "$out/bar-right.png" 'minima > 0.75'))) || fail "the menu bar is not plain light grey"

# click "X Y": the left button at that point of the window.
click() {
    xdotool mousemove --window "$window" $1
    sleep 0.2
    xdotool click 1
}

# The pointer over the window, as a user's would be; then "画面" > "２倍".
xdotool mousemove --window "$window" 128 120
click "$ShowMenu"
# menu_open NAME "X Y": the open menu's light background is at that point.
menu_open() {
    shot "$1"
    read -r x y <<<"$2"
    crop "$out/$1.png" "$x" "$y" 1 1 "$out/$1-point.png"
    (($(grey "$out/$1-point.png" 'mean > 0.9')))
}
eventually menu_open show-menu "$ShowMenuInside" || fail "the 画面 menu did not open (see $out/show-menu.png)"
click "$DoubleItem"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) ||
    fail "after ２倍 the window is $(geometry | cut -d' ' -f3,4), not a $((2 * Width)) x $((2 * Height)) client"

# The same stage at twice the size.
convert "$expected" -crop "${Width}x128+0+0" +repage -sample 200% "$out/expected-double-top.png"
double_shown() {
    shot double
    crop "$out/double.png" 0 "$MenuBar" $((2 * Width)) 256 "$out/double-top.png"
    [[ $(differing "$out/double-top.png" "$out/expected-double-top.png") == 0 ]]
}
eventually double_shown || fail "the doubled stage differs from the runner's frame in $(differing "$out/double-top.png" "$out/expected-double-top.png") pixels (see $out)"

# "ファイル" > "終了" ends the program normally.
click "$FileMenu"
eventually menu_open file-menu "$FileMenuInside" || fail "the ファイル menu did not open (see $out/file-menu.png)"
click "$ExitItem"
exited() { ! kill -0 "$game_pid" 2>/dev/null; }
eventually exited || fail "the game did not end after 終了"
status=0
wait "$game_pid" || status=$?
game_pid=
((status == 0)) || fail "the game ended with status $status"
echo "window test passed; screenshots in $out"
