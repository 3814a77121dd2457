#!/usr/bin/env bash
# Without the face finder's module beside it, the game still plays the scan screen: face finding
# is off with one line saying so, and the scan gives a breed as any scan does.
set -uo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/games"
cp "$bin" "$dir/games/purrlens"
{ printf 'YUV4MPEG2 W16 H16 F30:1 Cmono\nFRAME\n'; head -c 256 /dev/zero | tr '\0' '\200'; } >"$dir/grey.y4m"
"$dir/games/purrlens" --headless --script - --data "$dir/data" --seed 3 --camera "$dir/grey.y4m" \
  --assets "$(dirname "$0")/../../assets" >"$dir/out" 2>"$dir/err" <<'SCRIPT'
until-scene main 20
wait 0.1
tap ApplyButton
tap Start
until-scene selected 10
tap-at Go_scan
until-scene game 10
tap tutorial_click
tap tutorial_click
tap tutorial_click
tap tutorial_click
wait 1
tap btn_scan
until-scene end 10
SCRIPT
status=$?
faces=$(grep -c 'face finding is off: cannot open the face finder' "$dir/err")
others=$(grep -vc 'face finding is off' "$dir/err")
if [ "$status" -ne 0 ] || [ "$faces" -ne 1 ] || [ "$others" -ne 0 ] || grep -q '^error' "$dir/out"; then
  echo "status $status; $faces lines saying face finding is off; stderr:"; cat "$dir/err"
  echo "answers:"; cat "$dir/out"
  exit 1
fi
