"""The browser build against the native one, in headless Chromium: the autoplay's move counts, a scripted level
in a window (its picture), real pointer input, and a save that outlives the browser.
    python3 tests/web/web_test.py PAGE_DIR NATIVE_HEXLAY     (run.sh passes both; needs an X server for the
                                                             native window, e.g. under xvfb-run)"""

import base64
import functools
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import unittest
import zlib

from browser import Browser

PAGE_DIR = NATIVE = None
SCRIPTS = tempfile.mkdtemp(prefix="hexlay-web-scripts-")
SIZE = (450, 800)


class Handler(http.server.SimpleHTTPRequestHandler):
    """The page's folder, and the tests' scripts under /t/."""

    def translate_path(self, path):
        if path.startswith("/t/"):
            return os.path.join(SCRIPTS, os.path.basename(path.split("?")[0]))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


def serve():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=PAGE_DIR))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def read_png(data):
    """RGB rows of an 8-bit RGB or RGBA PNG (what both builds and the browser write)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(x for i, x in enumerate(line) if channels == 3 or i % 4 != 3))
        prev = line
    return width, height, rows


def pixels_off(a, b, threshold=32):
    """How many pixels of two equal-sized pictures differ by more than `threshold` in a channel."""
    (wa, ha, ra), (wb, hb, rb) = a, b
    assert (wa, ha) == (wb, hb), "sizes differ: %s against %s" % ((wa, ha), (wb, hb))
    off = 0
    for row_a, row_b in zip(ra, rb):
        for x in range(wa):
            if max(abs(row_a[3 * x + k] - row_b[3 * x + k]) for k in range(3)) > threshold:
                off += 1
    return off


class WebBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve()
        cls.base = "http://127.0.0.1:%d/index.html" % cls.server.server_address[1]
        cls.profile = tempfile.mkdtemp(prefix="hexlay-web-profile-")
        cls.browser = Browser(cls.profile, *SIZE)
        cls.browser.call("Emulation.setDeviceMetricsOverride", session=True, width=SIZE[0], height=SIZE[1],
                         deviceScaleFactor=1, mobile=False)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()

    def run_page(self, query, timeout=300):
        """Opens the page and waits until the game's main has returned (the whole run, for a batch mode)."""
        self.browser.open(self.base + "?" + query)
        self.browser.wait_for("window.hexlayStarted === true", timeout)
        self.browser.pump(0.2)
        return list(self.browser.console)

    def script(self, name, text):
        with open(os.path.join(SCRIPTS, name), "w") as f:
            f.write(text)
        return name

    def run_native(self, *args):
        save = tempfile.mkdtemp(prefix="hexlay-web-native-")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
        done = subprocess.run([NATIVE, "--save-dir", save] + list(args), capture_output=True, text=True,
                              timeout=600, env=env)
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        return done.stdout.splitlines()

    def test_autoplay_clears_every_level_with_the_native_move_counts(self):
        cleared = re.compile(r"^level \d+ cleared in \d+ moves$|^autoplay: ")
        native = [line for line in self.run_native("--headless", "--autoplay", "1-300") if cleared.match(line)]
        web = self.run_page("--headless&--save-dir=/run&--autoplay=1-300")
        self.assertEqual([line for line in web if cleared.match(line)], native)
        self.assertEqual(native[-1], "autoplay: 300 of 300 levels cleared")

    def test_level_one_laid_by_script_looks_as_on_the_desktop(self):
        # Play, then level 1's two scripted runs by their keys; the picture once the result screen has settled.
        steps = "frames 20\ntouch down 225 228\nframes 2\ntouch up\nwait 1.5\nkey A\nwait 1\nkey Q\nwait 4\n"
        native_png = os.path.join(SCRIPTS, "native.png")
        self.run_native("--size", "%dx%d" % SIZE, "--script",
                        os.path.join(SCRIPTS, self.script("n.txt", steps + "screenshot %s\n" % native_png)))
        self.run_page("--save-dir=/run&script=t/" + self.script("w.txt", steps + "screenshot /shot.png\nframes 1\n"))
        web = base64.b64decode(self.browser.evaluate(
            "(() => { const d = Module.FS.readFile('/shot.png'); let s = '';"
            " for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            " return btoa(s); })()"))
        with open(os.path.join(SCRIPTS, "web.png"), "wb") as f:
            f.write(web)  # beside the native one, to look at when they differ
        with open(native_png, "rb") as f:
            native = read_png(f.read())
        picture = read_png(web)
        off = pixels_off(native, picture)
        # Text is rasterised by the same library from the same font; what differs is the GPU's rounding.
        self.assertLess(off, SIZE[0] * SIZE[1] // 100, "%d pixels differ by more than 32 (see %s)" % (off, SCRIPTS))

    def test_a_pointer_press_on_play_opens_the_level(self):
        self.run_page("")
        self.browser.pump(1.5)
        before = self.browser.call("Page.captureScreenshot", session=True, format="png")["data"]
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.mouse(kind, 225, 572)
        self.browser.pump(2)
        after = self.browser.call("Page.captureScreenshot", session=True, format="png")["data"]
        off = pixels_off(read_png(base64.b64decode(before)), read_png(base64.b64decode(after)))
        self.assertGreater(off, SIZE[0] * SIZE[1] // 10, "the start screen did not give way to the level")

    def test_a_level_at_rest_draws_nothing(self):
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=(
            "window.hexlayDraws = 0; const p = WebGL2RenderingContext.prototype;"
            " for (const f of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {"
            " const real = p[f]; p[f] = function () { window.hexlayDraws++; return real.apply(this, arguments); }; }"))
        self.run_page("--save-dir=/run&--level=12")
        self.browser.pump(3)
        settled = self.browser.evaluate("window.hexlayDraws")
        self.browser.pump(2)
        self.assertGreater(settled, 0)
        self.assertEqual(self.browser.evaluate("window.hexlayDraws"), settled)

    def test_the_arena_fight_draws_its_tracers_and_sparks_without_an_error(self):
        # Each drawArrays call by mode, those made with the streak program (its fragment shader reads vAcross)
        # apart, and any GL error a draw leaves.
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", session=True, source=(
            "window.hexlayModes = {}; window.hexlayStreaks = 0; window.hexlayGlErrors = 0;"
            " const p = WebGL2RenderingContext.prototype; const sources = new Map(), streak = new Set();"
            " let current = null;"
            " const shaderSource = p.shaderSource; p.shaderSource = function (s, src) {"
            " sources.set(s, src); return shaderSource.apply(this, arguments); };"
            " const attach = p.attachShader; p.attachShader = function (prog, s) {"
            " if ((sources.get(s) || '').includes('in vec2 vAcross')) streak.add(prog);"
            " return attach.apply(this, arguments); };"
            " const use = p.useProgram; p.useProgram = function (prog) { current = prog;"
            " return use.apply(this, arguments); };"
            " const draw = p.drawArrays; p.drawArrays = function (mode) {"
            " window.hexlayModes[mode] = (window.hexlayModes[mode] || 0) + 1;"
            " if (streak.has(current)) window.hexlayStreaks++;"
            " const r = draw.apply(this, arguments); if (this.getError() !== 0) window.hexlayGlErrors++; return r; };"))
        # Into the western volume: its enemies come out and the hero shoots them.
        fight = "frames 5\nhold A 0.6\nhold W 1.6\nwait 1.5\n"
        lines = self.run_page("--save-dir=/run&--scene=arena&script=t/" + self.script("arena.txt", fight))
        self.assertEqual([line for line in lines if "shader" in line], [])
        self.assertGreater(self.browser.evaluate("window.hexlayModes[0] || 0"), 0, "no sparks drawn as points")
        self.assertGreater(self.browser.evaluate("window.hexlayStreaks"), 0, "no tracers drawn")
        self.assertEqual(self.browser.evaluate("window.hexlayGlErrors"), 0)

    def test_a_save_outlives_a_browser_restart(self):
        self.run_page("--headless&script=t/" + self.script("s1.txt", "frames 2\nsave zuanshi int 4321\nframes 2\n"))
        self.browser.pump(1)  # the page writes the folder back after the save
        self.browser.restart()
        self.browser.call("Emulation.setDeviceMetricsOverride", session=True, width=SIZE[0], height=SIZE[1],
                          deviceScaleFactor=1, mobile=False)
        lines = self.run_page("--headless&script=t/" + self.script("s2.txt", "frames 2\ndump\n"))
        dump = next(line for line in lines if line.startswith("{"))
        self.assertRegex(dump, r'"zuanshi":\s*4321')


if __name__ == "__main__":
    PAGE_DIR, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
