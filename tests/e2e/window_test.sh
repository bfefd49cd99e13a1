#!/usr/bin/env bash
# The real program in a real X server: window, menu bar, stage on screen, menu clicks, exit.
#
#   window_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner, whose first frame is the picture the window must show; OUTDIR receives the
# screenshots. Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb
require xdotool xwininfo xprop import convert compare

begin
start_xvfb "$out"

# The picture the stage must show: the headless runner's first frame of the same game.
expect_stage "$replay" "$(dirname "$game")"
start_game "$game"

read -r left top _ _ <<<"$(geometry)"
[[ "$left $top" == "192 114" ]] || fail "window at $left,$top, not 192,114"
eventually has_size "$Width" $((Height + MenuBar)) || fail "window is $(geometry | cut -d' ' -f3,4), not a $Width x $Height client below the menu bar"

# No maximise button: the Motif functions word lacks its maximise bit (1 << 4).
functions=$(xprop -id "$window" _MOTIF_WM_HINTS | awk -F'[=,]' '{gsub(/ /, "", $3); print $3}')
[[ -n $functions ]] && (((functions & 0x10) == 0)) || fail "the window offers maximising (_MOTIF_WM_HINTS functions '$functions')"

eventually stage_shown || stage_differs

# The bar: captions at the left, plain light grey at the right.
crop "$out/standard.png" 0 0 100 "$MenuBar" "$out/bar-left.png"
crop "$out/standard.png" 150 0 100 "$MenuBar" "$out/bar-right.png"
(($(grey "$out/bar-left.png" 'minima < 0.4'))) || fail "no caption text in the menu bar"
(($(grey "$out/bar-right.png" 'minima > 0.75'))) || fail "the menu bar is not plain light grey"

# The pointer over the window, as a user's would be; then "画面" > "２倍".
point_at_scene
open_menu show-menu "$ShowMenu" "$ShowMenuInside" || fail "the 画面 menu did not open (see $out/show-menu.png)"
click "$DoubleItem"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) ||
    fail "after ２倍 the window is $(geometry | cut -d' ' -f3,4), not a $((2 * Width)) x $((2 * Height)) client"

# The same stage at twice the size.
convert "$expected" -crop "${Width}x128+0+0" +repage -sample 200% "$out/expected-double-top.png"
double_shown() {
    shot double
    crop "$out/double.png" 0 "$MenuBar" $((2 * Width)) 256 "$out/double-top.png"
    [[ $(differing "$out/double-top.png" "$out/expected-double-top.png") == 0 ]]
}
eventually double_shown || fail "the doubled stage differs from the runner's frame in $(differing "$out/double-top.png" "$out/expected-double-top.png") pixels (see $out)"

# "ファイル" > "終了" ends the program normally.
open_menu file-menu "$FileMenu" "$FileMenuInside" || fail "the ファイル menu did not open (see $out/file-menu.png)"
click "$ExitItem"
expect_end 0 "after 終了"
echo "window test passed; screenshots in $out"
