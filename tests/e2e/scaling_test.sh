#!/usr/bin/env bash
# Whole pixels in any window: with [window] scaling = whole and the window dragged to 600 x 500,
# the scene shows at 2x centred on black, every pixel a uniform 2 x 2 block; the dragged size is
# what the settings keep. With the default (stretch) the same drag fills the window.
#
#   scaling_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner; OUTDIR receives the shots and the settings. Exits 77 (skipped) when Xvfb or
# xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo import compare

begin
start_xvfb "$out"
expect_stage "$replay" "$(dirname "$game")"
settings=$XDG_CONFIG_HOME/tavrin/settings.ini
mkdir -p "$(dirname "$settings")"
printf '[window]\nscaling = whole\n' >"$settings"

# The 600 x 500 area holds the scene twice: 512 x 448 at (44, 26) below the menu bar.
start_game "$game"
xdotool windowsize "$window" 600 $((500 + MenuBar))
eventually has_size 600 $((500 + MenuBar)) || fail "the window was not dragged to 600 x 500: $(geometry)"
sleep 0.5
shot whole
crop "$out/whole.png" 44 $((MenuBar + 26)) 512 256 "$out/whole-top.png"
convert "$out/whole-top.png" -sample 256x128 "$out/whole-top-1x.png"
[[ $(differing "$out/whole-top-1x.png" "$out/expected-top.png") == 0 ]] ||
    fail "the stage at 2x is not the runner's, $(differing "$out/whole-top-1x.png" "$out/expected-top.png") pixels differ (see $out)"
convert "$out/whole-top-1x.png" -sample 512x256 "$out/whole-top-2x.png"
[[ $(differing "$out/whole-top.png" "$out/whole-top-2x.png") == 0 ]] || fail "the pixels are not uniform 2 x 2 blocks"
for side in "0 $MenuBar 44 500" "556 $MenuBar 44 500" "0 $MenuBar 600 26" "0 $((MenuBar + 474)) 600 26"; do
    # shellcheck disable=SC2086
    crop "$out/whole.png" $side "$out/side.png"
    (($(grey "$out/side.png" 'maxima == 0'))) || fail "the border $side around the scene is not black"
done
close TERM
grep -qx 'size = 600x500' "$settings" || fail "the dragged size is not kept: $(cat "$settings")"

# Stretched (the default): the same drag fills the area, the stage reaching the left edge.
sed -i 's/^scaling = whole$/scaling = stretch/' "$settings"
start_game "$game"
eventually has_size 600 $((500 + MenuBar)) || fail "the second run is not at 600 x 500: $(geometry)"
sleep 0.5
shot stretched
crop "$out/stretched.png" 0 $((MenuBar + 60)) 20 20 "$out/stretched-edge.png"
(($(grey "$out/stretched-edge.png" 'maxima > 0'))) || fail "the stretched scene does not reach the window's edge"

close TERM
echo "scaling test passed"
