#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds nothing (its overrides say why), the menu
# entry, the AppStream metadata and the manual pages pass their checkers, each page names every
# option its program's --help lists, and the `tavrin` command, started from PATH in an empty
# folder with --record run.txt, opens "Form1" with the stage drawn and leaves nothing in the
# folder but run.txt, which the `tavrin-replay` command on PATH then plays there with the
# packaged pictures.
#
#   deb_test.sh DEB REPLAY DATA OUTDIR
#
# DEB is the package, REPLAY the Linux build's headless runner and DATA its picture folder, whose
# first frame is the picture the window must show; OUTDIR receives the screen shots and logs.
# As root, where the package is not installed yet, it is installed with apt-get and removed again
# afterwards; otherwise (or with TAVRIN_TEST_INSTALL=0) it is unpacked into OUTDIR/root and run
# from there.
set -euo pipefail

deb=$(realpath "$1")
replay=$(realpath "$2")
data=$(realpath "$3")
out=$(realpath -m "$4")

source "$(dirname "$0")/../e2e/lib.sh"
require lintian desktop-file-validate appstreamcli man dpkg-deb Xvfb xdotool xwininfo import convert compare

installed=
game_folder=
remove_package() {
    if [[ -n $installed ]]; then
        apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tavrin >"$out/purge.log" 2>&1 || cat "$out/purge.log" >&2
        installed=
    fi
}
finish() {
    cleanup
    remove_package
    if [[ -n $game_folder ]]; then rm -rf "$game_folder"; fi
}
begin
trap finish EXIT

# lintian, with every tag shown that it has (pedantic ones too).
lintian --fail-on error,warning,info,pedantic --info --pedantic "$deb" >"$out/lintian.log" 2>&1 ||
    { cat "$out/lintian.log" >&2; fail "lintian found problems in $(basename "$deb")"; }
echo "lintian: $(basename "$deb") is clean"

# The files as they are in the package.
root=$out/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tavrin.desktop" || fail "the menu entry does not validate"
grep -qx 'Name\[ja\]=.*' "$root/usr/share/applications/tavrin.desktop" || fail "the menu entry has no Japanese name"
grep -qx 'Categories=Game;ActionGame;' "$root/usr/share/applications/tavrin.desktop" ||
    fail "the menu entry is not in the games' action category"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --pedantic "${metainfo[@]}" >"$out/appstream.log" 2>&1 ||
    { cat "$out/appstream.log" >&2; fail "the AppStream metadata does not validate"; }
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/tavrin.png
    [[ $(identify -format '%w %h' "$icon") == "$size $size" ]] || fail "no $size px icon"
done
# The licence: the copyright file in Debian's machine-readable format, with the project's licence
# and the libraries linked into the programs.
copyright=$root/usr/share/doc/tavrin/copyright
[[ $(head -n1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no MIT (Expat) licence"
for library in 'Omar Cornut' 'Victor Zverovich'; do
    grep -q "$library" "$copyright" || fail "the copyright file does not name $library, whose library is linked in"
done
# The manual pages render, and groff says nothing about them, in a UTF-8 locale and with none
# set (their first line names their encoding).
# manual_page NAME SECTION...: NAME(6) renders cleanly and has those sections.
manual_page() {
    local name=$1
    shift
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/$name.6.gz" >"$out/$name.man.txt" 2>"$out/$name.man.log"
    [[ ! -s $out/$name.man.log ]] || { cat "$out/$name.man.log" >&2; fail "the manual page $name(6) does not render cleanly"; }
    env -u LANG -u LC_ALL -u LC_CTYPE -u LC_MESSAGES MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/$name.6.gz" \
        >/dev/null 2>"$out/$name.man-no-locale.log"
    [[ ! -s $out/$name.man-no-locale.log ]] ||
        { cat "$out/$name.man-no-locale.log" >&2; fail "the manual page $name(6) does not render cleanly with no locale set"; }
    local section
    for section; do
        grep -q "^$section" "$out/$name.man.txt" || fail "the manual page $name(6) has no $section section"
    done
}
manual_page tavrin KEYS MENU SETTINGS OPTIONS COPYRIGHT
manual_page tavrin-replay SCRIPT OPTIONS COPYRIGHT
manual_page plot-trace DESCRIPTION COPYRIGHT
echo "menu entry, metadata, icons and manual pages: checked"

# The player's command: installed for real where that is possible, else from the unpacked files.
# Runs on one machine take turns, so that one's removal cannot pull the package from under another.
exec 8>"${TMPDIR:-/tmp}/tavrin-package-test.lock"
flock 8
if [[ ${TAVRIN_TEST_INSTALL:-1} != 0 && $(id -u) == 0 ]] && command -v apt-get >/dev/null &&
    ! dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q 'install ok installed'; then
    installed=1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$out/install.log" 2>&1 ||
        { cat "$out/install.log" >&2; fail "apt-get could not install $(basename "$deb")"; }
    # A player's PATH has the games' folder; root's does not.
    export PATH=$PATH:/usr/games
    echo "installed with apt-get (removed again at the end)"
else
    export PATH=$root/usr/games:$PATH
    echo "unpacked into $root"
fi
command=$(command -v tavrin) || fail "no tavrin command on PATH"
command -v tavrin-replay >/dev/null || fail "no tavrin-replay command on PATH"
version=$(dpkg-deb -f "$deb" Version)
for program in tavrin tavrin-replay; do
    said=$("$program" --version)
    [[ $(head -n1 <<<"$said") == "$program $version" ]] || fail "$program --version says '$said', not '$program $version'"
    [[ $(sed -n 2p <<<"$said") == *"MIT License"* ]] || fail "$program --version does not name its licence: '$said'"
    # Every option the program's --help lists is in its manual page's OPTIONS.
    listed=$("$program" --help | grep -oE -- '^ +(-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
    documented=$(awk '/^OPTIONS/ { on = 1; next } /^[A-Z]/ { on = 0 } on' "$out/$program.man.txt")
    for option in $listed; do
        grep -qwF -- "$option" <<<"$documented" || fail "$program --help lists $option, its manual page's OPTIONS do not"
    done
done

# A fresh, empty folder, like a player's home or desktop.
game_folder=$(mktemp -d)
start_xvfb "$out"
expect_stage "$replay" "$data"
# The launcher starts the game in its data folder; a file named to an option still lands in the
# player's folder.
start_in=$game_folder start_game "$command" --record run.txt
eventually stage_shown || stage_differs
stop "$game_pid"
game_pid=
[[ $(ls -A "$game_folder") == run.txt ]] || fail "the player's folder holds '$(ls -A "$game_folder")', not the recording alone"
[[ $(head -c1 "$game_folder/run.txt") == "#" ]] || fail "run.txt is not a recording"
# The runner on PATH plays the player's recording with the packaged pictures, from the player's
# folder, and draws the game's first frame.
(cd "$game_folder" && tavrin-replay --frames 1 --png "$out/packaged-replay" --trace "$out/run.jsonl" run.txt) ||
    fail "tavrin-replay could not play the recording from the player's folder"
[[ $(differing "$out/packaged-replay/frame-00001.png" "$expected") == 0 ]] ||
    fail "the packaged tavrin-replay draws another first frame than the build's"
[[ $(ls -A "$game_folder") == run.txt ]] || fail "tavrin-replay left '$(ls -A "$game_folder")' in the player's folder"
# The trace plot on PATH draws that trace; its matplotlib is among the package's recommendations.
dpkg-deb -f "$deb" Recommends | grep -qw python3-matplotlib || fail "the package does not recommend python3-matplotlib for plot-trace"
plot-trace "$out/run.jsonl" "$out/run.svg" && [[ -s $out/run.svg ]] || fail "the packaged plot-trace drew no picture of the trace"
echo "package test passed: $command opened Form1 with the stage drawn and recorded into the player's folder; screen shots in $out"
