#!/usr/bin/env bash
# Fullscreen in a real X server with a window manager: F11, Alt+Enter and Esc; the scene at the
# largest whole factor of the 1024 x 768 screen (3: 768 x 672 at 128,48), centred on black, every
# scene pixel an exact 3 x 3 block; leaving gives the window back its place and size; --fullscreen
# starts in it, and a game that ended fullscreen starts so again. Maximised by the window manager,
# ２倍 and 標準 restore the window and give it their size. Also the window's icon (_NET_WM_ICON).
#
#   fullscreen_test.sh GAME REPLAY OUTDIR
#
# Exits 77 (skipped) when Xvfb or the window manager is not installed.
set -euo pipefail

game=$1
replay=$2
out=$3

source "$(dirname "$0")/lib.sh"
skip_without Xvfb openbox
require xdotool xwininfo xprop import convert compare

readonly Factor=3 Left=128 Top=48

begin
start_xvfb "$out"
# The window manager's settings and session files stay in OUTDIR; its own settings, with a key
# that maximises the active window (Ctrl+Alt+Up), as a player's title bar button would.
sed 's|<keyboard>|&<keybind key="C-A-Up"><action name="ToggleMaximize"/></keybind>|' /etc/xdg/openbox/rc.xml >"$out/openbox.xml"
HOME=$out openbox --sm-disable --config-file "$out/openbox.xml" >"$out/openbox.log" 2>&1 &
started $!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually wm_running || fail "openbox did not start: $(cat "$out/openbox.log")"

expect_stage "$replay" "$(dirname "$game")"
# The runner's frame at the fullscreen factor: the ledge and the ladder's top.
convert "$expected" -crop "${Width}x128+0+0" +repage -sample "$((Factor * 100))%" "$out/expected-fullscreen-top.png"

start_game "$game"
# The whole property is read before it is searched: grep -q stops reading at its match, and xprop,
# whose picture of the icon takes more than one write, would then die of SIGPIPE, which pipefail
# counts as the pipe failing.
icon=$(xprop -id "$window" _NET_WM_ICON) || fail "xprop could not read the window's _NET_WM_ICON"
[[ $icon == *'Icon (64 x 64)'* ]] || fail "the window has no 64 x 64 _NET_WM_ICON: ${icon:0:200}"

# press KEYS: the keys to the game's window, which the window manager gives the focus.
press() {
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key "$1"
}
place() { geometry | sed 's/ $//'; }
covers_screen() { [[ $(place) == "0 0 1024 768" ]]; }
is_at() { [[ $(place) == "$1" ]]; }

# fullscreen_shown NAME: the whole screen's picture: black around the scene, the scene's upper half
# the runner's at the factor, and every scene pixel one uniform block (sampling one pixel per
# block and growing it back gives the same picture).
fullscreen_shown() {
    import -window root ppm:- | convert - "$out/$1.png"
    crop "$out/$1.png" $Left $Top $((Factor * Width)) $((Factor * Height)) "$out/$1-scene.png"
    convert "$out/$1-scene.png" -sample "${Width}x${Height}!" -sample "$((Factor * Width))x$((Factor * Height))!" \
        "$out/$1-blocks.png"
    crop "$out/$1-scene.png" 0 0 $((Factor * Width)) $((Factor * 128)) "$out/$1-top.png"
    local border
    for border in "0 0 $Left 768" "$((Left + Factor * Width)) 0 $Left 768" "0 0 1024 $Top" \
        "0 $((Top + Factor * Height)) 1024 $Top"; do
        # shellcheck disable=SC2086
        crop "$out/$1.png" $border "$out/$1-border.png"
        (($(grey "$out/$1-border.png" 'maxima == 0'))) || return 1
    done
    [[ $(differing "$out/$1-scene.png" "$out/$1-blocks.png") == 0 &&
        $(differing "$out/$1-top.png" "$out/expected-fullscreen-top.png") == 0 ]]
}

windowed=$(place)
# enter_and_leave NAME ENTER LEAVE: fullscreen by one key, back by the other.
enter_and_leave() {
    press "$2"
    eventually covers_screen || fail "after $2 the window is at $(place), not over the 1024 x 768 screen"
    eventually fullscreen_shown "$1" || fail "after $2 the screen is not the scene at $Factor x centred on black (see $out/$1*.png)"
    press "$3"
    eventually is_at "$windowed" || fail "after $3 the window is at $(place), not back at $windowed"
}
enter_and_leave f11 F11 F11
enter_and_leave alt-enter alt+Return alt+Return
enter_and_leave escape F11 Escape
# Esc in the window changes nothing.
press Escape
sleep 0.5
is_at "$windowed" || fail "Esc moved the window to $(place)"
eventually stage_shown || stage_differs

# Maximised, the window keeps the size the window manager gave it until it is restored: ２倍 and
# 標準 restore it first, then set their size (２倍 first: the size kept is then 標準's again).
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ'; }
wider_than_double() { local w; read -r _ _ w _ <<<"$(geometry)"; ((w > 2 * Width)); }
# pick_while_maximised NAME "X Y" WIDTH HEIGHT: 画面 > the item NAME at that point, on the
# maximised window, gives that client.
pick_while_maximised() {
    local name=$1
    shift
    press ctrl+alt+Up
    eventually maximised || fail "the window manager did not maximise the window (at $(place))"
    eventually wider_than_double || fail "maximised, the window is at $(place)"
    click "$ShowMenu"
    sleep 0.5
    click "$1"
    eventually has_size "$2" $(($3 + MenuBar)) || fail "$name on the maximised window gives $(place), not $2 x $3"
    maximised && fail "$name left the window maximised"
    return 0
}
pick_while_maximised ２倍 "$DoubleItem" $((2 * Width)) $((2 * Height))
pick_while_maximised 標準 "$NormalItem" "$Width" "$Height"
eventually stage_shown || stage_differs

kill -TERM "$game_pid"
expect_end 0 "on SIGTERM"

# Started fullscreen, Esc gives the window of the standard size.
start_game "$game" --fullscreen
eventually covers_screen || fail "with --fullscreen the window is at $(place), not over the screen"
eventually fullscreen_shown started || fail "with --fullscreen the screen is not the scene at $Factor x (see $out/started*.png)"
press Escape
eventually has_size "$Width" $((Height + MenuBar)) || fail "leaving the started fullscreen gives $(place)"
kill -TERM "$game_pid"
expect_end 0 "on SIGTERM"

# A game that ends fullscreen starts so again, with the size it had before for Esc to give back.
settings=$XDG_CONFIG_HOME/tavrin/settings.ini
mkdir -p "$(dirname "$settings")"
printf '[window]\nsize = 512x448\n' >"$settings"
start_game "$game" --fullscreen
eventually covers_screen || fail "with --fullscreen and ２倍 kept the window is at $(place)"
kill -TERM "$game_pid"
expect_end 0 "on SIGTERM"
{ grep -qx 'fullscreen = yes' "$settings" && grep -qx 'size = 512x448' "$settings"; } ||
    fail "a game that ended fullscreen did not keep it with its size: $(cat "$settings")"
start_game "$game"
eventually covers_screen || fail "a game that ended fullscreen started again at $(place)"
eventually fullscreen_shown kept || fail "started fullscreen from the settings, the screen is not the scene at $Factor x (see $out/kept*.png)"
press Escape
eventually has_size $((2 * Width)) $((2 * Height + MenuBar)) || fail "leaving the kept fullscreen gives $(place), not ２倍"
kill -TERM "$game_pid"
expect_end 0 "on SIGTERM"
echo "fullscreen test passed; screenshots in $out"
