"""Localised title banners (Russian and English) and the tutorial pictures.

The words are drawn with our stroke font; everything else is shapes.
"""

from __future__ import annotations

import math
import os

import geometry as g
import ui
from cat_drawing import CatPainter, Look
from stroke_font import draw_text
from svg import Svg, darker, lighter, outline_of

# sprite key -> (Russian file, English file, Russian words, English words, colour, side icon)
TITLES = [
    ("select_banner", "bcg2_ru", "bcg2_eng", "ВЫБЕРИ РЕЖИМ", "CHOOSE A MODE", "#ff8a3d", "paw"),
    ("roullete_banner", "bcg3_1_ru", "bcg3_1_eng", "РУЛЕТКА", "ROULETTE", "#e8445a", "star"),
    ("game_banner", "bcg3_ru", "bcg3_eng", "СКАНИРУЙ ЛИЦО", "SCAN YOUR FACE", "#23a8c8", "lens"),
    ("end_banner", "bcg4_ru", "bcg4_eng", "ТЫ КОТИК!", "YOU ARE A CAT!", "#ff5c93", "heart"),
    ("achiv_banner", "inscription_ru", "inscription_eng", "ДОСТИЖЕНИЯ", "ACHIEVEMENTS", "#f0a81e", "star"),
    ("shop_banner", "bcg3_3_ru", "bcg3_3_eng", "МАГАЗИН", "SHOP", "#3fb45a", "coin"),
    ("gallery_banner", "screen3_4_ru", "screen3_4_eng", "ГАЛЕРЕЯ", "GALLERY", "#8a5ae0", "paw"),
    ("gallery_banner_2", "bcg3_4_1_ru", "bcg3_4_1_eng", "КОТЫ РУЛЕТКИ", "ROULETTE CATS", "#d84ab8", "star"),
]

CALENDAR = ("calendar", "bcg_bcg_calen_ru", "bcg_calen_eng", "ПОДАРОК ДНЯ", "DAILY GIFT")
RATE = ("rate_banner", "dcg_ru", "dcg_eng", "ОЦЕНИ НАС", "RATE US")
RATE_2 = ("rate_banner_2", "dcg_rate_ru", "bcg_rate_eng", "ВАШ ОТЗЫВ", "YOUR FEEDBACK")
POLICY = ("polity", "window_ru", "window_eng", "ПОЛИТИКА\nКОНФИДЕНЦИАЛЬНОСТИ", "PRIVACY\nPOLICY")


def side_icon(s: Svg, kind: str, x: float, y: float, r: float) -> None:
    if kind == "paw":
        ui.paw(s, x, y, r * 0.9, "#ffffff", fill_opacity=0.9)
    elif kind == "star":
        s.poly(g.star_points(x, y, r, r * 0.45), fill="#fff38a", stroke="#ffffff", stroke_width=3, stroke_linejoin="round")
    elif kind == "heart":
        ui.heart(s, x, y, r * 0.9, "#ffffff")
    elif kind == "coin":
        ui.coin(s, x, y, r * 0.85)
    elif kind == "lens":
        s.circle(x - r * 0.15, y - r * 0.15, r * 0.55, fill="#ffffff", fill_opacity=0.3, stroke="#ffffff", stroke_width=6)
        s.line(x + r * 0.25, y + r * 0.25, x + r * 0.7, y + r * 0.7, "#ffffff", 9)


def ribbon(s: Svg, x0: float, y0: float, w: float, h: float, colour: str) -> None:
    """A banner ribbon with folded tails; the band spans x0..x0+w, y0..y0+h."""
    dark = darker(colour, 0.3)
    tail = 70
    for side in (-1, 1):
        if side < 0:
            xa, xb = x0 - tail, x0 + 30
            notch = (xa + 26, y0 + h * 0.5 + 22)
            pts = [(xb, y0 + 22), (xa, y0 + 22), notch, (xa, y0 + h + 22), (xb, y0 + h + 22)]
        else:
            xa, xb = x0 + w + tail, x0 + w - 30
            notch = (xa - 26, y0 + h * 0.5 + 22)
            pts = [(xb, y0 + 22), (xa, y0 + 22), notch, (xa, y0 + h + 22), (xb, y0 + h + 22)]
        s.poly(pts, fill=dark, stroke=outline_of(colour), stroke_width=4, stroke_linejoin="round")
        fold = [(x0 if side < 0 else x0 + w, y0 + h), (x0 + 30 if side < 0 else x0 + w - 30, y0 + h + 22),
                (x0 + 30 if side < 0 else x0 + w - 30, y0 + h)]
        s.poly(fold, fill=darker(colour, 0.5))
    arch = 14
    top = [(x0 + w * t, y0 - arch * math.sin(math.pi * t)) for t in [i / 16 for i in range(17)]]
    bottom = [(x0 + w * t, y0 + h - arch * math.sin(math.pi * t)) for t in [i / 16 for i in range(16, -1, -1)]]
    band = top + bottom
    s.poly(g.translate(band, 0, 6), fill="#000000", fill_opacity=0.18)
    s.poly(band, fill=s.linear([(0, lighter(colour, 0.3)), (0.55, colour), (1, darker(colour, 0.15))]),
           stroke=outline_of(colour), stroke_width=5, stroke_linejoin="round")
    inner_top = [(x, y + 12) for x, y in top[1:-1]]
    inner_bottom = [(x, y - 12) for x, y in bottom[1:-1]]
    s.polyline(inner_top, "#ffffff", 3, stroke_opacity=0.55, stroke_dasharray="12 9")
    s.polyline(inner_bottom, "#ffffff", 3, stroke_opacity=0.55, stroke_dasharray="12 9")


def title_banner(words: str, colour: str, icon: str, width: int = 680, height: int = 220) -> Svg:
    s = Svg(width, height)
    draw_title(s, words, colour, icon, width, height)
    return s


def draw_title(s: Svg, words: str, colour: str, icon: str, width: int, height: int, margin: int = 90) -> None:
    x0, w = margin, width - 2 * margin
    lines = words.split("\n")
    h = 110 if len(lines) == 1 else 150
    y0 = (height - h) / 2 - 10
    ribbon(s, x0, y0, w, h, colour)
    size = 62 if len(lines) == 1 else 48
    for i, line in enumerate(lines):
        cy = y0 + h / 2 - 10 + (i - (len(lines) - 1) / 2) * size * 1.35
        draw_text(s, line, width / 2, cy, size, w - (120 if len(lines) == 1 else 40), fill="#ffffff",
                  outline=darker(colour, 0.55))
    if len(lines) == 1:
        for side in (-1, 1):
            side_icon(s, icon, width / 2 + side * (w / 2 - 22), y0 + h / 2 - 12, 24)


def calendar(words: str) -> Svg:
    s = Svg(600, 420)
    s.rect(30, 70, 540, 330, rx=34, fill="#d8c8b0")
    s.rect(30, 60, 540, 330, rx=34, fill="#fffaf2", stroke="#c8a878", stroke_width=5)
    s.rect(30, 60, 540, 120, rx=34, fill=s.linear([(0, "#ff7a6a"), (1, "#e0344a")]), stroke="#9a1a2a", stroke_width=5)
    s.rect(33, 140, 534, 40, fill="#e0344a")
    for x in (150, 450):
        s.rect(x - 14, 30, 28, 70, rx=14, fill="#b8c0c8", stroke="#6a7380", stroke_width=4)
    draw_text(s, words, 300, 122, 56, 470, fill="#ffffff", outline="#7a0a1a")
    # seven day cells, the last with a gift
    for k in range(7):
        cx = 80 + k * 73
        s.rect(cx - 30, 220, 60, 60, rx=12, fill="#ffe8c8" if k < 6 else "#ffd0e0", stroke="#e0b880", stroke_width=3)
        if k < 6:
            ui.paw(s, cx, 252, 16, "#e8c898")
    gx, gy = 300, 330
    with s.group(f"translate({gx - 62} {gy - 50}) scale(0.48)"):
        gift(s)
    for x, y in ((110, 335), (490, 335)):
        s.poly(g.star_points(x, y, 22, 10), fill="#ffd83a", stroke="#c08a00", stroke_width=3)
    return s


def gift(s: Svg) -> None:
    box = "#ff5c93"
    s.rect(34, 110, 188, 124, rx=12, fill=box, stroke=darker(box, 0.45), stroke_width=5)
    s.rect(22, 78, 212, 46, rx=12, fill=lighter(box, 0.15), stroke=darker(box, 0.45), stroke_width=5)
    s.rect(110, 78, 36, 156, fill="#ffd83a", stroke="#b88a00", stroke_width=4)
    for side in (-1, 1):
        s.path(f"M128 78c{side * 20} -70 {side * 100} -60 {side * 70} -4z", fill="#ffd83a", stroke="#b88a00",
               stroke_width=5, stroke_linejoin="round")


def rate(words: str) -> Svg:
    s = title_banner(words, "#ff9a2e", "star", 680, 320)
    for k in range(5):
        x = 340 + (k - 2) * 84
        s.poly(g.star_points(x, 262, 34, 15), fill="#ffd83a", stroke="#ffffff", stroke_width=5, stroke_linejoin="round")
        s.poly(g.star_points(x, 262, 34, 15), fill="none", stroke="#c07a00", stroke_width=2)
    return s


def rate_2(words: str) -> Svg:
    s = title_banner(words, "#3d9bf0", "heart", 680, 220)
    return s


def policy(words: str) -> Svg:
    s = Svg(680, 960)
    s.rect(40, 150, 600, 790, rx=50, fill="#5a3a8a")
    s.rect(40, 140, 600, 790, rx=50, fill=s.linear([(0, "#ffffff"), (1, "#f2ecff")]), stroke="#8a6ad0", stroke_width=6)
    s.rect(70, 290, 540, 610, rx=26, fill="#ffffff", stroke="#d8ccf0", stroke_width=3)
    # shield with a paw: the privacy sign
    sx, sy = 340, 235
    shield = [(sx, sy - 50), (sx + 44, sy - 34), (sx + 40, sy + 12), (sx, sy + 46), (sx - 40, sy + 12), (sx - 44, sy - 34)]
    s.poly(shield, fill="#6ac46a", stroke="#2a7a3a", stroke_width=5, smooth=True)
    ui.paw(s, sx, sy, 20, "#ffffff")
    draw_title(s, words, "#8a5ae0", "star", 680, 220, margin=72)
    return s


# ---------------------------------------------------------------- tutorial pictures


MASCOT = Look(coat="#f0a050", pattern="tabby", second="#c06a20", white_chest=True, eyes="#5ab0f0",
              eye_shape="round", eye_size=1.1, face="kitten", bg="#ffd1dc", seed=77)


def tutorial_panel(kind: str) -> Svg:
    s = Svg(700, 340)
    s.rect(16, 24, 668, 300, rx=48, fill="#6a3a1a", fill_opacity=0.25)
    s.rect(16, 16, 668, 300, rx=48, fill=s.linear([(0, "#fffdf6"), (1, "#ffeeda")]), stroke="#ffffff",
           stroke_width=8)
    s.rect(16, 16, 668, 300, rx=48, fill="none", stroke="#f0a050", stroke_width=4)
    # the guide cat at the left
    with s.group("translate(-6 40) scale(0.56)"):
        CatPainter(s, MASCOT).draw()
    # picture hint at the top right; the game writes the words in the free middle
    x, y = 612, 78
    if kind == "money":
        for dx, dy in ((-26, 20), (20, 20), (-3, 4), (-3, -22)):
            ui.coin(s, x + dx, y + dy, 28)
    elif kind == "crystal":
        ui.crystal(s, x, y, 44)
    elif kind in ("share", "save"):
        # the button the step points at, as the scan screen draws it
        colour = ui.BUTTON_COLOURS["green" if kind == "share" else "blue"]
        s.circle(x, y + 4, 46, fill=darker(colour, 0.35))
        s.circle(x, y, 46, fill=colour, stroke="#ffffff", stroke_width=5)
        ui.icon(s, kind, x, y + 1, 40, "#ffffff", colour)
    elif kind == "scan":
        s.circle(x - 8, y - 6, 34, fill="#bfefff", fill_opacity=0.5, stroke="#2a2a34", stroke_width=10)
        s.line(x + 18, y + 20, x + 50, y + 52, "#a0622a", 14)
    elif kind == "collect":
        for k, col in enumerate(("#8fd3f4", "#ffd1dc", "#c8f0a0")):
            s.rect(x - 70 + k * 36, y - 40 + k * 6, 60, 72, rx=12, fill=col, stroke="#ffffff", stroke_width=4)
            ui.paw(s, x - 40 + k * 36, y - 2 + k * 6, 14, "#ffffff")
    elif kind == "gallery":
        s.rect(x - 50, y - 40, 100, 80, rx=12, fill="#ffffff", stroke="#8a5ae0", stroke_width=7)
        s.poly([(x - 38, y + 28), (x - 12, y - 4), (x + 6, y + 14), (x + 20, y), (x + 38, y + 28)], fill="#8a5ae0")
        s.poly(g.star_points(x + 50, y - 40, 22, 16, 10), fill="#ff3b5c", stroke="#ffffff", stroke_width=3)
    for k in range(3):
        s.circle(250 + k * 18, 290, 5, fill="#f0a050", fill_opacity=0.6)
    return s


TUTORIALS = [
    ("bcg_share", "share", "scan tutorial step 1 (share with your friends)"),
    ("bcg_save", "save", "scan tutorial step 2 (or save to your phone)"),
    ("bcg_money", "money", "result tutorial (the cat brought coins)"),
    ("bcg_crystal", "crystal", "gallery tutorial step 1 (upgrade with crystals)"),
    ("bcg1", "scan", "scan tutorial step 3 (find out which cat you are)"),
    ("bcg4", "collect", "gallery tutorial step 2 (collect all the cats)"),
    ("bcg_g", "gallery", "result tutorial (see the new cat in the gallery)"),
]


def write_all(root: str, manifest: list) -> None:
    folder = os.path.join(root, "Sprites")
    for key, ru, en, ru_words, en_words, colour, icon in TITLES:
        title_banner(ru_words, colour, icon).save(os.path.join(folder, f"{ru}.svg"))
        title_banner(en_words, colour, icon).save(os.path.join(folder, f"{en}.svg"))
        manifest.append((f"Sprites/{ru}.svg, Sprites/{en}.svg",
                         f"`{key}` title ribbon, 680 x 220: \u201c{ru_words}\u201d / \u201c{en_words}\u201d"))
    for entry, make, size in ((CALENDAR, calendar, "600 x 420"), (RATE, rate, "680 x 320"),
                             (RATE_2, rate_2, "680 x 220"), (POLICY, policy, "680 x 960")):
        key, ru, en, ru_words, en_words = entry
        make(ru_words).save(os.path.join(folder, f"{ru}.svg"))
        make(en_words).save(os.path.join(folder, f"{en}.svg"))
        shown = lambda t: t.replace("\n", " ")
        manifest.append((f"Sprites/{ru}.svg, Sprites/{en}.svg",
                         f"`{key}`, {size}: \u201c{shown(ru_words)}\u201d / \u201c{shown(en_words)}\u201d"))
    for name, kind, text in TUTORIALS:
        tutorial_panel(kind).save(os.path.join(root, f"{name}.svg"))
        manifest.append((f"{name}.svg", f"{text}: guide cat at the left, free space for the text (700 x 340)"))
