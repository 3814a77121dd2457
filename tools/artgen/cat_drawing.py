"""Cartoon cat portraits (head, shoulders and front paws) built from a look.

Every drawing lives on a 512 x 512 board. The parts are laid down back to
front: backdrop, body, ears, ruff, head, markings, face, then costume pieces
that a caller may add at fixed hooks (see `Costume`).
"""

from __future__ import annotations

import math
import random
from dataclasses import dataclass, field
from typing import Optional

import geometry as g
from svg import Svg, darker, lighter, luminance, mix, outline_of, smooth_d

BOARD = 512
CX = 256.0
DISC_R = 238.0

PINK = "#f29aa6"
INK = "#2b1d16"
WHITE = "#fbfaf7"


@dataclass
class Look:
    """How one animal looks; the breed table fills one of these per breed."""

    coat: str
    pattern: str = "solid"       # solid tabby classic spotted rosette bicolour tuxedo van
    #                              colourpoint pointwhite tortie calico smoke shaded ticked
    #                              tipped lynxpoint hairless
    second: str = ""             # stripes, points, patches or pigment
    third: str = ""              # second patch colour (tortie, calico)
    white_chest: bool = False    # a white bib and paws on top of the pattern
    ears: str = "upright"        # upright small large low curled tufted folded floppy
    ear_size: float = 1.0
    eyes: str = "#8bc34a"
    eyes2: str = ""              # odd-eyed: the second eye
    eye_shape: str = "almond"    # almond round slant
    eye_size: float = 1.0
    face: str = "moderate"       # moderate round wedge square flat heart pixie kitten
    fur: str = "short"           # short plush semi long rex wire hairless
    nose: str = ""
    bg: str = "#cfe8ff"
    liner: bool = False          # dark-rimmed eyes
    gloves: bool = False         # white paws
    species: str = "cat"         # cat or dog
    seed: int = 1

    def muzzle_colour(self) -> str:
        if self.pattern in ("bicolour", "tuxedo", "pointwhite", "calico", "van") or self.white_chest:
            return WHITE
        if self.pattern == "colourpoint" or self.pattern == "lynxpoint":
            return lighter(self.second, 0.12)
        if self.pattern == "hairless":
            return lighter(self.coat, 0.15)
        if self.pattern in ("shaded", "smoke"):
            return lighter(self.coat, 0.5)
        return lighter(self.coat, 0.45)


@dataclass
class Geo:
    """Where the parts of a drawn cat ended up, for costumes to fit onto."""

    cx: float
    cy: float
    rx: float
    ry: float
    head: list = field(default_factory=list)
    body: list = field(default_factory=list)
    eyes: list = field(default_factory=list)
    eye_rx: float = 0.0
    eye_ry: float = 0.0
    nose: tuple = (0.0, 0.0)
    mouth_y: float = 0.0
    ear_tips: list = field(default_factory=list)
    top: float = 0.0
    chin: float = 0.0
    paws: list = field(default_factory=list)


class Costume:
    """Hooks a costume overrides; each one draws into the board."""

    eyes_closed = False
    mouth_open = False
    show_paws = True
    whiskers = True

    def behind(self, s: Svg, geo: Geo) -> None:  # behind the body (capes, chair backs)
        pass

    def body(self, s: Svg, geo: Geo) -> None:  # clothes over the shoulders
        pass

    def head_top(self, s: Svg, geo: Geo) -> None:  # hats and hair
        pass

    def face(self, s: Svg, geo: Geo) -> None:  # glasses, moustaches, patches
        pass

    def front(self, s: Svg, geo: Geo) -> None:  # held props, in front of everything
        pass


# ---------------------------------------------------------------- shapes

FACES = {
    # rx, ry, chin narrowing, squareness, cheek bulge, head centre y
    "moderate": (150, 128, 0.30, 2.15, 0.05, 232),
    "round": (160, 130, 0.18, 2.2, 0.10, 236),
    "wedge": (128, 138, 0.62, 2.0, 0.00, 226),
    "square": (156, 134, 0.16, 2.7, 0.04, 232),
    "flat": (162, 132, 0.14, 2.2, 0.12, 238),
    "heart": (146, 128, 0.45, 2.1, 0.02, 232),
    "pixie": (152, 122, 0.50, 2.1, 0.10, 240),
    "kitten": (150, 124, 0.22, 2.1, 0.06, 246),
}


def head_outline(cx, cy, rx, ry, narrow, square, jowl, n=64) -> list:
    pts = []
    e = 2.0 / square
    for i in range(n):
        t = 2 * math.pi * i / n
        c, s = math.cos(t), math.sin(t)
        x = rx * math.copysign(abs(c) ** e, c)
        y = ry * math.copysign(abs(s) ** e, s)
        if s > 0:
            x *= 1 - narrow * s ** 2.2
            x *= 1 + jowl * math.exp(-((s - 0.45) / 0.3) ** 2)
        else:
            y *= 0.96
        pts.append((cx + x, cy + y))
    return pts


def disc_points(r=DISC_R, n=72):
    return g.ellipse_points(CX, BOARD / 2, r, r, n)


def widths_triangle(n, w0, power=0.85):
    return [w0 * (1 - i / (n - 1)) ** power for i in range(n)]


def band(centre, widths):
    """Polygon around a centre line with a width per point."""
    n = len(centre)
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(0, i - 1)]
        b = centre[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = widths[i] / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


# ---------------------------------------------------------------- drawing


class CatPainter:
    def __init__(self, s: Svg, look: Look, costume: Optional[Costume] = None):
        self.s = s
        self.look = look
        self.costume = costume or Costume()
        self.rng = random.Random(look.seed * 7919)
        rx, ry, narrow, square, jowl, cy = FACES[look.face]
        if look.fur in ("long", "semi") and look.face not in ("wedge",):
            rx *= 0.97
        self.geo = Geo(cx=CX, cy=float(cy), rx=float(rx), ry=float(ry))
        self.geo.head = head_outline(CX, cy, rx, ry, narrow, square, jowl)
        self.geo.top = cy - ry * 0.96
        self.geo.chin = cy + ry * (1 - 0.0)
        self.outline = outline_of(look.coat if look.pattern not in ("calico", "van") else "#d8d0c8")
        if look.pattern in ("tortie",):
            self.outline = outline_of(look.second)

    # -- colours ---------------------------------------------------------

    @property
    def base(self) -> str:
        lk = self.look
        if lk.pattern in ("calico", "van"):
            return WHITE
        if lk.pattern == "tortie":
            return lk.second
        return lk.coat

    def fill_gradient(self, colour: str, cx: float, cy: float, r: float) -> str:
        return self.s.radial([(0, lighter(colour, 0.16)), (0.7, colour), (1, darker(colour, 0.1))],
                             cx=cx, cy=cy - r * 0.25, r=r, user_space=True)

    # -- public ----------------------------------------------------------

    def draw(self) -> Geo:
        lk, geo, s = self.look, self.geo, self.s
        self.costume.behind(s, geo)
        self.draw_body()
        self.costume.body(s, geo)
        if lk.ears != "floppy":
            self.draw_ears()
        self.draw_ruff()
        self.draw_head()
        self.draw_markings()
        if lk.ears == "floppy":
            self.draw_ears()
        self.draw_head_outline()
        self.draw_face()
        self.costume.head_top(s, geo)
        self.costume.face(s, geo)
        if self.costume.show_paws:
            self.draw_paws()
        self.costume.front(s, geo)
        return geo

    # -- body ------------------------------------------------------------

    def body_polygon(self):
        lk = self.look
        w = 200 if lk.face not in ("wedge",) else 180
        if lk.fur in ("long", "semi"):
            w += 14
        body = g.ellipse_points(CX, 540, w, 215, 60)
        return g.clip(body, disc_points(DISC_R - 1))

    def draw_body(self):
        lk, s, geo = self.look, self.s, self.geo
        body = self.body_polygon()
        geo.body = body
        fill = self.fill_gradient(self.base, CX, 470, 230)
        edge = self.fur_style()
        if edge:
            step, depth, style = edge
            where = lambda p: 1.0 if math.hypot(p[0] - CX, p[1] - BOARD / 2) < DISC_R - 6 else 0.0
            s.path(g.fur_edge(body, step, depth * 1.2, style, where, seed=lk.seed),
                   fill=fill, stroke=self.outline, stroke_width=4.5, stroke_linejoin="round")
        else:
            s.poly(body, fill=fill, stroke=self.outline, stroke_width=4.5, stroke_linejoin="round")
        self.body_markings(body)
        # shade under the chin
        shade = g.clip(g.ellipse_points(CX, geo.cy + geo.ry * 0.98, geo.rx * 0.8, 38, 40), body)
        s.poly(shade, fill="#000000", fill_opacity=0.12)

    def body_markings(self, body):
        lk, s, rng = self.look, self.s, self.rng
        sec = lk.second or darker(lk.coat, 0.4)
        p = lk.pattern
        if p in ("tabby", "lynxpoint"):
            for side in (-1, 1):
                for k in range(3):
                    y = 395 + k * 38
                    line = g.bezier((CX + side * 215, y - 18), (CX + side * 165, y), (CX + side * 112, y + 22), 8)
                    s.poly(g.clip(band(line, [20, 19, 17, 15, 13, 11, 8, 5, 0]), body), fill=sec,
                           fill_opacity=0.85 if p == "tabby" else 0.35)
        elif p == "classic":
            for side in (-1, 1):
                ccx = CX + side * 150
                for r, w in ((62, 17), (30, 14)):
                    arc = g.arc_points(ccx, 470, r, -200 if side < 0 else 20, 160 if side < 0 else 380, 20)
                    s.poly(g.clip(band(arc, [w] * len(arc)), body), fill=sec, fill_opacity=0.85)
        elif p in ("spotted", "rosette"):
            for row, y in enumerate((385, 425, 465, 505)):
                for col in range(-5, 6):
                    x = CX + col * 44 + (22 if row % 2 else 0) + rng.uniform(-8, 8)
                    if abs(x - CX) < 60:
                        continue
                    self.spot(x, y + rng.uniform(-6, 6), rng.uniform(10, 14), body, sec)
        elif p == "tortie" or p == "calico":
            colours = [lk.coat, lk.third or lighter(lk.coat, 0.3)]
            if p == "calico":
                colours = [lk.coat, lk.second]
            for i, (x, y) in enumerate(((CX - 160, 430), (CX + 150, 470), (CX - 110, 500), (CX + 185, 400))):
                blob = g.blob_points(x, y, rng.uniform(45, 70), rng.uniform(35, 55), rng, 0.3)
                s.poly(g.clip(blob, body), fill=colours[i % 2], smooth=False)
        if p in ("bicolour", "tuxedo", "pointwhite", "calico", "van") or lk.white_chest:
            if p != "van":
                bib = g.clip(g.blob_points(CX, 470, 95, 120, rng, 0.12, 20), body)
                s.poly(bib, fill=WHITE)
        if p == "smoke":
            ruff = g.clip(g.ellipse_points(CX, 470, 150, 110, 40), body)
            s.poly(ruff, fill=s.radial([(0, lighter(lk.second or "#cfd3da", 0.2)), (1, lk.second or "#cfd3da", 0)],
                                        cx=CX, cy=440, r=160, user_space=True))
        if p == "ticked":
            self.ticking(body, lambda x, y: False)
        if p in ("colourpoint", "lynxpoint"):
            shade = g.clip(g.ellipse_points(CX, 560, 230, 150, 40), body)
            s.poly(shade, fill=s.radial([(0, lk.second, 0.45), (1, lk.second, 0)], cx=CX, cy=600, r=230,
                                        user_space=True))
        if p == "shaded":
            top = g.clip(g.ellipse_points(CX, 380, 230, 60, 40), body)
            s.poly(top, fill=s.radial([(0, lk.second, 0.5), (1, lk.second, 0)], cx=CX, cy=380, r=200,
                                      user_space=True))
        if p == "hairless":
            for i, y in enumerate((392, 412, 432)):
                for side in (-1, 1):
                    pts = g.bezier((CX + side * (90 + i * 12), y), (CX + side * (130 + i * 12), y - 14),
                                   (CX + side * (175 + i * 6), y + 4), 8)
                    s.polyline(pts, darker(lk.coat, 0.22), 3.5, stroke_opacity=0.6)

    def spot(self, x, y, r, clipper, colour):
        lk, s, rng = self.look, self.s, self.rng
        blob = g.blob_points(x, y, r * rng.uniform(1.0, 1.3), r, rng, 0.18, 12, rng.uniform(-25, 25))
        blob = g.clip(blob, clipper)
        if not blob:
            return
        s.poly(blob, fill=colour, smooth=True)
        if lk.pattern == "rosette" and r > 10:
            inner = g.clip(g.scale_about(blob, x, y, 0.55), clipper)
            s.poly(inner, fill=mix(darker(lk.coat, 0.15), colour, 0.25), smooth=True)

    # -- fur -------------------------------------------------------------

    def fur_style(self):
        f = self.look.fur
        return {
            "long": (26, 16, "tuft"),
            "semi": (24, 10, "tuft"),
            "rex": (22, 5, "wave"),
            "wire": (12, 5, "spike"),
            "plush": (30, 3, "scallop"),
        }.get(f)

    def draw_ruff(self):
        lk, s, geo = self.look, self.s, self.geo
        if lk.fur not in ("long", "semi"):
            return
        big = lk.fur == "long"
        colour = WHITE if lk.pattern in ("bicolour", "tuxedo", "pointwhite", "van") else lighter(lk.coat, 0.2)
        if lk.white_chest:
            colour = mix(lk.coat, WHITE, 0.55)
        if lk.pattern == "smoke":
            colour = lk.second or "#cfd3da"
        if lk.pattern == "calico":
            colour = WHITE
        if lk.pattern == "tortie" and not lk.white_chest:
            colour = lk.third or lk.coat
        if lk.pattern in ("colourpoint", "lynxpoint"):
            colour = lk.coat
        ruff = g.ellipse_points(CX, geo.cy + geo.ry * 0.55, geo.rx * (1.18 if big else 1.08),
                                geo.ry * (0.72 if big else 0.6), 48)
        where = lambda p: 1.0 if p[1] > geo.cy - 10 else 0.0
        s.path(g.fur_edge(ruff, 22, 13 if big else 9, "tuft", where, seed=lk.seed + 3),
               fill=self.fill_gradient(colour, CX, geo.cy + geo.ry * 0.6, geo.rx * 1.2),
               stroke=mix(colour, outline_of(colour), 0.6), stroke_width=3.5, stroke_linejoin="round")

    # -- ears ------------------------------------------------------------

    def ear_centreline(self, side: int):
        """Base points and centre line of one ear (side -1 = left of the picture)."""
        lk, geo = self.look, self.geo
        kind = lk.ears
        size = lk.ear_size
        # angle from straight up, half width of the base (degrees), length, outward lean
        params = {
            "upright": (38, 19, 0.62, 4),
            "tufted": (36, 19, 0.72, 2),
            "small": (50, 15, 0.36, 10),
            "large": (40, 24, 0.92, 2),
            "low": (58, 25, 0.88, 14),
            "curled": (36, 19, 0.62, 2),
            "folded": (42, 18, 0.34, 0),
            "floppy": (62, 20, 1.05, 0),
        }[kind]
        ang, half, length, lean = params
        if lk.face == "wedge" and kind in ("large", "upright"):
            ang += 4
        length *= geo.ry * size
        head = geo.head
        a1 = -90 + side * (ang - half)
        a2 = -90 + side * (ang + half)
        b1 = g.point_on(head, geo.cx, geo.cy, a1)
        b2 = g.point_on(head, geo.cx, geo.cy, a2)
        b1 = g.lerp(b1, (geo.cx, geo.cy), 0.1)
        b2 = g.lerp(b2, (geo.cx, geo.cy), 0.1)
        mid = g.lerp(b1, b2, 0.5)
        direction = math.radians(-90 + side * (ang + lean))
        ux, uy = math.cos(direction), math.sin(direction)
        base_w = math.hypot(b2[0] - b1[0], b2[1] - b1[1])
        if kind == "curled":
            tip = (mid[0] + ux * length, mid[1] + uy * length)
            ctrl = (mid[0] + ux * length * 0.6, mid[1] + uy * length * 0.6)
            hook = (tip[0] + side * length * 0.45, tip[1] + length * 0.2)
            line = g.bezier(mid, ctrl, tip, 8)[:-1] + g.bezier(tip, (tip[0] + side * length * 0.25, tip[1] - length * 0.12), hook, 5)
        elif kind == "folded":
            top = (mid[0] + ux * length, mid[1] + uy * length)
            fold = (top[0] - side * length * 0.1, top[1] + length * 0.65)
            line = g.bezier(mid, top, fold, 10)
        elif kind == "floppy":
            out = (mid[0] + side * length * 0.55, mid[1] - length * 0.05)
            down = (mid[0] + side * length * 0.7, mid[1] + length * 0.95)
            line = g.bezier(mid, out, down, 12)
        else:
            tip = (mid[0] + ux * length, mid[1] + uy * length)
            line = g.bezier(mid, (mid[0] + ux * length * 0.5, mid[1] + uy * length * 0.5), tip, 8)
        return b1, b2, base_w, line

    def draw_ears(self):
        lk, s, geo = self.look, self.s, self.geo
        geo.ear_tips = []
        for side in (-1, 1):
            b1, b2, base_w, line = self.ear_centreline(side)
            n = len(line)
            colour = self.ear_colour(side)
            if lk.ears == "floppy":
                widths = [base_w * (0.9 + 0.5 * math.sin(math.pi * i / (n - 1)) ) for i in range(n)]
                widths[-1] *= 0.4
                shape = band(line, widths)
                s.poly(shape, fill=self.fill_gradient(colour, line[n // 2][0], line[n // 2][1], base_w * 1.4),
                       stroke=outline_of(colour), stroke_width=4.5, smooth=True)
                geo.ear_tips.append(line[-1])
                continue
            widths = widths_triangle(n, base_w, 0.8 if lk.ears != "small" else 0.55)
            if lk.ears == "folded":
                widths = [base_w * (1 - 0.35 * i / (n - 1)) for i in range(n)]
            shape = band(line, widths)
            s.poly(shape, fill=colour, stroke=outline_of(colour), stroke_width=4.5, smooth=True,
                   stroke_linejoin="round")
            geo.ear_tips.append(line[-1])
            if lk.ears == "folded":
                continue
            # inner ear
            inner_line = line[: max(3, int(n * 0.82))]
            inner_w = [w * 0.58 for w in widths[: len(inner_line)]]
            inner_w[-1] = 0
            inner = band(inner_line, inner_w)
            skin = PINK if lk.pattern != "hairless" else mix(lk.coat, PINK, 0.45)
            s.poly(inner, fill=s.linear([(0, lighter(skin, 0.25)), (1, skin)], 0, 0, 0, 1), smooth=True)
            if lk.ears == "tufted" or lk.fur == "long":
                # furnishings from the inner base
                for k in (-0.22, 0.0, 0.22):
                    base = g.lerp(b1, b2, 0.5 + k)
                    tipp = inner_line[int(len(inner_line) * 0.6)]
                    s.polyline([base, g.lerp(base, tipp, 0.5), tipp], WHITE, 4, smooth=True, stroke_opacity=0.85)
            if lk.ears == "tufted":
                tip = line[-1]
                prev = line[-2]
                dx, dy = tip[0] - prev[0], tip[1] - prev[1]
                ln = math.hypot(dx, dy) or 1
                tuft_line = [tip, (tip[0] + dx / ln * 18, tip[1] + dy / ln * 18),
                             (tip[0] + dx / ln * 34 + side * 4, tip[1] + dy / ln * 34)]
                s.poly(band(tuft_line, [9, 5, 0]), fill=darker(colour, 0.35), smooth=True)

    def ear_colour(self, side: int) -> str:
        lk = self.look
        p = lk.pattern
        if p in ("colourpoint", "pointwhite", "lynxpoint"):
            return lk.second
        if p == "van":
            return lk.coat
        if p == "calico":
            return lk.coat if side < 0 else lk.second
        if p == "tortie":
            return lk.coat if side < 0 else lk.second
        if p == "hairless" and lk.second:
            return mix(lk.coat, lk.second, 0.5)
        if p == "shaded":
            return mix(lk.coat, lk.second, 0.6)
        if p == "ticked":
            return darker(lk.coat, 0.12)
        return lk.coat

    # -- head ------------------------------------------------------------

    def head_path(self) -> str:
        lk, geo = self.look, self.geo
        style = self.fur_style()
        if not style:
            return smooth_d(geo.head[::2])
        step, depth, kind = style
        if kind == "tuft":
            where = lambda p: max(0.0, min(1.0, (p[1] - geo.cy + 10) / 60)) * (1.0 if abs(p[0] - geo.cx) > geo.rx * 0.35 else 0.0)
            return g.fur_edge(geo.head, 20, depth * 0.9, "tuft", where, seed=lk.seed + 1)
        if kind == "scallop":
            where = lambda p: 1.0 if p[1] > geo.cy - geo.ry * 0.2 else 0.3
            return g.fur_edge(geo.head, 34, 3, "scallop", where, seed=lk.seed + 1)
        return g.fur_edge(geo.head, step, depth, kind, None, seed=lk.seed + 1)

    def draw_head(self):
        lk, s, geo = self.look, self.s, self.geo
        self._head_d = self.head_path()
        s.path(self._head_d, fill=self.fill_gradient(self.base, geo.cx, geo.cy, geo.rx * 1.15))

    def draw_head_outline(self):
        s = self.s
        s.path(self._head_d, fill="none", stroke=self.outline, stroke_width=5, stroke_linejoin="round")

    def draw_markings(self):
        lk, s, geo, rng = self.look, self.s, self.geo, self.rng
        head = geo.head
        cx, cy, rx, ry = geo.cx, geo.cy, geo.rx, geo.ry
        p = lk.pattern
        sec = lk.second or darker(lk.coat, 0.45)

        def put(poly, colour, opacity=1.0, smooth=False):
            poly = g.clip(poly, head)
            if poly:
                s.poly(poly, fill=colour, smooth=smooth, fill_opacity=opacity if opacity < 1 else None)

        if p in ("colourpoint", "pointwhite", "lynxpoint"):
            mask = g.ellipse_points(cx, cy + ry * 0.38, rx * 0.68, ry * 0.7, 40)
            grad = s.radial([(0, lk.second), (0.55, lk.second, 0.92), (1, lk.second, 0)],
                            cx=cx, cy=cy + ry * 0.38, r=rx * 0.7, user_space=True)
            put(mask, grad)
        if p == "shaded" or p == "tipped":
            top = g.ellipse_points(cx, cy - ry * 0.9, rx * 1.3, ry * 0.9, 40)
            put(top, s.radial([(0, lk.second, 0.55 if p == "shaded" else 0.35), (1, lk.second, 0)],
                              cx=cx, cy=cy - ry * 0.95, r=rx * 1.1, user_space=True))
        if p == "ticked":
            top = g.ellipse_points(cx, cy - ry * 0.9, rx * 1.3, ry * 0.9, 40)
            put(top, s.radial([(0, darker(lk.coat, 0.35), 0.55), (1, lk.coat, 0)],
                              cx=cx, cy=cy - ry * 0.95, r=rx * 1.1, user_space=True))
            self.ticking(head, lambda x, y: abs(x - cx) < rx * 0.62 and cy - ry * 0.3 < y)
        if p == "smoke":
            edge = s.radial([(0, lk.coat, 0), (0.72, lk.coat, 0), (1, lk.second or "#cfd3da", 0.55)],
                            cx=cx, cy=cy, r=rx * 1.05, user_space=True)
            s.poly(head, fill=edge)
        if p in ("tabby", "classic", "spotted", "rosette", "lynxpoint", "ticked", "shaded"):
            faint = {"ticked": 0.45, "shaded": 0.3, "lynxpoint": 0.7}.get(p, 1.0)
            stripe = sec if p != "lynxpoint" else darker(lk.second, 0.3)
            self.forehead_m(stripe, faint)
            if p in ("tabby", "classic", "lynxpoint"):
                for side in (-1, 1):
                    for k, (y0, y1) in enumerate(((0.12, 0.1), (0.38, 0.32))):
                        line = g.bezier((cx + side * rx * 1.08, cy + ry * y0), (cx + side * rx * 0.85, cy + ry * (y0 - 0.02)),
                                        (cx + side * rx * 0.62, cy + ry * y1), 6)
                        put(band(line, [18, 15, 12, 9, 7, 5, 0]), stripe, faint if faint < 1 else 0.9)
        if p in ("spotted", "rosette"):
            # cheeks and the sides of the crown; the M covers the middle of the forehead
            for side in (-1, 1):
                for dx, dy in ((0.62, -0.55), (0.82, -0.2), (0.72, 0.22), (0.9, 0.5), (0.45, -0.78), (0.58, 0.55)):
                    x = cx + side * rx * (dx + rng.uniform(-0.05, 0.05))
                    y = cy + ry * (dy + rng.uniform(-0.05, 0.05))
                    self.spot(x, y, rng.uniform(7, 10), head, sec)
        if p == "tortie":
            spots = [(-0.55, -0.45, lk.coat), (0.5, 0.1, lk.third or lighter(lk.coat, 0.3)),
                     (0.15, -0.75, lk.coat), (-0.6, 0.45, lk.third or lighter(lk.coat, 0.3)), (0.7, -0.5, lk.coat)]
            for dx, dy, col in spots:
                put(g.blob_points(cx + dx * rx, cy + dy * ry, rx * 0.42, ry * 0.36, rng, 0.35), col)
            # the split face blaze
            blaze = [(cx - rx * 0.05, cy - ry * 1.1), (cx + rx * 0.2, cy - ry * 1.1), (cx + rx * 0.1, cy + ry * 0.2),
                     (cx + rx * 0.02, cy + ry * 0.2)]
            put(blaze, lk.coat, smooth=False)
        if p == "calico":
            put(g.blob_points(cx - rx * 0.55, cy - ry * 0.55, rx * 0.55, ry * 0.45, rng, 0.3), lk.coat)
            put(g.blob_points(cx + rx * 0.6, cy - ry * 0.5, rx * 0.5, ry * 0.42, rng, 0.3), lk.second)
            put(g.blob_points(cx + rx * 0.95, cy + ry * 0.15, rx * 0.3, ry * 0.3, rng, 0.3), lk.coat)
        if p == "van":
            put(g.blob_points(cx - rx * 0.55, cy - ry * 0.7, rx * 0.5, ry * 0.42, rng, 0.25), lk.coat)
            put(g.blob_points(cx + rx * 0.55, cy - ry * 0.7, rx * 0.5, ry * 0.42, rng, 0.25), lk.coat)
        if p in ("bicolour", "tuxedo", "pointwhite", "calico"):
            # white from the muzzle down; the point of the V sits higher on bicolours
            apex = {"bicolour": -0.35, "pointwhite": 0.05, "calico": -0.6, "tuxedo": 0.2}[p]
            spread = 0.62 if p != "tuxedo" else 0.5
            white = [(cx, cy + ry * apex - 8), (cx + rx * 0.14, cy + ry * (apex + 0.2)),
                     (cx + rx * spread, cy + ry * 0.75), (cx + rx * 0.3, cy + ry * 1.2),
                     (cx - rx * 0.3, cy + ry * 1.2), (cx - rx * spread, cy + ry * 0.75),
                     (cx - rx * 0.14, cy + ry * (apex + 0.2))]
        elif lk.white_chest and p != "van":
            white = g.ellipse_points(cx, cy + ry * 0.85, rx * 0.42, ry * 0.3, 24)  # white chin only
        else:
            white = []
        if white:
            pts = g.clip(g.resample(white, 8), head)
            if pts:
                s.path(smooth_d(pts), fill=WHITE)
        if p == "hairless":
            if lk.second:
                for dx, dy, r in ((-0.45, -0.6, 0.35), (0.55, -0.35, 0.28), (0.2, -0.85, 0.22)):
                    put(g.blob_points(cx + dx * rx, cy + dy * ry, rx * r, ry * r * 0.8, rng, 0.35), lk.second, 0.45)
            wr = darker(lk.coat, 0.24)
            for k, yy in enumerate((-0.62, -0.5, -0.38)):
                w = 0.42 - k * 0.06
                pts = g.bezier((cx - rx * w, cy + ry * yy), (cx, cy + ry * (yy - 0.1)), (cx + rx * w, cy + ry * yy), 10)
                s.polyline(pts, wr, 3.5, stroke_opacity=0.7)
            for side in (-1, 1):
                s.polyline(g.bezier((cx + side * 10, cy - ry * 0.3), (cx + side * 14, cy - ry * 0.18), (cx + side * 8, cy - ry * 0.08), 6),
                           wr, 3, stroke_opacity=0.6)
                s.polyline(g.bezier((cx + side * rx * 0.72, cy + ry * 0.2), (cx + side * rx * 0.82, cy + ry * 0.35), (cx + side * rx * 0.7, cy + ry * 0.5), 6),
                           wr, 3, stroke_opacity=0.55)
        if lk.fur == "rex":
            for _ in range(7):
                x = cx + rng.uniform(-0.7, 0.7) * rx
                y = cy - ry * rng.uniform(0.55, 0.85)
                if abs(x - cx) < rx * 0.2:
                    continue
                arc = g.arc_points(x, y, 7, 200, 340, 6)
                s.polyline(arc, darker(self.base, 0.22), 3, stroke_opacity=0.65)

    def ticking(self, clipper, skip):
        """Agouti coats: short dark flecks spread over the fur."""
        s, rng = self.s, self.rng
        xs = [p[0] for p in clipper]
        ys = [p[1] for p in clipper]
        colour = darker(self.look.coat, 0.45)
        y = min(ys) + 8
        row = 0
        while y < max(ys):
            x = min(xs) + (9 if row % 2 else 0)
            while x < max(xs):
                px, py = x + rng.uniform(-4, 4), y + rng.uniform(-3, 3)
                if not skip(px, py) and len(g.clip([(px - 3, py - 3), (px + 3, py - 3), (px, py + 4)], clipper)) == 3:
                    s.line(px - 2, py + 3, px + 2, py - 3, colour, 2.4, stroke_opacity=0.35)
                x += 18
            y += 15
            row += 1

    def forehead_m(self, colour, opacity):
        s, geo = self.s, self.geo
        cx, cy, rx, ry = geo.cx, geo.cy, geo.rx, geo.ry
        head = geo.head
        for dx, w in ((0.0, 13), (-0.17, 10), (0.17, 10), (-0.36, 9), (0.36, 9)):
            top = (cx + dx * rx * 1.1, cy - ry * 1.05)
            bottom = (cx + dx * rx * 0.7, cy - ry * (0.45 if dx == 0 else 0.5 - abs(dx) * 0.4))
            line = g.bezier(top, g.lerp(top, bottom, 0.5), bottom, 5)
            poly = g.clip(band(line, [w, w, w * 0.8, w * 0.6, w * 0.4, 0]), head)
            if poly:
                s.poly(poly, fill=colour, fill_opacity=opacity if opacity < 1 else None)
        mpts = [(cx - rx * 0.34, cy - ry * 0.2), (cx - rx * 0.2, cy - ry * 0.4), (cx - rx * 0.08, cy - ry * 0.24),
                (cx, cy - ry * 0.36), (cx + rx * 0.08, cy - ry * 0.24), (cx + rx * 0.2, cy - ry * 0.4), (cx + rx * 0.34, cy - ry * 0.2)]
        s.polyline(mpts, colour, 5, stroke_opacity=opacity if opacity < 1 else None)

    # -- face ------------------------------------------------------------

    def draw_face(self):
        lk, s, geo = self.look, self.s, self.geo
        cx, cy, rx, ry = geo.cx, geo.cy, geo.rx, geo.ry
        face = lk.face
        eye_y = cy + ry * (0.02 if face not in ("flat", "kitten", "pixie") else 0.06)
        eye_dx = rx * (0.4 if face != "wedge" else 0.42)
        ex = rx * 0.2 * lk.eye_size
        if face in ("kitten", "pixie"):
            ex *= 1.15
        ey = ex * {"almond": 0.8, "round": 0.96, "slant": 0.7}[lk.eye_shape]
        geo.eyes = [(cx - eye_dx, eye_y), (cx + eye_dx, eye_y)]
        geo.eye_rx, geo.eye_ry = ex, ey
        nose_y = cy + ry * {"flat": 0.3, "kitten": 0.36, "pixie": 0.36}.get(face, 0.42)
        if lk.species == "dog":
            nose_y = cy + ry * 0.4
        geo.nose = (cx, nose_y)

        if lk.pattern == "ticked" or lk.pattern == "shaded":
            for x, y in geo.eyes:
                s.ellipse(x, y, ex * 1.3, ey * 1.35, fill=lighter(lk.coat, 0.55), fill_opacity=0.85)

        # cheeks and muzzle
        muzzle = lk.muzzle_colour()
        mz_y = nose_y + ry * 0.16
        if lk.species == "dog":
            s.ellipse(cx, nose_y + ry * 0.12, rx * 0.46, ry * 0.34, fill=WHITE, stroke=outline_of(WHITE), stroke_width=3)
        else:
            for side in (-1, 1):
                s.ellipse(cx + side * rx * 0.15, mz_y, rx * 0.18, ry * 0.14, fill=muzzle)
            s.ellipse(cx, mz_y + ry * 0.13, rx * 0.13, ry * 0.09, fill=muzzle)
        for side in (-1, 1):
            s.ellipse(cx + side * rx * 0.56, cy + ry * 0.36, rx * 0.14, ry * 0.08, fill="#ff7f96", fill_opacity=0.32)

        for i, (x, y) in enumerate(geo.eyes):
            colour = lk.eyes2 if (lk.eyes2 and i == 1) else lk.eyes
            self.eye(x, y, ex, ey, colour, -1 if i == 0 else 1)

        self.nose_and_mouth(cx, nose_y, rx, ry)
        if self.costume.whiskers and lk.species != "dog":
            self.whiskers(cx, mz_y, rx, ry)

    def eye(self, x, y, ex, ey, colour, side):
        lk, s = self.look, self.s
        if self.costume.eyes_closed:
            pts = g.bezier((x - ex, y), (x, y + ey * 0.9), (x + ex, y), 8)
            s.polyline(pts, INK, 5)
            return
        slant = {"almond": 6, "round": 0, "slant": 14}[lk.eye_shape] * -side
        shape = g.ellipse_points(x, y, ex, ey, 32, slant)
        if lk.eye_shape != "round":
            # flatter underside gives the almond
            shape = [(px, py if py < y else y + (py - y) * 0.8) for px, py in shape]
        liner = INK if not lk.liner else "#1a1412"
        iris = s.radial([(0, lighter(colour, 0.45)), (0.55, colour), (1, darker(colour, 0.3))],
                        cx=x, cy=y + ey * 0.35, r=ex * 1.1, user_space=True)
        s.poly(shape, fill=iris, smooth=True, stroke=liner, stroke_width=6 if lk.liner else 4)
        if lk.species == "dog":
            s.ellipse(x, y + ey * 0.05, ex * 0.55, ey * 0.6, fill="#181210")
        else:
            s.ellipse(x, y + ey * 0.05, ex * 0.3, ey * 0.78, fill="#181210")
        s.circle(x - ex * 0.3, y - ey * 0.38, ex * 0.24, fill="#ffffff")
        s.circle(x + ex * 0.28, y + ey * 0.3, ex * 0.1, fill="#ffffff", fill_opacity=0.85)
        # upper lid
        lid = [p for p in shape if p[1] < y - ey * 0.15]
        lid.sort(key=lambda p: p[0])
        if len(lid) >= 3:
            s.polyline(lid, liner, 6.5 if lk.liner else 5.5, smooth=True)
        if lk.liner:
            outer = (x + side * ex * 1.0, y - ey * 0.1 - (slant * -side) * 0.4)
            s.polyline([outer, (outer[0] + side * ex * 0.5, outer[1] - ey * 0.25)], liner, 4)

    def nose_and_mouth(self, cx, ny, rx, ry):
        lk, s = self.look, self.s
        dog = lk.species == "dog"
        w = rx * (0.1 if not dog else 0.17)
        h = ry * (0.08 if not dog else 0.13)
        colour = lk.nose or ("#1e1a1a" if dog else PINK)
        d = (f"M{cx - w:.1f} {ny - h * 0.5:.1f}Q{cx:.1f} {ny - h * 0.85:.1f} {cx + w:.1f} {ny - h * 0.5:.1f}"
             f"Q{cx + w * 0.95:.1f} {ny + h * 0.2:.1f} {cx:.1f} {ny + h * 0.7:.1f}"
             f"Q{cx - w * 0.95:.1f} {ny + h * 0.2:.1f} {cx - w:.1f} {ny - h * 0.5:.1f}Z")
        s.path(d, fill=colour, stroke=darker(colour, 0.45), stroke_width=2.5, stroke_linejoin="round")
        s.ellipse(cx - w * 0.3, ny - h * 0.35, w * 0.32, h * 0.22, fill="#ffffff", fill_opacity=0.55)
        mouth_top = ny + h * 0.7
        drop = ry * (0.08 if not dog else 0.1)
        spread = rx * (0.13 if not dog else 0.18)
        geo = self.geo
        geo.mouth_y = mouth_top + drop
        ink = "#3a2620"
        if self.costume.mouth_open or dog:
            # open smile with the tongue out
            mw = spread * 1.1
            top = mouth_top + drop * 0.6
            m = (f"M{cx - mw:.1f} {top:.1f}Q{cx:.1f} {top + ry * 0.34:.1f} {cx + mw:.1f} {top:.1f}"
                 f"Q{cx:.1f} {top + ry * 0.08:.1f} {cx - mw:.1f} {top:.1f}Z")
            s.path(m, fill="#7a2c33", stroke=ink, stroke_width=3.5, stroke_linejoin="round")
            tongue = (f"M{cx - mw * 0.55:.1f} {top + ry * 0.1:.1f}Q{cx - mw * 0.6:.1f} {top + ry * 0.36:.1f} {cx:.1f} {top + ry * 0.36:.1f}"
                      f"Q{cx + mw * 0.6:.1f} {top + ry * 0.36:.1f} {cx + mw * 0.55:.1f} {top + ry * 0.1:.1f}Z")
            s.path(tongue, fill="#f06c86", stroke=ink, stroke_width=3)
            s.line(cx, top + ry * 0.14, cx, top + ry * 0.28, "#c94a64", 2.5)
        s.line(cx, mouth_top, cx, mouth_top + drop, ink, 3.5)
        for side in (-1, 1):
            pts = g.bezier((cx, mouth_top + drop), (cx + side * spread * 0.45, mouth_top + drop * 2.0),
                           (cx + side * spread, mouth_top + drop * 0.6), 8)
            s.polyline(pts, ink, 3.5)

    def whiskers(self, cx, y, rx, ry):
        lk, s = self.look, self.s
        base = self.base
        colour = "#ffffff" if luminance(base) < 0.5 else "#5b4a42"
        if lk.pattern == "hairless":
            colour = darker(lk.coat, 0.3)
        n = 2 if lk.pattern == "hairless" else 3
        for side in (-1, 1):
            for k in range(n):
                x0 = cx + side * rx * 0.3
                y0 = y + (k - 1) * 6
                x1 = cx + side * rx * (1.12 - 0.05 * k)
                y1 = y - 24 + k * 22
                curl = 8 if lk.fur == "rex" or lk.pattern == "hairless" else 0
                pts = g.bezier((x0, y0), ((x0 + x1) / 2, (y0 + y1) / 2 - 8 - curl), (x1, y1 + curl), 6)
                s.polyline(pts, colour, 2.6, stroke_opacity=0.9)

    # -- paws ------------------------------------------------------------

    def draw_paws(self):
        lk, s, geo = self.look, self.s, self.geo
        colour = self.base
        if lk.gloves or lk.pattern in ("bicolour", "tuxedo", "pointwhite", "calico", "van") or lk.white_chest:
            colour = WHITE
        elif lk.pattern in ("colourpoint", "lynxpoint"):
            colour = lk.second
        elif lk.pattern == "tortie":
            colour = lk.coat
        geo.paws = []
        for side in (-1, 1):
            px, py = CX + side * 92, 446
            geo.paws.append((px, py))
            if lk.species == "dog":
                s.ellipse(px, py, 46, 30, fill=colour, stroke=outline_of(colour), stroke_width=4)
            else:
                s.ellipse(px, py, 44, 30, fill=colour, stroke=outline_of(colour), stroke_width=4)
            for k in (-1, 0, 1):
                s.line(px + k * 14, py + 10, px + k * 14, py + 26, outline_of(colour), 3.5)


# ---------------------------------------------------------------- backdrops


def draw_disc_backdrop(s: Svg, bg: str, seed: int, r: float = DISC_R):
    rng = random.Random(seed)
    s.circle(CX, BOARD / 2, r, fill=s.radial_box([(0, lighter(bg, 0.6)), (0.7, lighter(bg, 0.15)), (1, bg)],
                                                   (CX - r, BOARD / 2 - r, 2 * r, 2 * r), cy=0.42, r=0.6))
    for _ in range(9):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        d = rng.uniform(0.62, 0.86) * r
        x, y = CX + math.cos(a) * d, BOARD / 2 + math.sin(a) * d
        rr = rng.uniform(6, 13)
        s.circle(x, y, rr, fill="#ffffff", fill_opacity=0.35)
    s.circle(CX, BOARD / 2, r - 3, fill="none", stroke=darker(bg, 0.12), stroke_width=6)


def draw_portrait(look: Look, size: int = BOARD, costume: Optional[Costume] = None,
                  backdrop=draw_disc_backdrop) -> Svg:
    s = Svg(size, size, BOARD, BOARD)
    backdrop(s, look.bg, look.seed)
    CatPainter(s, look, costume).draw()
    return s
