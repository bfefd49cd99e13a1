#!/usr/bin/env bash
# The keys dialog by keys only: F1 opens it, Down four times chooses fire, Enter and C add C,
# Delete takes Z away, Page Down lowers the volume, F1 closes it; the settings file says fire = C
# and volume = 60 at once, C fires and Z no longer does. Escape cancels what it changed; the menu
# item キー設定... under ファイル opens it too; the game still closes while it shows.
#
#   keys_dialog_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner; OUTDIR receives the settings, the shots and the traces. Exits 77 (skipped)
# when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo import

begin
start_xvfb "$out"
settings=$XDG_CONFIG_HOME/tavrin/settings.ini

start_game "$game" --trace "$out/fire-z.jsonl"
point_at_scene
sleep 0.8
xdotool key F1
sleep 0.3
shot dialog
for _ in 1 2 3 4; do xdotool key Down; done
xdotool key Return c Delete
sleep 0.3
shot changed
grep -qx 'fire = C' "$settings" || fail "the dialog did not save fire = C at once: $(cat "$settings" 2>&1)"
# Page Down: the sound a step quieter, saved at once too.
xdotool key Page_Down
sleep 0.3
grep -qx 'volume = 60' "$settings" || fail "Page Down did not save volume = 60: $(cat "$settings")"
xdotool key F1
sleep 0.3
hold z 0.3
sleep 0.3
close TERM
grep -q '"Btn0":1' "$out/fire-z.jsonl" && fail "Z still fires"
start_game "$game" --trace "$out/fire-c.jsonl"
point_at_scene
sleep 0.8
hold c 0.3
sleep 0.3
close TERM
grep -q '"Btn0":1' "$out/fire-c.jsonl" || fail "C does not fire"

# Escape cancels: jump gets V and loses it again.
start_game "$game"
point_at_scene
sleep 0.5
click "$FileMenu"
sleep 0.5
click "$KeysItem"
sleep 0.3
for _ in 1 2 3 4 5; do xdotool key Down; done
xdotool key Return v
sleep 0.3
grep -qx 'jump = X, V' "$settings" || fail "jump did not take V: $(cat "$settings")"
xdotool key Escape
sleep 0.3
grep -q '^jump = ' "$settings" && ! grep -qx 'jump = X' "$settings" && fail "Escape did not cancel: $(cat "$settings")"
grep -qx 'fire = C' "$settings" || fail "what was kept before is lost: $(cat "$settings")"
# Closed while the dialog shows (a termination signal closes the window as its close button does).
xdotool key F1
sleep 0.3
close TERM
echo "keys dialog test passed"
