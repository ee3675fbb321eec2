#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh); runs the unit tests that need no window under node;
# then drives the page in headless Chromium against the native build (build-test/game/hexlay, made by
# scripts/test.sh) under Xvfb.
#   tests/web/run.sh [unittest names...]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
scripts/web.sh
native=${HEXLAY_NATIVE:-build-test/game/hexlay}
[ -x "$native" ] || { echo "no native build at $native (run scripts/test.sh first)" >&2; exit 1; }

# Unit tests under node. Left to the desktop: those that open a window, start processes of their own or make
# FIFOs and devices, and the desktop's save folder rule (the browser's is fixed).
desktop_only='^[A-Za-z]*Window[A-Za-z]*\.|^SharedSaveFolderTest\.|^DefaultSaveDirTest\.'
desktop_only+='|^SqliteSaveStoreTest\.(SavesSurviveAProcessThatEndsWithoutClosing|AReadOnlyFolderRunsUnsaved'
desktop_only+='|AFileSizeLimitFailsWritesInsteadOfEndingTheProcess)$|^AtomicFileTest\.AWriteThatFails'
desktop_only+='|^BoundedResourceFiles\.DevicesFifos'
export NODE_PATH=/usr/share/nodejs EM_CACHE="$root/build-web/emcache"
if [ ! -f build-web/tests/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web/tests -DHEXLAY_WEB=ON -DCMAKE_BUILD_TYPE=Release -DHEXLAY_WEB_DEPS="$root/build-web/deps" \
    -DHEXLAY_BUILD_TESTS=ON -DHEXLAY_BUILD_BENCH=OFF -DHEXLAY_BUILD_TOOLS=OFF >build-web/tests-configure.log 2>&1 \
    || { tail -30 build-web/tests-configure.log >&2; exit 1; }
fi
if ! cmake --build build-web/tests -j "$(nproc)" >build-web/tests-build.log 2>&1; then
  grep -E -A4 '(error|Error)[: ]' build-web/tests-build.log | head -80
  exit 1
fi
log=build-web/tests-ctest.log
if ctest --test-dir build-web/tests -j "$(nproc)" --timeout 600 -E "$desktop_only" >"$log" 2>&1; then
  grep -E 'tests passed' "$log"
else
  grep -v -E '^\s*(Start|[0-9]+/[0-9]+ Test .*Passed)' "$log" | tail -100
  exit 1
fi

export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" python3 tests/web/web_test.py build-web/game/game "$native" "$@"
