#!/usr/bin/env bash
# The packaged launcher's arguments: what the program gets for each command line, and where it is
# started. The launcher runs in a copy of the package's layout whose program only prints its
# folder and arguments, one a line.
#
#   launcher_test.sh LAUNCHER OUTDIR
set -euo pipefail

launcher=$1
out=$2
rm -rf "$out"
mkdir -p "$out/usr/games" "$out/usr/lib/games/tavrin" "$out/usr/share/games/tavrin" "$out/home/player"
cp "$launcher" "$out/usr/games/tavrin"
cat >"$out/usr/lib/games/tavrin/tavrin" <<'PROGRAM'
#!/bin/sh
pwd
for argument; do echo "[$argument]"; done
PROGRAM
chmod +x "$out/usr/games/tavrin" "$out/usr/lib/games/tavrin/tavrin"
data=$(cd "$out/usr/share/games/tavrin" && pwd -P)
home=$(cd "$out/home/player" && pwd -P)
failures=0

# expect WANTED ARGS...: the program must be started in the data folder with WANTED (the
# arguments one a line, each in brackets), the command typed in the player's folder.
expect() {
    local wanted=$1 got
    shift
    got=$(cd "$home" && "$out/usr/games/tavrin" "$@" 2>&1) || true
    if [[ $got != "$data"$'\n'"$wanted" ]]; then
        printf 'FAIL: tavrin %s\n  got:    %s\n  wanted: %s\n' "$*" "${got//$'\n'/ }" "$data ${wanted//$'\n'/ }" >&2
        failures=$((failures + 1))
    fi
}

expect "[--record]"$'\n'"[$home/run.txt]"$'\n'"[--trace]"$'\n'"[/tmp/t.jsonl]"$'\n'"[--replay]"$'\n'"[$home/../s.txt]" \
    --record run.txt --trace /tmp/t.jsonl --replay ../s.txt
# "-" is the standard output or input, in the program and through the launcher alike.
expect "[--record]"$'\n'"[-]"$'\n'"[--replay]"$'\n'"[-]" --record - --replay -
expect "[--record=$home/run.txt]"$'\n'"[--trace=-]"$'\n'"[--replay=/x/s.txt]" --record=run.txt --trace=- --replay=/x/s.txt
expect "[--record=$home/--help]" --record=--help
expect "[--record=]" --record=
# An option where the file should be stays an option, for the program to refuse or take.
expect "[--record]"$'\n'"[--help]" --record --help
expect "[--record]"$'\n'"[--trace]"$'\n'"[$home/t.txt]" --record --trace t.txt
expect "[--version]"$'\n'"[odd name]"$'\n'"[--replay]"$'\n'"[$home/a b.txt]" --version 'odd name' --replay 'a b.txt'
expect "[--record]" --record

# Started from a folder that was removed, a relative name is refused with a message instead of
# being sent to /; full names still work.
mkdir "$out/gone"
started=$(cd "$out/gone" && rmdir "$out/gone" && "$out/usr/games/tavrin" --record g.txt 2>&1) && status=0 || status=$?
if ((status != 2)) || [[ $started != *"tavrin: the current folder is gone or cannot be read, so 'g.txt' names no file: give its full path" ]] \
    || [[ $started == *"$data"* ]]; then
    echo "FAIL: from a removed folder, --record g.txt: status $status, said: $started" >&2
    failures=$((failures + 1))
fi
mkdir "$out/gone"
started=$(cd "$out/gone" && rmdir "$out/gone" && "$out/usr/games/tavrin" --record /tmp/g.txt --trace - 2>/dev/null) || true
if [[ $started != "$data"$'\n'"[--record]"$'\n'"[/tmp/g.txt]"$'\n'"[--trace]"$'\n'"[-]" ]]; then
    echo "FAIL: from a removed folder, full names: ${started//$'\n'/ }" >&2
    failures=$((failures + 1))
fi

((failures == 0)) || exit 1
echo "launcher test passed"
