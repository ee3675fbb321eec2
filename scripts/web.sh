#!/usr/bin/env bash
# Builds hexlay for the browser (WebAssembly + WebGL 2) into build-web/ and, with --serve, serves the page.
#   scripts/web.sh [--serve] [--port N]
# Installs what is missing (emscripten, chromium, python3, the tools that unpack Debian source packages), fetches
# the libraries' sources as Debian source packages through a private apt configuration made from this machine's
# own apt sources, builds them once with emcc into build-web/deps, then builds the game with
# `emcmake cmake -DHEXLAY_WEB=ON`. Safe to run again: only what is missing or changed is redone.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=0
port=8642
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port) port="$2"; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

packages=(emscripten chromium python3 dpkg-dev tcl cmake make pkg-config xz-utils googletest
  nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev fonts-wqy-microhei)
scripts/install-packages.sh "${packages[@]}"

web="$root/build-web"
deps="$web/deps"
work="$web/deps-build"
mkdir -p "$deps" "$work"
jobs="$(nproc)"
# emcc finds Debian's acorn only through NODE_PATH; its system cache is read-only, so a writable copy is kept.
export NODE_PATH=/usr/share/nodejs
system_cache=$(env -u EM_CACHE em-config CACHE)
export EM_CACHE="$web/emcache"
if [ ! -f "$EM_CACHE/.copied" ]; then
  rm -rf "$EM_CACHE"
  cp -r "$system_cache" "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# --- sources: Debian source packages, through an apt configuration of our own ---------------------------------
apt_dir="$work/apt"
sources=(libsdl2 libsdl2-ttf libsdl2-mixer freetype sqlite3 bullet recastnavigation)
fetch_sources() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"
  # deb-src lines made from the machine's own deb lines (deb822 .sources and one-line .list files).
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && enabled != "no") {
            n = split(suites, s, " ")
            for (i = 1; i <= n; i++) print "deb-src" (key != "" ? " [signed-by=" key "]" : "") " " uri " " s[i] " " comps
          }
          types = ""; uri = ""; suites = ""; comps = ""; key = ""; enabled = ""
        }
        /^Types:/      { types = substr($0, 8) }
        /^URIs:/       { uri = $2 }
        /^Suites:/     { suites = substr($0, 9) }
        /^Components:/ { comps = substr($0, 13) }
        /^Signed-By:/  { key = $2 }
        /^Enabled:/    { enabled = $2 }
        /^[ \t]*$/     { flush() }
        END            { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f"; fi
    done
  } | sort -u >"$apt_dir/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -qq update
  (cd "$work/src" && apt-get "${opts[@]}" -qq source "${sources[@]}" >/dev/null)
}
src_dir() { [ -d "$work/src" ] || return 0; find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
have_sources=1
for s in "${sources[@]}"; do [ -n "$(src_dir "$s")" ] || have_sources=0; done
[ $have_sources = 1 ] || fetch_sources

# --- libraries, each built once into build-web/deps -------------------------------------------------------------
cmake_dep() { # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  [ -f "$work/$name.done" ] && return 0
  echo "building $name"
  rm -rf "$work/$name"
  emcmake cmake -S "$src" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
  touch "$work/$name.done"
}
fail() { echo "$1 failed; log: $work/$1.log" >&2; tail -20 "$work/$1.log" >&2; exit 1; }

cmake_dep sdl2 "$(src_dir libsdl2)" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF || fail sdl2
cmake_dep freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || fail freetype
cmake_dep sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$deps/lib/cmake/SDL2" -DFreetype_DIR="$deps/lib/cmake/freetype" || fail sdl2_ttf
cmake_dep sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$deps/lib/cmake/SDL2" || fail sdl2_mixer
cmake_dep bullet "$(src_dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF || fail bullet
cmake_dep recast "$(src_dir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF || fail recast

# GoogleTest from the host's source package, for the unit tests that run under node.
cmake_dep gtest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions || fail gtest

# SQLite: the amalgamation is made from its source package with the host's tclsh, then compiled with emcc.
if [ ! -f "$work/sqlite.done" ]; then
  echo "building sqlite"
  src=$(src_dir sqlite3)
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$src/configure" >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1 \
    && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      -DSQLITE_ENABLE_FTS5=0 >>"$work/sqlite.log" 2>&1 && emar rcs libsqlite3.a sqlite3.o \
    && mkdir -p "$deps/include" "$deps/lib" && cp sqlite3.h sqlite3ext.h "$deps/include/" \
    && cp libsqlite3.a "$deps/lib/") || fail sqlite
  touch "$work/sqlite.done"
fi

# The header-only libraries come from the host's packages; only their own folders are put on the include path.
mkdir -p "$deps/hostinclude"
for h in nlohmann glm CLI stb; do ln -sfn "/usr/include/$h" "$deps/hostinclude/$h"; done

# --- the game -----------------------------------------------------------------------------------------------------
if [ ! -f "$web/game/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$web/game" -DHEXLAY_WEB=ON -DCMAKE_BUILD_TYPE=Release -DHEXLAY_WEB_DEPS="$deps" \
    -DHEXLAY_BUILD_TESTS=OFF -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_BUILD_TOOLS=OFF >"$web/configure.log" 2>&1 \
    || { tail -30 "$web/configure.log" >&2; exit 1; }
fi
if ! cmake --build "$web/game" -j "$jobs" --target hexlay >"$web/build.log" 2>&1; then
  grep -E -A4 '(error|Error)[: ]' "$web/build.log" | head -80
  echo "web build failed; full log: $web/build.log" >&2
  exit 1
fi
page="$web/game/game"
echo "page: $page/index.html"

if [ $serve = 1 ]; then
  echo "serving on http://127.0.0.1:$port/index.html (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
fi
