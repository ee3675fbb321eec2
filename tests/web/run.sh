#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh), then drives the page in headless Chromium against the
# native build (build-test/game/hexlay, made by scripts/test.sh) under Xvfb.
#   tests/web/run.sh [unittest names...]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh
native=${HEXLAY_NATIVE:-build-test/game/hexlay}
[ -x "$native" ] || { echo "no native build at $native (run scripts/test.sh first)" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" python3 tests/web/web_test.py build-web/game/game "$native" "$@"
