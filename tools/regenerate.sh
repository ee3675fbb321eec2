#!/usr/bin/env bash
# Builds the content generators and rewrites what they own under Resources/: the level, move and
# theme tables (Config/), meshes, templates, materials, textures and interface sprites (Model/,
# Material/, Texture/, Ui/), the sounds (Audio/) and the combat arena (Scene/Arena, Model/Arena/,
# Material/Arena/, Ui/Arena/). The text table Config/LanguageJsonData.json is written by hand and left alone.
# The desktop icons go to dist/icons/.
#   tools/regenerate.sh [--seed N]    N: the level generator's seed (default: its fixed seed)
set -euo pipefail
cd "$(dirname "$0")/.."
seed=()
if [ "${1:-}" = "--seed" ] && [ -n "${2:-}" ]; then seed=(--seed "$2"); fi
dir=build-regenerate
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DHEXLAY_BUILD_TESTS=OFF -DHEXLAY_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target levelgen artgen soundgen arenagen >/dev/null
"$dir/tools/levelgen/levelgen" --out Resources "${seed[@]}" --report
"$dir/tools/artgen/artgen" --out Resources
"$dir/tools/artgen/artgen" --icons --out dist/icons
"$dir/tools/soundgen/soundgen" --out Resources
"$dir/tools/arenagen/arenagen" --out Resources
echo "Resources regenerated; commit them with their generator."
