#!/usr/bin/env bash
# The replay runner's frames per second as a user runs it, whole program from the exec to its
# exit: a long run that writes only the trace (into a file, about 300 MB, and into /dev/null),
# and a shorter one with every frame as a PNG file (--png) and as one animated PNG (--apng). The scripts walk, jump, fire, charge and slide, over
# and over. Prints a Markdown table, each figure the median of ROUNDS runs and its range.
#
#   bench/runner_speed.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR (build by default) holds tavrin-replay and the pictures; ROUNDS is 5 by default. The
# files go to a temporary folder on the same file system as /tmp, removed at the end.
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
runner=$build/tavrin-replay
[[ -x $runner ]] || { echo "runner_speed: no $runner (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cycle=$'40 right\n20 right x\n2 z\n2\n90 left z\n2 down\n2 down x\n40\n'
# script NAME CYCLES: the cycle of play that many times (198 frames each).
script() { for ((i = 0; i < $2; ++i)); do printf '%s' "$cycle"; done >"$work/$1.txt"; }
script long 2000
script pictures 50

# rate FRAMES ARG...: frames per second of each of the rounds of the runner with those arguments.
rate() {
    local frames=$1 start end
    shift
    for ((round = 0; round < rounds; ++round)); do
        start=$(date +%s%N)
        "$runner" --data "$build" "$@" >/dev/null
        end=$(date +%s%N)
        echo $((frames * 1000000000 / (end - start)))
    done
}

# summary: the median and the range of the numbers on standard input.
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%d (%d to %d)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

frames() { "$runner" --data "$build" "$work/$1.txt" | wc -l; }
long=$(frames long)
pictures=$(frames pictures)

echo "| run | frames | frames/s, median (range) of $rounds | target |"
echo "|---|---|---|---|"
echo "| trace only, into a file | $long | $(rate "$long" --trace "$work/t" "$work/long.txt" | summary) | 150,000 |"
echo "| trace only, into /dev/null | $long | $(rate "$long" --trace /dev/null "$work/long.txt" | summary) | 150,000 |"
echo "| --png DIR | $pictures | $(rate "$pictures" --trace "$work/t" --png "$work/frames" "$work/pictures.txt" | summary) | 1,000 |"
echo "| --apng FILE | $pictures | $(rate "$pictures" --trace "$work/t" --apng "$work/run.png" "$work/pictures.txt" | summary) | 1,000 |"
