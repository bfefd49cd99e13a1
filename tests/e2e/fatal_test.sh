#!/usr/bin/env bash
# A start-up failure of the real program in a real X server: its text goes to standard error and
# into a message box, which waits for the user; the program ends with status 1 once it is closed.
#
#   fatal_test.sh GAME OUTDIR
#
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

game=$1
out=$2

source "$(dirname "$0")/lib.sh"
skip_without Xvfb
require xdotool xwininfo

begin
start_xvfb "$out"

# SDL cannot start with a video driver it does not have; its message box needs none.
(cd "$(dirname "$game")" && SDL_VIDEODRIVER=no-such-driver exec "$game") 2>"$out/game.log" &
game_pid=$!
EventuallyTries=200 eventually message_box || fail "no message box titled tavrin"
grep -q '^SDL を初期化できません' "$out/game.log" || fail "the failure is not on standard error"
sleep 0.5
exited && fail "the program ended while its message box showed"

# With no window manager the box has the keys while the pointer is over it; Return is its button.
xdotool mousemove --window "$box" 10 10
sleep 0.2
xdotool key --window "$box" Return
expect_end 1 "when its message box was closed"
echo "fatal error test passed"
