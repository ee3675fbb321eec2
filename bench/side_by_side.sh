#!/usr/bin/env bash
# Whole-process figures of hexlay beside the bare SDL2 + GL program (bench_render_reference), all taken in one
# run so that the machine's load weighs on both alike: two cores, Xvfb and llvmpipe, 450 x 800. The bare
# program is measured plain (lit cubes) and textured (its cubes sample a mipmapped 256² texture, as the game's
# blocks do: --textured).
#   CPU at rest      a level waiting for a swipe   vs  the bare program clearing the window at 60 fps
#   CPU playing      swipes on the last level      vs  the bare program drawing 300 cubes at 60 fps
#   memory playing   the same run: peak RssAnon (the process's own anonymous memory, sampled every 0.1 s),
#                    and VmHWM (peak RSS, half of it the rasteriser's code generator mapped by any llvmpipe
#                    program) beside it for information
#   frame rate       bench_render_window, uncapped vs  the bare program's 300 cubes, uncapped
#   CPU a frame      the same runs: CPU ms per frame
#   growth           the same at 3000 blocks: the frame time's growth from 300 to 3000 blocks, each program's
#   first frame      hexlay --frames 1, whole run  vs  the bare program's --frames 1, whole run
#   start screen     hexlay --frames 2, whole run  vs  the bare program's --frames 1, whole run
#                    (frame 1 takes in the start-up tables and shows the start screen, asking for its preview
#                    level; frame 2 draws the preview: the start screen complete)
# CPU is read from /proc/PID/stat over SECONDS after a warm-up; every group of commands runs ROUNDS times, in
# turn, and each figure prints the medians, the ratio of the medians and the range of the rounds' own ratios.
#   bench/side_by_side.sh [BUILD_DIR]        (default build-bench: scripts/setup.sh bench)
#   ROUNDS=3 SECONDS_EACH=8 WARMUP=4 bench/side_by_side.sh
#   ONLY="playing renderer" bench/side_by_side.sh      (groups: rest playing memory renderer growth start;
#                                                      memory: the playing run against the textured bare program only)
#   CORES=2,3 bench/side_by_side.sh                    (the two cores to run on; 0,1 unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-bench}")"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
cores="${CORES:-0,1}" rounds="${ROUNDS:-3}" seconds="${SECONDS_EACH:-8}" warmup="${WARMUP:-4}" only="${ONLY:-rest playing renderer growth start}"
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
hexlay="$build/game/hexlay" reference="$build/bench/bench_render_reference" renderer="$build/bench/bench_render_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tick="$(getconf CLK_TCK)"

printf 'wait 100000\n' >"$work/rest.script"
for _ in $(seq 200); do printf 'swipe 0 300\nwait 0.4\nswipe 300 0\nwait 0.4\nswipe 0 -300\nwait 0.4\n'; done >"$work/play.script"

# CPU seconds of a process so far (user + system).
cpu_of() { awk -v t="$tick" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"; }
# A field of /proc/PID/status in MB (0 once the process is gone).
status_mb() { awk -v k="$2:" '$1 == k { print $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# Runs a command on the two cores and prints "CPU% RSSANON_MB VMHWM_MB" of its steady state: CPU over the
# measured seconds, RssAnon's peak sampled every 0.1 s from the start, VmHWM at the end.
sample() {
    taskset -c "$cores" "$@" >/dev/null 2>&1 &
    local pid=$! anon=0 now c0 w0 c1 w1 peak i
    for i in $(seq $((warmup * 10))); do
        now="$(status_mb $pid RssAnon)"
        anon="$(awk -v a="$anon" -v b="${now:-0}" 'BEGIN { print (b > a) ? b : a }')"
        sleep 0.1
    done
    c0="$(cpu_of $pid)" w0="$(date +%s.%N)"
    for i in $(seq $((seconds * 10))); do
        now="$(status_mb $pid RssAnon)"
        anon="$(awk -v a="$anon" -v b="${now:-0}" 'BEGIN { print (b > a) ? b : a }')"
        sleep 0.1
    done
    c1="$(cpu_of $pid)" w1="$(date +%s.%N)"
    peak="$(status_mb $pid VmHWM)"
    kill -KILL "$pid" 2>/dev/null || true  # SDL turns TERM into a quit event, which the bare program ignores
    wait "$pid" 2>/dev/null || true
    awk -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v a="$anon" -v p="$peak" \
        'BEGIN { printf "%.1f %.1f %.1f\n", 100 * (c1 - c0) / (w1 - w0), a, p }'
}

# Wall seconds of a whole run, from start to exit.
whole_run() {
    local t0 t1
    t0="$(date +%s.%N)"
    taskset -c "$cores" "$@" >/dev/null 2>&1 || true
    t1="$(date +%s.%N)"
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}

# "FRAMES/S CPU_MS_A_FRAME FRAME_MS" from a benchmark's report ("frames/s" and "cpu ... % of one core").
fps_of() {
    taskset -c "$cores" "$@" 2>/dev/null | awk '/^frames\/s/ { f = $2 } /^cpu / { c = $2 }
        END { printf "%.1f %.3f %.3f\n", f, (f > 0 ? 10 * c / f : 0), (f > 0 ? 1000 / f : 0) }'
}


# group RUNNER "command 1" "command 2" ...: every command in turn, ROUNDS times; command K's fields go to
# $work/K, a line a round.
group() {
    local runner="$1" k i
    shift
    for k in $(seq $#); do : >"$work/$k"; done
    for i in $(seq "$rounds"); do
        k=1
        for c in "$@"; do
            $runner $c >>"$work/$k"
            k=$((k + 1))
        done
    done
}

# column K F: field F of command K's rounds, one a line.
column() { awk -v f="$2" '{ print $f }' "$work/$1"; }

# figure NAME A B F: field F of commands A and B, their medians (the rounds' range), the ratio of the medians
# and the range of the rounds' own ratios.
figure() {
    local name="$1" a="$2" b="$3" f="$4"
    paste <(column "$a" "$f") <(column "$b" "$f") | awk -v n="$name" '
        { a[NR] = $1; b[NR] = $2; r[NR] = ($2 > 0 ? $1 / $2 : 0) }
        function med(v, n,   i, j, t, s) { for (i = 1; i <= n; i++) s[i] = v[i]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
            return (n % 2) ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2 }
        function lo(v, n,   i, m) { m = v[1]; for (i = 2; i <= n; i++) if (v[i] < m) m = v[i]; return m }
        function hi(v, n,   i, m) { m = v[1]; for (i = 2; i <= n; i++) if (v[i] > m) m = v[i]; return m }
        END { ma = med(a, NR); mb = med(b, NR)
            printf "%-40s %9g (%g-%g) %9g (%g-%g) %6.2f (%.2f-%.2f)\n", n, ma, lo(a, NR), hi(a, NR), mb, lo(b, NR),
                hi(b, NR), (mb > 0 ? ma / mb : 0), lo(r, NR), hi(r, NR) }'
}

# growth NAME A300 A3000 B300 B3000 F: the growth of field F from 300 to 3000 blocks, of each program, and
# the ratio of the growths, as figure prints them.
growth() {
    local name="$1" f="$6"
    paste <(column "$2" "$f") <(column "$3" "$f") | awk '{ print $2 - $1 }' >"$work/ga"
    paste <(column "$4" "$f") <(column "$5" "$f") | awk '{ print $2 - $1 }' >"$work/gb"
    figure "$name" ga gb 1
}

save() { rm -rf "$work/save" && mkdir -p "$work/save" && echo "$work/save"; }
wanted() { [[ " $only " == *" $1 "* ]]; }

printf '%-40s %9s %-11s %9s %-11s %6s %s\n' figure hexlay "(range)" bare "(range)" ratio "(rounds)"
if wanted rest; then
    group sample "$hexlay --size 450x800 --save-dir $(save) --level 3 --script $work/rest.script" \
        "$reference --clear-only --seconds 100000"
    figure "CPU % at rest (level 3 vs clear only)" 1 2 1
fi
if wanted playing; then
    group sample "$hexlay --size 450x800 --save-dir $(save) --level 300 --script $work/play.script" \
        "$reference --seconds 100000" "$reference --textured --seconds 100000"
    figure "CPU % playing (level 300 vs cubes)" 1 2 1
    figure "  vs textured cubes" 1 3 1
    figure "peak RssAnon MB playing (vs cubes)" 1 2 2
    figure "  vs textured cubes" 1 3 2
    figure "VmHWM MB playing (vs cubes)" 1 2 3
    figure "  vs textured cubes" 1 3 3
fi
if wanted memory; then
    group sample "$hexlay --size 450x800 --save-dir $(save) --level 300 --script $work/play.script" \
        "$reference --textured --seconds 100000"
    figure "peak RssAnon MB playing (vs textured)" 1 2 2
    figure "VmHWM MB playing (vs textured)" 1 2 3
fi
if wanted renderer; then
    group fps_of "$renderer --uncapped --seconds 4" "$reference --uncapped --seconds 4" \
        "$reference --textured --uncapped --seconds 4"
    figure "uncapped frames/s (renderer vs cubes)" 1 2 1
    figure "  vs textured cubes" 1 3 1
    figure "CPU ms a frame (renderer vs cubes)" 1 2 2
    figure "  vs textured cubes" 1 3 2
fi
if wanted growth; then
    group fps_of "$renderer --uncapped --seconds 4" "$renderer --uncapped --seconds 4 --blocks 3000" \
        "$reference --textured --uncapped --seconds 4" "$reference --textured --uncapped --seconds 4 --blocks 3000"
    figure "frame ms, 300 blocks (vs textured)" 1 3 3
    figure "frame ms, 3000 blocks (vs textured)" 2 4 3
    growth "frame ms growth 300 to 3000" 1 2 3 4 3
fi
if wanted start; then
    group whole_run "$hexlay --size 450x800 --save-dir $(save) --frames 1" "$reference --frames 1"
    figure "first frame s (whole run)" 1 2 1
    group whole_run "$hexlay --size 450x800 --save-dir $(save) --frames 2" "$reference --frames 1"
    figure "start screen s (whole run)" 1 2 1
fi
