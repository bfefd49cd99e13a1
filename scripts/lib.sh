# shellcheck shell=bash
# What several scripts do alike, sourced after `set -euo pipefail`: poll until something holds,
# run an X server of their own on a free display, find a window by its title, and stop what they
# started. A script that starts anything calls stop_started when it ends (from its EXIT trap).

# Processes to stop, in the order they were started.
started_pids=()

# eventually COMMAND...: polls it EventuallyTries times (100 unless the script says), 0.1 s apart.
EventuallyTries=${EventuallyTries:-100}
eventually() {
    local tries=$EventuallyTries
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}

# stop PID: asks the process to end, and makes it after 5 s (a modal message box ignores the ask).
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    return 0
}

# started PID: stop_started stops it.
started() { started_pids+=("$1"); }

# Stops what was started, the last first.
stop_started() {
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do stop "${started_pids[i]}"; done
    started_pids=()
}

# start_xvfb FOLDER: an X server on a free display (Xvfb picks it and writes it to the descriptor
# when it is ready), its log in FOLDER; exports DISPLAY and sets xvfb_pid. -noreset: by default
# the server resets whenever its last client leaves (a game closed, an xdotool call done), and
# refuses connections while it does, so the next xdotool call or game failed now and then with
# "Can't open display" under load.
start_xvfb() {
    # A file left by an earlier run would be read before the new server empties it.
    rm -f "$1/xvfb-display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/xvfb-display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    started "$xvfb_pid"
    eventually test -s "$1/xvfb-display" || { echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2; return 1; }
    DISPLAY=":$(head -n1 "$1/xvfb-display")"
    export DISPLAY
}

# wait_for_window TITLE [SECONDS] [PID]: the id of the first shown window with exactly that title,
# waiting for it up to SECONDS (20 unless given); fails when none comes. With PID, only a window
# of that process: the window of a run that just ended is still there until the server has
# read that its client went.
wait_for_window() { timeout "${2:-20}" xdotool search --sync --onlyvisible ${3:+--all --pid "$3"} --name "^$1\$" | head -n1; }
