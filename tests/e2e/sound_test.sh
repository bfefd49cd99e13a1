#!/usr/bin/env bash
# The window's sound, through SDL's disk audio driver, which writes the samples it is given to a
# file: a replayed run sounds once for each frame the runner lists cues for; --mute and a volume
# of 0 open no device; M silences what follows; a driver that cannot open says so once on
# standard error and the game plays on.
#
#   sound_test.sh GAME REPLAY OUTDIR
#
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo

begin
start_xvfb "$out"
bursts() { python3 "$(dirname "$0")/sound_bursts.py" "$1"; }

# The walk and jump up to its hop, two seconds: cues in five frames with today's jump (a landing,
# the jump, its landing, the hop, its landing); fewer when the hop is pressed in the air of a
# longer jump, but never fewer than the first landing and the jump. The window must sound once
# for each frame with cues that comes apart from the one before: a jump's or a landing's sound
# lasts 110 ms at most and bursts counts two sounds only with 40 ms of silence between them, so
# cues less than 9 frames (150 ms) after others sound as one with them (today's come 10 or more
# apart; a retuned jump may land just before the hop).
script=$out/script.txt
sed -n '1,/^25/p' "$(dirname "$0")/../scripts/walk-and-jump.txt" >"$script"
"$replay" --data "$(dirname "$game")" --trace /dev/null --sounds "$out/cues.jsonl" "$script" ||
    fail "the runner could not list the cues"
cue_frames=$(sed 's/.*"frame":\([0-9]*\).*/\1/' "$out/cues.jsonl" | sort -un | awk 'NR == 1 || $1 - last >= 9 {n++} {last = $1} END {print n}')
((cue_frames >= 2)) || fail "the runner listed cues in only $cue_frames frames apart"
script_frames=$(frames "$script")

has_run() { (($(lines "$1") >= script_frames)); }
# run_to_end NAME: the replay started as OUTDIR/NAME.jsonl reaches the script's end, then ends.
run_to_end() {
    eventually has_run "$out/$1.jsonl" || fail "$1: the replay did not reach frame $script_frames"
    # What the device takes after the last frame.
    sleep 0.5
    close TERM
}
# play NAME [ARG...]: the script replayed in the window to its end, its samples in OUTDIR/NAME.raw.
play() {
    local name=$1
    shift
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out/$name.raw start_game "$game" --replay "$script" --trace "$out/$name.jsonl" "$@"
    run_to_end "$name"
}

play sounding --no-settings
read -r sounds peak samples <<<"$(bursts "$out/sounding.raw")"
((sounds == cue_frames)) || fail "the replay sounded $sounds times, the runner lists cues in $cue_frames frames apart"
((peak > 1000 && peak <= 32767 * 9 / 10 + 1)) || fail "the loudest sample was $peak"
((samples > 48000 * script_frames / 60 / 2)) || fail "only $samples samples for $script_frames frames"

play muted --no-settings --mute
[[ ! -e $out/muted.raw ]] || fail "--mute opened the audio device: $(bursts "$out/muted.raw")"
grep -q "audio" "$out/game.log" && fail "--mute told of the audio device: $(cat "$out/game.log")"

mkdir -p "$out/config/tavrin"
printf '[sound]\nvolume = 0\n' >"$out/config/tavrin/settings.ini"
play quiet
[[ ! -e $out/quiet.raw ]] || fail "volume = 0 opened the audio device: $(bursts "$out/quiet.raw")"
rm "$out/config/tavrin/settings.ini"

# M at once: the device is open, and takes only silence.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$out/silenced.raw start_game "$game" --no-settings --replay "$script" \
    --trace "$out/silenced.jsonl"
point_at_scene
xdotool key m
run_to_end silenced
read -r sounds peak samples <<<"$(bursts "$out/silenced.raw")"
((samples > 0)) || fail "the device was not open before M"
# The landing of frame 19 may come before the key does; nothing after it.
((sounds <= 1)) || fail "after M the device still sounded $sounds times"

# A driver that cannot open: told once, whatever the cues, and the run goes on to its end.
SDL_AUDIODRIVER=no-such-driver start_game "$game" --no-settings --replay "$script" --trace "$out/nodevice.jsonl"
run_to_end nodevice
told=$(grep -c "no audio device" "$out/game.log" || true)
((told == 1)) || fail "the missing device was told $told times: $(cat "$out/game.log")"
echo "sound: $cue_frames cue frames heard, mute, volume 0, M and no device"
