#!/usr/bin/env bash
# Instructions per frame under callgrind: a figure that does not move with the machine's load, so a change that
# makes a frame dearer shows even on a busy machine. hexlay runs windowed under Xvfb with llvmpipe on one thread
# (LP_NUM_THREADS=0, so the rasteriser's work is counted too), plays a script up to the screen, and only the
# frames of the script's `frames` commands are counted.
#   bench/frame_instructions.sh SCREEN [BUILD_DIR]       (default build-bench: scripts/setup.sh bench)
# SCREEN is one of
#   still    a level waiting for a swipe (level 3, no tutorial), at rest
#   run      the same level while a swipe's run is laid and animates
#   result   level 1 cleared through its tutorial steps: what the game shows after a clearance
#   FILE     an automation script of your own; its `frames N` commands are what is counted
#   bare     the bare SDL2 + GL program (bench_render_reference), clearing only and drawing 300 cubes: the
#            difference of a 40-frame and a 10-frame run, over 30 frames
#   renderer the renderer benchmark's scene (bench_render_window), whole, without its full-screen
#            background, and with its camera zooming every frame, counted the same way
#   arena    the combat arena's fight counted the same way: its logic headless (bench_arena) with 60 and with
#            240 enemies, and in a window (bench_arena_window) with 200 projectiles in flight and with none
# Run one at a time: parallel runs under xvfb-run -a have been seen to give counts far off the usual ones.
# Prints the screen, the frames counted, how many of them were presented (from the dumps before and after), and
# instructions per frame.
set -euo pipefail
cd "$(dirname "$0")/.."
screen="${1:?usage: bench/frame_instructions.sh still|run|result|bare|renderer|arena|FILE [BUILD_DIR]}"
build="$(realpath "${2:-build-bench}")"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
export LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Instructions of a whole run of a benchmark program.
whole_run() {
    valgrind --tool=callgrind --callgrind-out-file="$work/whole" "$build/bench/$1" "${@:2}" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$work/whole"
}
# A 40-frame run less a 10-frame one (LONG and SHORT frames if set): start-up and exit cancel out.
per_frame() {  # NAME PROGRAM MODE...
    local long short n=$((${LONG:-40} - ${SHORT:-10}))
    long="$(whole_run "${@:2}" --frames "${LONG:-40}")" short="$(whole_run "${@:2}" --frames "${SHORT:-10}")"
    awk -v m="$1" -v a="$long" -v b="$short" -v n="$n" 'BEGIN {
        printf "%-17s %d frames (%d presented)  %12.0f instructions per frame\n", m, n, n, (a - b) / n }'
}
if [ "$screen" = bare ]; then
    per_frame "bare --clear-only" bench_render_reference --clear-only
    per_frame "bare 300 cubes" bench_render_reference
    exit 0
fi
if [ "$screen" = renderer ]; then
    per_frame "renderer" bench_render_window --uncapped
    per_frame "  --no-background" bench_render_window --uncapped --no-background
    per_frame "  --zoom" bench_render_window --uncapped --zoom
    exit 0
fi
if [ "$screen" = arena ]; then
    # The crowd gathers round the hero over the first seconds: the logic is counted from frame 200.
    LONG=400 SHORT=200 per_frame "logic, 60 enemies" bench_arena --enemies 60
    LONG=400 SHORT=200 per_frame "logic, 240" bench_arena --enemies 240
    per_frame "window, 200 shots" bench_arena_window --projectiles 200
    per_frame "window, no shots" bench_arena_window --projectiles 0
    exit 0
fi
level=3
case "$screen" in
    still) printf 'wait 3\ndump\nframes 40\ndump\n' >"$work/screen.script" ;;
    # Frames under callgrind are slow on the wall clock; a slowed game clock keeps the run moving for them all.
    run) printf 'wait 3\ntimescale 0.02\nswipe 0 300\ndump\nframes 20\ndump\n' >"$work/screen.script" ;;
    result)
        level=1
        printf 'wait 1\nkey A\nwait 0.5\nkey Q\nwait 0.6\ndump\nframes 40\ndump\n' >"$work/screen.script" ;;
    *)
        [ -f "$screen" ] || { echo "no such screen or script: $screen" >&2; exit 2; }
        { printf 'dump\n'; cat "$screen"; printf '\ndump\n'; } >"$work/screen.script" ;;
esac
valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='ScriptRunner::Frames*' \
    "$build/game/hexlay" --size 450x800 --save-dir "$work" --level "$level" --script "$work/screen.script" \
    >"$work/stdout" 2>"$work/stderr" || { tail -20 "$work/stderr" >&2; exit 1; }
frames="$(awk '$1 == "frames" { n += $2 } END { print n + 0 }' "$work/screen.script")"
presented_at() { grep '^{' "$work/stdout" | sed -n "$1"'{s/.*"presentedFrames":\([0-9]*\).*/\1/p}'; }
presented=$(($(presented_at '$') - $(presented_at 1)))
instructions="$(awk '/^(summary|totals):/ { print $2; exit }' "$work/out")"
awk -v s="$(basename "$screen")" -v f="$frames" -v p="$presented" -v i="$instructions" 'BEGIN {
    printf "%-10s %4d frames (%d presented)  %12.0f instructions per frame\n", s, f, p, (f > 0 ? i / f : 0) }'
