#!/usr/bin/env bash
# The real program goes back while it records: played from the keyboard in a real X server, then
# Backspace held and the play gone on with other keys, and closed by SIGTERM, its recording must
# replay in the headless runner to its live trace byte for byte, the trace numbering each frame
# once, from 1 on (the frames gone back over are in neither file). Killed with SIGKILL while
# Backspace is held, a run leaves a recording that replays to the first frames of its trace.
#
#   rewind_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner; OUTDIR receives the recordings and traces. Exits 77 (skipped) when Xvfb or
# xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo

begin
start_xvfb "$out"

# The frame numbers of a trace, one a line.
numbers() { sed 's/^{"frame":\([0-9]*\),.*/\1/' "$1"; }

# --- Played, gone back and played on another way.
start_game "$game" --record "$out/live.txt" --trace "$out/live.jsonl"
point_at_scene
hold Right 2.5
hold z 0.5
# The files are written at least once a second: at most a second's frames are not there yet.
before=$(lines "$out/live.jsonl")
hold BackSpace 2
after=$(lines "$out/live.jsonl")
((after < before)) || fail "going back two seconds left the trace at $after frames, $before before it"
hold Left 1
close TERM

kept=$(frames "$out/live.txt")
((kept == $(lines "$out/live.jsonl"))) || fail "$kept frames recorded, $(lines "$out/live.jsonl") traced"
numbers "$out/live.jsonl" | cmp - <(seq 1 "$kept") || fail "the trace does not number each kept frame once from 1"
"$replay" --data "$(dirname "$game")" --trace "$out/replayed.jsonl" "$out/live.txt" || fail "the runner could not play the recording"
cmp "$out/live.jsonl" "$out/replayed.jsonl" || fail "the runner's trace of the recording differs from the live trace"
grep -q ' left' "$out/live.txt" || fail "the play after the rewind is not recorded"

# --- Killed while going back.
start_game "$game" --record "$out/killed.txt" --trace "$out/killed.jsonl"
point_at_scene
hold Right 2.5
xdotool keydown BackSpace
sleep 0.7
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
xdotool keyup BackSpace
[[ $(tail -c1 "$out/killed.txt") == "" ]] || fail "the recording ends inside a line"
killed=$(frames "$out/killed.txt")
((killed <= $(lines "$out/killed.jsonl"))) || fail "the recording holds $killed frames, the trace $(lines "$out/killed.jsonl")"
numbers "$out/killed.jsonl" | cmp - <(seq 1 "$(lines "$out/killed.jsonl")") || fail "the killed trace skips or repeats frames"
"$replay" --data "$(dirname "$game")" --trace "$out/killed-replayed.jsonl" "$out/killed.txt" ||
    fail "the runner could not play what the kill left"
head -n "$killed" "$out/killed.jsonl" | cmp - "$out/killed-replayed.jsonl" ||
    fail "the killed recording replays to another trace"
echo "rewind test passed: $kept frames kept of a run gone back, $killed of a run killed going back"
