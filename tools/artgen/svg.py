"""A small SVG writer that keeps to the subset nanosvg (SDL2_image) draws.

Only plain shapes, groups with transforms and linear/radial gradients are
produced. Gradients are written before the shapes because nanosvg resolves a
gradient reference when it reads the shape.
"""

from __future__ import annotations

import os
from typing import Iterable, Sequence

Point = tuple[float, float]


def num(v: float, digits: int = 1) -> str:
    """Shortest text for a number: `digits` decimals, no trailing zeros."""
    s = f"{v:.{digits}f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s == "-0":
        s = "0"
    return s


# ---------------------------------------------------------------- colours


def rgb(c: str) -> tuple[int, int, int]:
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def hexc(r: float, g: float, b: float) -> str:
    def cl(v: float) -> int:
        return max(0, min(255, int(round(v))))

    return f"#{cl(r):02x}{cl(g):02x}{cl(b):02x}"


def mix(a: str, b: str, t: float) -> str:
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def darker(c: str, t: float = 0.25) -> str:
    return mix(c, "#000000", t)


def lighter(c: str, t: float = 0.25) -> str:
    return mix(c, "#ffffff", t)


def luminance(c: str) -> float:
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0


def outline_of(c: str) -> str:
    """Cartoon outline colour that suits a fill: a deep shade of it."""
    return mix(c, "#2a1b14", 0.62)


# ---------------------------------------------------------------- paths


def poly_d(points: Sequence[Point], closed: bool = True) -> str:
    if not points:
        return ""
    parts = [f"M{num(points[0][0])} {num(points[0][1])}"]
    parts += [f"L{num(x)} {num(y)}" for x, y in points[1:]]
    if closed:
        parts.append("Z")
    return "".join(parts)


def smooth_d(points: Sequence[Point], closed: bool = True, tension: float = 1.0) -> str:
    """Catmull-Rom spline through the points, written as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    pts = list(points)
    out = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append(
            f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
        )
    if closed:
        out.append("Z")
    return "".join(out)


# ---------------------------------------------------------------- document


def _attrs(attrs: dict) -> str:
    out = []
    for k, v in attrs.items():
        if v is None or v is False:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v, 2 if "opacity" in name else 1)
        out.append(f'{name}="{v}"')
    return (" " + " ".join(out)) if out else ""


def el(tag: str, **attrs) -> str:
    return f"<{tag}{_attrs(attrs)}/>"


class Svg:
    """One SVG document: gradients first, then the body in drawing order."""

    def __init__(self, width: int, height: int, view_w: int | None = None, view_h: int | None = None):
        self.width = width
        self.height = height
        self.view_w = view_w or width
        self.view_h = view_h or height
        self._defs: list[str] = []
        self._body: list[str] = []
        self._next_id = 0
        self._depth = 0

    # -- gradients -------------------------------------------------------

    def _id(self, prefix: str) -> str:
        self._next_id += 1
        return f"{prefix}{self._next_id}"

    @staticmethod
    def _stops(stops: Iterable) -> str:
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1.0
            extra = f' stop-opacity="{num(opacity, 2)}"' if opacity != 1 else ""
            out.append(f'<stop offset="{num(offset, 2)}" stop-color="{colour}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user_space=False) -> str:
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user_space else ""
        self._defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"{units}>'
            f"{self._stops(stops)}</linearGradient>"
        )
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, fx=None, fy=None, user_space=True) -> str:
        # nanosvg sizes bounding-box radial gradients wrongly, so they are always
        # written in user space; radial_box converts box fractions.
        if not user_space:
            raise ValueError("radial gradients must be in user space; use radial_box")
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"'
        focus = ""
        if fx is not None:
            focus = f' fx="{num(fx)}" fy="{num(fy if fy is not None else cy)}"'
        self._defs.append(
            f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{focus}{units}>'
            f"{self._stops(stops)}</radialGradient>"
        )
        return f"url(#{gid})"

    def radial_box(self, stops, box, cx=0.5, cy=0.5, r=0.5) -> str:
        """Radial gradient placed by fractions of the box (x, y, w, h) it fills."""
        x, y, w, h = box
        return self.radial(stops, x + cx * w, y + cy * h, r * max(w, h))

    # -- shapes ----------------------------------------------------------

    def add(self, text: str) -> None:
        self._body.append(text)

    def path(self, d: str, fill="none", **kw) -> None:
        if d:
            self.add(el("path", d=d, fill=fill, **kw))

    def poly(self, points: Sequence[Point], fill="none", smooth=False, **kw) -> None:
        if len(points) >= 3:
            self.path(smooth_d(points) if smooth else poly_d(points), fill=fill, **kw)

    def polyline(self, points: Sequence[Point], stroke: str, width: float, smooth=False, **kw) -> None:
        if len(points) >= 2:
            d = smooth_d(points, closed=False) if smooth else poly_d(points, closed=False)
            kw.setdefault("stroke_linecap", "round")
            kw.setdefault("stroke_linejoin", "round")
            self.path(d, fill="none", stroke=stroke, stroke_width=float(width), **kw)

    def circle(self, cx, cy, r, fill="none", **kw) -> None:
        self.add(el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw))

    def ellipse(self, cx, cy, rx, ry, fill="none", **kw) -> None:
        self.add(el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw))

    def rect(self, x, y, w, h, fill="none", rx=0.0, **kw) -> None:
        self.add(el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                    rx=float(rx) if rx else None, fill=fill, **kw))

    def line(self, x1, y1, x2, y2, stroke, width, **kw) -> None:
        kw.setdefault("stroke_linecap", "round")
        self.add(el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2),
                    stroke=stroke, stroke_width=float(width), **kw))

    def open_group(self, transform: str | None = None, **kw) -> None:
        self._depth += 1
        self.add(f"<g{_attrs(dict(transform=transform, **kw))}>")

    def close_group(self) -> None:
        self._depth -= 1
        self.add("</g>")

    def group(self, transform: str | None = None, **kw):
        svg = self

        class _Group:
            def __enter__(self):
                svg.open_group(transform, **kw)
                return svg

            def __exit__(self, *exc):
                svg.close_group()
                return False

        return _Group()

    # -- output ----------------------------------------------------------

    def text(self) -> str:
        assert self._depth == 0, "unclosed group"
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.view_w} {self.view_h}">'
        )
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self._body) + "\n</svg>\n"

    def save(self, path: str) -> None:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())
