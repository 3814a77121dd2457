#!/usr/bin/env bash
# A --clock the game cannot keep ends the start with one clear line and status 2; the last clock
# it keeps still starts.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
while IFS='|' read -r clock status says; do
  printf 'scene\n' | "$bin" --headless --script - --data "$dir/data" --clock "$clock" >"$dir/out" 2>"$dir/err"
  got=$?
  if [ "$got" -ne "$status" ] || { [ -n "$says" ] && { [ "$(wc -l <"$dir/err")" -ne 1 ] || ! grep -q -- "$says" "$dir/err"; }; }; then
    echo "--clock '$clock': status $got (wanted $status):"; cat "$dir/err" "$dir/out"
    failed=1
  fi
  rm -rf "$dir/data"
done <<'CASES'
9999-12-31T23:59:59|2|is too late
9999-01-01T00:00:00|2|is too late
2026-13-01T00:00:00|2|is not YYYY-MM-DDTHH:MM:SS
9998-12-31T23:59:59|0|
CASES
exit $failed
