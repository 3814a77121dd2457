#!/usr/bin/env bash
# The man page formats without a warning and lists exactly the options the game takes.
set -euo pipefail
game=$1
page=$2
fail() { echo "man page test: $*"; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"

taken=$("$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
listed=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | grep -E '^\.B[IR]? ' | grep -o -- '\\-\\-[a-z][a-z\\-]*' |
  sed 's/\\-/-/g' | sort -u)
[ "$taken" = "$listed" ] || fail "options differ (< taken by the game, > in the man page):
$(diff <(echo "$taken") <(echo "$listed") || true)"
echo "man page test: $(echo "$listed" | wc -l) options, all listed"
