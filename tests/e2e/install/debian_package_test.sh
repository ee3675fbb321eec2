#!/usr/bin/env bash
# Builds the Debian package from a Release build folder, checks its dependencies and contents, unpacks it
# into a temporary root and runs the game from there.
#   debian_package_test.sh SOURCE_DIR RELEASE_BUILD_DIR APP_ID VERSION
set -euo pipefail
source="$1" build="$2" id="$3" version="$4"
. "$(dirname "$0")/checks.sh"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/hexlay-package-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DHEXLAY_BUILD_TESTS=OFF -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_BUILD_TOOLS=OFF >/dev/null
fi
cmake --build "$build" --target hexlay -j "$(nproc)" >"$tmp/build.log" 2>&1 || { tail -50 "$tmp/build.log"; exit 1; }
rm -f "$build"/hexlay_*.deb
(cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb="$(ls "$build"/hexlay_"$version"_*.deb)"

depends="$(dpkg-deb -f "$deb" Depends)"
names="$(tr ',' '\n' <<<"$depends" | awk '{print $1}')"
# The libraries the executable links reach the list through dpkg-shlibdeps; the font and GL are named.
for package in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libepoxy0 libsqlite3-0 \
    fonts-wqy-microhei libgl1; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$tmp/root"
check_layout "$tmp/root/usr" "$id"
out="$("$tmp/root/usr/bin/hexlay" --version)"
[ "$out" = "hexlay $version" ] || fail "--version printed '$out'"
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
check_autoplay "$tmp/root/usr/bin/hexlay" 1-2 "$tmp/root/usr/share/hexlay/Resources" "$tmp/save"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $depends"
