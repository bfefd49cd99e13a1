#!/usr/bin/env bash
# The Windows program records what was played and traces it live, under Wine in a real X server:
# played from the keyboard and ended by the end of the session, its recording must replay in the
# Windows runner to its live trace byte for byte, and played back in the window with --replay
# give that trace again.
#
#   record_exe_test.sh GAME REPLAY OUTDIR
#
# GAME is tavrin.exe, started from its own folder (where image/ lies); REPLAY is the Windows
# build's runner; OUTDIR receives the recording (live.txt) and the traces, which
# scripts/test-windows also replays on Linux. WINEPREFIX names the build's Wine prefix. Exits 77
# (skipped) when Wine or Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without xdotool

begin
start_xvfb "$out"

# start ARG...: the game from its folder, and its window.
start() {
    (cd "$(dirname "$game")" && exec wine "$(basename "$game")" --no-settings "$@") >/dev/null 2>"$out/game.log" &
    game_pid=$!
    window=$(wait_for_window Form1 30) || fail "no window titled Form1"
}
# The user's session ends: the game finishes its files and closes.
end_session() {
    timeout 30 wine wineboot --end-session || fail "wineboot could not end the session"
    eventually exited || fail "the game did not end with the session"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

start --record "$out/live.txt" --trace "$out/live.jsonl"
xdotool mousemove --window "$window" 200 150
sleep 1
xdotool keydown Right; sleep 0.8
xdotool keydown x keydown Up; sleep 0.6
xdotool keyup Right keyup x keyup Up
xdotool keydown z; sleep 1.2; xdotool keyup z
sleep 0.3
end_session

head -n1 "$out/live.txt" | grep -q '^# recorded by tavrin .*(Windows' || fail "no heading: $(head -n1 "$out/live.txt")"
live_frames=$(frames "$out/live.txt")
(($(lines "$out/live.jsonl") == live_frames)) ||
    fail "$live_frames frames recorded, $(lines "$out/live.jsonl") traced: the session's end lost some"
grep -q ' right' "$out/live.txt" && grep -q ' z' "$out/live.txt" || fail "the keys are not in the recording"
timeout 60 wine "$replay" --data "$(dirname "$game")" --trace "$out/replayed.jsonl" "$out/live.txt" ||
    fail "the runner could not play the recording"
cmp "$out/live.jsonl" "$out/replayed.jsonl" || fail "the runner's trace of the recording differs from the live trace"

start --replay "$out/live.txt" --trace "$out/window.jsonl"
replayed_past() { (($(lines "$out/window.jsonl") > live_frames)); }
EventuallyTries=$((live_frames / 3 + 200)) eventually replayed_past ||
    fail "the window replayed $(lines "$out/window.jsonl") of $live_frames frames"
end_session
head -n "$live_frames" "$out/window.jsonl" | cmp - "$out/live.jsonl" || fail "the window's replay differs from the live trace"
echo "Windows record test passed: $live_frames frames"
