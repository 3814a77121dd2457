#!/usr/bin/env bash
# Checks the release package as a Debian maintainer would, after `make package`: lintian finds no
# error and no warning, hardening-check passes the binary and its modules, they are stripped and
# their debug symbols sit in the -dbgsym package under their build ids, the changelog is the
# package's version; then a second build of the same sources in another folder must pack to the same bytes.
# SOURCE_DATE_EPOCH is the one `make package` packed with.
set -euo pipefail
source=$(realpath "$1")
first=$(realpath "$2")
second=$3
jobs=${JOBS:-2}
fail() { echo "release package test: $*"; exit 1; }
[ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "SOURCE_DATE_EPOCH is not set (make test-package sets it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$(ls "$first"/purrlens_*.deb) || fail "no package in $first: run make package"
ddeb=$(ls "$first"/purrlens-dbgsym_*.ddeb) || fail "no debug symbols package beside $deb"
version=$(dpkg-deb -f "$deb" Version)

tags=$(lintian --fail-on error,warning --display-info "$deb" "$ddeb" 2>&1) ||
  fail "lintian finds errors or warnings:
$tags"
[ -z "$tags" ] || echo "$tags"

dpkg -x "$deb" "$work/root"
dpkg -x "$ddeb" "$work/dbgsym"
game=$work/root/usr/games/purrlens
# Not the control-flow marks: Debian 12's own start-up files lack them, so no program linked
# there carries them (its own packages neither).
hardening=$(hardening-check --nocfprotection "$game") || fail "hardening-check finds the binary not hardened:
$hardening"
modules=("$work"/root/usr/lib/games/purrlens/*.so)
[ -f "${modules[0]}" ] || fail "no modules in usr/lib/games/purrlens"
for module in "${modules[@]}"; do
  # Their only unchecked calls are the memcpy and memmove of inlined std::string and vector code,
  # whose sizes the compiler cannot see: nothing for _FORTIFY_SOURCE to check.
  hardening=$(hardening-check --nocfprotection --nofortify "$module") || fail "hardening-check finds ${module#"$work"/root/} not hardened:
$hardening"
done
for binary in "$game" "${modules[@]}"; do
  name=${binary#"$work"/root/}
  readelf -S "$binary" | grep -qE '\.(symtab|debug_info) ' && fail "the packed $name is not stripped"
  build_id=$(readelf -n "$binary" | sed -n 's/.*Build ID: //p')
  [ -n "$build_id" ] || fail "$name has no build id"
  symbols=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info ' || fail "no debug symbols of $name at ${symbols#"$work"/dbgsym}"
done

zcat "$work/root/usr/share/doc/purrlens/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's last entry is $logged, the package $version"

# The same sources built again elsewhere, from nothing.
rm -rf "$second"
(cd "$source" && cmake --preset release -B "$second" -DPURRLENS_BENCH=OFF >"$work/second.log" 2>&1 &&
  cmake --build "$second" -j "$jobs" >>"$work/second.log" 2>&1 && cd "$second" && cpack -G DEB >>"$work/second.log" 2>&1) ||
  { tail -30 "$work/second.log"; fail "the second build failed"; }
for package in "$deb" "$ddeb"; do
  again=$second/$(basename "$package")
  [ -f "$again" ] || fail "the second build made no $(basename "$package")"
  if ! cmp -s "$package" "$again"; then
    echo "release package test: $(basename "$package") differs between $first and $second:"
    diff <(dpkg-deb -c "$package") <(dpkg-deb -c "$again") | head -20 || true
    mkdir -p "$work/a" "$work/b" && dpkg -x "$package" "$work/a" && dpkg -x "$again" "$work/b"
    diff -rq "$work/a" "$work/b" | head -20 || true
    exit 1
  fi
done
rm -rf "$second"
echo "release package test: lintian clean, hardened, stripped with its debug symbols apart, two builds byte-identical: $(basename "$deb") $(basename "$ddeb")"
