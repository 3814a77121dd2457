"""Interface sprites: currencies, buttons, icons, panels, bars, effects and the logo."""

from __future__ import annotations

import math
import os

import geometry as g
from cat_drawing import CatPainter, Look
from stroke_font import draw_text, text_path
from svg import Svg, darker, lighter, outline_of

GOLD = "#f6c12e"
INK = "#3a2418"

BUTTON_COLOURS = {
    "green": "#4cc45a",
    "orange": "#ff9a2e",
    "blue": "#3d9bf0",
    "pink": "#ff6fa8",
    "grey": "#9aa3ad",
}


class Writer:
    def __init__(self, root: str, manifest: list):
        self.root = root
        self.manifest = manifest

    def save(self, s: Svg, name: str, text: str) -> None:
        s.save(os.path.join(self.root, "ui", f"{name}.svg"))
        self.manifest.append((f"ui/{name}.svg", f"{text} ({s.width} x {s.height})"))


# ---------------------------------------------------------------- currencies


def coin(s: Svg, cx: float, cy: float, r: float) -> None:
    s.circle(cx, cy + r * 0.08, r, fill="#b07a0c")
    s.circle(cx, cy, r, fill=s.radial([(0, "#fff0a0"), (0.6, GOLD), (1, "#d99a10")], cx - r * 0.2, cy - r * 0.3, r * 1.4),
             stroke="#9a6a06", stroke_width=r * 0.07)
    s.circle(cx, cy, r * 0.74, fill="none", stroke="#e0a214", stroke_width=r * 0.08)
    paw(s, cx, cy + r * 0.06 + r * 0.03, r * 0.42, "#fff3b0", fill_opacity=0.7)
    paw(s, cx, cy + r * 0.06, r * 0.42, "#b87c08")
    s.ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.22, r * 0.12, fill="#ffffff", fill_opacity=0.6,
              transform=f"rotate(-35 {cx - r * 0.38:.1f} {cy - r * 0.45:.1f})")


def paw(s: Svg, cx: float, cy: float, r: float, colour: str, **kw) -> None:
    """A paw print: one big pad and four toes."""
    s.ellipse(cx, cy + r * 0.35, r * 0.62, r * 0.5, fill=colour, **kw)
    for dx, dy, rr in ((-0.62, -0.22, 0.24), (-0.22, -0.62, 0.26), (0.22, -0.62, 0.26), (0.62, -0.22, 0.24)):
        s.ellipse(cx + dx * r, cy + dy * r, rr * r, rr * r * 1.2, fill=colour, **kw)


def crystal(s: Svg, cx: float, cy: float, r: float) -> None:
    top = cy - r * 0.55
    mid = cy - r * 0.12
    pts = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r), (cx - r, mid)]
    s.poly(pts, fill=s.linear([(0, "#c6f2ff"), (0.5, "#56c2ff"), (1, "#3a5fe0")], 0, 0, 1, 1),
           stroke="#23409a", stroke_width=r * 0.07, stroke_linejoin="round")
    facets = [[(cx - r * 0.55, top), (cx - r * 0.25, mid), (cx - r, mid)],
              [(cx - r * 0.25, mid), (cx + r * 0.25, mid), (cx, cy + r)],
              [(cx + r * 0.55, top), (cx + r * 0.25, mid), (cx + r, mid)]]
    for f in facets:
        s.poly(f, fill="#ffffff", fill_opacity=0.35)
    s.poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.25, mid), (cx - r * 0.25, mid)],
           fill="#ffffff", fill_opacity=0.5)
    for a, b in (((cx - r * 0.25, mid), (cx, cy + r)), ((cx + r * 0.25, mid), (cx, cy + r)),
                 ((cx - r, mid), (cx + r, mid))):
        s.line(a[0], a[1], b[0], b[1], "#23409a", r * 0.04, stroke_opacity=0.6)


def bolt(s: Svg, cx: float, cy: float, r: float, fill: str = "#ffd83a") -> None:
    pts = [(cx + r * 0.15, cy - r), (cx - r * 0.6, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15),
           (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)]
    s.poly(pts, fill=s.linear([(0, "#fff6b0"), (1, fill if fill != "#ffd83a" else "#ffb41e")], 0, 0, 0, 1),
           stroke="#b86a00", stroke_width=r * 0.09, stroke_linejoin="round")


def heart(s: Svg, cx, cy, r, fill, stroke=None, width=0.0) -> None:
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        hx = 16 * math.sin(t) ** 3
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + hx * r / 16, cy + hy * r / 16))
    s.poly(pts, fill=fill, stroke=stroke, stroke_width=width if stroke else None)


# ---------------------------------------------------------------- icons (white, on buttons)


def icon(s: Svg, kind: str, cx: float, cy: float, r: float, colour: str = "#ffffff", back: str = "#000") -> None:
    w = r * 0.2
    line = dict(stroke_linecap="round", stroke_linejoin="round")
    if kind == "back" or kind == "arrow_left":
        s.polyline([(cx + r * 0.1, cy - r * 0.6), (cx - r * 0.5, cy), (cx + r * 0.1, cy + r * 0.6)], colour, w)
        s.line(cx - r * 0.45, cy, cx + r * 0.6, cy, colour, w)
    elif kind == "close":
        s.line(cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5, colour, w * 1.1)
        s.line(cx + r * 0.5, cy - r * 0.5, cx - r * 0.5, cy + r * 0.5, colour, w * 1.1)
    elif kind == "play":
        s.poly([(cx - r * 0.35, cy - r * 0.6), (cx + r * 0.6, cy), (cx - r * 0.35, cy + r * 0.6)], fill=colour,
               stroke=colour, stroke_width=w * 0.6, stroke_linejoin="round")
    elif kind == "settings":
        teeth = []
        for k in range(16):
            a = math.radians(k * 22.5 + 11.25)
            rr = r * (0.72 if k % 2 == 0 else 0.52)
            teeth += [(cx + math.cos(a - 0.18) * rr, cy + math.sin(a - 0.18) * rr),
                      (cx + math.cos(a + 0.18) * rr, cy + math.sin(a + 0.18) * rr)]
        s.poly(teeth, fill=colour, stroke=colour, stroke_width=w * 0.3, stroke_linejoin="round")
        s.circle(cx, cy, r * 0.22, fill=back)
    elif kind == "share":
        pts = [(cx + r * 0.45, cy - r * 0.45), (cx - r * 0.45, cy), (cx + r * 0.45, cy + r * 0.45)]
        s.polyline(pts, colour, w * 0.6)
        for x, y in pts:
            s.circle(x, y, r * 0.19, fill=colour)
    elif kind == "save":
        s.line(cx, cy - r * 0.6, cx, cy + r * 0.12, colour, w)
        s.polyline([(cx - r * 0.35, cy - r * 0.15), (cx, cy + r * 0.2), (cx + r * 0.35, cy - r * 0.15)], colour, w)
        s.polyline([(cx - r * 0.6, cy + r * 0.2), (cx - r * 0.6, cy + r * 0.6), (cx + r * 0.6, cy + r * 0.6),
                    (cx + r * 0.6, cy + r * 0.2)], colour, w)
    elif kind == "camera_switch":
        body = g.rounded_rect_points(cx - r * 0.65, cy - r * 0.38, r * 1.3, r * 0.9, r * 0.15)
        s.poly(body, fill=colour)
        s.rect(cx - r * 0.25, cy - r * 0.55, r * 0.5, r * 0.2, fill=colour, rx=r * 0.06)
        s.circle(cx, cy + r * 0.07, r * 0.3, fill=back)
        arc1 = g.arc_points(cx, cy + r * 0.07, r * 0.18, 200, 340, 8)
        s.polyline(arc1, colour, w * 0.45)
        s.poly([arc1[-1], (arc1[-1][0] + r * 0.1, arc1[-1][1] - r * 0.08), (arc1[-1][0] - r * 0.02, arc1[-1][1] - r * 0.14)],
               fill=colour)
        arc2 = g.arc_points(cx, cy + r * 0.07, r * 0.18, 20, 160, 8)
        s.polyline(arc2, colour, w * 0.45)
        s.poly([arc2[-1], (arc2[-1][0] - r * 0.1, arc2[-1][1] + r * 0.08), (arc2[-1][0] + r * 0.02, arc2[-1][1] + r * 0.14)],
               fill=colour)
    elif kind == "gallery":
        s.rect(cx - r * 0.62, cy - r * 0.5, r * 1.24, r * 1.0, fill="none", stroke=colour, stroke_width=w * 0.7,
               rx=r * 0.12)
        s.poly([(cx - r * 0.5, cy + r * 0.38), (cx - r * 0.15, cy - r * 0.05), (cx + r * 0.1, cy + r * 0.2),
                (cx + r * 0.28, cy), (cx + r * 0.5, cy + r * 0.38)], fill=colour, stroke=colour, stroke_width=w * 0.3,
               stroke_linejoin="round")
        s.circle(cx + r * 0.25, cy - r * 0.22, r * 0.11, fill=colour)
    elif kind == "roulette":
        s.circle(cx, cy, r * 0.62, fill="none", stroke=colour, stroke_width=w * 0.7)
        for k in range(8):
            a = math.radians(k * 45)
            s.line(cx, cy, cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.6, colour, w * 0.35)
        s.circle(cx, cy, r * 0.14, fill=colour)
        s.poly([(cx - r * 0.16, cy - r * 0.85), (cx + r * 0.16, cy - r * 0.85), (cx, cy - r * 0.55)], fill=colour)
    elif kind == "shop":
        s.poly([(cx - r * 0.55, cy - r * 0.2), (cx + r * 0.55, cy - r * 0.2), (cx + r * 0.45, cy + r * 0.6),
                (cx - r * 0.45, cy + r * 0.6)], fill=colour, stroke=colour, stroke_width=w * 0.4, stroke_linejoin="round")
        s.path(f"M{cx - r * 0.28:.1f} {cy - r * 0.2:.1f}C{cx - r * 0.28:.1f} {cy - r * 0.75:.1f} "
               f"{cx + r * 0.28:.1f} {cy - r * 0.75:.1f} {cx + r * 0.28:.1f} {cy - r * 0.2:.1f}",
               stroke=colour, stroke_width=w * 0.6, stroke_linecap="round")
        paw(s, cx, cy + r * 0.22, r * 0.22, back)
    elif kind == "achievements":
        cup = [(cx - r * 0.45, cy - r * 0.6), (cx + r * 0.45, cy - r * 0.6), (cx + r * 0.38, cy - r * 0.05),
               (cx + r * 0.1, cy + r * 0.2), (cx - r * 0.1, cy + r * 0.2), (cx - r * 0.38, cy - r * 0.05)]
        s.poly(cup, fill=colour, smooth=False, stroke=colour, stroke_width=w * 0.3, stroke_linejoin="round")
        for side in (-1, 1):
            s.path(f"M{cx + side * r * 0.42:.1f} {cy - r * 0.5:.1f}q{side * r * 0.32:.1f} 0 {side * r * 0.28:.1f} "
                   f"{r * 0.22:.1f}t{-side * r * 0.32:.1f} {r * 0.2:.1f}", stroke=colour, stroke_width=w * 0.45,
                   stroke_linecap="round")
        s.rect(cx - r * 0.08, cy + r * 0.18, r * 0.16, r * 0.25, fill=colour)
        s.rect(cx - r * 0.35, cy + r * 0.42, r * 0.7, r * 0.18, fill=colour, rx=r * 0.05)
        s.poly(g.star_points(cx, cy - r * 0.28, r * 0.2, r * 0.09), fill=back)
    elif kind == "gift":
        s.rect(cx - r * 0.55, cy - r * 0.15, r * 1.1, r * 0.75, fill=colour, rx=r * 0.06)
        s.rect(cx - r * 0.65, cy - r * 0.38, r * 1.3, r * 0.26, fill=colour, rx=r * 0.06)
        s.rect(cx - r * 0.09, cy - r * 0.38, r * 0.18, r * 0.98, fill=back)
        for side in (-1, 1):
            s.path(f"M{cx:.1f} {cy - r * 0.4:.1f}c{side * r * 0.1:.1f} {-r * 0.35:.1f} {side * r * 0.5:.1f} "
                   f"{-r * 0.35:.1f} {side * r * 0.35:.1f} {-r * 0.05:.1f}z", fill="none", stroke=colour,
                   stroke_width=w * 0.5, stroke_linejoin="round")
    elif kind == "scan":
        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            x0, y0 = cx + sx * r * 0.62, cy + sy * r * 0.62
            s.polyline([(x0, y0 - sy * r * 0.3), (x0, y0), (x0 - sx * r * 0.3, y0)], colour, w * 0.6)
        s.circle(cx - r * 0.06, cy - r * 0.06, r * 0.28, fill="none", stroke=colour, stroke_width=w * 0.55)
        s.line(cx + r * 0.15, cy + r * 0.15, cx + r * 0.36, cy + r * 0.36, colour, w * 0.7)
    elif kind == "sound_on" or kind == "sound_off":
        s.poly([(cx - r * 0.55, cy - r * 0.2), (cx - r * 0.3, cy - r * 0.2), (cx, cy - r * 0.5), (cx, cy + r * 0.5),
                (cx - r * 0.3, cy + r * 0.2), (cx - r * 0.55, cy + r * 0.2)], fill=colour, stroke=colour,
               stroke_width=w * 0.3, stroke_linejoin="round")
        for k, rr in enumerate((0.28, 0.5)):
            s.polyline(g.arc_points(cx + r * 0.05, cy, r * rr, -50, 50, 10), colour, w * 0.45)
        if kind == "sound_off":
            # the same speaker, crossed out by a slash cut clear of it in the button's colour
            s.line(cx - r * 0.62, cy - r * 0.62, cx + r * 0.62, cy + r * 0.62, back, w * 1.1, **line)
            s.line(cx - r * 0.62, cy - r * 0.62, cx + r * 0.62, cy + r * 0.62, colour, w * 0.55, **line)
    elif kind == "vk":
        size = r * 0.62
        d = text_path("VK", cx - size * (4 + 1.7 + 4) / 6 / 2, cy - size / 2, size)
        s.path(d, stroke=colour, stroke_width=w * 0.65, stroke_linecap="round", stroke_linejoin="round")
    elif kind == "more_games":
        pad = g.rounded_rect_points(cx - r * 0.65, cy - r * 0.32, r * 1.3, r * 0.7, r * 0.3)
        s.poly(pad, fill=colour)
        s.line(cx - r * 0.42, cy, cx - r * 0.18, cy, back, w * 0.45)
        s.line(cx - r * 0.3, cy - r * 0.12, cx - r * 0.3, cy + r * 0.12, back, w * 0.45)
        s.circle(cx + r * 0.25, cy - r * 0.05, r * 0.07, fill=back)
        s.circle(cx + r * 0.4, cy + r * 0.08, r * 0.07, fill=back)
    elif kind == "rate":
        s.poly(g.star_points(cx, cy + r * 0.05, r * 0.65, r * 0.3), fill=colour, stroke=colour,
               stroke_width=w * 0.3, stroke_linejoin="round")
    elif kind == "home":
        s.poly([(cx, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.02), (cx + r * 0.42, cy - r * 0.02), (cx + r * 0.42, cy + r * 0.55),
                (cx - r * 0.42, cy + r * 0.55), (cx - r * 0.42, cy - r * 0.02), (cx - r * 0.6, cy - r * 0.02)],
               fill=colour, stroke=colour, stroke_width=w * 0.3, stroke_linejoin="round")
        s.rect(cx - r * 0.12, cy + r * 0.18, r * 0.24, r * 0.37, fill=back)
    else:
        raise KeyError(kind)


# ---------------------------------------------------------------- buttons


def round_button(colour: str, kind: str, size: int = 160) -> Svg:
    s = Svg(size, size, 160, 160)
    c = 80
    s.circle(c, c + 5, 72, fill=darker(colour, 0.35))
    s.circle(c, c, 72, fill=s.radial([(0, lighter(colour, 0.35)), (0.75, colour), (1, darker(colour, 0.12))],
                                     c - 7, c - 22, 100), stroke="#ffffff", stroke_width=6)
    s.ellipse(c, c - 38, 44, 18, fill="#ffffff", fill_opacity=0.28)
    icon(s, kind, c, c + 2, 62, "#ffffff", colour)
    return s


def pill_button(colour: str, w: int = 400, h: int = 140) -> Svg:
    s = Svg(w, h)
    r = (h - 16) / 2
    s.rect(4, 12, w - 8, h - 16, rx=r, fill=darker(colour, 0.35))
    s.rect(4, 4, w - 8, h - 16, rx=r, fill=s.linear([(0, lighter(colour, 0.3)), (0.5, colour), (1, darker(colour, 0.1))]),
           stroke="#ffffff", stroke_width=5)
    s.rect(28, 14, w - 56, (h - 16) * 0.32, rx=(h - 16) * 0.16, fill="#ffffff", fill_opacity=0.3)
    return s


# ---------------------------------------------------------------- writers


def write_currencies(w: Writer) -> None:
    s = Svg(128, 128)
    coin(s, 64, 60, 54)
    w.save(s, "coin", "gold coin with a paw print")
    s = Svg(192, 160)
    for x, y in ((62, 104), (130, 104), (96, 88), (96, 60)):
        coin(s, x, y, 44)
    w.save(s, "coin_stack", "a heap of coins (prize and shop offers)")
    s = Svg(128, 128)
    crystal(s, 64, 64, 54)
    w.save(s, "crystal", "blue crystal")
    s = Svg(128, 128)
    bolt(s, 64, 64, 56)
    w.save(s, "energy", "energy lightning bolt")


def write_paw(w: Writer) -> None:
    s = Svg(220, 420)
    coat, dark = "#e0934a", "#a4511f"
    arm = [(50, 0), (170, 0), (176, 250), (196, 320), (188, 380), (150, 410), (70, 410), (32, 380), (24, 320), (44, 250)]
    s.poly(arm, fill=s.linear([(0, lighter(coat, 0.15)), (1, coat)], 0, 0, 1, 0), stroke=outline_of(coat),
           stroke_width=6, smooth=True)
    for y in (60, 120, 180):
        s.poly(g.tapered([(48, y), (90, y + 10), (110, y + 14)], 16, 2), fill=dark)
        s.poly(g.tapered([(172, y), (130, y + 10), (110, y + 14)], 16, 2), fill=dark)
    # pads, seen from below as the paw presses down
    s.ellipse(110, 352, 44, 34, fill="#f29aa6", stroke="#c96a78", stroke_width=3)
    for x, y in ((58, 318), (88, 292), (132, 292), (162, 318)):
        s.ellipse(x, y, 16, 19, fill="#f29aa6", stroke="#c96a78", stroke_width=3)
    w.save(s, "paw", "cat paw reaching down from the top, pads showing (menu paw animation)")


def write_arrows(w: Writer) -> None:
    for name, rot in (("arrow_right", 0), ("arrow_down", 90), ("arrow_left", 180), ("arrow_up", 270)):
        s = Svg(128, 128)
        pts = [(14, 48), (64, 48), (64, 18), (116, 64), (64, 110), (64, 80), (14, 80)]
        with s.group(f"rotate({rot} 64 64)"):
            s.poly(g.translate(pts, 0, 5), fill="#000000", fill_opacity=0.2, stroke="#000000", stroke_opacity=0.2,
                   stroke_width=10, stroke_linejoin="round")
            s.poly(pts, fill=s.linear([(0, "#fff38a"), (1, "#ffa526")], 0, 0, 0, 1), stroke="#ffffff",
                   stroke_width=9, stroke_linejoin="round")
            s.poly(pts, fill="none", stroke="#d86a10", stroke_width=3, stroke_linejoin="round")
        w.save(s, name, f"tutorial pointer arrow, pointing {name.split('_')[1]}")


def write_buttons(w: Writer) -> None:
    for name, colour in BUTTON_COLOURS.items():
        w.save(pill_button(colour), f"button_{name}", f"rounded {name} button for a text label")
        w.save(pill_button(colour, 240, 110), f"button_{name}_small", f"small rounded {name} button")
    icons = [
        ("back", "orange", "back arrow"), ("close", "pink", "close cross"), ("settings", "blue", "settings gear"),
        ("share", "green", "share"), ("save", "blue", "save / download"), ("camera_switch", "grey", "switch camera"),
        ("gallery", "pink", "gallery"), ("roulette", "orange", "roulette"), ("shop", "green", "shop"),
        ("achievements", "orange", "achievements cup"), ("gift", "pink", "daily gift"), ("play", "green", "play"),
        ("scan", "green", "scan"), ("more_games", "blue", "more games"), ("rate", "orange", "rate (star)"),
        ("home", "blue", "home"), ("sound_on", "green", "music on"), ("sound_off", "grey", "music off"),
    ]
    for kind, colour, text in icons:
        w.save(round_button(BUTTON_COLOURS[colour], kind), f"btn_{kind}", f"round icon button: {text}")
    # the social network badge keeps that network's blue
    s = Svg(160, 160)
    s.rect(10, 15, 140, 140, rx=36, fill="#2a5a8f")
    s.rect(10, 10, 140, 140, rx=36, fill=s.linear([(0, "#6a9ee0"), (1, "#4a76a8")]), stroke="#ffffff", stroke_width=6)
    icon(s, "vk", 80, 80, 72, "#ffffff", "#4a76a8")
    w.save(s, "btn_vk", "social network badge")


def write_switches(w: Writer) -> None:
    s = Svg(150, 72)
    s.rect(3, 3, 144, 66, rx=33, fill=s.linear([(0, "#c8ced6"), (1, "#e8ecf0")]), stroke="#8a939e", stroke_width=4)
    s.rect(14, 30, 122, 12, rx=6, fill="#aab2bc")
    w.save(s, "switch_track", "music switch track; the knob sits at x = -35 (off) or +35 (on)")
    for kind, colour in (("on", "#4cc45a"), ("off", "#9aa3ad")):
        s = Svg(72, 72)
        s.circle(36, 39, 31, fill=darker(colour, 0.35))
        s.circle(36, 36, 31, fill=s.radial([(0, lighter(colour, 0.35)), (1, colour)], 30, 26, 44),
                 stroke="#ffffff", stroke_width=4)
        icon(s, f"sound_{kind}", 36, 37, 30, back=colour)
        w.save(s, f"switch_knob_{kind}", f"music switch knob, music {kind}")
    s = Svg(160, 72)
    s.rect(3, 3, 154, 66, rx=33, fill="#5a6370", stroke="#ffffff", stroke_width=5)
    s.rect(10, 10, 140, 24, rx=12, fill="#ffffff", fill_opacity=0.12)
    w.save(s, "toggle_track", "two-position toggle track (gallery switch)")
    s = Svg(64, 64)
    s.circle(32, 34, 27, fill="#b85a00")
    s.circle(32, 31, 27, fill=s.radial([(0, "#fff1a8"), (1, "#ffa526")], 27, 23, 38), stroke="#ffffff",
             stroke_width=4)
    w.save(s, "toggle_knob", "toggle knob")
    for name, fill in (("slider_track", None), ("slider_fill", "#ff7aa8")):
        s = Svg(360, 36)
        if fill is None:
            s.rect(2, 2, 356, 32, rx=16, fill="#3a3f4a", fill_opacity=0.45, stroke="#ffffff", stroke_width=4)
        else:
            s.rect(2, 2, 356, 32, rx=16, fill=s.linear([(0, lighter(fill, 0.35)), (1, darker(fill, 0.1))]))
            s.rect(14, 6, 332, 9, rx=4.5, fill="#ffffff", fill_opacity=0.35)
        w.save(s, name, "character bar " + ("track" if fill is None else "fill (stretched by the slider value)"))
    s = Svg(56, 56)
    s.circle(28, 28, 24, fill="#ffffff", stroke="#c05a8a", stroke_width=5)
    w.save(s, "slider_knob", "slider knob")
    for name, text in (("checkbox_empty", "check box, empty"), ("checkbox_checked", "check box, ticked")):
        s = Svg(96, 96)
        s.rect(8, 10, 80, 80, rx=18, fill="#c6ccd4")
        s.rect(8, 6, 80, 80, rx=18, fill="#ffffff", stroke="#7a8592", stroke_width=6)
        if name.endswith("checked"):
            s.polyline([(26, 46), (42, 62), (72, 28)], "#3aa84a", 13)
        w.save(s, name, text)
    for name, colour, r in (("dot_on", "#ffffff", 14), ("dot_off", "#ffffff", 10)):
        s = Svg(40, 40)
        s.circle(20, 20, r, fill=colour, fill_opacity=1 if name == "dot_on" else 0.45, stroke="#3a3f4a",
                 stroke_width=3, stroke_opacity=0.4)
        w.save(s, name, "page indicator dot, " + ("current page" if name == "dot_on" else "other page"))


def write_panels(w: Writer) -> None:
    s = Svg(620, 200)
    s.rect(4, 4, 612, 192, rx=40, fill="#1c2130", fill_opacity=0.82, stroke="#ffffff", stroke_width=4,
           stroke_opacity=0.7)
    w.save(s, "panel_message", "message backdrop behind a short text")
    # The result screen's announcement covers the breed's name until it goes: nothing shows through.
    s = Svg(700, 200)
    s.rect(4, 4, 692, 192, rx=40, fill="#1c2130", stroke="#ffffff", stroke_width=4, stroke_opacity=0.7)
    w.save(s, "panel_message_solid", "opaque message backdrop covering the text under it")
    s = Svg(640, 820)
    s.rect(10, 22, 620, 790, rx=56, fill="#7a3a9a")
    s.rect(10, 10, 620, 790, rx=56, fill=s.linear([(0, "#fff9f0"), (1, "#ffe8d0")]), stroke="#ffffff", stroke_width=8)
    s.rect(10, 10, 620, 790, rx=56, fill="none", stroke="#b86ad8", stroke_width=4)
    s.rect(40, 40, 560, 730, rx=34, fill="none", stroke="#f0c8a0", stroke_width=4, stroke_dasharray="14 12")
    for x, y in ((70, 740), (570, 740), (70, 70), (570, 70)):
        paw(s, x, y, 16, "#f0c8a0")
    w.save(s, "panel_window", "window panel for dialogs")
    s = Svg(640, 120)
    s.rect(6, 14, 628, 100, rx=50, fill="#b05a10")
    s.rect(6, 6, 628, 100, rx=50, fill=s.linear([(0, "#ffd36a"), (1, "#ff9a2e")]), stroke="#ffffff", stroke_width=6)
    w.save(s, "panel_header", "plain header bar for a title label")


def write_progress(w: Writer) -> None:
    s = Svg(320, 320)
    s.circle(160, 160, 140, fill="none", stroke=s.linear([(0, "#7af0ff"), (1, "#3a8cff")], 0, 0, 1, 1),
             stroke_width=30)
    s.circle(160, 160, 140, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.5)
    w.save(s, "progress_ring", "full ring for a radial fill (scan progress)")
    s = Svg(320, 320)
    s.circle(160, 160, 140, fill="none", stroke="#1c2130", stroke_opacity=0.45, stroke_width=34)
    w.save(s, "progress_ring_track", "dim track under the progress ring")
    s = Svg(400, 64)
    s.rect(4, 4, 392, 56, rx=28, fill="#1c2130", fill_opacity=0.55, stroke="#ffffff", stroke_width=5)
    w.save(s, "energy_bar_frame", "energy bar frame")
    s = Svg(380, 44)
    s.rect(0, 0, 380, 44, rx=22, fill=s.linear([(0, "#fff38a"), (0.5, "#ffc21e"), (1, "#ff9a10")]))
    s.rect(16, 5, 348, 12, rx=6, fill="#ffffff", fill_opacity=0.45)
    w.save(s, "energy_bar_fill", "energy bar fill (sits 10 px inside the frame)")
    s = Svg(160, 160)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        s.circle(80 + math.cos(a) * 56, 80 + math.sin(a) * 56, 6 + k * 0.8, fill="#ffffff",
                 fill_opacity=0.15 + k * 0.07)
    w.save(s, "spinner", "loading spinner (rotate it)")


def write_scan(w: Writer) -> None:
    s = Svg(600, 760)
    c = "#6af0ff"
    for sx, sy in ((0, 0), (1, 0), (1, 1), (0, 1)):
        x0 = 20 if sx == 0 else 580
        y0 = 20 if sy == 0 else 740
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        pts = [(x0, y0 + dy * 110), (x0, y0 + dy * 30), (x0 + dx * 30, y0), (x0 + dx * 110, y0)]
        s.polyline(pts, "#003a5a", 22, stroke_opacity=0.35)
        s.polyline(pts, c, 14)
    s.ellipse(300, 370, 210, 280, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.7,
              stroke_dasharray="26 18")
    for k in range(5):
        y = 250 + k * 60
        s.line(150, y, 450, y, c, 2, stroke_opacity=0.25)
    w.save(s, "scan_frame", "scan overlay: corner brackets and a face guide, clear middle")
    s = Svg(600, 60)
    s.rect(0, 0, 600, 60, fill=s.linear([(0, c, 0), (0.5, c, 0.55), (1, c, 0)], 0, 0, 0, 1))
    s.rect(0, 27, 600, 6, fill="#ffffff", fill_opacity=0.9)
    w.save(s, "scan_line", "glowing line that sweeps over the face while scanning")


def medal(s: Svg, colours, cx=80, cy=122) -> None:
    dark, base, light = colours
    for side, col in ((-1, "#e84a4a"), (1, "#3a7bea")):
        s.poly([(cx + side * 10, 0), (cx + side * 52, 0), (cx + side * 30, 80), (cx + side * 4, 70)], fill=col,
               stroke=outline_of(col), stroke_width=3)
    s.circle(cx, cy + 4, 58, fill=darker(dark, 0.2))
    s.circle(cx, cy, 58, fill=s.radial([(0, light), (0.6, base), (1, dark)], cx - 12, cy - 17, 80), stroke=dark,
             stroke_width=4)
    s.circle(cx, cy, 42, fill="none", stroke=light, stroke_width=4, stroke_opacity=0.8)
    s.poly(g.star_points(cx, cy + 2, 28, 12), fill=light, stroke=dark, stroke_width=3, stroke_linejoin="round")


def write_rewards(w: Writer) -> None:
    for name, colours in (("bronze", ("#7a4520", "#c77c3c", "#f0b27a")),
                          ("silver", ("#6e7680", "#c3cad3", "#ffffff")),
                          ("gold", ("#9a6a08", "#f2c230", "#fff3b0"))):
        s = Svg(160, 190)
        medal(s, colours)
        w.save(s, f"medal_{name}", f"{name} medal on a ribbon")
    s = Svg(256, 256)
    box = "#ff5c93"
    s.ellipse(128, 236, 100, 14, fill="#000000", fill_opacity=0.15)
    s.rect(34, 110, 188, 124, rx=12, fill=s.linear([(0, box), (1, darker(box, 0.2))]), stroke=darker(box, 0.45),
           stroke_width=5)
    s.rect(22, 78, 212, 46, rx=12, fill=lighter(box, 0.15), stroke=darker(box, 0.45), stroke_width=5)
    s.rect(110, 78, 36, 156, fill="#ffd83a", stroke="#b88a00", stroke_width=4)
    for side in (-1, 1):
        s.path(f"M128 78c{side * 20} -70 {side * 100} -60 {side * 70} -4z", fill="#ffd83a", stroke="#b88a00",
               stroke_width=5, stroke_linejoin="round")
    s.circle(128, 76, 16, fill="#ffc21e", stroke="#b88a00", stroke_width=4)
    for x, y in ((60, 150), (190, 200), (70, 210), (180, 140)):
        s.circle(x, y, 7, fill="#ffffff", fill_opacity=0.55)
    w.save(s, "gift_box", "gift box")
    for name, filled in (("star", True), ("star_empty", False)):
        s = Svg(128, 128)
        pts = g.star_points(64, 68, 58, 27)
        if filled:
            s.poly(g.translate(pts, 0, 4), fill="#b86a00")
            s.poly(pts, fill=s.linear([(0, "#fff38a"), (1, "#ffb41e")]), stroke="#ffffff", stroke_width=5,
                   stroke_linejoin="round")
        else:
            s.poly(pts, fill="#c8ced6", stroke="#ffffff", stroke_width=5, stroke_linejoin="round")
        w.save(s, name, "rating star" + ("" if filled else ", not chosen"))
    s = Svg(128, 128)
    s.poly(g.star_points(64, 64, 60, 9, 4, -90), fill=s.radial([(0, "#ffffff"), (1, "#fff3a0")], 64, 64, 60))
    s.poly(g.star_points(64, 64, 34, 6, 4, -45), fill="#ffffff", fill_opacity=0.8)
    s.circle(64, 64, 16, fill="#ffffff")
    w.save(s, "sparkle", "sparkle")
    s = Svg(200, 280)
    outer = [(100, 6), (150, 90), (178, 150), (170, 220), (130, 268), (70, 268), (30, 220), (22, 150), (60, 110),
             (70, 160), (90, 60)]
    s.poly(outer, fill=s.linear([(0, "#ffdf4a"), (0.6, "#ff8a1e"), (1, "#ff4a1e")]), smooth=True)
    inner = [(104, 110), (135, 170), (138, 220), (112, 252), (88, 252), (62, 220), (70, 175), (86, 190)]
    s.poly(inner, fill=s.linear([(0, "#fffbe0"), (1, "#ffd23a")]), smooth=True)
    w.save(s, "flame", "flame effect")
    s = Svg(96, 96)
    s.poly(g.star_points(48, 48, 46, 34, 12, -90), fill="#ff3b5c", stroke="#ffffff", stroke_width=4,
           stroke_linejoin="round")
    s.rect(42, 22, 12, 34, rx=6, fill="#ffffff")
    s.circle(48, 68, 7, fill="#ffffff")
    w.save(s, "new_mark", "new-cat mark: a red burst with an exclamation mark")


def write_roulette(w: Writer) -> None:
    s = Svg(620, 900)
    s.rect(10, 20, 600, 870, rx=50, fill="none", stroke="#6a1a1a", stroke_width=46)
    s.rect(10, 10, 600, 870, rx=50, fill="none", stroke=s.linear([(0, "#ffdf6a"), (1, "#d8901a")]), stroke_width=46)
    s.rect(33, 33, 554, 824, rx=30, fill="none", stroke="#9a5a0a", stroke_width=5)
    for k in range(10):
        y = 70 + k * 84
        for x in (33, 587):
            s.circle(x, y, 11, fill="#fff6c0" if k % 2 == 0 else "#ff6a5a", stroke="#9a5a0a", stroke_width=3)
    for k in range(1, 7):
        x = 33 + k * 79
        for y in (33, 857):
            s.circle(x, y, 11, fill="#fff6c0" if k % 2 else "#ff6a5a", stroke="#9a5a0a", stroke_width=3)
    w.save(s, "roulette_frame", "roulette frame with lights around the strip window (clear middle)")
    s = Svg(140, 120)
    pts = [(8, 18), (130, 60), (8, 102), (34, 60)]
    s.poly(g.translate(pts, 0, 5), fill="#000000", fill_opacity=0.25)
    s.poly(pts, fill=s.linear([(0, "#ff8a7a"), (1, "#d0202a")]), stroke="#ffffff", stroke_width=6,
           stroke_linejoin="round")
    w.save(s, "roulette_pointer", "roulette pointer (points right at the chosen field)")
    s = Svg(480, 300)
    s.rect(6, 12, 468, 282, rx=36, fill="#d8c8b0")
    s.rect(6, 6, 468, 282, rx=36, fill=s.linear([(0, "#ffffff"), (1, "#fff0dc")]), stroke="#e0a84a", stroke_width=6)
    w.save(s, "roulette_field", "one prize field of the roulette strip")
    s = Svg(620, 300)
    s.rect(0, 0, 620, 300, fill=s.linear([(0, "#000000", 0.55), (1, "#000000", 0)], 0, 0, 0, 1))
    w.save(s, "roulette_shade", "shade over the top and bottom of the strip window (flip for the bottom)")


def write_traits(w: Writer) -> None:
    s = Svg(72, 72)
    s.path("M48 10a28 28 0 1 0 16 44a22 22 0 1 1 -16 -44z", fill="#ffd83a", stroke="#b88a00", stroke_width=3)
    w.save(s, "icon_sleep", "character trait icon: sleepy (moon)")
    s = Svg(72, 72)
    body = [(8, 36), (22, 22), (44, 20), (56, 36), (44, 52), (22, 50)]
    s.poly(body, fill="#8ab8d8", stroke="#3a6888", stroke_width=3, smooth=True)
    s.poly([(52, 36), (68, 22), (64, 36), (68, 50)], fill="#8ab8d8", stroke="#3a6888", stroke_width=3)
    s.circle(20, 33, 3.5, fill="#222")
    w.save(s, "icon_eat", "character trait icon: hungry (fish)")
    s = Svg(72, 72)
    s.circle(36, 38, 28, fill="#ff6a4a", stroke="#a82a1a", stroke_width=3)
    for side in (-1, 1):
        s.line(36 + side * 5, 32, 36 + side * 19, 23, "#3a1a10", 5)
        s.circle(36 + side * 11, 38, 4, fill="#3a1a10")
    s.polyline(g.bezier((24, 54), (36, 44), (48, 54), 6), "#3a1a10", 4)
    w.save(s, "icon_angry", "character trait icon: angry")
    s = Svg(72, 72)
    heart(s, 36, 36, 30, "#ff5c8a", "#b8245a", 3)
    w.save(s, "icon_love", "character trait icon: loving (heart)")
    s = Svg(96, 96)
    s.path("M30 44v-12a18 18 0 0 1 36 0v12", stroke="#8a939e", stroke_width=10)
    s.rect(20, 42, 56, 44, rx=10, fill="#f2c230", stroke="#9a6a08", stroke_width=4)
    s.circle(48, 60, 7, fill="#9a6a08")
    s.rect(45, 62, 6, 14, fill="#9a6a08")
    w.save(s, "lock", "padlock")


def write_logo(w: Writer) -> None:
    s = Svg(512, 512)
    s.circle(256, 256, 250, fill=s.radial([(0, "#ffe9f2"), (1, "#ff9ec4")], 256, 206, 300))
    s.circle(256, 256, 244, fill="none", stroke="#ffffff", stroke_width=10)
    look = Look(coat="#f0a050", pattern="tabby", second="#c06a20", white_chest=True, eyes="#5ab0f0",
                eye_shape="round", eye_size=1.1, face="kitten", bg="#ff9ec4")
    with s.group("translate(26 30) scale(0.88)"):
        CatPainter(s, look).draw()
    # the magnifying lens over one eye, handle down to the right
    lx, ly, r = 322, 226, 74
    s.line(lx + r * 0.7, ly + r * 0.7, lx + r * 1.75, ly + r * 1.75, "#5a3a22", 34)
    s.line(lx + r * 0.7, ly + r * 0.7, lx + r * 1.75, ly + r * 1.75, "#a0622a", 20)
    s.circle(lx, ly, r, fill="#bfefff", fill_opacity=0.35, stroke="#2a2a34", stroke_width=20)
    s.circle(lx, ly, r, fill="none", stroke="#f2c230", stroke_width=9)
    s.path(f"M{lx - r * 0.6:.1f} {ly - r * 0.1:.1f}a{r * 0.6:.1f} {r * 0.6:.1f} 0 0 1 {r * 0.5:.1f} {-r * 0.5:.1f}",
           stroke="#ffffff", stroke_width=10, stroke_linecap="round", stroke_opacity=0.85)
    w.save(s, "logo", "game logo: a kitten peering through a magnifying lens (no words)")


def write_title(w: Writer) -> None:
    """The words of the title: PURRLENS over PRANK, with a paw and sparkles about them."""
    s = Svg(680, 260)
    # a soft cloud behind the words so they read on any background
    s.rect(40, 18, 600, 224, rx=100, fill="#ffffff", fill_opacity=0.18)
    draw_text(s, "PURRLENS", 340, 92, 92, 600, fill="#fff3b0", outline="#6a2470", weight=1.35)
    draw_text(s, "PRANK", 340, 192, 70, 330, fill="#ff8cc0", outline="#6a2470", weight=1.35)
    paw(s, 126, 190, 30, "#ffffff", fill_opacity=0.9)
    paw(s, 554, 190, 30, "#ffffff", fill_opacity=0.9)
    for x, y, r in [(48, 40, 16), (636, 58, 12), (600, 228, 10)]:
        s.poly(g.star_points(x, y, r, r * 0.4), fill="#fff38a", stroke="#ffffff", stroke_width=2,
               stroke_linejoin="round")
    w.save(s, "title", "title logo: the words PURRLENS PRANK in the stroke font, with paws and sparkles")


def camera_face(blink: bool) -> Svg:
    """The stand-in camera's player: a smiling face in a cat-ear headband, drawn like the cats."""
    s = Svg(400, 480)
    skin, line = "#ffd2b0", "#8a4a36"
    hair = "#6a3a22"
    # shoulders in a teal jumper
    s.path("M40 480C48 400 110 372 200 372S352 400 360 480Z",
           fill=s.linear([(0, "#3cc8c0"), (1, "#1f8f9a")]), stroke="#135a62", stroke_width=6)
    s.rect(170, 330, 60, 56, rx=20, fill=skin, stroke=line, stroke_width=5)
    # hair behind the head, then the head
    s.ellipse(200, 196, 150, 160, fill=hair, stroke="#3a1e10", stroke_width=6)
    s.ellipse(200, 214, 128, 138, fill=s.radial([(0, "#ffe4cc"), (1, skin)], 190, 190, 150),
              stroke=line, stroke_width=6)
    # fringe
    s.path("M76 170C96 96 160 70 214 74S318 110 328 176C300 140 258 128 226 140C196 112 132 118 76 170Z",
           fill=hair, stroke="#3a1e10", stroke_width=5, stroke_linejoin="round")
    # the headband's cat ears
    for side in (-1, 1):
        x = 200 + side * 92
        s.poly([(x - 38, 100), (x + side * 18, 14), (x + 40, 92)] if side > 0 else
               [(x + 38, 100), (x + side * 18, 14), (x - 40, 92)],
               fill="#ff8cc0", stroke="#a0306a", stroke_width=6, stroke_linejoin="round")
        s.poly([(x - 18, 90), (x + side * 12, 40), (x + 20, 86)] if side > 0 else
               [(x + 18, 90), (x + side * 12, 40), (x - 20, 86)], fill="#ffd0e6")
    s.path("M86 118C130 70 270 70 314 118", stroke="#a0306a", stroke_width=12, stroke_linecap="round")
    # cheeks
    for x in (118, 282):
        s.ellipse(x, 262, 28, 17, fill="#ff8ca8", fill_opacity=0.55)
    # eyes: big and dark with two highlights, or shut in a happy curve
    for x in (146, 254):
        if blink:
            s.path(f"M{x - 26} 222Q{x} 240 {x + 26} 222", stroke="#2a1a18", stroke_width=8, stroke_linecap="round")
        else:
            s.ellipse(x, 218, 24, 30, fill="#2a1a18")
            s.circle(x + 8, 206, 9, fill="#ffffff")
            s.circle(x - 8, 230, 4, fill="#ffffff", fill_opacity=0.8)
        s.path(f"M{x - 26} 172Q{x} 160 {x + 26} 170", stroke=hair, stroke_width=7, stroke_linecap="round")
    # nose and a wide smile
    s.path("M194 254Q200 262 206 254", stroke=line, stroke_width=5, stroke_linecap="round")
    s.path("M160 286Q200 326 240 286Q200 300 160 286Z", fill="#c8405a", stroke=line, stroke_width=5,
           stroke_linejoin="round")
    return s


def write_camera_face(w: Writer) -> None:
    w.save(camera_face(False), "camera_face", "the stand-in camera's smiling player, eyes open")
    w.save(camera_face(True), "camera_face_blink", "the stand-in camera's smiling player, blinking")
    s = Svg(560, 730)
    s.rect(0, 0, 560, 730, fill=s.linear([(0, "#ffd9ec"), (1, "#c9b6ff")]))
    for x, y, r, c in [(80, 120, 60, "#ffffff"), (470, 90, 40, "#fff2a8"), (500, 420, 70, "#ffffff"),
                       (60, 520, 50, "#fff2a8"), (300, 40, 30, "#ffffff")]:
        s.circle(x, y, r, fill=c, fill_opacity=0.35)
    s.rect(0, 600, 560, 130, fill="#b49cf0", fill_opacity=0.5)
    w.save(s, "camera_room", "the stand-in camera's room: a pastel wall with soft lights")


def write_all(root: str, manifest: list) -> None:
    w = Writer(root, manifest)
    write_currencies(w)
    write_paw(w)
    write_arrows(w)
    write_buttons(w)
    write_switches(w)
    write_panels(w)
    write_progress(w)
    write_scan(w)
    write_rewards(w)
    write_roulette(w)
    write_traits(w)
    write_logo(w)
    write_title(w)
    write_camera_face(w)
