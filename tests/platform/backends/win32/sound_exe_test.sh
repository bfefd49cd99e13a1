#!/usr/bin/env bash
# The Windows program's sound under Wine in a real X server: with ALSA's null device behind
# Wine's audio driver, a replayed run opens the wave output and keeps handing it buffers; with
# --mute it opens none.
#
#   sound_exe_test.sh GAME REPLAY OUTDIR
#
# GAME is tavrin.exe, started from its own folder; WINEPREFIX names the build's Wine prefix. Wine
# traces its winmm calls to standard error. Exits 77 (skipped) when Wine or Xvfb is not installed.
set -euo pipefail

game=$1
out=$3

source "$(dirname "$0")/lib.sh"

begin
start_xvfb "$out"
# A sound card that takes every sample and plays none, for ALSA and so for Wine.
mkdir -p "$out/home"
printf 'pcm.!default {\n  type null\n}\n' >"$out/home/.asoundrc"

# The walk and jump up to its hop.
script=$out/script.txt
sed -n '1,/^25/p' "$(dirname "$0")/../../../scripts/walk-and-jump.txt" >"$script"
script_frames=$(frames "$script")
has_run() { (($(lines "$out/$1.jsonl") >= script_frames)); }

# play NAME [ARG...]: the script replayed to its end, Wine's winmm calls in OUTDIR/NAME.log.
play() {
    local name=$1
    shift
    (cd "$(dirname "$game")" && HOME=$out/home WINEDEBUG=-all,+winmm exec wine "$(basename "$game")" --no-settings \
        --replay "$script" --trace "$out/$name.jsonl" "$@") >/dev/null 2>"$out/$name.log" &
    game_pid=$!
    eventually has_run "$name" || fail "$name: the replay did not reach frame $script_frames"
    timeout 30 wine wineboot --end-session || fail "wineboot could not end the session"
    eventually exited || fail "$name: the game did not end with the session"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

play sounding
grep -q 'no audio device' "$out/sounding.log" && fail "no device opened: $(grep 'tavrin:' "$out/sounding.log")"
written=$(grep -c 'waveOutWrite' "$out/sounding.log" || true)
# Two buffers of a frame each: about one a frame of the run, at the least one a second.
((written > script_frames / 60)) || fail "only $written buffers handed to the device for $script_frames frames"

play muted --mute
grep -q 'waveOutOpen' "$out/muted.log" && fail "--mute opened the wave output"
echo "sound: $written buffers played, none opened muted"
