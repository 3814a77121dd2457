"""The 18 special roulette cats: a base cat each and the costume it wears."""

from __future__ import annotations

import math
import random

import geometry as g
from cat_drawing import CX, BOARD, Costume, Geo, Look, band
from svg import Svg, darker, lighter, outline_of

INK = "#2b1d16"
GOLD = "#f2c230"


# ---------------------------------------------------------------- helpers


def garment(s: Svg, geo: Geo, colour: str, opacity: float = 1.0) -> None:
    """Cloth over the whole visible body; the head covers its top."""
    s.poly(geo.body, fill=s.linear([(0, lighter(colour, 0.12)), (1, darker(colour, 0.12))], 0, 0, 0, 1),
           stroke=outline_of(colour), stroke_width=4.5, fill_opacity=opacity if opacity < 1 else None)


def clipped(s: Svg, poly, geo: Geo, fill: str, **kw) -> None:
    poly = g.clip(poly, geo.body)
    if poly:
        s.poly(poly, fill=fill, **kw)


def vee_neck(s: Svg, geo: Geo, colour: str, depth: float = 120, width: float = 70) -> None:
    y0 = geo.cy + geo.ry * 0.7
    pts = [(CX - width, y0), (CX + width, y0), (CX, y0 + depth)]
    clipped(s, pts, geo, colour)


def round_glasses(s: Svg, geo: Geo, colour: str = INK, scale: float = 1.35, width: float = 6,
                  lens: str = "#ffffff", lens_opacity: float = 0.18, square: bool = False) -> None:
    r = geo.eye_rx * scale
    for x, y in geo.eyes:
        if square:
            s.rect(x - r, y - r * 0.8, r * 2, r * 1.6, fill=lens, rx=r * 0.3, fill_opacity=lens_opacity,
                   stroke=colour, stroke_width=width)
        else:
            s.circle(x, y, r, fill=lens, fill_opacity=lens_opacity, stroke=colour, stroke_width=width)
    (lx, ly), (rx_, ry_) = geo.eyes
    s.polyline(g.bezier((lx + r, ly), (CX, ly - r * 0.45), (rx_ - r, ry_), 6), colour, width * 0.8)
    for side, (x, y) in ((-1, geo.eyes[0]), (1, geo.eyes[1])):
        s.line(x + side * r, y - r * 0.2, x + side * (r + geo.rx * 0.32), y - r * 0.45, colour, width * 0.7)


def bow_tie(s: Svg, x: float, y: float, colour: str, size: float = 1.0) -> None:
    w, h = 42 * size, 24 * size
    for side in (-1, 1):
        pts = [(x, y), (x + side * w, y - h), (x + side * w * 1.08, y), (x + side * w, y + h)]
        s.poly(pts, fill=colour, stroke=outline_of(colour), stroke_width=4, smooth=False, stroke_linejoin="round")
    s.ellipse(x, y, 11 * size, 13 * size, fill=darker(colour, 0.15), stroke=outline_of(colour), stroke_width=3.5)


def necktie(s: Svg, x: float, y: float, colour: str, length: float = 110) -> None:
    knot = [(x - 14, y), (x + 14, y), (x + 9, y + 20), (x - 9, y + 20)]
    s.poly(knot, fill=darker(colour, 0.1), stroke=outline_of(colour), stroke_width=3.5)
    blade = [(x - 9, y + 20), (x + 9, y + 20), (x + 22, y + length - 20), (x, y + length), (x - 22, y + length - 20)]
    s.poly(blade, fill=colour, stroke=outline_of(colour), stroke_width=3.5, stroke_linejoin="round")
    for k in range(3):
        yy = y + 38 + k * 22
        s.line(x - 14 + k * 2, yy, x + 16 - k * 2, yy + 8, lighter(colour, 0.45), 4)


def collar(s: Svg, geo: Geo, colour: str, y: float | None = None) -> None:
    y = geo.cy + geo.ry * 0.86 if y is None else y
    for side in (-1, 1):
        pts = [(CX, y + 10), (CX + side * 16, y - 14), (CX + side * 88, y - 6), (CX + side * 70, y + 38)]
        s.poly(pts, fill=colour, stroke=outline_of(colour), stroke_width=4, stroke_linejoin="round")


def star(s: Svg, x, y, r, fill, **kw) -> None:
    s.poly(g.star_points(x, y, r, r * 0.45), fill=fill, **kw)


def moustache(s: Svg, geo: Geo, colour: str, curl: float = 1.0) -> None:
    x, y = geo.nose[0], geo.nose[1] + geo.ry * 0.1
    for side in (-1, 1):
        centre = g.bezier((x, y), (x + side * 40, y + 22), (x + side * 78, y - 6 * curl), 10)
        widths = [16, 22, 24, 22, 18, 14, 11, 8, 6, 4, 1]
        s.poly(band(centre, widths), fill=colour, stroke=outline_of(colour), stroke_width=3, smooth=True)


def cap_shape(cx: float, top: float, w: float, h: float, n: int = 24):
    """A dome sitting on a straight brim line at `top + h`."""
    pts = [(cx + w * math.cos(math.pi + math.pi * i / n), top + h - h * math.sin(math.pi * i / n)) for i in range(n + 1)]
    return pts


# ---------------------------------------------------------------- costumes


class Pirate(Costume):
    def body(self, s, geo):
        garment(s, geo, "#fbfbfb")
        for k in range(6):
            y = 360 + k * 30
            clipped(s, [(0, y), (BOARD, y), (BOARD, y + 14), (0, y + 14)], geo, "#d33c3c")
        vee_neck(s, geo, "#f3e3c2", 80, 50)

    def head_top(self, s, geo):
        top = geo.top
        # tricorn hat
        brim = [(CX - 190, top + 58), (CX - 120, top - 10), (CX, top + 14), (CX + 120, top - 10), (CX + 190, top + 58),
                (CX + 110, top + 40), (CX, top + 66), (CX - 110, top + 40)]
        crown = cap_shape(CX, top - 70, 120, 110)
        s.poly(crown, fill="#2a2430", stroke="#120e14", stroke_width=5, smooth=True)
        s.poly(brim, fill="#2a2430", stroke="#120e14", stroke_width=5, smooth=True)
        s.polyline([(CX - 170, top + 52), (CX - 105, top + 32), (CX, top + 56), (CX + 105, top + 32), (CX + 170, top + 52)],
                   GOLD, 6, smooth=True)
        # skull badge
        sx, sy = CX, top + 4
        s.ellipse(sx, sy, 22, 19, fill="#f4f1e8", stroke="#120e14", stroke_width=3)
        s.rect(sx - 12, sy + 12, 24, 12, fill="#f4f1e8", rx=3, stroke="#120e14", stroke_width=3)
        for dx in (-8, 8):
            s.circle(sx + dx, sy, 5.5, fill="#120e14")
        for a in (-1, 1):
            s.line(sx - 30, sy + 34 * 0.5 + a * 10, sx + 30, sy + 17 - a * 10, "#f4f1e8", 6)

    def face(self, s, geo):
        (x, y) = geo.eyes[0]
        r = geo.eye_rx * 1.25
        s.line(CX - geo.rx * 1.0, y - geo.ry * 0.55, CX + geo.rx * 1.0, y + geo.ry * 0.1, "#120e14", 5)
        s.ellipse(x, y, r, r * 0.92, fill="#1d1820", stroke="#120e14", stroke_width=3)
        # gold earring on the right ear base
        ex, ey = CX + geo.rx * 0.95, geo.cy + geo.ry * 0.1
        s.circle(ex, ey, 12, fill="none", stroke=GOLD, stroke_width=5)


class Mother(Costume):
    def body(self, s, geo):
        garment(s, geo, "#8fc7ef")
        apron = g.rounded_rect_points(CX - 120, 370, 240, 200, 40)
        clipped(s, apron, geo, "#fff4f4", stroke="#d88aa0", stroke_width=4)
        heart = heart_points(CX, 430, 26)
        s.poly(heart, fill="#f06c8a", stroke="#b23b5a", stroke_width=3, smooth=True)

    def head_top(self, s, geo):
        # a flower by the left ear
        fx, fy = CX - geo.rx * 0.72, geo.top + 40
        for k in range(5):
            a = math.radians(k * 72 - 90)
            s.circle(fx + math.cos(a) * 16, fy + math.sin(a) * 16, 13, fill="#ff9ec4", stroke="#d0628c", stroke_width=2.5)
        s.circle(fx, fy, 10, fill=GOLD, stroke="#c0901a", stroke_width=2.5)

    def face(self, s, geo):
        # pearls
        y = geo.cy + geo.ry * 0.98
        for k in range(-5, 6):
            x = CX + k * 17
            yy = y + (abs(k) - 5) ** 2 * -0.5 + 14
            s.circle(x, yy, 8, fill="#fbf7f0", stroke="#c8bfb0", stroke_width=2)

    def front(self, s, geo):
        kitten(s, CX, 440, 0.42, "#b5b5b0", "#6fb0e8")


def heart_points(x, y, r):
    pts = []
    for i in range(40):
        t = 2 * math.pi * i / 40
        hx = 16 * math.sin(t) ** 3
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((x + hx * r / 16, y + hy * r / 16))
    return pts


def kitten(s: Svg, x: float, y: float, k: float, coat: str, eyes: str) -> None:
    """A tiny kitten head held in front (the mother's baby)."""
    rx, ry = 150 * k, 125 * k
    for side in (-1, 1):
        ear = [(x + side * rx * 0.25, y - ry * 0.75), (x + side * rx * 0.9, y - ry * 1.45), (x + side * rx * 0.95, y - ry * 0.3)]
        s.poly(ear, fill=coat, stroke=outline_of(coat), stroke_width=3.5, smooth=False, stroke_linejoin="round")
        inner = [(x + side * rx * 0.42, y - ry * 0.7), (x + side * rx * 0.82, y - ry * 1.2), (x + side * rx * 0.82, y - ry * 0.5)]
        s.poly(inner, fill="#f29aa6")
    s.ellipse(x, y, rx, ry, fill=coat, stroke=outline_of(coat), stroke_width=4)
    for side in (-1, 1):
        ex = x + side * rx * 0.4
        s.circle(ex, y - ry * 0.05, rx * 0.2, fill=eyes, stroke=INK, stroke_width=3)
        s.ellipse(ex, y - ry * 0.05, rx * 0.07, rx * 0.15, fill="#181210")
        s.circle(ex - rx * 0.06, y - ry * 0.15, rx * 0.06, fill="#fff")
        s.ellipse(x + side * rx * 0.6, y + ry * 0.35, rx * 0.14, ry * 0.08, fill="#ff7f96", fill_opacity=0.35)
    s.poly([(x - 7, y + ry * 0.25), (x + 7, y + ry * 0.25), (x, y + ry * 0.36)], fill="#f29aa6")
    s.polyline(g.bezier((x - 12, y + ry * 0.45), (x - 6, y + ry * 0.56), (x, y + ry * 0.42), 5), "#3a2620", 3)
    s.polyline(g.bezier((x + 12, y + ry * 0.45), (x + 6, y + ry * 0.56), (x, y + ry * 0.42), 5), "#3a2620", 3)


class Tiger(Costume):
    def body(self, s, geo):
        garment(s, geo, "#f08a24")
        rng = random.Random(5)
        for side in (-1, 1):
            for k in range(4):
                y = 380 + k * 34
                line = g.bezier((CX + side * 220, y - 10), (CX + side * 160, y + 4), (CX + side * 100, y + 20 + rng.uniform(-6, 6)), 8)
                clipped(s, band(line, [22, 20, 18, 15, 12, 9, 6, 3, 0]), geo, "#231a14")
        belly = g.ellipse_points(CX, 480, 80, 110, 30)
        clipped(s, belly, geo, "#fff1dc")

    def head_top(self, s, geo):
        # hood around the face: an arc band over the crown and down the cheeks
        cx, cy, rx, ry = geo.cx, geo.cy, geo.rx, geo.ry
        hood = g.arc_points(cx, cy + 10, rx * 1.06, 160, 380, 30)
        widths = [34] * len(hood)
        s.poly(band(hood, widths), fill="#f08a24", stroke="#7a3a10", stroke_width=5, smooth=True)
        for a in range(170, 380, 26):
            p = g.arc_points(cx, cy + 10, rx * 1.06, a, a + 8, 2)
            s.poly(band(p, [26, 18, 4]), fill="#231a14", smooth=True)
        for side in (-1, 1):
            ex, ey = cx + side * rx * 0.72, cy - ry * 0.95
            s.circle(ex, ey, 34, fill="#f08a24", stroke="#7a3a10", stroke_width=5)
            s.circle(ex, ey, 18, fill="#fff1dc")


class King(Costume):
    def body(self, s, geo):
        garment(s, geo, "#c0283a")
        # ermine collar
        pts = g.ellipse_points(CX, geo.cy + geo.ry * 1.02, 190, 60, 40)
        clipped(s, pts, geo, "#fbfbfb", stroke="#c9c4bc", stroke_width=4)
        for x in range(-150, 170, 50):
            s.path(f"M{CX + x} {geo.cy + geo.ry * 1.02 + 18}l-6 14h12z", fill="#1c1c1c")
        s.circle(CX, 470, 14, fill=GOLD, stroke="#a57a12", stroke_width=3)

    def head_top(self, s, geo):
        top = geo.top + 30
        w = geo.rx * 0.78
        crown = [(CX - w, top), (CX - w, top - 60), (CX - w * 0.55, top - 25), (CX - w * 0.3, top - 90),
                 (CX, top - 40), (CX + w * 0.3, top - 90), (CX + w * 0.55, top - 25), (CX + w, top - 60), (CX + w, top)]
        s.poly(crown, fill=s.linear([(0, "#ffe27a"), (1, "#e0a51a")]), stroke="#9a6d0a", stroke_width=5,
               stroke_linejoin="round")
        s.rect(CX - w - 6, top - 16, 2 * w + 12, 26, fill="#f0b82a", rx=8, stroke="#9a6d0a", stroke_width=4)
        for dx, col in ((-0.5, "#e8344a"), (0, "#3a7bea"), (0.5, "#2ab36a")):
            s.circle(CX + dx * w, top - 3, 8, fill=col, stroke="#7a5408", stroke_width=2)
        for x in (-w, -w * 0.3, w * 0.3, w):
            s.circle(CX + x, top - (60 if abs(x) == w else 90), 9, fill="#fff4c0", stroke="#9a6d0a", stroke_width=2.5)

    def front(self, s, geo):
        x0, y0 = geo.paws[1]
        s.line(x0 - 4, y0 + 10, x0 + 60, y0 - 170, "#9a6d0a", 14)
        s.line(x0 - 4, y0 + 10, x0 + 60, y0 - 170, "#f0c040", 8)
        s.circle(x0 + 64, y0 - 180, 22, fill="#e8344a", stroke="#8a1020", stroke_width=4)
        s.circle(x0 + 58, y0 - 186, 6, fill="#ffffff", fill_opacity=0.7)


class Sweater(Costume):
    def body(self, s, geo):
        garment(s, geo, "#3f7fd0")
        y = 430
        clipped(s, [(0, y - 24), (BOARD, y - 24), (BOARD, y + 24), (0, y + 24)], geo, "#f4f4f4")
        for x in range(0, BOARD, 32):
            for a, b in (((x, y + 10), (x + 16, y - 10)), ((x + 16, y - 10), (x + 32, y + 10))):
                clipped(s, band([a, b], [7, 7]), geo, "#d63c48")
        for x in range(16, BOARD, 64):
            for dy in (-46, 50):
                if g.clip([(x - 6, y + dy - 6), (x + 6, y + dy - 6), (x + 6, y + dy + 6), (x - 6, y + dy + 6)], geo.body):
                    star(s, x, y + dy, 9, "#ffffff", fill_opacity=0.85)
        # ribbed turtle neck
        neck = g.ellipse_points(CX, geo.cy + geo.ry * 0.98, 120, 40, 36)
        s.poly(neck, fill="#3570c0", stroke="#1d3f70", stroke_width=4)
        for k in range(-5, 6):
            x = CX + k * 20
            s.line(x, geo.cy + geo.ry * 0.98 - 28 + abs(k) * 2, x, geo.cy + geo.ry * 0.98 + 28 - abs(k) * 2, "#2a5da0", 4)


class Professor(Costume):
    def body(self, s, geo):
        garment(s, geo, "#f6f7f9")
        vee_neck(s, geo, "#5a6b7e", 130, 60)
        s.line(CX, geo.cy + geo.ry * 0.75 + 130, CX, 470, "#c8ccd2", 4)
        # pocket and pens
        s.rect(CX + 90, 420, 60, 50, fill="#eceff3", stroke="#aeb4bc", stroke_width=3, rx=4)
        s.rect(CX + 100, 396, 9, 38, fill="#3a6fd8", rx=3)
        s.rect(CX + 116, 400, 9, 34, fill="#e04848", rx=3)
        bow_tie(s, CX, geo.cy + geo.ry * 0.92, "#7a2a3a", 0.8)

    def head_top(self, s, geo):
        top = geo.top + 22
        s.poly(cap_shape(CX, top - 40, 92, 42), fill="#26262c", stroke="#101014", stroke_width=4, smooth=True)
        board = [(CX - 160, top - 40), (CX, top - 90), (CX + 160, top - 40), (CX, top + 4)]
        s.poly(board, fill="#303038", stroke="#101014", stroke_width=5, stroke_linejoin="round")
        s.circle(CX, top - 43, 8, fill=GOLD)
        s.polyline([(CX, top - 43), (CX + 110, top - 20), (CX + 118, top + 50)], GOLD, 5)
        s.rect(CX + 110, top + 44, 16, 30, fill=GOLD, rx=4)

    def face(self, s, geo):
        # half-moon spectacles low on the nose
        r = geo.eye_rx * 1.1
        for x, y in geo.eyes:
            s.path(f"M{x - r:.1f} {y + 8:.1f}A{r:.1f} {r:.1f} 0 0 0 {x + r:.1f} {y + 8:.1f}Z", fill="#ffffff",
                   fill_opacity=0.2, stroke="#8a6a2a", stroke_width=5)
        (lx, ly), (rx_, _) = geo.eyes
        s.line(lx + r, ly + 8, rx_ - r, ly + 8, "#8a6a2a", 4)


class Egghead(Costume):
    def body(self, s, geo):
        garment(s, geo, "#2c4f8c")
        vee_neck(s, geo, "#ffffff", 130, 64)
        collar(s, geo, "#ffffff")
        necktie(s, CX, geo.cy + geo.ry * 0.92, "#d2363f", 100)
        # school badge
        s.poly(g.rounded_rect_points(CX - 150, 410, 44, 52, 10), fill="#f2c230", stroke="#9a7610", stroke_width=3)
        star(s, CX - 128, 436, 14, "#c0283a")

    def face(self, s, geo):
        round_glasses(s, geo, "#1e1e28", 1.5, 9, lens_opacity=0.12)

    def front(self, s, geo):
        x, y = CX + 120, 420
        for k, col in enumerate(("#e04848", "#3a9a5a", "#3a6fd8")):
            s.rect(x - 70, y - k * 26, 140, 26, fill=col, rx=5, stroke=outline_of(col), stroke_width=3.5)
            s.rect(x + 52, y - k * 26 + 4, 10, 18, fill="#ffffff", fill_opacity=0.7)
        # an apple on top
        s.circle(x, y - 96, 26, fill="#e23a3a", stroke="#8a1515", stroke_width=3.5)
        s.line(x, y - 120, x + 6, y - 134, "#6a4020", 5)
        s.ellipse(x + 18, y - 128, 12, 6, fill="#4caf50", stroke="#2e7030", stroke_width=2)


class Lady(Costume):
    def body(self, s, geo):
        garment(s, geo, "#f48fb1")
        lace = g.ellipse_points(CX, geo.cy + geo.ry * 1.0, 150, 46, 40)
        s.path(g.fur_edge(lace, 26, 6, "scallop", seed=3), fill="#ffffff", stroke="#e3a0b8", stroke_width=3)
        s.circle(CX, 470, 16, fill="#ffffff", stroke="#d87a9a", stroke_width=3)

    def head_top(self, s, geo):
        x, y = CX + geo.rx * 0.55, geo.top + 26
        for side in (-1, 1):
            loop = [(x, y), (x + side * 62, y - 36), (x + side * 70, y + 10), (x + side * 50, y + 30)]
            s.poly(loop, fill="#ff5c93", stroke="#b8245a", stroke_width=4, smooth=True)
        s.circle(x, y, 14, fill="#e8407a", stroke="#b8245a", stroke_width=4)

    def face(self, s, geo):
        for i, (x, y) in enumerate(geo.eyes):
            side = -1 if i == 0 else 1
            for k in range(3):
                a = math.radians(-150 + k * 25) if side < 0 else math.radians(-30 - k * 25)
                px, py = x + math.cos(a) * geo.eye_rx, y + math.sin(a) * geo.eye_ry
                s.line(px, py, px + math.cos(a) * 16, py + math.sin(a) * 16, INK, 4)
        # lipstick on the smile
        y = geo.mouth_y
        s.ellipse(CX, y + 4, 16, 8, fill="#e0245e", fill_opacity=0.85)
        for k in range(-4, 5):
            s.circle(CX + k * 18, geo.cy + geo.ry * 1.0 + 12 - abs(k) * 2, 7.5, fill="#fbf7f0",
                     stroke="#c8bfb0", stroke_width=2)

    def front(self, s, geo):
        x, y = geo.paws[0]
        for k in range(7):
            a = math.radians(-160 + k * 20)
            s.poly([(x + 10, y - 10), (x + 10 + math.cos(a) * 110, y - 10 + math.sin(a) * 110),
                    (x + 10 + math.cos(a + 0.3) * 110, y - 10 + math.sin(a + 0.3) * 110)],
                   fill="#b38ae8" if k % 2 else "#d2b6f5", stroke="#6a44a8", stroke_width=2.5)


class Macho(Costume):
    def body(self, s, geo):
        garment(s, geo, "#26232a")
        vee_neck(s, geo, "#f2f2f2", 120, 60)
        for side in (-1, 1):
            lapel = [(CX + side * 60, geo.cy + geo.ry * 0.72), (CX + side * 8, geo.cy + geo.ry * 0.72 + 118),
                     (CX + side * 110, 430)]
            clipped(s, lapel, geo, "#3a363f", stroke="#111", stroke_width=3)
        # gold chain
        chain = g.bezier((CX - 70, geo.cy + geo.ry * 0.78), (CX, geo.cy + geo.ry * 0.78 + 110), (CX + 70, geo.cy + geo.ry * 0.78), 14)
        for x, y in chain:
            s.circle(x, y, 6, fill="none", stroke=GOLD, stroke_width=4)
        s.circle(CX, geo.cy + geo.ry * 0.78 + 60, 14, fill=GOLD, stroke="#9a7610", stroke_width=3)

    def face(self, s, geo):
        r = geo.eye_rx * 1.45
        for x, y in geo.eyes:
            lens = [(x - r, y - r * 0.55), (x + r, y - r * 0.55), (x + r * 0.8, y + r * 0.5), (x, y + r * 0.75), (x - r * 0.8, y + r * 0.5)]
            s.poly(lens, fill=s.linear([(0, "#3a3f48"), (1, "#0c0d10")]), stroke="#111", stroke_width=5, smooth=True)
            s.line(x - r * 0.5, y - r * 0.2, x - r * 0.1, y - r * 0.35, "#ffffff", 4, stroke_opacity=0.6)
        (lx, ly), (rx_, _) = geo.eyes
        s.line(lx + r, ly - r * 0.4, rx_ - r, ly - r * 0.4, "#111", 6)
        for side, (x, y) in ((-1, geo.eyes[0]), (1, geo.eyes[1])):
            s.line(x + side * r, y - r * 0.4, x + side * (r + 40), y - r * 0.6, "#111", 5)
        # toothpick
        mx, my = CX + 26, geo.mouth_y + 2
        s.line(mx, my, mx + 44, my - 14, "#e8c890", 4)


class Sleeping(Costume):
    eyes_closed = True

    def body(self, s, geo):
        garment(s, geo, "#8fb8e8")
        for x in range(-200, 240, 60):
            for y in (390, 440, 490):
                x0 = CX + x + (30 if y == 440 else 0)
                if len(g.clip(g.star_points(x0, y, 10, 4.5), geo.body)) == 10:
                    star(s, x0, y, 10, "#fff6b0")

    def head_top(self, s, geo):
        top = geo.top
        cap = [(CX - geo.rx * 0.92, top + 56), (CX - 40, top - 40), (CX + 120, top - 60), (CX + 205, top + 10),
               (CX + 120, top - 20), (CX + 60, top - 8), (CX + geo.rx * 0.92, top + 56)]
        s.poly(cap, fill="#4a6fc8", stroke="#22386a", stroke_width=5, smooth=True)
        band_pts = g.bezier((CX - geo.rx * 0.95, top + 60), (CX, top + 30), (CX + geo.rx * 0.95, top + 60), 12)
        s.poly(band(band_pts, [26] * len(band_pts)), fill="#ffffff", stroke="#b8c4dc", stroke_width=3, smooth=True)
        s.circle(CX + 208, top + 14, 22, fill="#ffffff", stroke="#b8c4dc", stroke_width=3)
        for x, y in ((CX - 20, top + 6), (CX + 60, top - 10), (CX + 130, top - 30)):
            star(s, x, y, 10, "#ffe066")
        # Z Z Z drifting up
        for k, (x, y, sz) in enumerate(((CX - 160, geo.cy - 20, 13), (CX - 175, geo.cy - 60, 17), (CX - 178, geo.cy - 105, 21))):
            s.polyline([(x - sz, y - sz), (x + sz, y - sz), (x - sz, y + sz), (x + sz, y + sz)], "#ffffff", 10,
                       stroke_linejoin="round")
            s.polyline([(x - sz, y - sz), (x + sz, y - sz), (x - sz, y + sz), (x + sz, y + sz)], "#4a6fc8", 5,
                       stroke_linejoin="round")


class Sonny(Costume):
    def body(self, s, geo):
        garment(s, geo, "#ffe066")
        bib = g.ellipse_points(CX, geo.cy + geo.ry * 1.15, 92, 70, 32)
        s.poly(bib, fill="#ffffff", stroke="#d8c8a0", stroke_width=4)
        # a little duck on the bib
        x, y = CX, geo.cy + geo.ry * 1.22
        s.ellipse(x, y + 8, 26, 16, fill="#ffd23a", stroke="#c49a10", stroke_width=2.5)
        s.circle(x + 14, y - 10, 12, fill="#ffd23a", stroke="#c49a10", stroke_width=2.5)
        s.poly([(x + 24, y - 12), (x + 38, y - 8), (x + 24, y - 4)], fill="#f08030")
        s.circle(x + 16, y - 13, 2.5, fill="#222")

    def head_top(self, s, geo):
        top = geo.top + 20
        s.poly(cap_shape(CX, top - 60, 110, 62), fill="#4aa0f0", stroke="#1e5fa0", stroke_width=5, smooth=True)
        s.line(CX, top - 60, CX, top + 2, "#ffe066", 6)
        s.poly([(CX + 100, top), (CX + 170, top + 12), (CX + 100, top + 10)], fill="#1e5fa0")
        # propeller
        s.line(CX, top - 62, CX, top - 86, "#555", 5)
        for side, col in ((-1, "#e84a4a"), (1, "#3ab36a")):
            s.ellipse(CX + side * 34, top - 88, 34, 9, fill=col, stroke=outline_of(col), stroke_width=2.5)
        s.circle(CX, top - 88, 7, fill="#ffd23a", stroke="#9a7610", stroke_width=2)

    def face(self, s, geo):
        # pacifier
        x, y = CX, geo.mouth_y + 6
        s.ellipse(x, y, 30, 16, fill="#7ec8f8", stroke="#3a88c0", stroke_width=3.5)
        s.circle(x, y + 18, 13, fill="none", stroke="#f06c8a", stroke_width=5)


class Stylist(Costume):
    def body(self, s, geo):
        garment(s, geo, "#1c1c22")
        # silk scarf
        scarf = g.bezier((CX - 100, geo.cy + geo.ry * 0.86), (CX, geo.cy + geo.ry * 1.15), (CX + 100, geo.cy + geo.ry * 0.86), 12)
        s.poly(band(scarf, [30] * len(scarf)), fill="#c23ad8", stroke="#6a1a78", stroke_width=4, smooth=True)
        tail = [(CX + 20, geo.cy + geo.ry * 1.05), (CX + 60, 470), (CX + 30, 490), (CX - 5, geo.cy + geo.ry * 1.1)]
        s.poly(tail, fill="#a02ab8", stroke="#6a1a78", stroke_width=4, smooth=True)

    def head_top(self, s, geo):
        top = geo.top + 40
        quiff = [(CX - geo.rx * 0.7, top + 20), (CX - 90, top - 70), (CX + 10, top - 120), (CX + 130, top - 110),
                 (CX + 80, top - 70), (CX + geo.rx * 0.7, top + 20), (CX, top)]
        s.poly(quiff, fill=s.linear([(0, "#ff6ec7"), (1, "#8a4af0")]), stroke="#5a1a8a", stroke_width=5, smooth=True)
        for k in range(3):
            s.polyline(g.bezier((CX - 60 + k * 40, top - 10), (CX - 40 + k * 40, top - 70), (CX + 40 + k * 30, top - 100), 8),
                       "#ffffff", 4, stroke_opacity=0.5)

    def front(self, s, geo):
        x, y = geo.paws[1]
        # scissors
        for a in (-0.35, 0.35):
            ex, ey = x + 30 + math.cos(-1.2 + a) * 120, y - 20 + math.sin(-1.2 + a) * 120
            s.line(x + 30, y - 20, ex, ey, "#c8ccd2", 9)
            s.line(x + 30, y - 20, ex, ey, "#eef0f3", 4)
        for dx in (-18, 18):
            s.circle(x + 30 + dx, y + 6, 15, fill="none", stroke="#e04848", stroke_width=7)
        # comb in the other paw
        x, y = geo.paws[0]
        s.rect(x - 70, y - 70, 30, 110, fill="#333", rx=6)
        for k in range(8):
            s.line(x - 40, y - 62 + k * 13, x - 20, y - 62 + k * 13, "#333", 5)


class Daddy(Costume):
    def body(self, s, geo):
        garment(s, geo, "#6f9f5c")
        # check pattern
        for x in range(-240, 260, 40):
            clipped(s, [(CX + x, 300), (CX + x + 12, 300), (CX + x + 12, 520), (CX + x, 520)], geo, "#4f7f3c")
        for y in range(330, 520, 40):
            clipped(s, [(0, y), (BOARD, y), (BOARD, y + 12), (0, y + 12)], geo, "#4f7f3c")
        vee_neck(s, geo, "#f4f4f4", 120, 56)
        collar(s, geo, "#f4f4f4")
        necktie(s, CX, geo.cy + geo.ry * 0.92, "#3a5fa8", 110)

    def face(self, s, geo):
        moustache(s, geo, "#5a3a22", 1.2)

    def front(self, s, geo):
        x, y = geo.paws[1]
        s.rect(x - 30, y - 100, 80, 90, fill="#ffffff", rx=10, stroke="#9aa", stroke_width=4)
        s.path(f"M{x + 50} {y - 85}q32 0 32 30t-32 30", fill="none", stroke="#9aa", stroke_width=8)
        s.poly(heart_points(x + 10, y - 58, 20), fill="#e84a6a", smooth=True)
        for k in range(3):
            s.polyline(g.bezier((x - 5 + k * 15, y - 110), (x + 5 + k * 15, y - 125), (x - 3 + k * 15, y - 140), 5), "#c8d0d8", 4)


class Teenager(Costume):
    def body(self, s, geo):
        garment(s, geo, "#7a5ad8")
        hood = g.ellipse_points(CX, geo.cy + geo.ry * 0.95, 180, 55, 40)
        s.poly(hood, fill="#6a4ac8", stroke="#3a2480", stroke_width=4)
        for side in (-1, 1):
            s.line(CX + side * 26, geo.cy + geo.ry * 1.0, CX + side * 32, 470, "#ffffff", 5)
            s.circle(CX + side * 32, 474, 6, fill="#ffffff")
        # headphones around the neck
        arc = g.bezier((CX - 120, geo.cy + geo.ry * 0.82), (CX, geo.cy + geo.ry * 1.3), (CX + 120, geo.cy + geo.ry * 0.82), 12)
        s.polyline(arc, "#2a2a30", 12)
        for side in (-1, 1):
            s.ellipse(CX + side * 120, geo.cy + geo.ry * 0.85, 26, 34, fill="#e84a4a", stroke="#7a1a1a", stroke_width=4)

    def head_top(self, s, geo):
        top = geo.top + 30
        s.poly(cap_shape(CX, top - 56, geo.rx * 0.9, 70), fill="#e84a4a", stroke="#7a1a1a", stroke_width=5, smooth=True)
        # backwards: the peak sticks out behind, to the side
        s.poly([(CX - geo.rx * 0.8, top + 8), (CX - geo.rx * 1.35, top - 10), (CX - geo.rx * 1.3, top + 14), (CX - geo.rx * 0.8, top + 14)],
               fill="#c83838", stroke="#7a1a1a", stroke_width=4, smooth=True)
        s.circle(CX, top - 56, 9, fill="#ffffff")

    def face(self, s, geo):
        x, y = CX + 8, geo.mouth_y + 20
        s.circle(x, y, 34, fill="#ff8fc8", fill_opacity=0.9, stroke="#d0509a", stroke_width=4)
        s.circle(x - 11, y - 12, 8, fill="#ffffff", fill_opacity=0.8)

    def front(self, s, geo):
        x, y = geo.paws[0]
        s.rect(x - 34, y - 110, 68, 120, fill="#222228", rx=12, stroke="#000", stroke_width=3)
        s.rect(x - 26, y - 100, 52, 92, fill=s.linear([(0, "#7ad0ff"), (1, "#3a7bea")]), rx=6)
        s.poly(heart_points(x, y - 56, 16), fill="#ffffff", smooth=True)


class Intellectual(Costume):
    def body(self, s, geo):
        garment(s, geo, "#7a6248")
        vee_neck(s, geo, "#f4f4f4", 130, 60)
        collar(s, geo, "#f4f4f4")
        bow_tie(s, CX, geo.cy + geo.ry * 0.92, "#2a5fa8", 0.9)
        for k in range(3):
            s.circle(CX, 440 + k * 30, 5, fill="#3a2a1a")
        # watch chain
        s.polyline(g.bezier((CX + 10, 450), (CX + 70, 490), (CX + 130, 440), 10), GOLD, 4)

    def head_top(self, s, geo):
        top = geo.top + 36
        s.rect(CX - 95, top - 112, 190, 112, fill="#1f1f25", rx=10, stroke="#0a0a0c", stroke_width=5)
        s.rect(CX - 100, top - 36, 200, 26, fill="#8a2a3a")
        s.ellipse(CX, top, 170, 26, fill="#1f1f25", stroke="#0a0a0c", stroke_width=5)

    def face(self, s, geo):
        x, y = geo.eyes[1]
        r = geo.eye_rx * 1.45
        s.circle(x, y, r, fill="#ffffff", fill_opacity=0.18, stroke=GOLD, stroke_width=6)
        s.polyline(g.bezier((x + r * 0.2, y + r), (x + r * 1.2, y + r * 2.2), (x + r * 0.5, y + r * 3.6), 8), GOLD, 3)


class Hipster(Costume):
    def body(self, s, geo):
        garment(s, geo, "#c8463a")
        for x in range(-240, 260, 48):
            clipped(s, [(CX + x, 300), (CX + x + 18, 300), (CX + x + 18, 520), (CX + x, 520)], geo, "#222", fill_opacity=0.45)
        for y in range(318, 520, 48):
            clipped(s, [(0, y), (BOARD, y), (BOARD, y + 18), (0, y + 18)], geo, "#222", fill_opacity=0.45)

    def head_top(self, s, geo):
        top = geo.top + 36
        hat = cap_shape(CX, top - 92, geo.rx * 0.86, 104)
        s.poly(hat, fill="#e8a23a", stroke="#8a5a10", stroke_width=5, smooth=True)
        brim = g.rounded_rect_points(CX - geo.rx * 0.92, top - 6, geo.rx * 1.84, 34, 14)
        s.poly(brim, fill="#d88e2a", stroke="#8a5a10", stroke_width=4)
        for k in range(-6, 7):
            s.line(CX + k * 18, top - 2, CX + k * 18, top + 22, "#b8761a", 4)
        s.circle(CX, top - 98, 20, fill="#f4d49a", stroke="#8a5a10", stroke_width=4)

    def face(self, s, geo):
        y = geo.nose[1] + 16
        beard = [(CX - geo.rx * 0.62, geo.cy + geo.ry * 0.25), (CX - geo.rx * 0.5, geo.cy + geo.ry * 0.95),
                 (CX - 30, geo.cy + geo.ry * 1.35), (CX, geo.cy + geo.ry * 1.42), (CX + 30, geo.cy + geo.ry * 1.35),
                 (CX + geo.rx * 0.5, geo.cy + geo.ry * 0.95), (CX + geo.rx * 0.62, geo.cy + geo.ry * 0.25),
                 (CX + 40, y + 20), (CX, y + 34), (CX - 40, y + 20)]
        s.poly(beard, fill="#7a4a24", stroke="#3a2010", stroke_width=4, smooth=True)
        moustache(s, geo, "#6a3e1c", 1.6)
        round_glasses(s, geo, "#3a2a1a", 1.3, 5, lens_opacity=0.1)

    def front(self, s, geo):
        x, y = geo.paws[1]
        cup = [(x - 36, y - 110), (x + 36, y - 110), (x + 28, y - 10), (x - 28, y - 10)]
        s.poly(cup, fill="#f4efe6", stroke="#8a7a6a", stroke_width=4, stroke_linejoin="round")
        s.rect(x - 34, y - 78, 68, 34, fill="#8a5a3a")
        s.rect(x - 40, y - 122, 80, 16, fill="#3a2a1a", rx=6)


class Artist(Costume):
    def body(self, s, geo):
        garment(s, geo, "#f4f1e6")
        rng = random.Random(11)
        for col in ("#e84a4a", "#3a7bea", "#ffd23a", "#3ab36a", "#c23ad8"):
            for _ in range(2):
                x, y = CX + rng.uniform(-190, 190), rng.uniform(380, 500)
                clipped(s, g.blob_points(x, y, 13, 11, rng, 0.4), geo, col)
        scarf = g.bezier((CX - 90, geo.cy + geo.ry * 0.88), (CX, geo.cy + geo.ry * 1.12), (CX + 90, geo.cy + geo.ry * 0.88), 12)
        s.poly(band(scarf, [28] * len(scarf)), fill="#e84a4a", stroke="#8a1a1a", stroke_width=4, smooth=True)

    def head_top(self, s, geo):
        top = geo.top + 34
        beret = [(CX - geo.rx * 0.95, top + 10), (CX - geo.rx * 0.7, top - 50), (CX + 10, top - 74), (CX + geo.rx * 0.9, top - 40),
                 (CX + geo.rx * 1.05, top + 6), (CX, top + 20)]
        s.poly(beret, fill="#2a2a40", stroke="#0e0e18", stroke_width=5, smooth=True)
        s.line(CX + 6, top - 72, CX + 16, top - 92, "#2a2a40", 8)

    def front(self, s, geo):
        x, y = geo.paws[0]
        pal = [(x - 110, y - 40), (x - 60, y - 120), (x + 40, y - 110), (x + 70, y - 50), (x + 20, y - 10),
               (x - 10, y - 40), (x - 50, y - 10)]
        s.poly(pal, fill="#e0b07a", stroke="#8a5a2a", stroke_width=4, smooth=True)
        s.circle(x - 12, y - 54, 11, fill="#ffffff", fill_opacity=0.0, stroke="#8a5a2a", stroke_width=3)
        for (dx, dy), col in zip(((-70, -60), (-40, -96), (4, -96), (42, -66)), ("#e84a4a", "#ffd23a", "#3a7bea", "#3ab36a")):
            s.circle(x + dx, y + dy, 13, fill=col, stroke=outline_of(col), stroke_width=2)
        x2, y2 = geo.paws[1]
        s.line(x2 - 10, y2 + 10, x2 + 50, y2 - 150, "#a0622a", 9)
        s.line(x2 + 42, y2 - 128, x2 + 50, y2 - 150, "#c8ccd2", 11)
        s.poly([(x2 + 44, y2 - 148), (x2 + 58, y2 - 150), (x2 + 62, y2 - 186), (x2 + 52, y2 - 176)], fill="#3a7bea", smooth=True)


class Hungry(Costume):
    mouth_open = True

    def body(self, s, geo):
        garment(s, geo, "#f0f0f0")
        bib = g.ellipse_points(CX, geo.cy + geo.ry * 1.2, 130, 90, 36)
        s.poly(bib, fill="#ffffff", stroke="#d84a4a", stroke_width=5)
        for side in (-1, 1):
            s.poly([(CX + side * 20, geo.cy + geo.ry * 0.9), (CX + side * 70, geo.cy + geo.ry * 0.78),
                    (CX + side * 70, geo.cy + geo.ry * 1.0)], fill="#d84a4a", stroke="#8a1a1a", stroke_width=3)

    def face(self, s, geo):
        x, y = CX + 34, geo.mouth_y + 40
        s.path(f"M{x} {y - 16}q-10 18 0 26q10 -8 0 -26z", fill="#8fd0ff", stroke="#3a88c0", stroke_width=2.5)

    def front(self, s, geo):
        # a plate with a fish
        s.ellipse(CX, 462, 135, 34, fill="#ffffff", stroke="#b8c0c8", stroke_width=5)
        s.ellipse(CX, 460, 100, 22, fill="#eef2f6")
        fish = [(CX - 70, 462), (CX - 20, 440), (CX + 40, 446), (CX + 60, 462), (CX + 40, 478), (CX - 20, 484)]
        s.poly(fish, fill="#8ab8d8", stroke="#3a6888", stroke_width=3.5, smooth=True)
        s.poly([(CX + 56, 462), (CX + 92, 440), (CX + 86, 462), (CX + 92, 484)], fill="#8ab8d8", stroke="#3a6888", stroke_width=3.5)
        s.circle(CX - 44, 458, 5, fill="#222")
        for k in range(3):
            s.polyline(g.bezier((CX - 10 + k * 18, 448), (CX - 2 + k * 18, 462), (CX - 10 + k * 18, 476), 5), "#3a6888", 2.5)
        # fork and knife
        for x0, kind in ((geo.paws[0][0] - 20, "fork"), (geo.paws[1][0] + 20, "knife")):
            y0 = geo.paws[0][1]
            s.line(x0, y0 + 10, x0, y0 - 130, "#aab2ba", 10)
            s.line(x0, y0 + 10, x0, y0 - 130, "#e6eaee", 5)
            if kind == "fork":
                for dx in (-10, 0, 10):
                    s.line(x0 + dx, y0 - 130, x0 + dx, y0 - 165, "#c8ccd2", 5)
                s.line(x0 - 12, y0 - 128, x0 + 12, y0 - 128, "#c8ccd2", 6)
            else:
                s.path(f"M{x0 - 4} {y0 - 120}q22 -30 4 -70z", fill="#e6eaee", stroke="#aab2ba", stroke_width=3)


# name, costume, base look; the names follow the game's own list of roulette cats
ROULETTE: list[tuple[str, Costume, Look]] = [
    ("Pirate", Pirate(), Look(coat="#e0934a", pattern="tabby", second="#a4511f", eyes="#8bc34a", bg="#8fd3f4")),
    ("Mother", Mother(), Look(coat="#b5b5b0", pattern="tabby", second="#5a5a58", white_chest=True, eyes="#6fb0e8",
                              face="round", bg="#ffd1dc")),
    ("Tiger", Tiger(), Look(coat="#f6ead8", pattern="solid", eyes="#e3b02a", face="round", bg="#c8f0a0")),
    ("King", King(), Look(coat="#f0f0ee", pattern="solid", eyes="#3fa0f0", eyes2="#e8b42a", face="round",
                          fur="semi", bg="#b8a8f0")),
    ("Sweater", Sweater(), Look(coat="#8a6038", pattern="tabby", second="#3b2616", eyes="#d9a520", face="round",
                                bg="#d8ecff")),
    ("Professor", Professor(), Look(coat="#9aa1ab", pattern="solid", eyes="#f29a26", eye_shape="round",
                                    face="round", ears="small", ear_size=1.2, bg="#e0e6ee")),
    ("Egghead", Egghead(), Look(coat="#2e2a2c", pattern="tuxedo", eyes="#a8c83a", eye_shape="round", face="kitten",
                                bg="#fff0a8")),
    ("Lady", Lady(), Look(coat="#fbfbf8", pattern="solid", eyes="#4aa3f0", eye_shape="round", face="round",
                          ears="small", ear_size=1.3, bg="#ffd8ec")),
    ("Macho", Macho(), Look(coat="#211d21", pattern="solid", eyes="#e8892a", face="square", bg="#ffb86b")),
    ("Sleeping", Sleeping(), Look(coat="#a3a39e", pattern="tabby", second="#4b4b4b", face="round", bg="#2f3f7a")),
    ("Sonny", Sonny(), Look(coat="#f0a050", pattern="tabby", second="#c06a20", white_chest=True, eyes="#5ab0f0",
                            eye_shape="round", eye_size=1.1, face="kitten", bg="#b8f0e0")),
    ("Stylist", Stylist(), Look(coat="#f3ead9", pattern="colourpoint", second="#3f2a20", eyes="#5ab0f0",
                                eye_shape="slant", face="wedge", ears="large", bg="#f8c8f0")),
    ("Daddy", Daddy(), Look(coat="#a58258", pattern="tabby", second="#3f2a1a", eyes="#6ab04c", face="square",
                            bg="#cfe8c4")),
    ("Teenager", Teenager(), Look(coat="#35313a", pattern="bicolour", eyes="#e8b923", face="moderate",
                                  bg="#a8e8ff")),
    ("Intellectual", Intellectual(), Look(coat="#98a1ad", pattern="solid", eyes="#f29a26", eye_shape="round",
                                          face="flat", ears="small", fur="plush", bg="#f4e4c8")),
    ("Hipster", Hipster(), Look(coat="#e0934a", pattern="tabby", second="#a4511f", eyes="#6ab04c", face="square",
                                bg="#d0f0d8")),
    ("Artist", Artist(), Look(coat="#d9823b", pattern="tortie", second="#2f2a2a", third="#e8c28e", eyes="#8bc34a",
                              face="moderate", bg="#ffe8a0")),
    ("Hungry", Hungry(), Look(coat="#e68a3c", pattern="bicolour", eyes="#e3b02a", eye_shape="round", face="round",
                              bg="#ffd0b0")),
]

for _i, (_n, _c, _look) in enumerate(ROULETTE):
    _look.seed = 100 + _i

assert len(ROULETTE) == 18
