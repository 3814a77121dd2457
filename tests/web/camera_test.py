#!/usr/bin/env python3
"""The scan screen's camera in the browser build: headless Chromium plays a Y4M clip as the phone's
front camera (--use-fake-device-for-media-stream with --use-file-for-fake-video-capture), grants
or refuses it (--use-fake-ui-for-media-stream[=deny]), and the page's own state answers through
the test build's query bridge.

Checks: the camera is asked for on the scan screen only, never at load; the face finder gives a
rectangle there; a hidden page stops the camera's tracks and takes the camera again when shown;
leaving the screen stops every camera track; coming back takes the camera again,
and a clip with the face further right in the camera's picture (the fake camera reads its file
again when opened) moves the rectangle the other way on the mirrored preview; refused, the
stand-in plays with one line saying how to allow the camera, the scan frame sits on the stand-in's
face, the next visit asks no more, and a scan still reaches the result. Prints the detection time
per picture and the scan screen's main-thread cost per frame, with the camera and with the stand-in.

The clips are made here from the portrait scripts/fetch-test-photos unpacks (skipped, loudly,
without it).

Usage: camera_test.py BUILD_DIR"""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser_test import PHONE, ROOT, SHOTS, Page, expect  # noqa: E402

WIDTH, HEIGHT = PHONE["width"], PHONE["height"]

PHOTO = ROOT / ".cache" / "test-photos" / "astronaut.png"
CLIP_W, CLIP_H = 640, 480
# The part of the 512-pixel portrait each clip shows, enlarged to 640 x 480: the face must be
# large enough for the cascade. The second window starts 64 pixels further left, so the face sits
# 64 * 640 / 384 = 107 clip pixels further right.
WINDOW_W, WINDOW_H = 384, 288
LEFT_FACE_X, RIGHT_FACE_X = 64, 0


# ---------------------------------------------------------------- the clips

def read_png_rgb(path, rows):
    """The first `rows` rows of an 8-bit RGB PNG (no interlace) as one bytes object per row."""
    data = path.read_bytes()
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    assert (depth, colour, interlace) == (8, 2, 0), f"{path}: not an 8-bit RGB PNG"
    compressed, at = bytearray(), 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(bytes(compressed))
    stride, bpp = width * 3, 3
    out, previous = [], bytearray(stride)
    for y in range(min(rows, height)):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = previous[i], previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.append(bytes(line))
        previous = line
    return out, width


def resized(plane, width, height, out_w, out_h):
    """A grey plane (bytes, row by row) scaled bilinearly to out_w x out_h."""
    def taps(size, out):
        result = []
        for o in range(out):
            s = min(max((o + 0.5) * size / out - 0.5, 0), size - 1)
            i = min(int(s), size - 2)
            result.append((i, s - i))
        return result
    xs, ys = taps(width, out_w), taps(height, out_h)
    out = bytearray(out_w * out_h)
    for oy, (y, fy) in enumerate(ys):
        top, bottom = plane[y * width:(y + 1) * width], plane[(y + 1) * width:(y + 2) * width]
        row = oy * out_w
        for ox, (x, fx) in enumerate(xs):
            t = top[x] + (top[x + 1] - top[x]) * fx
            b = bottom[x] + (bottom[x + 1] - bottom[x]) * fx
            out[row + ox] = int(t + (b - t) * fy + 0.5)
    return bytes(out)


def write_clip(path, left, frames=15):
    """A still Y4M clip (4:2:0, 30 frames a second) of the portrait's window at x = `left`."""
    rows, _ = read_png_rgb(PHOTO, WINDOW_H)
    y_plane, u_plane, v_plane = bytearray(), bytearray(), bytearray()
    for row in rows:
        for x in range(left, left + WINDOW_W):
            r, g, b = row[x * 3], row[x * 3 + 1], row[x * 3 + 2]
            y_plane.append(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16)
            u_plane.append(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128)
            v_plane.append(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128)
    picture = (resized(y_plane, WINDOW_W, WINDOW_H, CLIP_W, CLIP_H)
               + resized(u_plane, WINDOW_W, WINDOW_H, CLIP_W // 2, CLIP_H // 2)
               + resized(v_plane, WINDOW_W, WINDOW_H, CLIP_W // 2, CLIP_H // 2))
    with open(path, "wb") as out:
        out.write(f"YUV4MPEG2 W{CLIP_W} H{CLIP_H} F30:1 Ip A1:1 C420jpeg\n".encode())
        for _ in range(frames):
            out.write(b"FRAME\n" + picture)


# ---------------------------------------------------------------- the browser

# Counts the page's camera requests, so a test can tell a visit that asked from one that did not.
COUNT_REQUESTS = """
(function () {
  window.purrlensCameraRequests = 0;
  if (!navigator.mediaDevices) return;
  var ask = navigator.mediaDevices.getUserMedia.bind(navigator.mediaDevices);
  navigator.mediaDevices.getUserMedia = function (c) { window.purrlensCameraRequests++; return ask(c); };
})();
"""


class CameraPage(Page):
    def tracks(self):
        """The states of the tracks the page's last camera stream had ([] before any)."""
        return self.js("return Module.purrlensCamera.tracks.map(function (t) { return t.readyState; });")

    def hide_and_show(self):
        """Puts another tab in front and comes back; returns the visibility changes the page saw,
        each with its camera tracks' states right after the page's own handler (registered when the
        page loaded, so it runs first)."""
        self.js("""window.purrlensVisibility = [];
          document.addEventListener('visibilitychange', function () {
            window.purrlensVisibility.push([document.visibilityState,
              Module.purrlensCamera.tracks.map(function (t) { return t.readyState; })]); });""")
        game = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.get("about:blank")
        self.driver.close()
        self.driver.switch_to.window(game)
        return self.wait("the page to be shown again", lambda: len(self.js("return window.purrlensVisibility;")) >= 2 and
                         self.js("return window.purrlensVisibility;"), 10)

    def requests(self):
        return self.js("return window.purrlensCameraRequests;")

    def face(self):
        answer = self.query("face")
        return None if answer == "none" else tuple(int(v) for v in answer.split())

    def to_scan_screen(self, first=True):
        if first:
            self.wait("the game to start", lambda: self.js("return !!(Module.calledRun && Module._purrlens_query);"), 30)
            self.until_scene("main", 30)
            self.wait("the consent window", lambda: self.query("shown ApplyButton") == "true", 10)
            self.tap("ApplyButton")
            self.wait("the consent to close", lambda: self.query("shown ApplyButton") == "false", 10)
            time.sleep(1)
            self.tap_to("Start", "selected")
        self.tap_to("Go_scan", "game")

    def main_thread_ms_per_frame(self, samples=3, seconds=2):
        """The page's main-thread busy time on this screen per game frame run: the median of
        `samples` stretches of `seconds`."""
        def sample():
            metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            busy = next(m["value"] for m in metrics if m["name"] == "TaskDuration")
            return busy, int(self.query("frame"))
        costs = []
        for _ in range(samples):
            busy0, frame0 = sample()
            time.sleep(seconds)
            busy1, frame1 = sample()
            costs.append((busy1 - busy0) * 1000 / max(1, frame1 - frame0))
        return statistics.median(costs)

    def detection_us(self, seconds=3):
        """The median of the detector's time per picture, sampled over `seconds`."""
        samples = []
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            samples.append(self.js("return Module.purrlensCamera.detectionMicroseconds();"))
            time.sleep(0.05)
        return statistics.median(s for s in samples if s > 0)


def launch(build, server_url, profile, camera_flags):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", f"--window-size={WIDTH},{HEIGHT}", *camera_flags]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start its sandbox as root
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": 2, "touch": True}})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_REQUESTS})
    driver.execute_cdp_cmd("Performance.enable", {})
    driver.get(server_url)
    return CameraPage(driver)


def in_session(build, url, flags, name, check):
    """Runs `check(page)` in a browser of its own, with a fresh profile (no granted permission)."""
    with tempfile.TemporaryDirectory(prefix="purrlens-chromium-") as profile:
        page = launch(build, url, profile, flags)
        try:
            return check(page)
        except AssertionError:
            print(f"camera test: the page at the failure is in {page.screenshot(f'camera-{name}-failure')}")
            raise
        finally:
            page.driver.quit()


# ---------------------------------------------------------------- the checks

def granted_camera(page, clip, right_clip):
    page.wait("the game to start", lambda: page.js("return !!(Module.calledRun && Module.purrlensCamera);"), 30)
    expect("camera requests at page load", page.requests(), 0)
    page.to_scan_screen()
    face = page.wait("a face on the scan screen", page.face, 15)
    page.screenshot("camera-1-face")
    x, y, w, h = face
    if not (0 <= x and x + w <= 720 and 0 <= y and y + h <= 1280 and 60 <= w <= 720 and 0.7 < w / h < 1.4):
        raise AssertionError(f"the face rectangle {face} is not a face-sized box on the canvas")
    expect("camera tracks while scanning", page.tracks(), ["live"])
    print(f"  face rectangle: {face}")
    page.js("Module.purrlensCamera.takeGrabMilliseconds();")
    figures = {"detection_us": page.detection_us(), "scan_ms": page.main_thread_ms_per_frame(),
               "grab_ms": page.js("return Module.purrlensCamera.takeGrabMilliseconds();")}

    changes = page.hide_and_show()
    expect("camera tracks while the page was hidden", changes[0], ["hidden", ["ended"]])
    page.wait("the camera again once shown", lambda: page.tracks() == ["live"], 10)
    expect("camera requests after the page was shown again", page.requests(), 2)

    page.tap_to("Back", "selected")
    page.wait("the camera's tracks to stop", lambda: page.tracks() == ["ended"], 5)
    expect("face after leaving", page.query("face"), "none")
    print("  leaving the scan screen stopped the camera's tracks")

    # The fake camera reads its file again when it is opened again: the next visit sees the face
    # further right in the camera's picture.
    os.replace(right_clip, clip)
    page.to_scan_screen(first=False)
    moved = page.wait("the face in the new picture", lambda: page.face() != face and page.face(), 15)
    expect("camera tracks on the second visit", page.tracks(), ["live"])
    expect("camera requests after two visits and a hidden page", page.requests(), 3)
    # The preview is a mirror, as a selfie view is: a face further right in the camera's picture
    # shows further left, by about its 107 clip pixels in canvas pixels.
    print(f"  face further right in the camera's picture: {face} -> {moved}")
    shift = face[0] - moved[0]
    if not (50 <= shift <= 400 and abs(moved[2] - face[2]) <= face[2] // 4):
        raise AssertionError(f"the rectangle did not follow the face: {face} -> {moved}")
    return figures


def refused_camera(page):
    page.to_scan_screen()
    toast = page.wait("the camera-off line", lambda: "allow" in page.query("toast") and page.query("toast"), 10)
    print(f"  refused: {toast!r}")
    expect("camera requests after the refusal", page.requests(), 1)
    expect("camera tracks when refused", page.tracks(), [])
    # The stand-in's face is drawn by the game, which frames it where it draws it: inside the
    # camera view (560 x 730 around the canvas middle), with no look-into-the-camera hint over it.
    standin = page.wait("the frame on the stand-in's face", page.face, 10)
    x, y, w, h = standin
    if not (80 <= x and x + w <= 640 and 275 <= y and y + h <= 1005 and w >= 560 // 3):
        raise AssertionError(f"the stand-in's face frame {standin} is not a face in the camera view")
    expect("look-into-the-camera hint over the stand-in", page.query("shown Text_lookhint"), "false")
    print(f"  stand-in's face frame: {standin}")
    page.screenshot("camera-2-refused")
    scan_ms = page.main_thread_ms_per_frame()
    page.tap_to("Back", "selected")
    page.tap_to("Go_scan", "game")
    time.sleep(1)
    expect("camera requests after a second visit", page.requests(), 1)
    page.tap_to("btn_scan", "end")
    print("  a scan on the stand-in reached the result")
    return scan_ms


def main():
    build = Path(sys.argv[1]).resolve()
    if not PHOTO.exists():
        print(f"camera test: SKIPPED: {PHOTO} is missing (run scripts/fetch-test-photos)")
        return 0
    SHOTS.mkdir(parents=True, exist_ok=True)
    clips = Path(tempfile.mkdtemp(prefix="purrlens-clips-"))
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve-web"), str(build), "0", "-q"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        print(f"camera test: {url}")
        clip, right_clip = clips / "camera.y4m", clips / "right.y4m"
        write_clip(clip, LEFT_FACE_X)
        write_clip(right_clip, RIGHT_FACE_X)
        granted = ["--use-fake-device-for-media-stream", f"--use-file-for-fake-video-capture={clip}",
                   "--use-fake-ui-for-media-stream"]
        figures = in_session(build, url, granted, "granted",
                             lambda page: granted_camera(page, clip, right_clip))

        refused = ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream=deny"]
        standin_ms = in_session(build, url, refused, "refused", lambda page: refused_camera(page))
        print(f"camera test: passed; detection {figures['detection_us'] / 1000:.1f} ms a picture on its thread, "
              f"copying it in {figures['grab_ms']:.2f} ms on the main thread; scan screen main thread "
              f"{figures['scan_ms']:.2f} ms a frame with the camera and detection, {standin_ms:.2f} ms with the stand-in")
        return 0
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(clips)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(f"camera test: FAILED: {e}", file=sys.stderr)
        sys.exit(1)
