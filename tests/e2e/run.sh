#!/usr/bin/env bash
# Runs one end-to-end script through the game's script driver and compares its answers with
# the .expected file beside it. A "# args:" line in the script adds command-line options;
# @photos@ in it is the folder of the test photographs (PURRLENS_TEST_PHOTOS).
# With --under-load the script runs twice at once while every processor is kept busy, and both
# runs must give those answers: a scripted run does not depend on how fast the machine is.
set -euo pipefail
bin=$1
script=$2
mode=${3:-}
expected=${script%.script}.expected
work=$(mktemp -d)
load=()
cleanup() {
  for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -1)
photos=${PURRLENS_TEST_PHOTOS:-.cache/test-photos}
if [[ $args == *@photos@* ]] && [ ! -s "$photos/astronaut.png" ]; then
  echo "skipped: no $photos/astronaut.png (scripts/fetch-test-photos could not fetch it)"; exit 77
fi
args=${args//@photos@/$photos}
runs=(1)
if [ "$mode" = --under-load ]; then
  runs=(1 2)
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    load+=($!)
  done
fi
pids=()
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086
  "$bin" --headless --script "$script" --data "$work/data$run" $args >"$work/answers$run" &
  pids+=($!)
done
status=0
for i in "${!runs[@]}"; do
  run=${runs[$i]}
  if ! wait "${pids[$i]}"; then
    echo "driver failed on $script (run $run)"; cat "$work/answers$run"; status=1
  elif ! diff -u "$expected" "$work/answers$run"; then
    echo "answers of $script (run $run) differ from $expected"; status=1
  fi
done
exit $status
