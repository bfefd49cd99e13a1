#!/usr/bin/env bash
# The real program started where its pictures are missing, in a real X server: the error box
# with its two choices. Escape (終了) ends the program with status 1; Return (再試行) tries again,
# and once the pictures are back the game starts. The text, with the line that names the folder
# the pictures are looked for in, is on standard error too. With no locale set the box shows the
# same text and buttons. SIGTERM, SIGINT and SIGHUP end it while the box shows, as during play.
#
#   picture_box_test.sh GAME REPLAY OUTDIR
#
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb
require xdotool xwininfo import convert compare

begin
start_xvfb "$out"
expect_stage "$replay" "$(dirname "$game")"

start_in=$out/data
mkdir -p "$start_in"
folder_line="画像を探すフォルダー: $start_in/image/tavrin"

no_message_box() { ! message_box; }
# answer KEY: the key to the box; with no window manager it has the keys while the pointer is
# over it.
answer() {
    EventuallyTries=200 eventually message_box || fail "no message box titled tavrin"
    xdotool mousemove --window "$box" 10 10
    sleep 0.2
    xdotool key --window "$box" "$1"
}
reports() { grep -c "^$folder_line\$" "$out/game.log" || true; }

# box_size: the box's "width height".
box_size() { xwininfo -id "$box" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }

# 終了, under a UTF-8 locale.
start_game env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 "$game"
EventuallyTries=200 eventually message_box || fail "no message box titled tavrin"
read -r utf8_width utf8_height <<<"$(box_size)"
answer Escape
expect_end 1 "after Escape in the box"
grep -q 'normal.dxg.*ファイルが見つかりません' "$out/game.log" || fail "the missing file is not named on standard error"
(($(reports) == 1)) || fail "standard error does not name the folder ($folder_line)"

# A termination signal while the box shows ends the program as one during play does: the box
# goes, the recording is finished and the status is 0.
for signal in TERM INT HUP; do
    start_game "$game" --record "$out/boxed-$signal.txt"
    EventuallyTries=200 eventually message_box || fail "no message box titled tavrin"
    kill "-$signal" "$game_pid"
    expect_end 0 "on SIG$signal with the box up"
    head -n 1 "$out/boxed-$signal.txt" | grep -q '^# ' || fail "the recording was not finished on SIG$signal"
    eventually no_message_box || fail "the box stayed after SIG$signal"
done

# With no locale set the box still shows its Japanese text and both buttons: the size it has
# under C.UTF-8 (without them it is lower, and narrower where the folder's line is short).
start_game env -u LANG -u LC_ALL -u LC_CTYPE "$game"
EventuallyTries=200 eventually message_box || fail "no message box titled tavrin with no locale set"
read -r width height <<<"$(box_size)"
((width == utf8_width && height == utf8_height && width >= 380)) ||
    fail "with no locale set the box is $width x $height, under C.UTF-8 ${utf8_width} x $utf8_height: its Japanese text or buttons are missing"
answer Escape
expect_end 1 "after Escape in the box with no locale set"

# 再試行, once with the files still missing and once with them back.
start_game "$game"
answer Return
# The set-up is tried again at the next event: the pointer over the window makes one.
xdotool mousemove --window "$window" 100 100
eventually test "$(reports)" -ge 2 || fail "再試行 did not try the set-up again"
cp -r "$(dirname "$game")/image" "$start_in/"
answer Return
xdotool mousemove --window "$window" 120 120
eventually no_message_box || fail "the box came back with the pictures in place"
eventually stage_shown || stage_differs
exited && fail "the game ended"
kill -TERM "$game_pid"
expect_end 0 "on SIGTERM"
echo "picture box test passed"
