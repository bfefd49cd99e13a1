#!/usr/bin/env bash
# The replay controls of the window's replay, in a real X server: after Space the trace stops
# growing; "." adds exactly one frame; "," then "." shows the same frames again; "[" and "]"
# change the speed; and the whole paused, stepped and rewound run, its lines put in frame-number
# order, is the headless runner's trace of the script. The overlay's line shows over the scene.
#
#   replay_controls_test.sh GAME REPLAY OUTDIR
#
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo import convert compare

begin
start_xvfb "$out"

trace=$out/window.jsonl
# The recorded walk and jump, then a long walk: time enough to press the keys in. Its heading
# names another version, which the window warns of once and plays all the same.
{
    echo "# recorded by tavrin 0.0.1 (Linux, GCC 12.2.0, Release) on 2026-01-01 00:00:00 UTC"
    cat "$(dirname "$0")/../scripts/walk-and-jump.txt"
    echo "900 right"
} >"$out/script.txt"
script_frames=$(frames "$out/script.txt")
"$replay" --data "$(dirname "$game")" --trace "$out/runner.jsonl" "$out/script.txt" || fail "the runner could not play the script"

# key NAME: one press of the key, with the pointer over the scene.
key() { xdotool key "$1"; }
has_lines() { (($(lines "$trace") == $1)); }
line() { sed -n "$1p" "$trace"; }

start_game "$game" --replay "$out/script.txt" --trace "$trace"
point_at_scene
sleep 1
key space
sleep 0.3
paused=$(lines "$trace")
((paused > 0)) || fail "nothing traced before the pause"
sleep 1
has_lines "$paused" || fail "the trace grew from $paused to $(lines "$trace") lines while paused"

shot paused
crop "$out/paused.png" 0 "$MenuBar" 40 14 "$out/overlay.png"
(($(grey "$out/overlay.png" 'maxima > 0.8'))) || fail "no overlay line over the paused scene (see $out/paused.png)"

key period
eventually has_lines $((paused + 1)) || fail "a step gave $(($(lines "$trace") - paused)) lines, not 1"
sleep 0.5
has_lines $((paused + 1)) || fail "a step ran on to $(lines "$trace") lines"
key comma
eventually has_lines $((paused + 2)) || fail "no line for the step back"
key period
eventually has_lines $((paused + 3)) || fail "no line for the step forward again"
[[ $(line $((paused + 2))) == "$(line "$paused")" ]] || fail "the step back did not show frame $paused again"
[[ $(line $((paused + 3))) == "$(line $((paused + 1)))" ]] || fail "the step forward again is another frame"

# Four times the speed, then on to the script's end, where the devices take over.
key bracketright
key bracketright
key space
played_past() { (($(sed 's/^{"frame":\([0-9]*\),.*/\1/' "$trace" | sort -n | tail -n1) > script_frames)); }
EventuallyTries=200 eventually played_past || fail "the replay did not reach the script's end at 4x"
kill -INT "$game_pid"
expect_end 0 "on SIGINT"
warning="tavrin: warning: the recording was made by tavrin 0.0.1, this is $("$game" --version | head -n1 | cut -d" " -f2); it plays, but the game may have changed since"
[[ $(grep -c 'the recording was made by' "$out/game.log") == 1 && $(grep -cxF "$warning" "$out/game.log") == 1 ]] ||
    fail "not one warning of the recording's version"

# In frame-number order, one line per frame: the runner's trace.
sort -t: -k2,2n -s "$trace" | uniq | sed -n "1,${script_frames}p" >"$out/ordered.jsonl"
cmp "$out/ordered.jsonl" "$out/runner.jsonl" || fail "the replay's frames in order differ from the runner's trace"
[[ $(sort -t: -k2,2n -s "$trace" | uniq | sed 's/^{"frame":\([0-9]*\),.*/\1/' | uniq -d) == "" ]] ||
    fail "a frame shown twice has two different lines"
echo "replay controls test passed: paused at frame $paused, $(lines "$trace") lines for $script_frames frames"
