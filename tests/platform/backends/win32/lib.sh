# shellcheck shell=bash
# Shared parts of the tests of the Windows program under Wine, sourced by each after
# `set -euo pipefail`: those of the end-to-end tests, and the build's Wine prefix made ready.
# Exits 77 (skipped) when Wine or Xvfb is not installed.

# shellcheck source=../../../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../e2e/lib.sh"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix of the Windows build}"
# Wine starts slowly on a busy machine: waits run up to 20 s.
EventuallyTries=200

skip_without wine Xvfb
export WINEPREFIX WINEDEBUG=-all
"$(dirname "${BASH_SOURCE[0]}")/../../../../cmake/wine-prefix" "$WINEPREFIX"
