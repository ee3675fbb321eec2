"""Figures of the browser build in headless Chromium (SwiftShader), beside the native build under Xvfb:
the page's files (raw and gzipped), the time from navigation to the start screen's first drawn frame, and the
frames per second while runs of blocks are laid on level 12.
    xvfb-run -a python3 bench/web_figures.py build-web/game/game build/game/hexlay [rounds]"""

import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from browser import Browser  # noqa: E402

# Counts the frames that draw: a draw call marks the animation frame it falls in.
COUNTER = """
window.hexlayFrames = []; let frame = 0, marked = -1;
const raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (f) => raf((t) => { frame++; f(t); });
const p = WebGL2RenderingContext.prototype;
for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
  const real = p[name];
  p[name] = function () {
    if (marked !== frame) { marked = frame; window.hexlayFrames.push(performance.now()); }
    return real.apply(this, arguments);
  };
}
"""
# Six swipes, one a direction (pixels from the screen's centre, y up), each laying a run of blocks.
SWIPES = [(0, 200), (173, 100), (173, -100), (0, -200), (-173, -100), (-173, 100)]


def sizes(page):
    for name in ("hexlay.wasm", "hexlay.data", "hexlay.js"):
        data = open(os.path.join(page, name), "rb").read()
        print("%-12s %9d bytes raw, %9d gzipped" % (name, len(data), len(gzip.compress(data, 9))))


def web_round(browser, base):
    browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=COUNTER)
    start = time.monotonic()
    browser.open(base + "?--save-dir=/bench")
    browser.wait_for("window.hexlayFrames && window.hexlayFrames.length > 0", 60)
    first_frame = time.monotonic() - start
    browser.open(base + "?--save-dir=/bench&--level=12")
    browser.wait_for("window.hexlayStarted === true", 60)
    browser.pump(2)
    before = browser.evaluate("window.hexlayFrames.length")
    t0 = time.monotonic()
    for dx, dy in SWIPES:  # each lays a run; its blocks move for a while
        browser.mouse("mousePressed", 225, 400)
        for step in range(1, 7):
            browser.mouse("mouseMoved", 225 + dx * step / 6, 400 - dy * step / 6)
        browser.mouse("mouseReleased", 225 + dx, 400 - dy)
        browser.pump(0.6)
    stamps = browser.evaluate("window.hexlayFrames")[before:]
    return first_frame, len(stamps) / (time.monotonic() - t0)


def native_round(native):
    script = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
    lines = ["frames 120", "dump"]
    for dx, dy in SWIPES:
        lines += ["swipe %d %d" % (dx, dy), "wait 0.6"]
    lines += ["dump", "quit"]
    script.write("\n".join(lines) + "\n")
    script.close()
    out = subprocess.run([native, "--size", "450x800", "--save-dir", tempfile.mkdtemp(), "--level", "12",
                          "--script", script.name], capture_output=True, text=True, timeout=300,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy")).stdout
    dumps = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    a, b = dumps[0], dumps[-1]
    return (b["frame"] - a["frame"]) / (b["realTime"] - a["realTime"])


def main():
    page, native = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    sizes(page)
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=page)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    firsts, web_fps, native_fps = [], [], []
    for _ in range(rounds):  # alternating, so that both meet the same load
        browser = Browser(tempfile.mkdtemp(prefix="hexlay-bench-"))
        browser.call("Emulation.setDeviceMetricsOverride", session=True, width=450, height=800,
                     deviceScaleFactor=1, mobile=False)
        first, fps = web_round(browser, base)
        browser.close()
        firsts.append(first)
        web_fps.append(fps)
        native_fps.append(native_round(native))

    def show(name, values, unit):
        print("%-40s median %7.2f %s (min %.2f, max %.2f, %d rounds)" % (
            name, statistics.median(values), unit, min(values), max(values), len(values)))
    show("page load to first drawn frame", firsts, "s")
    show("frames/s laying runs, browser", web_fps, "fps")
    show("frames/s laying runs, native (Xvfb)", native_fps, "fps")
    server.shutdown()


if __name__ == "__main__":
    main()
