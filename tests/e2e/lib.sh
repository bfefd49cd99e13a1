# shellcheck shell=bash
# Shared parts of the end-to-end tests, sourced by each test script after `set -euo pipefail`:
# the game running in an X server of the test's own (scripts/lib.sh starts it), its window,
# screen shots, picture facts and clicks. A script sets `out` (the folder for its screen shots
# and logs) before it calls any of these.

# shellcheck source=../../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

# The window's layout: the menu bar is one 13 px line with 3 px of padding above and below.
readonly MenuBar=19
readonly Width=256 Height=224
# Points inside the menu items, from ImGui's layout with the 13 px font: the bar's captions
# start 12 px in ("ファイル" is four 13 px glyphs, "画面" follows after the item spacing); an
# open menu starts below the bar with 8 px of padding and one 13 + 4 px line per item (ファイル:
# キー設定... then 終了).
readonly FileMenu="33 9" ShowMenu="78 9"
readonly KeysItem="30 34" ExitItem="30 51" NormalItem="80 34" DoubleItem="80 51"
# Points in the background of the open menus, to see that they opened.
readonly FileMenuInside="55 30" ShowMenuInside="110 42"

game_pid=
window=

# skip_without TOOL...: exits 77 (skipped) when one of them is not installed.
skip_without() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed: skipping" >&2; exit 77; }
    done
}

# require TOOL...: fails when one of them is not installed.
require() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (xdotool, x11-utils, imagemagick)" >&2; exit 1; }
    done
}

cleanup() {
    if [[ -n $game_pid ]]; then stop "$game_pid"; fi
    stop_started
}

fail() {
    echo "FAIL: $*" >&2
    [[ -s $out/game.log ]] && { echo "--- the game's standard error:" >&2; cat "$out/game.log" >&2; }
    exit 1
}

# close SIGNAL: the game must end with status 0 on it.
close() {
    kill "-$1" "$game_pid"
    expect_end 0 "on SIG$1"
}

# hold KEY SECONDS: the key down for that long.
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

# An empty OUTDIR, and the clean-up of whatever the script starts. The game keeps its settings in
# OUTDIR/config, so that a developer's own settings never change a test.
begin() {
    rm -rf "$out"
    mkdir -p "$out"
    export XDG_CONFIG_HOME=$out/config
    trap cleanup EXIT
}

# start_game GAME [ARG...]: runs it from its own folder (where image/ lies), or from $start_in
# when that is set, with the software renderer, and waits for its window. SIGINT is set back to
# its default, which a shell's background job would ignore. The window must be this run's: a
# signal sent to it before it has set its handlers would end it.
start_game() {
    (cd "${start_in:-$(dirname "$1")}" && SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 exec env --default-signal=INT "$@") 2>"$out/game.log" &
    game_pid=$!
    window=$(wait_for_window Form1 20 "$game_pid") || fail "no window titled Form1"
}

exited() { ! kill -0 "$game_pid" 2>/dev/null; }

# lines FILE: its number of lines, 0 while it does not exist.
lines() { if [[ -f $1 ]]; then wc -l <"$1"; else echo 0; fi; }
# frames SCRIPT: the number of frames a recorded script holds.
frames() { grep -v '^#' "$1" | awk '{ n += $1 } END { print n + 0 }'; }

# expect_end STATUS WHEN: the game ends (WHEN says on what), with that exit status.
expect_end() {
    eventually exited || fail "the game did not end $2"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    ((status == $1)) || fail "the game ended with status $status $2, not $1"
}

# expect_stage REPLAY DATA: the headless runner's first frame of the game whose pictures lie in
# DATA, as $expected, and its upper half (the ledge and the ladder's top; the hero stands lower)
# as OUTDIR/expected-top.png: the picture the window's stage must show.
expect_stage() {
    echo 1 | "$1" --frames 1 --png "$out/replay" --data "$2" --trace /dev/null - ||
        fail "the replay runner could not draw the first frame"
    expected=$out/replay/frame-00001.png
    convert "$expected" -crop "${Width}x128+0+0" +repage "$out/expected-top.png"
}

# stage_shown: the stage's upper half right below the menu bar is the runner's, pixel for pixel.
stage_shown() {
    shot standard
    crop "$out/standard.png" 0 "$MenuBar" "$Width" 128 "$out/standard-top.png"
    [[ $(differing "$out/standard-top.png" "$out/expected-top.png") == 0 ]]
}
stage_differs() {
    fail "the stage below the menu bar differs from the runner's frame in $(differing "$out/standard-top.png" "$out/expected-top.png") pixels (see $out)"
}

# message_box: whether the game's message box is shown, its id in $box. The box's title is UTF-8
# only, which xdotool's name search does not read. awk reads the whole list: leaving at the match
# would end xwininfo by a broken pipe, which pipefail reports as a failure.
message_box() { box=$(xwininfo -root -children | awk '$2 == "\"tavrin\":" && !box { box = $1 } END { print box }') && [[ -n $box ]]; }

# The window's "left top width height", as the X server has it.
geometry() { xwininfo -id "$window" | awk -F: '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}'; }
has_size() { local w h; read -r _ _ w h <<<"$(geometry)"; [[ $w == "$1" && $h == "$2" ]]; }

# shot NAME: the window's picture, menu bar included, as OUTDIR/NAME.png (taken as PPM, which
# import writes three times faster than PNG).
shot() { import -window "$window" ppm:- | convert - "$out/$1.png"; }
# crop PICTURE X Y WIDTH HEIGHT TO: a rectangle of a picture.
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; }
# Different pixels between two pictures (0 = the same).
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# grey PICTURE TEST: 1 when the fx test on its grey levels (0 to 1) holds, else 0.
grey() { convert "$1" -colorspace gray -format "%[fx:$2]" info:; }

# click "X Y": the left button at that point of the window.
click() {
    xdotool mousemove --window "$window" $1
    sleep 0.2
    xdotool click 1
}

# menu_open NAME "X Y": a shot in which the open menu's light background is at that point.
menu_open() {
    local x y
    shot "$1"
    read -r x y <<<"$2"
    crop "$out/$1.png" "$x" "$y" 1 1 "$out/$1-point.png"
    (($(grey "$out/$1-point.png" 'mean > 0.9')))
}

# open_menu NAME "TITLE X Y" "INSIDE X Y": clicks a menu's title until a shot shows its menu open.
# Under load a click can reach the game before it has drawn a frame with the pointer over the title
# (seen on two cores with the page's tests beside these), and is lost; a menu seen open is never
# clicked again.
open_menu() {
    local try
    for try in 1 2 3; do
        click "$2"
        EventuallyTries=50 eventually menu_open "$1" "$3" && return 0
    done
    return 1
}

# The pointer over the scene: with no window manager the window only gets keys while it is there.
point_at_scene() { xdotool mousemove --window "$window" 128 120; }
