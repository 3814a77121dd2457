"""Writes the collection art: breed portraits, rank rings, silhouette and roulette cats."""

from __future__ import annotations

import math
import os

import geometry as g
from breeds import BREEDS
from cat_drawing import BOARD, CX, DISC_R, CatPainter, Look, band, draw_disc_backdrop, draw_portrait, widths_triangle
from costumes import ROULETTE
from svg import Svg, darker, lighter, smooth_d

CY = BOARD / 2


def write_breeds(root: str, manifest: list) -> None:
    for i, (name, look) in enumerate(BREEDS):
        draw_portrait(look).save(os.path.join(root, "cats", f"{i}.svg"))
    manifest.append(("cats/0.svg .. cats/47.svg", "breed portraits by index (512 x 512, round); 47 is the dog"))


# ---------------------------------------------------------------- rank rings

RINGS = {
    "bronze_rank": ("#7a4520", "#c77c3c", "#f0b27a"),
    "silver_ran": ("#6e7680", "#c3cad3", "#ffffff"),
    "gold_rank": ("#9a6a08", "#f2c230", "#fff3b0"),
    "diamond_rank": ("#2a6fb8", "#7fd8ff", "#ffffff"),
}


def ring_band(s: Svg, r_out: float, r_in: float, fill: str, **kw) -> None:
    """A ring drawn as a thick stroked circle, so the middle stays transparent."""
    mid = (r_out + r_in) / 2
    s.circle(CX, CY, mid, fill="none", stroke=fill, stroke_width=r_out - r_in, **kw)


def write_rings(root: str, manifest: list) -> None:
    for name, (dark, base, light) in RINGS.items():
        s = Svg(BOARD, BOARD)
        grad = s.linear([(0, light), (0.45, base), (1, dark)], 0, 0, 1, 1)
        ring_band(s, 255, 223, darker(dark, 0.2))
        ring_band(s, 252, 226, grad)
        ring_band(s, 241, 236, light, stroke_opacity=0.55)
        if name == "bronze_rank":
            for k in range(12):
                a = math.radians(k * 30)
                s.circle(CX + math.cos(a) * 239, CY + math.sin(a) * 239, 6, fill=light, stroke=dark, stroke_width=2)
        elif name == "silver_ran":
            for k in range(8):
                a = math.radians(k * 45 - 90)
                s.poly(g.star_points(CX + math.cos(a) * 239, CY + math.sin(a) * 239, 15, 6.5, 5, -90 + k * 45),
                       fill=light, stroke=dark, stroke_width=2.5)
        elif name == "gold_rank":
            for k in range(16):
                a = math.radians(k * 22.5)
                x, y = CX + math.cos(a) * 239, CY + math.sin(a) * 239
                if k % 4 == 0:
                    s.poly(g.ellipse_points(x, y, 15, 11, 4, k * 22.5 + 90), fill="#e8344a" if k % 8 else "#2ab36a",
                           stroke=dark, stroke_width=2.5)
                else:
                    # laurel leaves along the ring
                    s.ellipse(x, y, 10, 5, fill=light, stroke=dark, stroke_width=1.5,
                              transform=f"rotate({k * 22.5 + 60:.1f} {x:.1f} {y:.1f})")
            s.poly(g.star_points(CX, CY - 239, 26, 11), fill=light, stroke=dark, stroke_width=3)
        else:
            for k in range(8):
                a = math.radians(k * 45 - 90)
                x, y = CX + math.cos(a) * 239, CY + math.sin(a) * 239
                size = 22 if k % 2 == 0 else 14
                gem = [(x, y - size), (x + size * 0.8, y - size * 0.2), (x, y + size), (x - size * 0.8, y - size * 0.2)]
                rot = f"rotate({k * 45:.1f} {x:.1f} {y:.1f})"
                s.poly(gem, fill=s.linear([(0, "#ffffff"), (1, "#5ec8ff")], 0, 0, 1, 1), stroke="#1f5a9a",
                       stroke_width=2.5, transform=rot)
                s.line(x - size * 0.8, y - size * 0.2, x + size * 0.8, y - size * 0.2, "#1f5a9a", 1.5, transform=rot)
            for k in range(8):
                a = math.radians(k * 45 - 67.5)
                x, y = CX + math.cos(a) * 239, CY + math.sin(a) * 239
                s.poly(g.star_points(x, y, 9, 2.5, 4, 0), fill="#ffffff")
        s.save(os.path.join(root, "cats", f"{name}.svg"))
    manifest.append(("cats/bronze_rank.svg, cats/silver_ran.svg, cats/gold_rank.svg, cats/diamond_rank.svg",
                     "rank rings laid over a 512 x 512 thumbnail; transparent middle"))


# ---------------------------------------------------------------- silhouette


def question_mark(s: Svg, x: float, y: float, h: float, colour: str, width: float) -> None:
    r = h * 0.26
    yc = y - h * 0.22
    hook = g.arc_points(x, yc, r, 170, 360 + 75, 30)
    end = hook[-1]
    stem = [(x + 2, yc + r * 1.35), (x, y + h * 0.16)]
    s.polyline(hook + [g.lerp(end, stem[0], 0.5)] + stem, colour, width)
    s.circle(x, y + h * 0.38, width * 0.62, fill=colour)


def write_silhouette(root: str, manifest: list) -> None:
    s = Svg(BOARD, BOARD)
    s.circle(CX, CY, DISC_R, fill=s.radial([(0, "#e6e9ef"), (1, "#b9bfca")], CX, CY - 38, DISC_R * 1.2))
    s.circle(CX, CY, DISC_R - 3, fill="none", stroke="#9aa2b0", stroke_width=6)
    painter = CatPainter(s, Look(coat="#6b7280", ears="upright"))
    geo = painter.geo
    shade = s.linear([(0, "#8a92a0"), (1, "#5a616e")], 0, 0, 0, 1)
    s.poly(painter.body_polygon(), fill=shade)
    for side in (-1, 1):
        b1, b2, base_w, line = painter.ear_centreline(side)
        s.poly(band(line, widths_triangle(len(line), base_w, 0.8)), fill=shade, smooth=True)
    s.path(smooth_d(geo.head[::2]), fill=shade)
    for side in (-1, 1):
        s.ellipse(CX + side * 92, 446, 44, 30, fill="#5a616e")
    question_mark(s, CX, geo.cy + 10, 170, "#e9ecf2", 26)
    s.save(os.path.join(root, "cats", "silhouette.svg"))
    manifest.append(("cats/silhouette.svg", "a missing cat (grey silhouette with a question mark), 512 x 512"))


# ---------------------------------------------------------------- roulette cats


def card_backdrop(s: Svg, bg: str, seed: int) -> None:
    """Large roulette pictures: a rounded card with a sunburst behind the cat."""
    s.rect(8, 8, BOARD - 16, BOARD - 16, rx=60, fill=s.linear([(0, lighter(bg, 0.45)), (1, bg)], 0, 0, 0, 1),
           stroke=darker(bg, 0.25), stroke_width=8)
    for k in range(16):
        a0 = math.radians(k * 22.5)
        a1 = math.radians(k * 22.5 + 11)
        r = 300
        pts = [(CX, CY - 20), (CX + math.cos(a0) * r, CY - 20 + math.sin(a0) * r),
               (CX + math.cos(a1) * r, CY - 20 + math.sin(a1) * r)]
        pts = g.clip(pts, g.rounded_rect_points(14, 14, BOARD - 28, BOARD - 28, 54))
        s.poly(pts, fill="#ffffff", fill_opacity=0.22)
    s.circle(CX, CY - 20, 200, fill=s.radial([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], CX, CY - 20, 200))


def write_roulette(root: str, manifest: list) -> None:
    for i, (name, costume, look) in enumerate(ROULETTE):
        draw_portrait(look, 640, costume, card_backdrop).save(os.path.join(root, "full", f"{i}.svg"))
        draw_portrait(look, 256, costume, draw_disc_backdrop).save(os.path.join(root, "rullet", f"{i}.svg"))
    names = ", ".join(f"{i} {n.lower()}" for i, (n, _c, _l) in enumerate(ROULETTE))
    manifest.append(("full/0.svg .. full/17.svg", "the 18 roulette cats in costume, large cards (640 x 640): " + names))
    manifest.append(("rullet/0.svg .. rullet/17.svg", "the same 18 cats small and round (256 x 256) for the strip and gallery"))


def write_all(root: str, manifest: list) -> None:
    write_breeds(root, manifest)
    write_rings(root, manifest)
    write_silhouette(root, manifest)
    write_roulette(root, manifest)
