#!/usr/bin/env bash
# Runs one end-to-end script through the game's script driver and compares its answers with
# the .expected file beside it. A "# args:" line in the script adds command-line options;
# @photos@ in it is the folder of the test photographs (PURRLENS_TEST_PHOTOS).
set -euo pipefail
bin=$1
script=$2
expected=${script%.script}.expected
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=$(sed -n 's/^# args: //p' "$script" | head -1)
photos=${PURRLENS_TEST_PHOTOS:-.cache/test-photos}
if [[ $args == *@photos@* ]] && [ ! -s "$photos/astronaut.png" ]; then
  echo "skipped: no $photos/astronaut.png (scripts/fetch-test-photos could not fetch it)"; exit 77
fi
args=${args//@photos@/$photos}
# shellcheck disable=SC2086
if ! actual=$("$bin" --headless --script "$script" --data "$data" $args); then
  echo "driver failed on $script"; echo "$actual"; exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "answers of $script differ from $expected"; exit 1
fi
