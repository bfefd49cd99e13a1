#!/usr/bin/env bash
# The Windows program under Wine in a real X server: the "Form1" window at its place with its
# native menu and a 256 x 224 client showing the stage, a key moving the hero, "２倍" doubling
# the client, "終了" ending the program; the size kept in the settings for the next start; the keys
# dialog rebinding fire by keys only; and a missing picture file shown in a message box that offers 終了 and 再試行.
#
#   exe_test.sh GAME REPLAY OUTDIR
#
# GAME is tavrin.exe, started from its own folder (where image/ lies); REPLAY is the Windows
# build's replay runner, whose first frame is the picture the window must show; OUTDIR receives
# the screenshots. WINEPREFIX names the build's Wine prefix (cmake/wine-prefix readies it). Exits
# 77 (skipped) when Wine or Xvfb is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
require xdotool xwininfo import convert compare

begin
start_xvfb "$out"

# The picture the stage must show: the runner's first frame of the same game.
echo 1 | timeout 60 wine "$replay" --frames 1 --png "$out/replay" --data "$(dirname "$game")" \
    --trace "$out/replay.trace" - || fail "the replay runner could not draw the first frame"
expected=$out/replay/frame-00001.png
# The stage's upper half: the ledge and the ladder's top, above where the hero moves.
convert "$expected" -crop "${Width}x128+0+0" +repage "$out/expected-top.png"

# start FOLDER LOG [ARG...]: the game from FOLDER, as its folder's program.
start() {
    local folder=$1 log=$2
    shift 2
    (cd "$folder" && exec wine "$(basename "$game")" "$@") >/dev/null 2>"$log" &
    game_pid=$!
}

start "$(dirname "$game")" "$out/game.log" --no-settings
window=$(wait_for_window Form1 30) || fail "no window titled Form1"

# Wine draws the whole window, caption and border too, in one X window at the window's place.
shot() { import -window root "$out/$1.png"; }
# window_crop SHOT TO: the window out of a screen shot.
window_crop() {
    local x y w h
    read -r x y w h <<<"$(geometry)"
    convert "$out/$1.png" -crop "${w}x${h}+$x+$y" +repage "$out/$2.png"
}

read -r left top frame_width frame_height <<<"$(geometry)"
[[ "$left $top" == "192 114" ]] || fail "window at $left,$top, not 192,114"

# The stage must be the runner's picture pixel for pixel; where it lies in the window is the
# client area's origin: left of it only the border, above it the caption and the menu bar.
stage_found() {
    shot standard
    window_crop standard standard-window
    local found
    found=$(compare -metric AE -subimage-search "$out/standard-window.png" "$out/expected-top.png" null: 2>&1 || true)
    [[ $found == "0 @ "* ]] || return 1
    IFS=, read -r client_x client_y <<<"${found#0 @ }"
}
eventually stage_found || fail "the stage is not in the window (see $out/standard-window.png)"
border=$client_x
client_width=$((frame_width - 2 * border))
client_height=$((frame_height - client_y - border))
[[ "$client_width $client_height" == "$Width $Height" ]] ||
    fail "the client area is $client_width x $client_height, not $Width x $Height"
((client_y > border + 20)) || fail "no menu bar above the client area"

# client_crop SHOT X Y W H TO: a rectangle of the client area out of a screen shot.
client_crop() { convert "$out/$1.png" -crop "$5x$4+$((left + client_x + $2))+$((top + client_y + $3))" +repage "$out/$6.png"; }
# The menu bar's strip right above the client area holds dark caption text on a light bar.
convert "$out/standard.png" -crop "120x12+$((left + client_x))+$((top + client_y - 15))" +repage "$out/bar.png"
[[ $(convert "$out/bar.png" -colorspace gray -format '%[fx:minima < 0.4 && maxima > 0.75]' info:) == 1 ]] ||
    fail "no caption text on a light menu bar (see $out/bar.png)"

# Where the hero stands: the left of the bottom row of tiles (left of the step), compared with the
# runner's first frame, in which he is still high in the air. Prints the left edge of what differs.
hero_x() {
    shot "$1"
    convert "$out/$1.png" -crop "96x32+$((left + client_x))+$((top + client_y + 192))" +repage "$out/$1-floor.png"
    convert "$expected" -crop 96x32+0+192 +repage "$out/expected-floor.png"
    local box
    box=$(convert "$out/$1-floor.png" "$out/expected-floor.png" -compose difference -composite \
        -colorspace gray -threshold 0 -format '%@' info:)
    [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+[0-9]+$ ]] && echo "${BASH_REMATCH[1]}"
}
# The pointer over the window, as a user's would be; the hero lands, and a held Right key walks
# him to the right.
xdotool mousemove --window "$window" $((client_x + 128)) $((client_y + 60))
landed() {
    start_x=$(hero_x before)
    [[ -n $start_x ]] && sleep 0.3 && [[ $(hero_x before-again) == "$start_x" ]]
}
eventually landed || fail "the hero did not land on the floor (see $out/before.png)"
xdotool keydown Right
sleep 0.5
xdotool keyup Right
walked() {
    local x
    x=$(hero_x after-key)
    [[ -n $x ]] && ((x > start_x))
}
eventually walked || fail "the Right key did not walk the hero (from x $start_x; see $out/after-key.png)"

# menu KEYS...: opens the menu bar with F10 and walks it with the arrow keys.
menu() {
    xdotool key F10
    sleep 0.3
    xdotool key "$@"
}

# "画面" > "２倍": the window grows by exactly the client's growth.
menu Right Down
sleep 0.5
shot show-menu
xdotool key Down Return
grown() {
    local w h
    read -r _ _ w h <<<"$(geometry)"
    [[ "$((w - frame_width)) $((h - frame_height))" == "$Width $Height" ]]
}
eventually grown || fail "after ２倍 the window is $(geometry | cut -d' ' -f3,4), not grown by $Width x $Height"
convert "$expected" -crop "${Width}x128+0+0" +repage -sample 200% "$out/expected-double-top.png"
double_shown() {
    shot double
    convert "$out/double.png" -crop "$((2 * Width))x256+$((left + client_x))+$((top + client_y))" +repage "$out/double-top.png"
    [[ $(differing "$out/double-top.png" "$out/expected-double-top.png") == 0 ]]
}
eventually double_shown || fail "the doubled stage differs from the runner's frame (see $out/double-top.png)"

# "ファイル" > "終了" (below "キー設定...") ends the program normally.
menu Down
sleep 0.5
shot file-menu
xdotool key Down Return
expect_end 0 "after 終了"

# The size stays: ２倍 and 終了 keep it in %APPDATA%\Tavrin\settings.ini (Wine sets APPDATA from
# the prefix), and the next start has the doubled client.
settings=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')\\Tavrin\\settings.ini")
rm -f "$settings"
# kept_run LOG [ARG...]: the game with its settings; the pointer over it, where the keys go.
kept_run() {
    local log=$1
    shift
    start "$(dirname "$game")" "$out/$log" "$@"
    window=$(wait_for_window Form1 30) || fail "no window titled Form1 with the settings kept"
    xdotool mousemove --window "$window" $((client_x + 128)) $((client_y + 60))
}
kept_run kept.log
menu Right Down
sleep 0.5
xdotool key Down Return
eventually grown || fail "after ２倍 the window with its settings is $(geometry | cut -d' ' -f3,4)"
menu Down
sleep 0.5
xdotool key Down Return
expect_end 0 "after 終了 with the settings kept"
grep -qx 'size = 512x448' "$settings" || fail "$settings does not keep ２倍: $(cat "$settings" 2>&1)"
kept_run kept-again.log
eventually grown || fail "started again at $(geometry | cut -d' ' -f3,4), not with the doubled client"
menu Down
sleep 0.5
xdotool key Down Return
expect_end 0 "after 終了 in the run started at ２倍"
rm -f "$settings"

# The keys dialog by keys only: F1 opens it on the actions' list, Down four times chooses fire,
# Tab and Space press キーを追加 and C is added, Tab and Space press キーを削除 and Z (fire's first
# key) is taken away, 小さく lowers the volume, F1 closes it. The file says fire = C and
# volume = 60 at once; then Z no longer fires and C does (the next start reads the file as the
# size's run above does).
# end_by_menu WHEN: ファイル > 終了.
end_by_menu() {
    menu Down
    sleep 0.5
    xdotool key Down Return
    expect_end 0 "$1"
}
kept_run keys.log --trace "$out/fire-z.jsonl"
sleep 0.5
xdotool key F1
wait_for_window キー設定 20 >/dev/null || fail "F1 showed no keys dialog"
sleep 0.5
xdotool key Down Down Down Down Tab space
sleep 0.3
xdotool key c
sleep 0.3
xdotool key Tab space
says_fire_c() { grep -qx 'fire = C' "$settings" 2>/dev/null; }
eventually says_fire_c || { shot keys-dialog; fail "the dialog did not save fire = C: $(cat "$settings" 2>&1)"; }
# Tab on past the button choice, its two buttons, 遅く and 速く to 小さく: the volume a step down.
xdotool key Tab Tab Tab Tab Tab Tab space
says_volume_60() { grep -qx 'volume = 60' "$settings" 2>/dev/null; }
eventually says_volume_60 || { shot keys-dialog; fail "小さく did not save volume = 60: $(cat "$settings" 2>&1)"; }
xdotool key F1
dialog_gone() { [[ -z $(xdotool search --onlyvisible --name '^キー設定$' 2>/dev/null) ]]; }
eventually dialog_gone || fail "F1 did not close the keys dialog"
xdotool mousemove --window "$window" $((client_x + 128)) $((client_y + 60))
fires() { grep -q '"Btn0":1' "$1"; }
hold z 0.4
# The trace reaches its file once a second.
sleep 1.5
[[ -s $out/fire-z.jsonl ]] || fail "no trace of the run with the keys dialog"
fires "$out/fire-z.jsonl" && fail "Z still fires after the dialog took it away"
hold c 0.4
sleep 0.3
end_by_menu "after the keys dialog"
fires "$out/fire-z.jsonl" || fail "C does not fire after the dialog gave it to fire"
grep -qx 'fire = C' "$settings" || fail "fire = C was lost: $(cat "$settings")"
rm -f "$settings"

# Without its picture files the first frame fails, and the default error handler shows why, with
# the folder the pictures are looked for in, and the choices 終了 (Escape: the program ends with
# status 1) and 再試行 (Return: the set-up is tried again, and the game starts once they are back).
mkdir -p "$out/bare"
cp "$game" "$out/bare/"
# answer KEY DONE...: the key to the error box, with the pointer over it, until DONE holds: Wine
# may show the box a moment before it takes keys, and a key sent then is lost.
answer() {
    local key=$1 box tries=3
    shift
    box=$(wait_for_window tavrin 30) || fail "no message box for the missing pictures"
    until
        xdotool mousemove --window "$box" 20 20
        sleep 0.3
        xdotool key "$key"
        EventuallyTries=30 eventually "$@"
    do
        ((--tries > 0)) || return 1
    done
}
reports() { grep -c '^画像を探すフォルダー: .*bare.image.tavrin' "$1" || true; }
start "$out/bare" "$out/bare.log" --no-settings
answer Escape exited || fail "Escape in the error box did not end the game"
expect_end 1 "after Escape in the error box"
grep -q 'normal.dxg' "$out/bare.log" || fail "the error text does not name the missing file"
(($(reports "$out/bare.log") == 1)) || fail "the error text does not name the pictures' folder: $(cat "$out/bare.log")"

start "$out/bare" "$out/retry.log" --no-settings
retried() { (($(reports "$out/retry.log") >= 2)); }
answer Return retried || fail "再試行 did not try the set-up again"
cp -r "$(dirname "$game")/image" "$out/bare/"
shot message-box
no_box() { [[ -z $(xdotool search --onlyvisible --name '^tavrin$' 2>/dev/null) ]]; }
answer Return no_box || fail "the box came back with the pictures in place"
sleep 1
no_box || fail "the box came back with the pictures in place"
exited && fail "the game ended after 再試行"
stop "$game_pid"
game_pid=
echo "Windows program test passed; screenshots in $out"
