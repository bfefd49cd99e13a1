#!/usr/bin/env bash
# The real program's pause: with right held and P pressed, the picture stands (two screen shots a
# second apart are the same) with "一時停止" over it; P again and the hero walks on; the
# recording of the paused run replays in the headless runner to its live trace, the paused time
# left out. The controller's Start and Pause do the same as P (their unit tests).
#
#   pause_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner; OUTDIR receives the shots, the recording and the traces. Exits 77 (skipped)
# when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo import compare

begin
start_xvfb "$out"

# hero_x TRACE: the hero's X in the trace's last frame.
hero_x() { tail -n1 "$1" | sed 's/.*"hero":{"X":\([-0-9.]*\).*/\1/'; }

start_game "$game" --record "$out/paused.txt" --trace "$out/paused.jsonl"
point_at_scene
sleep 0.8
shot before
xdotool key p
sleep 0.3
xdotool keydown Right
sleep 0.2
shot paused-1
sleep 1
shot paused-2
[[ $(differing "$out/paused-1.png" "$out/paused-2.png") == 0 ]] ||
    fail "the picture moved while paused: $(differing "$out/paused-1.png" "$out/paused-2.png") pixels differ (see $out)"
# The line is drawn over the scene's top-left corner, below the menu bar.
crop "$out/before.png" 0 "$MenuBar" 80 20 "$out/before-corner.png"
crop "$out/paused-1.png" 0 "$MenuBar" 80 20 "$out/paused-corner.png"
[[ $(differing "$out/before-corner.png" "$out/paused-corner.png") != 0 ]] || fail "nothing is shown over the paused picture"
sync_trace=$(lines "$out/paused.jsonl")
standing=$(hero_x "$out/paused.jsonl")
xdotool key p
sleep 0.6
xdotool keyup Right
sleep 0.3
close TERM
walked=$(hero_x "$out/paused.jsonl")
awk -v a="$standing" -v b="$walked" 'BEGIN { exit !(b > a + 10) }' ||
    fail "the hero did not walk after the pause: X $standing, then $walked"
((sync_trace > 0)) || fail "no frame traced before the pause"
"$replay" --data "$(dirname "$game")" --trace "$out/replayed.jsonl" "$out/paused.txt" ||
    fail "the runner could not play the recording"
cmp "$out/paused.jsonl" "$out/replayed.jsonl" || fail "the paused run's recording replays to another trace than the live one"
echo "pause test passed"
