#!/usr/bin/env bash
# The real program keeps its settings: ２倍, quit from the menu and start again, and the client is
# 512 x 448; a dragged size stays as well; a settings file that gives jump to C makes C jump and X
# not, and the recording of that run replays in the headless runner to its live trace; a file it
# could not read stays as it was and the game still starts.
#
#   settings_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner; OUTDIR receives the settings folder, the recordings and the traces. Exits 77
# (skipped) when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo

begin
start_xvfb "$out"
settings=$XDG_CONFIG_HOME/tavrin/settings.ini

# --- The size stays: chosen from the menu, kept through "ファイル" > "終了".
start_game "$game"
eventually has_size "$Width" $((Height + MenuBar)) || fail "the first run is not at 標準"
click "$ShowMenu"
sleep 0.5
click "$DoubleItem"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) || fail "２倍 did not double the window"
click "$FileMenu"
sleep 0.5
click "$ExitItem"
expect_end 0 "after 終了"
grep -qx 'size = 512x448' "$settings" || fail "the settings file does not keep ２倍: $(cat "$settings" 2>&1)"
start_game "$game"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) ||
    fail "started again at $(geometry | cut -d' ' -f3,4), not a 512 x 448 client below the menu bar"
close TERM

# --- A dragged size stays, kept through SIGTERM.
start_game "$game"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) || fail "the third run is not at ２倍"
xdotool windowsize "$window" 398 $((364 + MenuBar))
eventually has_size 398 $((364 + MenuBar)) || fail "the window was not dragged to 398 x 364: $(geometry)"
close TERM
grep -qx 'size = 398x364' "$settings" || fail "the settings file does not keep the dragged size: $(cat "$settings" 2>&1)"
start_game "$game"
eventually has_size 398 $((364 + MenuBar)) || fail "started again at $(geometry | cut -d' ' -f3,4), not the dragged 398 x 364"
close TERM

# --- Jump on C. The file says what the player wrote; unchanged settings leave it as it is.
mkdir -p "$(dirname "$settings")"
printf '# my keys\n[keys]\njump = C\n' >"$settings"
cp "$settings" "$out/mine.ini"
# played KEY NAME: a run in which the hero falls to the floor and KEY is held for a while.
played() {
    start_game "$game" --record "$out/$2.txt" --trace "$out/$2.jsonl"
    point_at_scene
    sleep 0.8
    hold "$1" 0.6
    sleep 0.3
    close TERM
}
played x with-x
grep -q '"Btn1":1' "$out/with-x.jsonl" && fail "X still jumps"
grep -q ' x$' "$out/with-x.txt" && fail "X is recorded although it is no game key now"
played c with-c
grep -q '"Btn1":1' "$out/with-c.jsonl" || fail "C does not jump"
grep -q ' x$' "$out/with-c.txt" || fail "C is not recorded as the game's jump key X"
"$replay" --data "$(dirname "$game")" --trace "$out/replayed.jsonl" "$out/with-c.txt" ||
    fail "the runner could not play the recording"
cmp "$out/with-c.jsonl" "$out/replayed.jsonl" || fail "the recording replays to another trace than the live one"
cmp "$settings" "$out/mine.ini" || fail "unchanged settings rewrote the player's file"

# --- The letters' layout: A walks left, S with K slides, J fires, nothing is said about A or S
# (button2's and button3's by default), and a later drag is written into the player's own file.
printf '# WASD, J fires, K jumps\n[keys]\nleft = A\nup = W\nright = D\ndown = S\nfire = J\njump = K\n' >"$settings"
cp "$settings" "$out/wasd.ini"
start_game "$game" --record "$out/wasd.txt" --trace "$out/wasd.jsonl"
point_at_scene
sleep 0.8
hold a 0.4
xdotool keydown s
sleep 0.2
hold k 0.2
xdotool keyup s
sleep 0.3
hold j 0.2
sleep 0.3
xdotool windowsize "$window" 400 $((350 + MenuBar))
eventually has_size 400 $((350 + MenuBar)) || fail "the window was not dragged to 400 x 350: $(geometry)"
close TERM
grep -q '"FacingRight":false' "$out/wasd.jsonl" || fail "A does not walk left"
grep -q '"Sliding":true' "$out/wasd.jsonl" || fail "S with K does not slide"
grep -q '"Btn0":1' "$out/wasd.jsonl" || fail "J does not fire"
grep -qE "\b[AS]\b|button[23]" "$out/game.log" && fail "something was said about A or S: $(cat "$out/game.log")"
{ cat "$out/wasd.ini"; printf '\n[window]\nsize = 400x350\n'; } | cmp - "$settings" ||
    fail "the drag is not in the player's file as it was: $(cat "$settings")"

# --- A file that is no settings file: named on standard error, the game starts with the
# defaults, and the file stays.
printf '\x7fELF\x00\x01[window]\nsize = 512x448\n' >"$settings"
cp "$settings" "$out/damaged.ini"
start_game "$game"
eventually has_size "$Width" $((Height + MenuBar)) || fail "a damaged file did not give the default size"
close TERM
grep -q "settings.ini: not text" "$out/game.log" || fail "the damaged file is not named: $(cat "$out/game.log")"
cmp "$settings" "$out/damaged.ini" || fail "the damaged file was written over"

# --- --no-settings neither reads nor writes it.
rm "$settings"
start_game "$game" --no-settings
eventually has_size "$Width" $((Height + MenuBar)) || fail "--no-settings did not start at 標準"
close TERM
[[ ! -e $settings ]] || fail "--no-settings wrote a settings file"
echo "settings test passed"
