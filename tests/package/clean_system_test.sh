#!/usr/bin/env bash
# Installs the package into a fresh minimal Debian 12 root with apt, as a player would, and plays
# it there: --version, a headless start to the main menu on the installed assets, and an offscreen
# scan with the test portrait as the camera, which must find the face (the cascade comes from the
# package's dependencies alone: none of its Recommends are installed). Then the package is purged
# and nothing of it may be left under /usr.
#
# The base root (debootstrap --variant=minbase) is made once and kept under
# ~/.cache/purrlens-debian-root/<suite>-<variant>-<arch>/ with apt's lists and downloaded packages;
# each run works on a copy of it, inside a mount namespace of its own, so it leaves no mount behind.
# Needs root (chroot, mounts): an ordinary user's run goes through sudo, as install-deps does.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec sudo -n --preserve-env=XDG_CACHE_HOME,HOME "$0" "$@"
fi
deb=$(realpath "$1")
photo=$(realpath "$2")
fail() { echo "clean system test: $*"; exit 1; }
[ -s "$photo" ] || fail "no test portrait at $photo (scripts/fetch-test-photos)"

suite=bookworm
cache=${XDG_CACHE_HOME:-$HOME/.cache}/purrlens-debian-root/$suite-minbase-$(dpkg --print-architecture)
mkdir -p "$cache"
# One run at a time per base root: apt's lists and downloads are shared between runs.
exec 9>"$cache/lock"
flock 9

if [ ! -d "$cache/root" ]; then
  echo "clean system test: making the base root in $cache (once)"
  rm -rf "$cache/root.part"
  debootstrap --variant=minbase "$suite" "$cache/root.part" >"$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log"; fail "debootstrap failed"; }
  # The same package sources as this machine (updates and security too), when it has Debian's.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$cache/root.part/etc/apt/sources.list.d/"
    rm -f "$cache/root.part/etc/apt/sources.list"
  fi
  rm -rf "$cache/root.part/var/cache/apt/archives"/*.deb
  mv "$cache/root.part" "$cache/root"
fi
mkdir -p "$cache/lists/partial" "$cache/archives/partial"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
cp -a "$cache/root" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/purrlens.deb"
cp "$photo" "$root/tmp/portrait.png"
# The package's own files (not its folders): none may stay after the purge.
dpkg-deb -c "$deb" | grep -v '^d' | sed -E 's/^([^ ]+ +){5}\.//' >"$root/tmp/files"
version=$(dpkg-deb -f "$deb" Version)

# What runs inside the root: apt as root, the game as a player with a login shell's PATH.
cat >"$root/tmp/inside.sh" <<'INSIDE'
set -euo pipefail
version=$1
fail() { echo "clean system test: $*"; exit 1; }
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root
apt_opts=(-qq -o Acquire::Retries=3 -o APT::Sandbox::User=root)
apt-get "${apt_opts[@]}" update >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt-get update failed"; }
find /usr -path '*purrlens*' >/tmp/before
apt-get "${apt_opts[@]}" install -y --no-install-recommends /tmp/purrlens.deb >>/tmp/apt.log 2>&1 ||
  { tail -30 /tmp/apt.log; fail "apt-get install failed"; }
useradd --create-home player
chmod 644 /tmp/portrait.png
su --login player --command "bash /tmp/play.sh $version"

apt-get "${apt_opts[@]}" purge -y purrlens >>/tmp/apt.log 2>&1 || { tail -30 /tmp/apt.log; fail "purge failed"; }
dpkg-query -W purrlens >/dev/null 2>&1 && fail "purrlens is still known to dpkg after the purge"
find /usr -path '*purrlens*' >/tmp/after
left=$(comm -13 /tmp/before /tmp/after; while read -r file; do [ ! -e "$file" ] || echo "$file"; done </tmp/files)
[ -z "$left" ] || fail "the purge left $left"
echo "clean system test: purged without a trace under /usr"
INSIDE
cat >"$root/tmp/play.sh" <<'PLAY'
set -euo pipefail
version=$1
fail() { echo "clean system test: $*"; exit 1; }
[ "$(command -v purrlens)" = /usr/games/purrlens ] || fail "purrlens is not found at /usr/games: $(command -v purrlens)"
[ "$(purrlens --version)" = "purrlens $version" ] || fail "--version says \"$(purrlens --version)\""

answers=$(printf 'until-scene main 30\nscene\nlog assets from\nlog face finding\n' |
  purrlens --headless --script - --data ~/data1 --seed 1) || fail "the headless start failed: $answers"
expected=$(printf 'ok\nmain\ninfo: assets from /usr/share/purrlens\n<none>\n')
[ "$answers" = "$expected" ] || fail "the headless start answered
$answers
expected
$expected"

# As a new player: the consent window, then the one tap on the scan button the tutorial points at.
scan=$(printf '%s\n' 'until-scene main 30' 'wait 0.1' 'tap ApplyButton' 'tap Start' 'until-scene selected 10' \
         'tap-at Go_scan' 'until-scene game 10' 'wait 1' 'face' 'log face finding' |
  purrlens --offscreen --script - --data ~/data2 --seed 3 --clock 2026-03-01T10:00:00 \
    --camera /tmp/portrait.png) || fail "the offscreen scan failed: $scan"
face=$(tail -n 2 <<<"$scan" | head -n 1)
[[ $face =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "no face found on the portrait: $scan"
[ "$(tail -n 1 <<<"$scan")" = "<none>" ] || fail "face finding complains: $(tail -n 1 <<<"$scan")"
echo "clean system test: purrlens $version from /usr/games started on /usr/share/purrlens and found the face at $face"
PLAY

# A mount namespace of its own: /proc, /dev and the shared apt folders vanish with it.
unshare --mount --fork bash -euo pipefail -c '
  root=$1 cache=$2 version=$3
  mount --make-rprivate /
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --bind "$cache/lists" "$root/var/lib/apt/lists"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  chroot "$root" /bin/bash /tmp/inside.sh "$version"
' clean-system "$root" "$cache" "$version"
