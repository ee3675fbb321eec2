#!/usr/bin/env bash
# Installs the Debian packages hexlay needs (only the missing ones), then configures and builds.
#   scripts/setup.sh [release|test]   release: build/ (default); test: build-test/ with sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-release}"

packages=(build-essential cmake pkg-config git ccache
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev
  libgl1-mesa-dri xvfb xauth fonts-wqy-microhei fontconfig libfontconfig-dev
  libstb-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev librecast-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-16 libclang-rt-16-dev
  clang-format desktop-file-utils appstream dpkg-dev file valgrind time)
scripts/install-packages.sh "${packages[@]}"

jobs="$(nproc)"
case "$mode" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release -DHEXLAY_BUILD_TESTS=OFF -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_BUILD_TOOLS=OFF) ;;
  test)    dir=build-test; flags=(-DCMAKE_BUILD_TYPE=Debug -DHEXLAY_SANITIZE=ON -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_WERROR=ON) ;;
  bench)   dir=build-bench; flags=(-DCMAKE_BUILD_TYPE=Release -DHEXLAY_BUILD_TESTS=OFF) ;;
  *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
elif [ "$mode" = test ]; then
  # An older test build gets warnings as errors too.
  cmake -S . -B "$dir" -DHEXLAY_WERROR=ON >/dev/null
fi
# Quiet on success; on failure show the errors.
if ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
  grep -E -A4 '(error|Error)[: ]' "$dir/build.log" | head -150
  echo "build failed; full log: $dir/build.log" >&2
  exit 1
fi
