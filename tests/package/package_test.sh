#!/usr/bin/env bash
# Packs the build tree with CPack, unpacks the .deb into a scratch root with dpkg -x, and runs
# the game from there: --version, then a headless start to the main menu, which must read the
# unpacked assets, not the source tree.
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip -D CPACK_POST_BUILD_SCRIPTS= >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/purrlens_"$version"_*.deb) || fail "no purrlens_${version}_*.deb made"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsqlite3 libcurl fonts-dejavu-core opencv-data; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
for file in usr/games/purrlens usr/share/purrlens/scenes/splash.json usr/share/purrlens/sprites \
            usr/share/applications/com.purrlens.prank.desktop usr/share/metainfo/com.purrlens.prank.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/com.purrlens.prank.svg \
            usr/share/icons/hicolor/48x48/apps/com.purrlens.prank.png usr/share/man/man6/purrlens.6.gz \
            usr/share/doc/purrlens/copyright usr/share/doc/purrlens/changelog.gz; do
  [ -e "$root/$file" ] || fail "the package lacks /$file"
done

game=$root/usr/games/purrlens
[ "$("$game" --version)" = "purrlens $version" ] || fail "--version says \"$("$game" --version)\""

# From a folder that is neither the build nor the source tree.
cd "$work"
mkdir data
answers=$(printf 'until-scene main 30\nscene\nlog assets from\n' |
  "$game" --headless --script - --data "$work/data" --seed 1) || fail "the headless start failed: $answers"
expected=$(printf 'ok\nmain\ninfo: assets from %s\n' "$root/usr/share/purrlens")
[ "$answers" = "$expected" ] || fail "answers differ: got
$answers
expected
$expected"
# The whole tree moved elsewhere still finds its own assets.
mv "$root/usr" "$work/moved"
moved=$(printf 'log assets from\n' | "$work/moved/games/purrlens" --headless --script - --data "$work/data2")
[ "$moved" = "info: assets from $work/moved/share/purrlens" ] || fail "the moved tree read: $moved"

# A wrong --assets folder: one line naming it, and status 2.
mkdir "$work/empty"
set +e
refusal=$("$work/moved/games/purrlens" --headless --script - --data "$work/data3" --assets "$work/empty" </dev/null 2>&1)
status=$?
set -e
[ $status -eq 2 ] || fail "a wrong --assets ended with $status: $refusal"
[ "$refusal" = "purrlens: no game assets found (tried $work/empty); give the folder with --assets DIR" ] ||
  fail "a wrong --assets said: $refusal"
echo "package test: $(basename "$deb") installs, starts from $root and from a moved copy"
