"""Polygon helpers: sampled outlines, convex clipping and fur edges.

nanosvg has no clip paths, so markings that must stay inside a head or a
body are clipped here, against the convex outline of that part.
"""

from __future__ import annotations

import math
import random
from typing import Callable, Sequence

Point = tuple[float, float]


def ellipse_points(cx: float, cy: float, rx: float, ry: float, n: int = 40,
                   rot_deg: float = 0.0, start: float = 0.0) -> list[Point]:
    c, s = math.cos(math.radians(rot_deg)), math.sin(math.radians(rot_deg))
    out = []
    for i in range(n):
        t = start + 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def blob_points(cx: float, cy: float, rx: float, ry: float, rng: random.Random,
                wobble: float = 0.22, n: int = 14, rot_deg: float = 0.0) -> list[Point]:
    """An irregular rounded patch (tortie and calico markings, spots)."""
    c, s = math.cos(math.radians(rot_deg)), math.sin(math.radians(rot_deg))
    phase = [rng.uniform(0, 2 * math.pi) for _ in range(3)]
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        k = 1 + wobble * (0.6 * math.sin(2 * t + phase[0]) + 0.3 * math.sin(3 * t + phase[1])
                          + 0.2 * math.sin(5 * t + phase[2]))
        x, y = rx * k * math.cos(t), ry * k * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def transform(points: Sequence[Point], fn: Callable[[float, float], Point]) -> list[Point]:
    return [fn(x, y) for x, y in points]


def translate(points: Sequence[Point], dx: float, dy: float) -> list[Point]:
    return [(x + dx, y + dy) for x, y in points]


def scale_about(points: Sequence[Point], cx: float, cy: float, sx: float, sy: float | None = None) -> list[Point]:
    sy = sx if sy is None else sy
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in points]


def mirror_x(points: Sequence[Point], axis: float) -> list[Point]:
    return [(2 * axis - x, y) for x, y in points]


def area(points: Sequence[Point]) -> float:
    a = 0.0
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        a += x1 * y2 - x2 * y1
    return a / 2


def clip(subject: Sequence[Point], clipper: Sequence[Point]) -> list[Point]:
    """Sutherland-Hodgman: the part of `subject` inside the convex `clipper`."""
    if len(subject) < 3 or len(clipper) < 3:
        return []
    orient = 1.0 if area(clipper) > 0 else -1.0
    out = list(subject)
    n = len(clipper)
    for i in range(n):
        if not out:
            break
        ax, ay = clipper[i]
        bx, by = clipper[(i + 1) % n]

        def inside(p: Point) -> bool:
            return orient * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) >= 0

        def cross(p: Point, q: Point) -> Point:
            dx, dy = q[0] - p[0], q[1] - p[1]
            ex, ey = bx - ax, by - ay
            den = dx * ey - dy * ex
            if abs(den) < 1e-12:
                return q
            t = ((ax - p[0]) * ey - (ay - p[1]) * ex) / den
            return (p[0] + dx * t, p[1] + dy * t)

        inp = out
        out = []
        for j in range(len(inp)):
            cur, prev = inp[j], inp[j - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
    return out if len(out) >= 3 else []


def tapered(centre: Sequence[Point], w0: float, w1: float, w_mid: float | None = None) -> list[Point]:
    """A stripe along a centre line, `w0` wide at the start and `w1` at the end."""
    n = len(centre)
    if n < 2:
        return []
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(0, i - 1)]
        b = centre[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        t = i / (n - 1)
        if w_mid is None:
            w = w0 + (w1 - w0) * t
        else:
            w = (w0 + (w_mid - w0) * 2 * t) if t < 0.5 else (w_mid + (w1 - w_mid) * (2 * t - 1))
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    return left + right[::-1]


def bezier(p0: Point, p1: Point, p2: Point, n: int = 10) -> list[Point]:
    """Points along a quadratic Bezier curve."""
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))
    return out


def resample(points: Sequence[Point], step: float, closed: bool = True) -> list[Point]:
    """Points spaced about `step` apart along the outline."""
    pts = list(points) + ([points[0]] if closed else [])
    out = [pts[0]]
    carry = 0.0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        seg = math.hypot(x2 - x1, y2 - y1)
        d = step - carry
        while d <= seg:
            t = d / seg
            out.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
            d += step
        carry = seg - (d - step)
    if closed and len(out) > 1 and math.hypot(out[-1][0] - out[0][0], out[-1][1] - out[0][1]) < step * 0.5:
        out.pop()
    return out


def fur_edge(points: Sequence[Point], step: float, depth: float, style: str = "tuft",
             where: Callable[[Point], float] | None = None, seed: int = 1) -> str:
    """Closed path along `points` whose edge is fluffy.

    style "tuft" gives pointed locks (long fur), "scallop" soft bumps (plush or
    rex), "wave" a gentle ripple (curly), "spike" short crinkles (wire hair).
    `where(p)` (0..1) says how much fur a point gets, so a face can be smooth
    on top and fluffy at the cheeks.
    """
    from svg import num

    rng = random.Random(seed)
    pts = resample(points, step)
    n = len(pts)
    cx = sum(p[0] for p in pts) / n
    cy = sum(p[1] for p in pts) / n
    orient = 1.0 if area(pts) > 0 else -1.0
    d = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        # outward normal
        nx, ny = dy / ln * orient, -dx / ln * orient
        if (mx - cx) * nx + (my - cy) * ny < 0:
            nx, ny = -nx, -ny
        k = where((mx, my)) if where else 1.0
        h = depth * k * rng.uniform(0.75, 1.2)
        if k <= 0.01:
            d.append(f"L{num(b[0])} {num(b[1])}")
        elif style == "tuft":
            # a lock that leans along the edge, tip beyond the middle
            tx, ty = mx + nx * h + dx * 0.25, my + ny * h + dy * 0.25
            c1x, c1y = a[0] + nx * h * 0.8 - dx * 0.1, a[1] + ny * h * 0.8 - dy * 0.1
            d.append(f"Q{num(c1x)} {num(c1y)} {num(tx)} {num(ty)}")
            d.append(f"Q{num(mx + dx * 0.3 + nx * h * 0.25)} {num(my + dy * 0.3 + ny * h * 0.25)} {num(b[0])} {num(b[1])}")
        elif style == "spike":
            tx, ty = mx + nx * h, my + ny * h
            d.append(f"L{num(tx)} {num(ty)}L{num(b[0])} {num(b[1])}")
        elif style == "wave":
            c1x, c1y = mx + nx * h * 1.6, my + ny * h * 1.6
            d.append(f"Q{num(c1x)} {num(c1y)} {num(b[0])} {num(b[1])}")
        else:  # scallop
            c1x, c1y = mx + nx * h * 2.0, my + ny * h * 2.0
            d.append(f"Q{num(c1x)} {num(c1y)} {num(b[0])} {num(b[1])}")
    d.append("Z")
    return "".join(d)


def point_on(points: Sequence[Point], cx: float, cy: float, angle_deg: float) -> Point:
    """Where a ray from (cx, cy) at `angle_deg` (0 = right, 90 = down) leaves the outline."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    best = None
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        ex, ey = x2 - x1, y2 - y1
        den = ux * ey - uy * ex
        if abs(den) < 1e-12:
            continue
        t = ((x1 - cx) * ey - (y1 - cy) * ex) / den
        s = ((x1 - cx) * uy - (y1 - cy) * ux) / den
        if t > 0 and 0 <= s <= 1 and (best is None or t < best):
            best = t
    if best is None:
        return (cx, cy)
    return (cx + ux * best, cy + uy * best)


def lerp(a: Point, b: Point, t: float) -> Point:
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def star_points(cx: float, cy: float, r_out: float, r_in: float, spikes: int = 5,
                rot_deg: float = -90.0) -> list[Point]:
    out = []
    for i in range(spikes * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot_deg + 180.0 * i / spikes)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def arc_points(cx: float, cy: float, r: float, a0_deg: float, a1_deg: float, n: int = 24) -> list[Point]:
    out = []
    for i in range(n + 1):
        a = math.radians(a0_deg + (a1_deg - a0_deg) * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_rect_points(x: float, y: float, w: float, h: float, r: float, n: int = 6) -> list[Point]:
    r = min(r, w / 2, h / 2)
    out: list[Point] = []
    corners = [(x + w - r, y + r, -90, 0), (x + w - r, y + h - r, 0, 90),
               (x + r, y + h - r, 90, 180), (x + r, y + r, 180, 270)]
    for ccx, ccy, a0, a1 in corners:
        out += arc_points(ccx, ccy, r, a0, a1, n)
    return out
