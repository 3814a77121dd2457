#!/usr/bin/env bash
# The windowed game started without a display says so in one line and exits non-zero, instead of
# running for ever with no window. Each way of having no display is tried.
set -uo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
for driver in "" dummy offscreen; do
  if [ -n "$driver" ]; then envs=(SDL_VIDEODRIVER="$driver"); else envs=(-u SDL_VIDEODRIVER); fi
  env -u DISPLAY -u WAYLAND_DISPLAY "${envs[@]}" SDL_AUDIODRIVER=dummy \
    timeout 60 "$bin" --data "$data" >"$data/out" 2>"$data/err" </dev/null
  rc=$?
  # Only the game's own lines count: SDL's back ends may add notes of their own.
  lines=$(grep -c "^purrlens: " "$data/err")
  if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || [ "$lines" -ne 1 ] || ! grep -q "^purrlens: no display" "$data/err"; then
    echo "driver '${driver:-none}': exit $rc, $lines line(s) of the game on stderr:"; cat "$data/err"
    status=1
  fi
done
# Outside any session (no XDG_RUNTIME_DIR either) nothing but the game's line is printed: no
# library complains first.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 60 "$bin" --data "$data" >"$data/out" 2>"$data/err" </dev/null
rc=$?
if [ "$rc" -eq 0 ] || [ "$(wc -l <"$data/err")" -ne 1 ] || ! grep -q "graphical session" "$data/err"; then
  echo "no session: exit $rc, stderr:"; cat "$data/err"
  status=1
fi
exit $status
