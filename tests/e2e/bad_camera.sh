#!/usr/bin/env bash
# A --camera value the game cannot use ends the start with one clear line and status 2.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'hello' >"$dir/notes.txt"
printf '\x89PNG not really' >"$dir/broken.png"
printf '\xff\xd8\xff not really' >"$dir/broken.jpg"
printf 'YUV4MPEG2 W320 H240 F30:1 C444\nFRAME\n' >"$dir/c444.y4m"
mkfifo "$dir/pipe"
failed=0
for value in "$dir/absent.png" "$dir" "$dir/notes.txt" "$dir/broken.png" "$dir/broken.jpg" "$dir/c444.y4m" "$dir/pipe" ""; do
  "$bin" --headless --script - --data "$dir/data" --camera "$value" </dev/null >"$dir/out" 2>"$dir/err"
  status=$?
  lines=$(wc -l <"$dir/err")
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q -- '--camera' "$dir/err" || [ -s "$dir/out" ]; then
    echo "--camera '$value': status $status, $lines error lines:"; cat "$dir/err" "$dir/out"
    failed=1
  fi
done
# A named pipe is said to be one, not taken for a missing file (nor opened, which would wait).
"$bin" --headless --script - --data "$dir/data" --camera "$dir/pipe" </dev/null >"$dir/out" 2>"$dir/err"
if ! grep -q 'named pipe' "$dir/err"; then
  echo "--camera on a named pipe does not say what it is:"; cat "$dir/err"
  failed=1
fi
exit $failed
