"""Screen backgrounds, 720 x 1280: a soft gradient and a light pattern, one mood per screen."""

from __future__ import annotations

import math
import os
import random

import geometry as g
import ui
from svg import Svg

W, H = 720, 1280


def base(s: Svg, top: str, bottom: str, glow: str | None = None, glow_y: float = 0.4) -> None:
    s.rect(0, 0, W, H, fill=s.linear([(0, top), (1, bottom)], 0, 0, 0, 1))
    if glow:
        s.circle(W / 2, H * glow_y, 560, fill=s.radial([(0, glow, 0.55), (1, glow, 0)], W / 2, H * glow_y, 560))


def scatter(seed: int, n: int, margin: float = 40):
    """Points spread evenly over the screen: jittered cells."""
    rng = random.Random(seed)
    cols = max(1, round(math.sqrt(n * W / H)))
    rows = max(1, math.ceil(n / cols))
    out = []
    for r in range(rows):
        for c in range(cols):
            x = (c + 0.5) / cols * W + rng.uniform(-0.35, 0.35) * W / cols
            y = (r + 0.5) / rows * H + rng.uniform(-0.35, 0.35) * H / rows
            out.append((min(max(x, margin), W - margin), min(max(y, margin), H - margin), rng))
    return out


def paws(s: Svg, seed: int, n: int, colour: str, opacity: float, size=(18, 30)) -> None:
    for x, y, rng in scatter(seed, n):
        r = rng.uniform(*size)
        with s.group(f"rotate({rng.uniform(-40, 40):.0f} {x:.0f} {y:.0f})"):
            ui.paw(s, x, y, r, colour, fill_opacity=opacity)


def dots(s: Svg, seed: int, n: int, colour: str, opacity: float, size=(6, 22)) -> None:
    for x, y, rng in scatter(seed, n, 0):
        s.circle(x, y, rng.uniform(*size), fill=colour, fill_opacity=opacity)


def stars(s: Svg, seed: int, n: int, colour: str, opacity: float, size=(6, 16)) -> None:
    for x, y, rng in scatter(seed, n, 10):
        r = rng.uniform(*size)
        s.poly(g.star_points(x, y, r, r * 0.45, 5, rng.uniform(-90, -60)), fill=colour, fill_opacity=opacity)


def rays(s: Svg, cx: float, cy: float, n: int, colour: str, opacity: float) -> None:
    r = 1600
    for k in range(n):
        a0 = 2 * math.pi * k / n
        a1 = a0 + math.pi / n
        pts = [(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r), (cx + math.cos(a1) * r, cy + math.sin(a1) * r)]
        pts = g.clip(pts, [(0, 0), (W, 0), (W, H), (0, H)])
        s.poly(pts, fill=colour, fill_opacity=opacity)


def hearts(s: Svg, seed: int, n: int, colour: str, opacity: float) -> None:
    for x, y, rng in scatter(seed, n):
        pts = []
        r = rng.uniform(16, 30)
        for i in range(24):
            t = 2 * math.pi * i / 24
            pts.append((x + 16 * math.sin(t) ** 3 * r / 16,
                        y - (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) * r / 16))
        s.poly(pts, fill=colour, fill_opacity=opacity)


def clouds(s: Svg, seed: int) -> None:
    rng = random.Random(seed)
    for k in range(6):
        x = rng.uniform(0, W)
        y = 80 + k * 200 + rng.uniform(-40, 40)
        for dx, dy, r in ((-60, 10, 50), (0, -15, 70), (70, 5, 55), (20, 25, 50)):
            s.circle(x + dx, y + dy, r, fill="#ffffff", fill_opacity=0.35)


def write(root: str, name: str, s: Svg, text: str, manifest: list) -> None:
    s.save(os.path.join(root, "bg", f"{name}.svg"))
    manifest.append((f"bg/{name}.svg", text))


def write_all(root: str, manifest: list) -> None:
    s = Svg(W, H)
    base(s, "#ffb6d5", "#9a6ae8", "#ffffff", 0.42)
    paws(s, 1, 22, "#ffffff", 0.18)
    write(root, "splash", s, "splash: pink to violet with a glow behind the logo", manifest)

    s = Svg(W, H)
    base(s, "#7fd0ff", "#d8f4ff", "#ffffff", 0.3)
    clouds(s, 2)
    paws(s, 3, 16, "#3a8ad0", 0.12)
    s.rect(0, H - 200, W, 200, fill=s.linear([(0, "#8fe08a"), (1, "#4cb85a")], 0, 0, 0, 1))
    s.path(f"M0 {H - 200}Q{W / 4} {H - 250} {W / 2} {H - 205}T{W} {H - 215}V{H - 190}H0Z", fill="#8fe08a")
    write(root, "main", s, "main menu: sky with clouds over a green hill", manifest)

    s = Svg(W, H)
    base(s, "#0e2a4a", "#1d5a7a", "#3ad0ff", 0.45)
    for x in range(0, W + 1, 60):
        s.line(x, 0, x, H, "#6af0ff", 1.5, stroke_opacity=0.12)
    for y in range(0, H + 1, 60):
        s.line(0, y, W, y, "#6af0ff", 1.5, stroke_opacity=0.12)
    dots(s, 4, 30, "#6af0ff", 0.15, (2, 6))
    write(root, "scan", s, "scan: night blue with a faint grid (camera screen)", manifest)

    s = Svg(W, H)
    base(s, "#ffd35a", "#ff8a4a")
    rays(s, W / 2, H * 0.38, 24, "#ffffff", 0.16)
    s.circle(W / 2, H * 0.38, 420, fill=s.radial([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], W / 2, H * 0.38, 420))
    stars(s, 5, 18, "#ffffff", 0.35)
    write(root, "result", s, "result: warm sunburst behind the cat", manifest)

    s = Svg(W, H)
    base(s, "#b8f0d8", "#5ac8a8", "#ffffff", 0.25)
    dots(s, 6, 40, "#ffffff", 0.22)
    paws(s, 7, 10, "#2a8a6a", 0.1)
    write(root, "mode_select", s, "mode select: mint with polka dots", manifest)

    s = Svg(W, H)
    base(s, "#e6d8ff", "#a88ae8", "#ffffff", 0.3)
    for x, y, rng in scatter(8, 18, 60):
        with s.group(f"rotate({rng.uniform(-15, 15):.0f} {x:.0f} {y:.0f})"):
            s.rect(x - 34, y - 40, 68, 80, rx=10, fill="#ffffff", fill_opacity=0.22)
    write(root, "gallery", s, "gallery: lavender with tilted picture cards", manifest)

    s = Svg(W, H)
    base(s, "#ff6a5a", "#a01a3a")
    rays(s, W / 2, H * 0.5, 20, "#ffd36a", 0.14)
    s.circle(W / 2, H * 0.5, 500, fill=s.radial([(0, "#ffd36a", 0.35), (1, "#ffd36a", 0)], W / 2, H * 0.5, 500))
    stars(s, 9, 16, "#fff3b0", 0.4)
    write(root, "roulette", s, "roulette: red and gold rays", manifest)

    s = Svg(W, H)
    base(s, "#1a2a6a", "#4a3aa0", "#8a7aff", 0.35)
    stars(s, 10, 60, "#ffffff", 0.55, (3, 9))
    write(root, "achievements", s, "achievements: deep blue starry sky", manifest)

    s = Svg(W, H)
    base(s, "#a8f08a", "#3aa85a", "#ffffff", 0.35)
    for x, y, rng in scatter(11, 20, 50):
        r = rng.uniform(18, 30)
        s.circle(x, y, r, fill="#ffe27a", fill_opacity=0.3)
        s.circle(x, y, r * 0.7, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.3)
    write(root, "shop", s, "shop: green with faint coins", manifest)

    s = Svg(W, H)
    base(s, "#ffe0cc", "#ff9a8a", "#ffffff", 0.4)
    hearts(s, 12, 22, "#ffffff", 0.3)
    write(root, "rate", s, "rate dialog: peach with hearts", manifest)

    s = Svg(W, H)
    base(s, "#3a2a6a", "#1a1030", "#8a5ae0", 0.5)
    for k in range(7):
        x = 150 + k * 70
        y = H * 0.78 - (k % 2) * 40
        with s.group(f"rotate(75 {x:.0f} {y:.0f})"):
            ui.paw(s, x, y, 18, "#ffffff", fill_opacity=0.12 + k * 0.05)
    dots(s, 13, 24, "#b89aff", 0.15, (3, 8))
    write(root, "loading", s, "loading: dark violet with a trail of paw prints", manifest)
