#!/usr/bin/env bash
# The Windows programs' ends on the user's signals, under Wine: Ctrl+C at the runner's console
# ends a run at once, removes its unfinished files and folders and leaves the old outputs as they
# were; the window program's error box goes with the user's session, which ends the program as
# during play (status 0, the recording finished). A window program has no console for a Ctrl+C to
# reach (joining its console fails, on Windows as under Wine): the session's end is its signal.
#
#   interrupt_exe_test.sh GAME REPLAY INTERRUPT OUTDIR
#
# GAME is tavrin.exe, REPLAY the Windows build's runner (the pictures beside them), INTERRUPT
# console-interrupt.exe, which presses Ctrl+C at a program's console. WINEPREFIX names the
# build's Wine prefix. Exits 77 (skipped) when Wine or Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
interrupt=$3
out=$4

source "$(dirname "$0")/lib.sh"
skip_without xdotool

begin
start_xvfb "$out"

# --- Ctrl+C while the runner writes its trace and frames, both over older ones.
run=$out/runner
mkdir -p "$run/frames"
printf '1 right\n' >"$run/s.txt"
echo "old trace" >"$run/t.jsonl"
echo "old frame" >"$run/frames/frame-00001.png"
(cd "$run" && exec timeout 120 wine "$interrupt" go "$replay" --data "$(dirname "$replay")" --trace t.jsonl \
    --png frames --frames 1000000 s.txt) 2>"$out/runner.log" &
runner_pid=$!
started "$runner_pid"
writing() { compgen -G "$run/.frames.*.tmp" >/dev/null; }
eventually writing || fail "the runner never started its frames: $(cat "$out/runner.log")"
touch "$run/go"
status=0
wait "$runner_pid" || status=$?
((status != 124 && status != 125)) || fail "Ctrl+C did not end the runner (status $status): $(cat "$out/runner.log")"
left=$(cd "$run" && ls -A | grep '\.tmp$' || true)
[[ -z $left ]] || fail "Ctrl+C left the runner's temporaries: $left"
[[ $(cat "$run/t.jsonl") == "old trace" ]] || fail "the old trace is gone after Ctrl+C"
[[ $(cat "$run/frames/frame-00001.png") == "old frame" ]] || fail "the old frames are gone after Ctrl+C"

# --- The error box (no pictures) up when the session ends.
bare=$out/bare
mkdir -p "$bare"
cp "$game" "$bare/"
(cd "$bare" && exec wine "$(basename "$game")" --no-settings --record rec.txt) >/dev/null 2>"$out/game.log" &
game_pid=$!
wait_for_window tavrin 30 >/dev/null || fail "no message box for the missing pictures"
timeout 30 wine wineboot --end-session || fail "wineboot could not end the session"
expect_end 0 "with the session, its error box up"
head -n1 "$bare/rec.txt" | grep -q '^# recorded by tavrin ' || fail "the recording was not finished"
echo "Windows interrupt test passed"
