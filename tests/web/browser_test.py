#!/usr/bin/env python3
"""The browser build in headless Chromium, played with touch taps at a phone's size.

Serves the test build's folder on 127.0.0.1, opens it with touch emulation at 390 x 844, taps
the consent's accept button, reaches the main menu, scans and sees the result, then reloads the
page and finds the coins and the collected cat kept. Each step is checked through the page's own
state (the script driver's queries, open to the page in test builds only). Screenshots go to
build/web-screens/. Prints the start-up time and the main-menu frame cost.

Usage: browser_test.py BUILD_DIR"""
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
WIDTH, HEIGHT = 390, 844


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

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

    def until_scene(self, name, seconds=20):
        self.wait(f"scene {name}", lambda: self.query("scene") == name, seconds)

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
        box = self.js("const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")
        x, y = box[0] + cx / 720 * box[2], box[1] + cy / 1280 * box[3]
        point = {"x": x, "y": y, "id": 1}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(0.05)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.2)

    def screenshot(self, folder, name):
        path = folder / f"{name}.png"
        self.driver.save_screenshot(str(path))
        return path


def expect(label, got, want):
    if got != want:
        raise AssertionError(f"{label}: got {got!r}, want {want!r}")
    print(f"  {label}: {got}")


def main():
    build = Path(sys.argv[1]).resolve()
    shots = ROOT / "build" / "web-screens"
    shots.mkdir(parents=True, exist_ok=True)
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve-web"), str(build), "0", "-q"],
                              stdout=subprocess.PIPE, text=True)
    profile = tempfile.TemporaryDirectory(prefix="purrlens-chromium-")
    driver = None
    try:
        url = server.stdout.readline().strip()
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={profile.name}", f"--window-size={WIDTH},{HEIGHT}"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start its sandbox as root
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": 2, "touch": True}})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        page = Page(driver)

        print(f"browser test: {url}")
        driver.get(url)
        page.wait("the game to start", lambda: page.js("return !!(Module.calledRun && Module._purrlens_query);"), 30)
        page.until_scene("main", 30)
        start_ms = page.wait("the first frame", lambda: page.js("return Module.purrlensFirstFrame || 0;"))
        expect("cross-origin isolated (threads)", page.js("return crossOriginIsolated;"), True)
        page.wait("the consent window", lambda: page.query("shown ApplyButton") == "true", 10)
        page.screenshot(shots, "1-consent")

        page.tap("ApplyButton")
        page.wait("the consent to close", lambda: page.query("shown ApplyButton") == "false", 10)
        expect("consent kept", page.query("store PrivacyPolicyApplyWindow.Appear"), "1")
        time.sleep(1)
        page.screenshot(shots, "2-main")
        coins_before = int(page.query("get money"))

        page.tap_to("Start", "selected")
        page.tap_to("Go_scan", "game")
        page.screenshot(shots, "3-scan")
        page.tap_to("btn_scan", "end")
        time.sleep(1.5)
        page.screenshot(shots, "4-result")
        coins = int(page.query("get money"))
        cats = page.query("get cat_in_collection")
        stored_cats = page.query("store cat_in_collection")
        if coins <= coins_before:
            raise AssertionError(f"the scan paid nothing: {coins_before} -> {coins} coins")
        print(f"  coins after the scan: {coins_before} -> {coins}; cats collected: {cats}")

        # Wait until IndexedDB holds the last batch, then reload as a player closing the tab would.
        page.wait("the data to reach IndexedDB", lambda: page.js("return Module.purrlensPersisted || 0;") > 0)
        time.sleep(0.5)
        driver.refresh()
        page.wait("the game to start again", lambda: page.js("return !!(Module.calledRun && Module._purrlens_query);"), 30)
        page.until_scene("main", 30)
        time.sleep(1)
        expect("coins after reload", int(page.query("store money")), coins)
        expect("collected cat after reload", page.query("store cat_in_collection"), stored_cats)
        expect("consent after reload", page.query("shown ApplyButton"), "false")
        page.screenshot(shots, "5-reloaded")

        frame_us = page.js("return Module.ccall('purrlens_frame_cost', 'number', ['number'], [600]);")
        print(f"browser test: passed; first frame {start_ms:.0f} ms after navigation; "
              f"main-menu game frame {frame_us:.1f} us; screenshots in {shots}")
        return 0
    except AssertionError:
        if driver:
            print(f"browser test: the page at the failure is in {page.screenshot(shots, 'failure')}")
        raise
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait()
        profile.cleanup()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(f"browser test: FAILED: {e}", file=sys.stderr)
        sys.exit(1)
