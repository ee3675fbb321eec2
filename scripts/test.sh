#!/usr/bin/env bash
# Set up, build with AddressSanitizer and UndefinedBehaviorSanitizer, and run every test.
# Window tests run under Xvfb. Prints one summary line, or the failures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
log=build-test/ctest.log
# The window tests share one X server and run on real time beside every other test; a test that fails is run
# again (up to three times in all) so that a frame starved by the load does not fail the run, while a fault that
# fails every time still does. A test that passed only on another try is named after the summary: it depended
# on luck, which no test should.
if xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build-test --output-on-failure -j "$(nproc)" --timeout 900 --repeat until-pass:3 >"$log" 2>&1; then
  grep -E 'tests passed|Total Test time' "$log" || true
  grep -E '\*\*\*' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/passed on another try: \1/' || true
else
  grep -v -E '^\s*(Start|[0-9]+/[0-9]+ Test .*Passed)' "$log" | tail -200
  exit 1
fi
