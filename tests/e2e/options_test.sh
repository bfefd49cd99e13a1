#!/usr/bin/env bash
# The real program's command line: each case's exact output line and exit status. None of them
# opens a window.
#
#   options_test.sh OUTDIR GAME [WRAPPER...]
#
# GAME is started from its own folder (where image/ lies), through WRAPPER when given (wine for
# the Windows program).
set -euo pipefail

out=$1
game=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
wrapper=("$@")
rm -rf "$out"
mkdir -p "$out"

# What --version says after the version: the licence, in one line.
licence='Copyright (c) 2027 the Tavrin developers; MIT License: free to use, copy, change and share, without warranty.'
usage='usage: tavrin [--record FILE] [--trace FILE] [--replay FILE] [--no-settings] [--fullscreen] [--mute] [--version] [--help]'
# A settings folder of the test's own: a developer's own settings never reach it.
export XDG_CONFIG_HOME=$out/config
failures=0

# check STATUS STREAM LINE ARGS...: runs the game with ARGS; STREAM (out or err) must hold exactly
# LINE, the other stream nothing, and the status must be STATUS.
check() {
    local status=$1 stream=$2 line=$3 got=0
    shift 3
    (cd "$(dirname "$game")" && exec "${wrapper[@]}" "$game" "$@") >"$out/out" 2>"$out/err" </dev/null || got=$?
    local other=err
    [[ $stream == err ]] && other=out
    if ((got != status)) || [[ $(tr -d '\r' <"$out/$stream") != "$line" || -s $out/$other ]]; then
        echo "FAIL: tavrin $*: status $got (not $status); $stream: $(cat "$out/$stream"); $other: $(cat "$out/$other")" >&2
        failures=$((failures + 1))
    fi
}

check 0 out "tavrin 0.2.0"$'\n'"$licence" --version
check 2 err "tavrin: unknown option --frames ($usage)" --frames 3
check 2 err "tavrin: unknown option -x ($usage)" -x
check 2 err "tavrin: --version takes no value ($usage)" --version=1
check 2 err "tavrin: unexpected argument 'script.txt' ($usage)" script.txt
check 2 err "tavrin: --record needs a file ($usage)" --record
check 2 err "tavrin: --trace needs a file ($usage)" --trace ''
check 2 err "tavrin: --replay needs a file ($usage)" --replay --record x.txt
check 2 err "tavrin: --record needs a file ($usage)" --record=
check 2 err "tavrin: --record is given twice ($usage)" --record a.txt --record b.txt
check 2 err "tavrin: --trace is given twice ($usage)" --trace=a.txt --trace b.txt
check 2 err "tavrin: --record and --trace name the same file ($usage)" --record=a.txt --trace=a.txt
check 2 err "tavrin: --record and --trace name the same file ($usage)" --record a.txt --trace ./a.txt

# A script for --replay that cannot be used: the runner's line, before any window.
printf '10\n3 right jump\n' >"$out/bad.txt"
check 2 err "tavrin: $out/bad.txt:2: unknown token 'jump'" --replay "$out/bad.txt"
check 2 err "tavrin: $out/bad.txt:2: unknown token 'jump'" --replay="$out/bad.txt"
check 2 err "tavrin: cannot read the script $out/none.txt: not found" --replay "$out/none.txt"
check 2 err "tavrin: cannot read the script $out: is a folder, not a file" --replay "$out"

# Files that cannot be written: the reason in Japanese, before the window opens (the message box
# that shows it too is Linux's dummy one here, which returns at once). The reasons' last words
# are the system's, so only the Linux program is held to them.
if ((${#wrapper[@]} == 0)); then
    export SDL_VIDEODRIVER=dummy
    check 1 err "記録を書けません: $out/no/rec.txt: 書き出し用のファイルを作れません (No such file or directory)" \
        --record "$out/no/rec.txt"
    mkdir "$out/folder"
    check 1 err "トレースを書けません: $out/folder: ファイルではなくフォルダーです" --trace "$out/folder"
    # A FIFO nothing reads from is refused at once, instead of holding the game before its window.
    mkfifo "$out/fifo"
    check 1 err "記録を書けません: $out/fifo: 読み手のいないパイプです" --record "$out/fifo"
    [[ -z $(find "$out" -name '*.tmp') ]] || { echo "FAIL: a temporary file is left" >&2; failures=$((failures + 1)); }
    unset SDL_VIDEODRIVER
fi

# -h and --help: the usage line first, then one line per option and the rules they follow.
help=$(printf '%s\n\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n%s\n\n%s\n%s' "$usage" \
    '  --record FILE  write what was played as an input script for tavrin-replay' \
    '  --trace FILE   write the trace of every frame, as tavrin-replay --trace does' \
    '  --replay FILE  play an input script in the window, then the devices again' \
    '  --no-settings  neither read nor write the settings file (window size, keys, buttons)' \
    '  --fullscreen   start fullscreen (F11 or Alt+Enter toggles it, Esc leaves it)' \
    '  --mute         start without sound, opening no audio device (M turns it on and off)' \
    '  --version      print the version and exit' \
    '  -h, --help     print this help and exit' \
    'Each option may be given once: a second one is refused, as one of the two would be lost' \
    'unseen. --OPTION=VALUE is the same as --OPTION VALUE.')
check 0 out "$help" --help
check 0 out "$help" -h

((failures == 0)) || exit 1
echo "command line test passed"
