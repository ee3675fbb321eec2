#!/bin/sh
# Builds every libFuzzer target of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs them all at once, each for the given time, starting from its committed corpus.
#   fuzz/run.sh [seconds] [target...]     (default 60 seconds, every target)
# New inputs go to build-fuzz/corpus/<target>/; the committed seeds in fuzz/corpus/ are only read. A crash,
# leak or timeout stops that target and leaves the input as build-fuzz/<target>/crash-* (or leak-*,
# timeout-*); the script then exits 1. Each target's final statistics are in build-fuzz/<target>.log.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=${1:-60}
[ $# -gt 0 ] && shift

if [ ! -f "$out/CMakeCache.txt" ]; then
    cc=clang; cxx=clang++
    # clang 16 when there is one: older ones lack some C++20 (captured structured bindings)
    if command -v clang++-16 >/dev/null; then cc=clang-16; cxx=clang++-16; fi
    CC=$cc CXX=$cxx cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEXLAY_FUZZ=ON \
        -DHEXLAY_BUILD_TESTS=OFF -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_BUILD_TOOLS=OFF >/dev/null
fi
targets=${*:-$(cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')}
# shellcheck disable=SC2086
if ! cmake --build "$out" -j "$(nproc)" --target $targets >"$out/build.log" 2>&1; then
    grep -E -A4 '(error|Error)[: ]' "$out/build.log" | head -60
    echo "fuzz build failed; full log: $out/build.log" >&2
    exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
for t in $targets; do
    mkdir -p "$out/corpus/$t" "$out/$t"
    rm -f "$out/$t"/crash-* "$out/$t"/leak-* "$out/$t"/timeout-* "$out/$t"/oom-*
    dict=""
    case "$t" in table_file_fuzz|scene_file_fuzz|material_file_fuzz) dict="-dict=$root/fuzz/json.dict" ;; esac
    # shellcheck disable=SC2086
    (cd "$out/$t" && exec "$out/fuzz/$t" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 $dict "$out/corpus/$t" "$root/fuzz/corpus/$t" >"$out/$t.log" 2>&1) &
done
wait
failed=0
for t in $targets; do
    runs=$(grep -E '^stat::number_of_executed_units' "$out/$t.log" | tail -1 | awk '{print $2}')
    found=$(find "$out/$t" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | head -1)
    if [ -n "$found" ]; then
        echo "$t: FOUND a failing input after ${runs:-?} runs: $found (see $out/$t.log)"
        failed=1
    else
        echo "$t: ${runs:-?} runs in ${seconds} s, nothing found"
    fi
done
exit $failed
