#!/usr/bin/env bash
# The real program played from the keyboard in a real X server: walk right into the floor
# block, jump onto it, climb the ladder, fire a normal and a charged shot, double the window with
# the menu and walk along the ledge.
#
#   play_test.sh GAME REPLAY OUTDIR
#
# GAME is the built program, started from its own folder (where image/ lies); REPLAY is the
# headless runner. Keys are held in real time, so the hero's path is not frame-exact: each phase
# waits for what the screen shows, not for a time. Where the end of a phase does not depend on
# timing (the hero stopped by a wall, the ladder, the screen's edge) the scene must be the
# runner's frame for the same route, pixel for pixel; elsewhere the checks are facts about the
# hero's and the shots' colours. OUTDIR receives the screen shots of the scene. Exits 77
# (skipped) when Xvfb or xdotool is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb xdotool
require xwininfo import convert compare

# The hero's colours, from his sheet's manifest, so that a recoloured hero is still found: his
# suit's main colour is the first one the charging palettes map (none of his variants keeps it),
# the flash's the colour the last palette maps it to (white would be brighter, but white marks
# the pixels found below).
manifest="$(dirname "$0")/../../assets/normal.manifest"
read -r Hero Flash < <(awk '$1 == "palette" {
        for (i = 3; i <= NF; i++) { split($i, pair, "="); if (!hero) hero = pair[1]; if (pair[1] == hero) flash = pair[2] }
    } END { print hero, flash }' "$manifest")
[[ ${Hero:-} == '#'* && ${Flash:-} == '#'* ]] || fail "no palette in $manifest"
readonly Hero Flash
# The other colours of the art, from its palette (assets/src/draw_art.py), so that recoloured
# shots are still found: the normal shot's rim, the light blues of the round shots.
read -r Pellet LightBlue PaleBlue < <(python3 - "$(dirname "$0")/../../assets/src" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from draw_art import PALETTE
print(' '.join('#%02X%02X%02X' % PALETTE[key] for key in 'OEe'))
EOF
)
[[ ${PaleBlue:-} == '#'* ]] || fail "no shot colours in assets/src/draw_art.py's palette"
readonly Pellet LightBlues=("$LightBlue" "$PaleBlue")
# The charged shot's full-size patterns hold well over twice the light blue pixels of the small
# ball it starts as (and that a medium shot is).
readonly ChargedPixels=50
# The ladder's column: the frame of a hero on it starts 9 px left of the ladder; he catches it
# while his centre is inside it, 112 to 127.
readonly LadderLeft=103 LadderRight=135 LadderCentre=120

begin
start_xvfb "$out"

# The runner's frames of one route through the phases below, each ending where the real play
# must end, whatever its timing; the frame numbers are those of the script's lines' ends. The
# jump over the wall catches the ladder on the way, in a frame that depends on the hero's tuning:
# it is read from a first run's trace, and the side key and the jump are let go there, as the real
# play lets them go once he climbs (held on, a quick climb would carry him on past the ladder's top).
readonly AtStart=30 AtWall=120 OnLadderTop=280 AtLeftEdge=460
"$replay" --data "$(dirname "$game")" --trace "$out/to-ladder.jsonl" - <<'EOF' ||
30
60 right
30
60 right x up
EOF
    fail "the replay runner could not play the way to the ladder"
grab=$(awk -v from="$AtWall" 'NR > from && /"OnLadder":true/ { print NR; exit }' "$out/to-ladder.jsonl")
[[ -n $grab ]] || fail "the runner's hero did not catch the ladder within 60 frames of the jump (see $out/to-ladder.jsonl)"
"$replay" --png "$out/replay" --data "$(dirname "$game")" --trace /dev/null - <<EOF ||
30                # falls to the floor and stands
60 right          # walks into the floor block's wall
30                # stands against it
$((grab - AtWall)) right x up  # jumps over the wall and catches the ladder
$((OnLadderTop - grab)) up  # climbs out onto the ladder's top and stands there
150 left          # walks along the ledge to the screen's left edge
30                # stands there
EOF
    fail "the replay runner could not play the route"
frame() { printf '%s/replay/frame-%05d.png' "$out" "$1"; }

start_game "$game"
eventually has_size "$Width" $((Height + MenuBar)) || fail "window is $(geometry | cut -d' ' -f3,4), not $Width x $Height below the menu bar"
point_at_scene

# 1 in the standard window, 2 after "２倍".
scale=1

# scene NAME: the window's scene below the menu bar, as OUTDIR/NAME.png.
scene() {
    import -window "$window" ppm:- |
        convert - -crop "$((scale * Width))x$((scale * Height))+0+$MenuBar" +repage "$out/$1.png"
}

# pixels PICTURE COLOUR...: "count left top right bottom" of the pixels of those colours, or "0"
# when there are none. Real white is cleared first, since white marks the pixels found.
pixels() {
    local picture=$1 colours=() colour count box w h x y
    shift
    for colour; do colours+=(-opaque "$colour"); done
    read -r count box < <(convert "$picture" -alpha off -fill black -opaque white -fill white "${colours[@]}" \
        -fill black +opaque white -bordercolor black -border 1 -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null)
    if ((${count:-0} == 0)); then echo 0; return; fi
    IFS='x+' read -r w h x y <<<"$box"
    echo "$count $((x - 1)) $((y - 1)) $((x + w - 2)) $((y + h - 2))"
}

# hero NAME: a scene shot; sets the hero's red box (left top right bottom), in scene pixels.
hero() {
    local count
    scene "$1"
    read -r count left top right bottom <<<"$(pixels "$out/$1.png" "$Hero")"
    ((count > 0)) || fail "the hero's red is not on the screen (see $out/$1.png)"
}

# gone NAME COLOUR...: a scene shot without those colours.
gone() {
    local name=$1
    shift
    scene "$name"
    [[ $(pixels "$out/$name.png" "$@") == 0 ]]
}

# expected NAME FRAME: the runner's frame at the window's scale, as OUTDIR/NAME-expected.png.
expected() { convert "$(frame "$2")" -sample $((scale * 100))% "$out/$1-expected.png"; }
# matches NAME: a scene shot that is the expected picture.
matches() {
    scene "$1"
    [[ $(differing "$out/$1.png" "$out/$1-expected.png") == 0 ]]
}
# must_match NAME FRAME WHAT: the scene becomes the runner's frame (polled, for the hero's idle
# blink and the last steps of a move).
must_match() {
    expected "$1" "$2"
    eventually matches "$1" ||
        fail "$3: the scene differs from the runner's frame $2 in $(differing "$out/$1.png" "$out/$1-expected.png") pixels (see $out/$1.png)"
}

# Polls a command with no pause, for up to 10 s: for the one phase in which a key must be let go
# as soon as the screen shows it.
promptly() {
    local deadline=$((SECONDS + 10))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
    done
}

press() { xdotool keydown "$@"; }
release() { xdotool keyup "$@"; }

# --- The hero falls to the floor and stands.
must_match start "$AtStart" "standing on the floor after the start"
hero start
start_left=$left floor_bottom=$bottom

# --- Right until he stands against the floor block's wall.
read -r _ wall_left _ _ _ <<<"$(pixels "$(frame "$AtWall")" "$Hero")"
press Right
# The walking poses reach a pixel further left than the standing one: near the wall, then a
# little longer against it.
at_wall() { hero walking; ((left >= wall_left - 2)); }
eventually at_wall || fail "holding Right did not bring the hero to the wall (red from x $left, not $wall_left; see $out/walking.png)"
sleep 0.3
release Right
must_match wall "$AtWall" "walked into the floor block's wall"
((wall_left > start_left)) || fail "the hero's picture did not move right ($start_left to $wall_left)"

# --- Right and jump: over the wall (so higher up), then let go of Right to land on the block,
# short of the ladder if the key is let go within a third of a second.
press Right x
over_wall() { hero jumping; ((left > wall_left + 2)); }
promptly over_wall || fail "the jump did not carry the hero over the wall (see $out/jumping.png)"
release Right
((bottom < floor_bottom)) || fail "the hero is not higher after the jump (red down to y $bottom, floor $floor_bottom)"
# Standing on the block's top, 32 px above the floor, in two shots in a row.
last=
landed() {
    local previous=$last
    hero landing
    last="$left $top $right $bottom"
    [[ $last == "$previous" ]] && ((bottom == floor_bottom - 32))
}
eventually landed || fail "the hero did not land on the floor block (red box $left $top $right $bottom; see $out/landing.png)"
release x

# --- Up, and towards the ladder: he catches it on his way; let go of the side key once he climbs.
# Had he landed past it (Right let go late on a loaded machine) he walks back to it facing left;
# a shot on the ladder with Right held then turns him right, as he is on the runner's route.
block_top=$top
towards=Right
(((left + right) / 2 < LadderCentre)) || towards=Left
press "$towards" Up
climbing() { hero climbing; ((left >= LadderLeft && right <= LadderRight && top < block_top - 4)); }
eventually climbing || fail "the hero did not climb the ladder (red box $left $top $right $bottom; see $out/climbing.png)"
release "$towards"
if [[ $towards == Left ]]; then
    press Right z
    sleep 0.1
    release z Right
fi
must_match ladder-top "$OnLadderTop" "climbed out onto the ladder's top"
release Up

# --- A tap of Z: the orange pellet appears to the right of the hero.
hero before-shot
hero_right=$right
press z
sleep 0.1
release z
pellet() {
    local count l
    scene pellet
    read -r count l _ <<<"$(pixels "$out/pellet.png" "$Pellet")"
    ((count > 0 && l > hero_right))
}
eventually pellet || fail "no orange shot to the right of the hero after Z (see $out/pellet.png)"
eventually gone pellet-gone "$Pellet" || fail "the orange shot did not leave the screen (see $out/pellet-gone.png)"

# --- Z held: the hero flashes once he is charged; let go, and the charged shot flies right.
press z
flashing() { scene charging; [[ $(pixels "$out/charging.png" "$Flash") != 0 ]]; }
eventually flashing || fail "holding Z did not make the hero flash (see $out/charging.png)"
release z
# The charged shot takes its full size only once it flies, for a third of a second: a quick burst
# of shots is looked at afterwards.
for i in $(seq -w 20); do scene "charged-$i"; done
charged=
for i in $(seq -w 20); do
    read -r count l _ <<<"$(pixels "$out/charged-$i.png" "${LightBlues[@]}")"
    if ((count >= ChargedPixels && l > hero_right)); then charged=$i; break; fi
done
[[ -n $charged ]] || fail "no charged shot after letting go of Z (see $out/charged-*.png)"
eventually gone charged-gone "${LightBlues[@]}" || fail "the charged shot did not leave the screen (see $out/charged-gone.png)"
must_match after-shots "$OnLadderTop" "standing on the ladder's top after the shots"

# --- "画面" > "２倍": the client doubles and shows the same scene at twice the size.
open_menu show-menu "$ShowMenu" "$ShowMenuInside" || fail "the 画面 menu did not open (see $out/show-menu.png)"
click "$DoubleItem"
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) ||
    fail "after ２倍 the window is $(geometry | cut -d' ' -f3,4), not a $((2 * Width)) x $((2 * Height)) client"
scale=2
point_at_scene
must_match double "$OnLadderTop" "the doubled window"

# --- Left in the doubled window: along the ledge to the screen's left edge.
expected edge "$AtLeftEdge"
read -r _ edge_left _ _ _ <<<"$(pixels "$out/edge-expected.png" "$Hero")"
press Left
near_edge() { hero walking-left; ((left <= edge_left + 8)); }
eventually near_edge || fail "holding Left did not bring the hero to the screen's edge (see $out/walking-left.png)"
sleep 0.3
release Left
must_match edge "$AtLeftEdge" "walked along the ledge to the screen's left edge"

echo "play test passed; screen shots in $out"
