#!/usr/bin/env bash
# The real program records what was played and traces it live: played from the keyboard in a
# real X server (walk, jump, slide, climb, a normal and a charged shot, the window doubled from
# its menu) and closed by SIGTERM,
# its recording must replay in the headless runner to its live trace byte for byte, and played
# back in the window with --replay (then closed by SIGINT) give that trace again. A recorded run
# killed with SIGKILL leaves a recording that replays to what its trace holds, up to about a
# second before the kill.
#
#   record_test.sh GAME REPLAY OUTDIR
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

replayed_past() { (($(lines "$out/window.jsonl") > live_frames)); }

# --- Played live. The keys are held for real time, so the route is whatever the hero made of it.
echo "an older recording" >"$out/live.txt"
start_game "$game" --record "$out/live.txt" --trace "$out/live.jsonl"
point_at_scene
sleep 0.5                                # falls to the floor
xdotool keydown Right; sleep 0.8         # walks into the floor block's wall
xdotool keydown x keydown Up; sleep 0.8  # jumps over it and catches the ladder
xdotool keyup Right keyup x; sleep 1.2   # climbs
xdotool keyup Up
hold Left 0.6                            # along the ledge
hold z 0.1; sleep 0.3                    # a normal shot
hold z 1.6; sleep 0.4                    # a charged one
xdotool keydown Down; hold x 0.1         # a slide
xdotool keyup Down; sleep 0.5
# "画面" > "２倍": the menu's own loop stops the frames and the size changes nothing recorded.
click "$ShowMenu"
sleep 0.5
click "$DoubleItem"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) || fail "２倍 did not double the window"
point_at_scene
hold Right 0.4
close TERM

head -n1 "$out/live.txt" | grep -q '^# recorded by tavrin ' || fail "no heading: $(head -n1 "$out/live.txt")"
live_frames=$(frames "$out/live.txt")
(($(lines "$out/live.jsonl") == live_frames)) || fail "$live_frames frames recorded, $(lines "$out/live.jsonl") traced"
for token in right left up down x z; do
    grep -q " $token\b" "$out/live.txt" || fail "the recording never holds $token"
done
"$replay" --data "$(dirname "$game")" --trace "$out/replayed.jsonl" "$out/live.txt" || fail "the runner could not play the recording"
cmp "$out/live.jsonl" "$out/replayed.jsonl" || fail "the runner's trace of the recording differs from the live trace"

# --- Played back in the window; once the script ends the devices take over, and the frames after
# it are the keyboard's.
start_game "$game" --replay "$out/live.txt" --trace "$out/window.jsonl"
EventuallyTries=$((live_frames / 3 + 100)) eventually replayed_past ||
    fail "the window replayed $(lines "$out/window.jsonl") of $live_frames frames"
close INT
head -n "$live_frames" "$out/window.jsonl" | cmp - "$out/live.jsonl" || fail "the window's replay differs from the live trace"

# --- SIGHUP (the terminal closed) ends it as SIGTERM does: the recording finished, as long as the trace.
start_game "$game" --record "$out/hangup.txt" --trace "$out/hangup.jsonl"
sleep 0.5
close HUP
(($(frames "$out/hangup.txt") == $(lines "$out/hangup.jsonl"))) || fail "SIGHUP left a recording shorter than its trace"

# --- A trace into a FIFO whose reader stalls: once the pipe is full the game waits for the reader,
# and SIGTERM still ends it as during play (status 0, the recording finished), the trace's wait
# given up with one line that says so. The reader then gets whole lines that the recording
# replays to.
mkfifo "$out/stalled.fifo"
python3 - "$out/stalled.fifo" "$out/stalled" <<'READER' &
import fcntl, os, struct, sys, termios, time
fifo, out = sys.argv[1:]
fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ: full after a few frames
size = fcntl.fcntl(fd, 1032)  # F_GETPIPE_SZ
open(out + ".open", "w").close()
while struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0] < size:
    time.sleep(0.05)
open(out + ".full", "w").close()
while not os.path.exists(out + ".go"):
    time.sleep(0.05)
with open(out + ".jsonl", "wb") as taken:
    while chunk := os.read(fd, 65536):
        taken.write(chunk)
READER
reader_pid=$!
started "$reader_pid"
eventually test -e "$out/stalled.open" || fail "the FIFO's reader did not start"
start_game "$game" --record "$out/stalled.txt" --trace "$out/stalled.fifo"
eventually test -e "$out/stalled.full" || fail "the FIFO never filled"
sleep 1.5  # the next flush finds the pipe full and waits
exited && fail "the game ended while its trace's reader stalled"
close TERM
grep -q 'トレースを書き込めなくなりました.*読み手を待つ間に終了の合図が来た' "$out/game.log" ||
    fail "no line says the trace's wait was given up"
head -n1 "$out/stalled.txt" | grep -q '^# recorded by tavrin ' || fail "the recording was not finished"
touch "$out/stalled.go"
wait "$reader_pid"
"$replay" --data "$(dirname "$game")" --trace "$out/stalled-replayed.jsonl" "$out/stalled.txt" ||
    fail "the runner could not play the recording of the stalled run"
taken=$(grep -c '}$' "$out/stalled.jsonl" || true)
((taken > 0 && $(frames "$out/stalled.txt") >= taken)) || fail "the reader took $taken lines of $(frames "$out/stalled.txt") frames"
head -n "$taken" "$out/stalled.jsonl" | cmp - <(head -n "$taken" "$out/stalled-replayed.jsonl") ||
    fail "what the stalled reader took is not the recording's trace"

# --- A trace's reader that goes away: the write fails as on a full disk (the error box, the
# game going on), never SIGPIPE ending the game with its recording unfinished.
mkfifo "$out/gone.fifo"
python3 - "$out/gone.fifo" <<'READER' &
import os, select, sys
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
open(sys.argv[1] + ".open", "w").close()
select.select([fd], [], [], 30)
os.read(fd, 1000)
READER
started $!
eventually test -e "$out/gone.fifo.open" || fail "the FIFO's reader did not start"
start_game "$game" --record "$out/gone.txt" --trace "$out/gone.fifo"
EventuallyTries=200 eventually message_box || fail "no message box once the trace's reader was gone"
exited && fail "the game ended when the trace's reader went away"
close TERM
grep -q 'トレースを書き込めなくなりました.*gone.fifo' "$out/game.log" || fail "no line says the trace could not be written"
head -n1 "$out/gone.txt" | grep -q '^# recorded by tavrin ' || fail "the recording was not finished"

# --- Killed: the recording holds complete lines up to the last flush, at most about a second
# before the kill, and replays to the trace of those frames.
start_game "$game" --record "$out/killed.txt" --trace "$out/killed.jsonl"
point_at_scene
xdotool keydown Right
sleep 2
seen=$(lines "$out/killed.jsonl")
sleep 1.5
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
xdotool keyup Right
((seen > 0)) || fail "nothing traced 1.5 s before the kill"
[[ $(tail -c1 "$out/killed.txt") == "" ]] || fail "the recording ends inside a line"
killed_frames=$(frames "$out/killed.txt")
((killed_frames >= seen)) || fail "the recording holds $killed_frames frames, fewer than the $seen traced 1.5 s before the kill"
"$replay" --data "$(dirname "$game")" --trace "$out/killed-replayed.jsonl" "$out/killed.txt" ||
    fail "the runner could not play what the kill left"
head -n "$killed_frames" "$out/killed.jsonl" | cmp - "$out/killed-replayed.jsonl" ||
    fail "the killed recording replays to another trace"
[[ -z $(find "$out" -name '*.tmp') ]] || fail "temporary files are left: $(find "$out" -name '*.tmp')"
echo "record test passed: $live_frames frames played live, $killed_frames of a killed run kept"
