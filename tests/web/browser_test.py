#!/usr/bin/env python3
"""The browser build in headless Chromium, as a phone player (touch, 390 x 844, three device
pixels a point) and a desktop one would use it.

Each check runs in a browser of its own, on a fresh profile, against the test build's folder
served by scripts/serve-web on 127.0.0.1; the game's state is read through the page's own
queries (the script driver's, open to the page in test builds only):

  play       consent, a scan, progress kept over a reload; sound after the first tap; the
             canvas at the device's pixels with the background in the margins; the safe area;
             the landscape hint; files served compressed; installable; offline after a visit;
             a new build taken on the next visit, the old one's cache deleted
  tabs       one tab plays at a time: two tabs in both orders and a third, nothing lost
  back       the main menu's back leaves the page when one came before it, else plays on
  failures   the pages for a host without isolation headers, no IndexedDB, no WebAssembly,
             storage blocked
  wheel      the mouse wheel scrolls the policy in a desktop browser

Screenshots go to build/web-screens/. Prints the start-up time and the main-menu frame cost.

Usage: browser_test.py BUILD_DIR [CHECK...]"""
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
SHOTS = ROOT / "build" / "web-screens"
PHONE = {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}


class Server:
    """scripts/serve-web on a free port, with its extra flags."""

    def __init__(self, folder, *flags, port=0):
        self.process = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve-web"), str(folder), str(port), "-q",
                                         *flags], stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        self.port = int(self.url.split(":")[2].split("/")[0])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


class Browser:
    """Headless Chromium on a profile of its own; `phone` metrics emulate a phone."""

    def __init__(self, phone=PHONE, window=(390, 844), prefs=None):
        self.profile = tempfile.TemporaryDirectory(prefix="purrlens-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     # Background tabs keep their timers: the tabs check talks between tabs.
                     "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                     f"--user-data-dir={self.profile.name}", f"--window-size={window[0]},{window[1]}"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start its sandbox as root
        if phone:
            options.add_experimental_option("mobileEmulation", {"deviceMetrics": phone})
        if prefs:
            options.add_experimental_option("prefs", prefs)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def quit(self):
        self.driver.quit()
        self.profile.cleanup()


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def query(self, line):
        return self.js("return Module.ccall('purrlens_query', 'string', ['string'], [arguments[0]]);", line)

    def wait(self, what, test, seconds=20):
        end = time.monotonic() + seconds
        last = None
        while time.monotonic() < end:
            try:
                last = test()
                if last:
                    return last
            except Exception as e:  # the page may still be loading
                last = e
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what} (last: {last!r})")

    def running(self):
        return self.js("return !!(window.Module && Module.purrlensRunning && Module._purrlens_query);")

    def wait_running(self, seconds=40):
        self.wait("the game to start", self.running, seconds)
        self.until_scene("main", 30)

    def until_scene(self, name, seconds=20):
        self.wait(f"scene {name}", lambda: self.query("scene") == name, seconds)

    def message(self):
        """The page of ours shown over the canvas: (kind, title), or None."""
        return self.js("const m = document.getElementById('message');"
                       "return m.hidden ? null : [m.dataset.kind, document.getElementById('message-title').textContent];")

    def to_page(self, cx, cy):
        """A canvas pixel as a point on the page."""
        x, y, w, h = (float(v) for v in self.query("viewport").split())
        return x + cx / 720 * w, y + cy / 1280 * h

    def tap(self, name):
        """A touch tap at the object's place on the canvas, as a finger would make it."""
        assert self.tap_if_shown(name), self.query(f"where {name}")

    def tap_if_shown(self, name):
        """The same tap, unless the object is gone (its screen may have just closed): then False."""
        where = self.query(f"where {name}")
        if where.startswith("error"):
            return False
        cx, cy = (float(v) for v in where.split())
        self.tap_at(cx, cy)
        return True

    def tap_to(self, name, scene, seconds=30):
        """Taps the object and reaches the scene; an interstitial advert shown on the way is closed
        with its close control (600, 260 on the canvas) once its countdown allows, as a player would.
        A tap the screen did not take yet (a button still sliding in) is made again."""
        time.sleep(0.5)
        self.tap(name)
        end = time.monotonic() + seconds
        while self.query("scene") != scene:
            if time.monotonic() > end:
                raise AssertionError(f"tapping {name} did not reach scene {scene} (at {self.query('scene')})")
            time.sleep(1)
            if self.query("scene") != scene:
                self.tap_at(600, 260)
            time.sleep(0.3)
            if self.query("scene") != scene:
                self.tap_if_shown(name)

    def tap_at(self, cx, cy):
        x, y = self.to_page(cx, cy)
        point = {"x": x, "y": y, "id": 1}
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(0.05)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.2)

    def accept_consent(self):
        self.wait("the consent window", lambda: self.query("shown ApplyButton") == "true", 15)
        self.tap("ApplyButton")
        self.wait("the consent to close", lambda: self.query("shown ApplyButton") == "false", 10)

    def screenshot(self, name):
        path = SHOTS / f"{name}.png"
        self.driver.save_screenshot(str(path))
        return path


def expect(label, got, want):
    if got != want:
        raise AssertionError(f"{label}: got {got!r}, want {want!r}")
    print(f"  {label}: {got}")


def check(label, ok, detail=""):
    if not ok:
        raise AssertionError(f"{label}: {detail}")
    print(f"  {label}" + (f": {detail}" if detail else ""))


def pixel(page, x, y):
    """The page's pixel at a CSS point, from a screenshot at device pixels: (r, g, b)."""
    import base64
    import struct
    import zlib
    shot = page.cdp("Page.captureScreenshot", {"format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})
    data = base64.b64decode(shot["data"])
    # A 1 x 1 PNG: its one row follows the filter byte in the decompressed IDAT.
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    row = zlib.decompress(idat)
    return tuple(row[1:4])


# --- play: one phone player's visit --------------------------------------------------------------

def check_play(build):
    server = Server(build)
    browser = Browser()
    page = Page(browser.driver)
    try:
        page.driver.get(server.url)
        page.wait_running()
        start_ms = page.wait("the first frame", lambda: page.js("return Module.purrlensFirstFrame || 0;"))
        expect("cross-origin isolated (threads)", page.js("return crossOriginIsolated;"), True)
        check_compressed(page, server.url)
        # The page's head hints at the files the game starts from and its script takes those
        # downloads over: each comes once, and the workers' script once for all twelve.
        fetched = page.js("return performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.initiatorType]);")
        for name in ("purrlens.js", "purrlens.wasm", "purrlens.data", "purrlens.worker.js"):
            expect(f"{name}: fetched once, as hinted", [kind for url, kind in fetched if url.split("?")[0] == name], ["link"])
        page.screenshot("1-consent")

        # Sound: SDL's audio context, resumed by the first tap as browsers require.
        expect("audio context before any tap", page.js("return Module.SDL2.audioContext.state;"), "suspended")
        page.accept_consent()
        expect("audio context after the first tap",
               page.wait("the audio to run", lambda: page.js("return Module.SDL2.audioContext.state;") == "running" and "running", 5),
               "running")
        # The clips are decoded one a frame after the first frame.
        clips = f"{len(list((ROOT / 'assets/sounds').glob('*.wav')))} emscripten"
        expect("sounds decoded, and the driver",
               page.wait("the sounds to be decoded", lambda: page.query("clips") == clips and clips, 10), clips)
        # They and the later screens' pictures come in a second package once the first frame is up.
        expect("second package after the first frame",
               page.js("return Module.purrlensLaterArrived > Module.purrlensFirstFrame;"), True)
        expect("a later screen's picture arrived", page.query("sprite cats/5"), "yes")
        expect("consent kept", page.query("store PrivacyPolicyApplyWindow.Appear"), "1")

        # Sharp and full-screen: the canvas covers the page at the device's pixels.
        canvas = page.js("const c = Module.canvas; return [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio];")
        expect("canvas pixels", canvas[:2], [round(canvas[2] * canvas[4]), round(canvas[3] * canvas[4])])
        expect("canvas fills the page", canvas[2:4], [390, 844])
        x, y, w, h = (int(v) for v in page.query("viewport").split())
        check("the 9:16 screen is centred, the margins above and below", w == 390 and 690 <= h <= 696 and y > 70,
              f"{x} {y} {w} {h}")
        time.sleep(1)  # the margins' picture is made again twice a second
        top = pixel(page, 195, y / 2)
        check("the background goes on into the margin", sum(top) > 60, f"pixel {top} above the screen")
        page.screenshot("2-main")

        coins_before = int(page.query("get money"))
        page.tap_to("Start", "selected")
        page.tap_to("Go_scan", "game")
        page.screenshot("3-scan")
        page.tap_to("btn_scan", "end")
        time.sleep(1.5)
        page.screenshot("4-result")
        coins = int(page.query("get money"))
        stored_cats = page.query("store cat_in_collection")
        check("the scan paid", coins > coins_before, f"{coins_before} -> {coins} coins")

        # Wait until IndexedDB holds the last batch, then reload as a player closing the tab would.
        page.wait("the data to reach IndexedDB", lambda: page.js("return Module.purrlensPersisted || 0;") > 0)
        time.sleep(0.5)
        page.driver.refresh()
        page.wait_running()
        time.sleep(1)
        expect("coins after reload", int(page.query("store money")), coins)
        expect("collected cat after reload", page.query("store cat_in_collection"), stored_cats)
        expect("consent after reload", page.query("shown ApplyButton"), "false")
        page.screenshot("5-reloaded")
        frame_us = page.js("return Module.ccall('purrlens_frame_cost', 'number', ['number'], [600]);")

        # A notch and a home bar: the screen keeps clear of them.
        page.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": 120, "bottom": 60}})
        page.wait("the safe area to reach the game", lambda: int(page.query("viewport").split()[1]) >= 120, 5)
        x, y, w, h = (int(v) for v in page.query("viewport").split())
        check("the screen keeps clear of the insets", y >= 120 and y + h <= 844 - 60, f"{x} {y} {w} {h}")
        page.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {}})

        # Held sideways: a hint to turn the phone.
        turn = "return getComputedStyle(document.getElementById('turn')).display;"
        expect("no hint upright", page.js(turn), "none")
        page.cdp("Emulation.setDeviceMetricsOverride", {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
                                                        "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        page.wait("the landscape hint", lambda: page.js(turn) != "none", 5)
        check("landscape hint shown", True, page.js("return document.getElementById('turn').innerText;"))
        page.screenshot("6-landscape")
        page.cdp("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})

        # Installable, and offline after this first visit.
        errors = page.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
        expect("installability errors", errors, [])
        page.wait("the service worker to take the page",
                  lambda: page.js("return !!navigator.serviceWorker.controller;"), 15)
        page.wait("the offline copy", lambda: page.js("return !!Module.purrlensKeptOffline;"), 15)
        server.stop()
        page.driver.refresh()
        page.wait_running()
        expect("offline reload: coins", int(page.query("store money")), coins)
        expect("offline reload: isolated", page.js("return crossOriginIsolated;"), True)
        expect("offline reload: sounds from the second package",
               page.wait("the sounds offline", lambda: page.query("clips") == clips and clips, 10), clips)
        expect("offline reload: a later screen's picture", page.query("sprite cats/5"), "yes")

        # A new build on the same address: the next visit plays it and drops the old one's cache.
        old_build = page.js("return Module.locateFile('');").split("=")[1]
        with tempfile.TemporaryDirectory(prefix="purrlens-new-build-") as folder:
            shutil.copytree(build, folder, dirs_exist_ok=True)
            info = json.loads((Path(folder) / "build.json").read_text())
            info["build"] = "0" * 16
            (Path(folder) / "build.json").write_text(json.dumps(info))
            worker = Path(folder) / "sw.js"
            worker.write_text(worker.read_text().replace(f"'{old_build}'", f"'{info['build']}'"))
            server = Server(folder, port=server.port)
            page.driver.refresh()
            page.wait_running()
            expect("the next visit plays the new build", page.js("return Module.locateFile('');"), "?v=" + info["build"])
            kept = page.wait("the old build's cache to go", lambda: (lambda names: names if f"purrlens-{old_build}" not in names
                                                                      else None)(page.js("return caches.keys();")), 15)
            expect("caches after the new build", kept, ["purrlens-" + info["build"]])
        print(f"  first frame {start_ms:.0f} ms after navigation; main-menu game frame {frame_us:.1f} us")
    except AssertionError:
        print(f"  the page at the failure: {page.screenshot('play-failure')}")
        raise
    finally:
        browser.quit()
        server.stop()


def check_compressed(page, url):
    """The big files come gzip-compressed with their types, and the page gets them so."""
    base = url.rsplit("/", 1)[0]
    for name, kind in [("purrlens.wasm", "application/wasm"), ("purrlens.data", "application/octet-stream"),
                       ("purrlens-later.data", "application/octet-stream"),
                       ("purrlens.js", "text/javascript"), ("purrlens.html", "text/html")]:
        request = urllib.request.Request(f"{base}/{name}", headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as answer:
            body = answer.read()
            encoding, type_ = answer.headers.get("Content-Encoding"), answer.headers.get_content_type()
        check(f"{name} sent compressed as {kind}", encoding == "gzip" and type_ == kind and len(gzip.decompress(body)) > len(body),
              f"{encoding}, {type_}, {len(body)} bytes for {len(gzip.decompress(body))}")
    sizes = page.js("return performance.getEntriesByType('resource').filter(e => /purrlens\\.(wasm|data)/.test(e.name))"
                    ".map(e => [e.encodedBodySize, e.decodedBodySize]);")
    check("the page received the big files compressed", sizes and all(0 < e < d for e, d in sizes), str(sizes))


# --- tabs: one tab at a time, nothing lost ----------------------------------------------------

def check_tabs(build):
    server = Server(build)
    browser = Browser()
    driver = browser.driver
    page = Page(driver)
    tabs = {}

    def open_tab(name):
        driver.switch_to.new_window("tab")
        driver.get(server.url)
        tabs[name] = driver.current_window_handle

    def go(name):
        driver.switch_to.window(tabs[name])

    def take_over(name, keys):
        """Takes the game over in this tab; every key marked so far is there."""
        go(name)
        page.wait("the other-tab page", lambda: (page.message() or [None])[0] == "other-tab", 30)
        page.js("document.getElementById('message-button').click();")
        page.wait_running()
        for key, value in keys.items():
            expect(f"{name} took over: {key}", page.query(f"store {key}"), value)

    def mark(name, keys):
        key = f"tabs.{name}.{len(keys)}"
        expect(f"{name} marks {key}", page.query(f"mark {key} {name}"), "ok")
        keys[key] = name

    try:
        keys = {}
        tabs["A"] = driver.current_window_handle
        driver.get(server.url)
        page.wait_running()
        mark("A", keys)
        open_tab("B")
        page.wait("B's other-tab page", lambda: (page.message() or [None])[0] == "other-tab", 30)
        check("B waits on its page while A plays", not page.running(), str(page.message()))
        expect("the page's text", page.message()[1], "Purrlens Prank is open in another tab")
        take_over("B", keys)          # the later tab takes over from the earlier one
        go("A")
        page.wait("A's other-tab page", lambda: (page.message() or [None])[0] == "other-tab", 15)
        check("A stopped", not page.running())
        go("B")
        mark("B", keys)
        take_over("A", keys)          # and the earlier tab takes it back
        mark("A", keys)
        open_tab("C")
        take_over("C", keys)          # a third tab
        mark("C", keys)
        take_over("B", keys)
        for name in ("A", "C"):
            go(name)
            check(f"{name} does not play", not page.running())
        go("B")
        page.screenshot("tabs-B")
    except AssertionError:
        print(f"  the page at the failure: {page.screenshot('tabs-failure')}")
        raise
    finally:
        browser.quit()
        server.stop()


# --- back: the main menu's back key ---------------------------------------------------------------

def check_back(build):
    server = Server(build)
    browser = Browser()
    page = Page(browser.driver)
    try:
        # Opened from another page: back on the main menu goes back there.
        page.driver.get("about:blank")
        page.driver.get(server.url)
        page.wait_running()
        page.accept_consent()
        time.sleep(0.5)
        page.js("history.back();")
        page.wait("the page before", lambda: page.driver.current_url == "about:blank", 10)
        check("back on the main menu left for the page before", True, page.driver.current_url)

        # Opened on its own, in a new tab: there is nowhere to go, and the game plays on.
        handles = set(page.driver.window_handles)
        page.cdp("Target.createTarget", {"url": server.url})
        page.driver.switch_to.window(page.wait("the new tab", lambda: next(iter(set(page.driver.window_handles) - handles), None)))
        page.wait_running()
        expect("history of the new tab", page.js("return history.state && history.state.pageBefore;"), False)
        for attempt in range(2):
            frame = int(page.query("frame"))
            page.js("history.back();")
            time.sleep(1)
            check(f"back {attempt + 1}: still on the game's page", page.driver.current_url == server.url, page.driver.current_url)
            expect(f"back {attempt + 1}: scene", page.query("scene"), "main")
            expect(f"back {attempt + 1}: no quit dialog", page.query("where quit_yes"), "error: no active object quit_yes")
            page.wait(f"back {attempt + 1}: frames to go on", lambda: int(page.query("frame")) > frame + 10, 5)
        page.tap_to("Start", "selected")
        check("taps still play after back", True, page.query("scene"))
    except AssertionError:
        print(f"  the page at the failure: {page.screenshot('back-failure')}")
        raise
    finally:
        browser.quit()
        server.stop()


# --- failures: the pages for what the browser or the host lacks -----------------------------------

def check_failures(build):
    def message_of(page):
        return page.wait("a page of ours", page.message, 30)

    server = Server(build, "--no-isolation")
    browser = Browser()
    page = Page(browser.driver)
    try:
        page.driver.get(server.url)
        kind, title = message_of(page)
        expect("served without the isolation headers", kind, "no-isolation")
        check("it names the headers", "Cross-Origin-Embedder-Policy" in page.js("return document.body.innerText;"), title)
        page.screenshot("failure-isolation")
    finally:
        browser.quit()
        server.stop()

    # What the browser lacks, taken away before the page runs.
    server = Server(build)
    for missing, kind in [("indexedDB", "no-storage"), ("WebAssembly", "no-wasm")]:
        browser = Browser()
        page = Page(browser.driver)
        try:
            page.cdp("Page.addScriptToEvaluateOnNewDocument",
                     {"source": f"Object.defineProperty(window, '{missing}', {{value: undefined, configurable: true}});"})
            page.driver.get(server.url)
            got, title = message_of(page)
            expect(f"without {missing}", got, kind)
            check("the game did not start", not page.running(), title)
            page.screenshot(f"failure-{missing}")
        finally:
            browser.quit()

    # Site data blocked: the game plays and says once that it keeps nothing.
    browser = Browser(prefs={"profile.default_content_setting_values.cookies": 2})
    page = Page(browser.driver)
    try:
        page.driver.get(server.url)
        page.wait_running()
        notice = page.wait("the notice", lambda: page.js(
            "const n = document.getElementById('notice'); return n.hidden ? '' : n.textContent;"), 10)
        check("storage blocked: plays and says so", "lost" in notice, notice)
        page.screenshot("failure-storage-blocked")
    finally:
        browser.quit()
        server.stop()


# --- wheel: a desktop browser's mouse wheel ----------------------------------------------------------

def check_wheel(build):
    server = Server(build)
    browser = Browser(phone=None, window=(1280, 800))
    page = Page(browser.driver)
    try:
        page.driver.get(server.url)
        page.wait_running()
        page.wait("the consent window", lambda: page.query("shown ApplyButton") == "true", 15)
        time.sleep(1)  # the window has slid in
        before = float(page.query("where Content").split()[1])
        x, y = page.to_page(*(float(v) for v in page.query("where Viewport").split()))
        # No pointer move first, as a touchpad's scroll can come.
        page.cdp("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": x, "y": y, "deltaX": 0, "deltaY": 300})
        after = page.wait("the policy to scroll",
                          lambda: (lambda v: v if v != before else None)(float(page.query("where Content").split()[1])), 5)
        check("the wheel scrolled the policy down", after < before, f"content centre {before} -> {after}")
    except AssertionError:
        print(f"  the page at the failure: {page.screenshot('wheel-failure')}")
        raise
    finally:
        browser.quit()
        server.stop()


CHECKS = {"play": check_play, "tabs": check_tabs, "back": check_back, "failures": check_failures, "wheel": check_wheel}


def main():
    build = Path(sys.argv[1]).resolve()
    names = sys.argv[2:] or list(CHECKS)
    SHOTS.mkdir(parents=True, exist_ok=True)
    failed = []
    for name in names:
        print(f"browser test: {name}")
        began = time.monotonic()
        try:
            CHECKS[name](build)
            print(f"browser test: {name} passed ({time.monotonic() - began:.0f} s)")
        except Exception as e:  # one check's failure does not hide the others'
            print(f"browser test: {name} FAILED: {e}", file=sys.stderr)
            failed.append(name)
    if failed:
        print(f"browser test: FAILED: {', '.join(failed)}; screenshots in {SHOTS}", file=sys.stderr)
        return 1
    print(f"browser test: passed; screenshots in {SHOTS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
