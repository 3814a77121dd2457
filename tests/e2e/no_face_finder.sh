#!/usr/bin/env bash
# Without its modules beside it, the game still plays: without the face finder's, the scan screen's
# face finding is off with one line saying so, and the scan gives a breed as any scan does; without
# the sound's, a drawn game reaches its menu silently, with one line saying so; without the
# network's, the remote settings' request fails with one line saying why, and the defaults stay.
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
network='remote config: fetch failed (no network: cannot open the network module'
faces=$(grep -c 'face finding is off: cannot open the face finder' "$dir/err")
requests=$(grep -cF "$network" "$dir/err")
others=$(grep -v 'face finding is off' "$dir/err" | grep -vcF "$network")
if [ "$status" -ne 0 ] || [ "$faces" -ne 1 ] || [ "$requests" -ne 1 ] || [ "$others" -ne 0 ] || grep -q '^error' "$dir/out"; then
  echo "status $status; $faces lines saying face finding is off, $requests saying the network is; stderr:"; cat "$dir/err"
  echo "answers:"; cat "$dir/out"
  exit 1
fi
"$dir/games/purrlens" --offscreen --script - --data "$dir/drawn" --seed 3 --assets "$(dirname "$0")/../../assets" \
  >"$dir/out" 2>"$dir/err" <<'SCRIPT'
until-scene main 20
SCRIPT
status=$?
sounds=$(grep -c 'sound is off: cannot open the sound module' "$dir/err")
requests=$(grep -cF "$network" "$dir/err")
others=$(grep -v 'sound is off' "$dir/err" | grep -vcF "$network")
if [ "$status" -ne 0 ] || [ "$sounds" -ne 1 ] || [ "$requests" -ne 1 ] || [ "$others" -ne 0 ] || grep -q '^error' "$dir/out"; then
  echo "drawn: status $status; $sounds lines saying sound is off, $requests saying the network is; stderr:"; cat "$dir/err"
  echo "answers:"; cat "$dir/out"
  exit 1
fi
