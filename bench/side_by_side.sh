#!/usr/bin/env bash
# Whole-process figures of hexlay beside the bare SDL2 + GL program (bench_render_reference), all taken in one
# run so that the machine's load weighs on both alike: two cores, Xvfb and llvmpipe, 450 x 800.
#   CPU at rest      a level waiting for a swipe   vs  the bare program clearing the window at 60 fps
#   CPU playing      swipes on the last level      vs  the bare program drawing 300 cubes at 60 fps
#   peak RSS         playing the last level        vs  the bare program drawing 300 cubes
#   frame rate       bench_render_window, uncapped vs  the bare program's 300 cubes, uncapped
#   first frame      hexlay --frames 1, whole run  vs  the bare program's --frames 1, whole run
#   start screen     hexlay --frames 2, whole run  vs  the bare program's --frames 1, whole run
#                    (frame 1 takes in the start-up tables and shows the start screen, asking for its preview
#                    level; frame 2 draws the preview: the start screen complete)
# CPU is read from /proc/PID/stat over SECONDS after a warm-up; every pair runs ROUNDS times, A B A B ...,
# and the medians are printed with the ratio A / B.
#   bench/side_by_side.sh [BUILD_DIR]        (default build-bench: scripts/setup.sh bench)
#   ROUNDS=3 SECONDS_EACH=8 WARMUP=4 bench/side_by_side.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-bench}")"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
rounds="${ROUNDS:-3}" seconds="${SECONDS_EACH:-8}" warmup="${WARMUP:-4}"
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
hexlay="$build/game/hexlay" reference="$build/bench/bench_render_reference"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tick="$(getconf CLK_TCK)"

printf 'wait 100000\n' >"$work/rest.script"
for _ in $(seq 200); do printf 'swipe 0 300\nwait 0.4\nswipe 300 0\nwait 0.4\nswipe 0 -300\nwait 0.4\n'; done >"$work/play.script"

# CPU seconds of a process so far (user + system).
cpu_of() { awk -v t="$tick" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"; }

# Runs a command on cores 0 and 1, and prints "CPU% PEAK_MB" of its steady state.
sample() {
    taskset -c 0,1 "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$warmup"
    local c0 w0 c1 w1 peak
    c0="$(cpu_of $pid)" w0="$(date +%s.%N)"
    sleep "$seconds"
    c1="$(cpu_of $pid)" w1="$(date +%s.%N)"
    peak="$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$pid/status")"
    kill -KILL "$pid" 2>/dev/null || true  # SDL turns TERM into a quit event, which the bare program ignores
    wait "$pid" 2>/dev/null || true
    awk -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v p="$peak" 'BEGIN { printf "%.1f %.1f\n", 100 * (c1 - c0) / (w1 - w0), p }'
}

# Wall seconds of a whole run, from start to exit.
whole_run() {
    local t0 t1
    t0="$(date +%s.%N)"
    taskset -c 0,1 "$@" >/dev/null 2>&1 || true
    t1="$(date +%s.%N)"
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

# The number after "frames/s" in a benchmark's report.
fps_of() { taskset -c 0,1 "$@" 2>/dev/null | awk '/^frames\/s/ { print $2 }'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# pair "NAME|NAME…" "A command" "B command" RUNNER: A and B in turn; then, for each field the runner prints
# (named in order), the medians and A / B.
pair() {
    local names="$1" a="$2" b="$3" runner="$4" i f=1 name
    : >"$work/a"
    : >"$work/b"
    for i in $(seq "$rounds"); do
        $runner $a >>"$work/a"
        $runner $b >>"$work/b"
    done
    IFS='|' read -ra list <<<"$names"
    for name in "${list[@]}"; do
        local ma mb
        ma="$(awk -v f=$f '{ print $f }' "$work/a" | median)" mb="$(awk -v f=$f '{ print $f }' "$work/b" | median)"
        awk -v n="$name" -v a="$ma" -v b="$mb" 'BEGIN { printf "%-34s %10s %10s %8.2f\n", n, a, b, (b > 0 ? a / b : 0) }'
        f=$((f + 1))
    done
}

save() { rm -rf "$work/save" && mkdir -p "$work/save" && echo "$work/save"; }

printf '%-34s %10s %10s %8s\n' figure hexlay bare ratio
pair "CPU % at rest (level 3 vs clear only)|peak RSS MB at rest" \
    "$hexlay --size 450x800 --save-dir $(save) --level 3 --script $work/rest.script" \
    "$reference --clear-only --seconds 100000" sample
pair "CPU % playing (level 300 vs cubes)|peak RSS MB playing" \
    "$hexlay --size 450x800 --save-dir $(save) --level 300 --script $work/play.script" \
    "$reference --seconds 100000" sample
pair "uncapped frames/s (renderer)" "$build/bench/bench_render_window --uncapped --seconds 4" \
    "$reference --uncapped --seconds 4" fps_of
pair "first frame s (whole run)" "$hexlay --size 450x800 --save-dir $(save) --frames 1" \
    "$reference --frames 1" whole_run
pair "start screen s (whole run)" "$hexlay --size 450x800 --save-dir $(save) --frames 2" \
    "$reference --frames 1" whole_run
