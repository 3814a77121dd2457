"""The desktop and web app icon: a cat's head on a sky-blue tile.

One list of flat shapes is written both as the scalable SVG and, through a small supersampling
rasteriser of our own (python3 alone, no imaging library), as PNGs at the usual hicolor sizes.
"""

from __future__ import annotations

import os
import struct
import zlib

NAME = "com.purrlens.prank"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
BOARD = 256.0
SAMPLES = 4  # per pixel side: 16 samples a pixel

ORANGE = "#f0a04b"
PINK = "#f29aa6"
WHITE = "#fbfaf7"
INK = "#2b1d16"
GREEN = "#8bc34a"
SKY_TOP = "#cfe8ff"
SKY_BOTTOM = "#7fb8ee"


def _mirror(points):
    return [(BOARD - x, y) for x, y in points]


LEFT_EAR = [(44, 36), (40, 138), (118, 84)]
LEFT_INNER = [(56, 58), (54, 124), (102, 90)]

# Back to front. Kinds: rrect (x0, y0, x1, y1, radius), circle (cx, cy, r),
# ellipse (cx, cy, rx, ry), poly (points).
SHAPES = [
    ("rrect", (8, 8, 248, 248, 52), ("vgrad", SKY_TOP, SKY_BOTTOM, 8, 248)),
    ("poly", LEFT_EAR, ORANGE),
    ("poly", _mirror(LEFT_EAR), ORANGE),
    ("poly", LEFT_INNER, PINK),
    ("poly", _mirror(LEFT_INNER), PINK),
    ("ellipse", (128, 152, 92, 80), ORANGE),
    ("ellipse", (128, 190, 44, 30), WHITE),
    ("ellipse", (98, 142, 19, 22), GREEN),
    ("ellipse", (158, 142, 19, 22), GREEN),
    ("ellipse", (98, 144, 6, 16), INK),
    ("ellipse", (158, 144, 6, 16), INK),
    ("poly", [(116, 172), (140, 172), (128, 186)], PINK),
]


def _rgb(colour: str):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def _inside(kind, geometry, x, y) -> bool:
    if kind == "rrect":
        x0, y0, x1, y1, r = geometry
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "circle":
        cx, cy, r = geometry
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ellipse":
        cx, cy, rx, ry = geometry
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    inside = False  # poly: even-odd crossings
    n = len(geometry)
    for i in range(n):
        (xa, ya), (xb, yb) = geometry[i], geometry[(i + 1) % n]
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            inside = not inside
    return inside


def _bounds(kind, geometry):
    if kind == "rrect":
        return geometry[0], geometry[1], geometry[2], geometry[3]
    if kind == "circle":
        cx, cy, r = geometry
        return cx - r, cy - r, cx + r, cy + r
    if kind == "ellipse":
        cx, cy, rx, ry = geometry
        return cx - rx, cy - ry, cx + rx, cy + ry
    xs = [p[0] for p in geometry]
    ys = [p[1] for p in geometry]
    return min(xs), min(ys), max(xs), max(ys)


def _colour_at(fill, y):
    if isinstance(fill, str):
        return _rgb(fill)
    _, top, bottom, y0, y1 = fill
    t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
    a, b = _rgb(top), _rgb(bottom)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _scaled(kind, geometry, factor):
    """A shape scaled about the board's centre."""
    c = BOARD / 2
    at = lambda v: c + (v - c) * factor  # noqa: E731
    if kind == "rrect":
        x0, y0, x1, y1, r = geometry
        return at(x0), at(y0), at(x1), at(y1), r * factor
    if kind == "circle":
        return at(geometry[0]), at(geometry[1]), geometry[2] * factor
    if kind == "ellipse":
        cx, cy, rx, ry = geometry
        return at(cx), at(cy), rx * factor, ry * factor
    return [(at(x), at(y)) for x, y in geometry]


# The maskable form a phone cuts to its own shape: the sky fills the whole square and the head
# keeps inside the middle circle (four fifths of the side) that every mask leaves.
MASKABLE = [("rrect", (0, 0, BOARD, BOARD, 0), ("vgrad", SKY_TOP, SKY_BOTTOM, 0, BOARD))] + [
    (kind, _scaled(kind, geometry, 0.78), fill) for kind, geometry, fill in SHAPES[1:]]


def rasterise(size: int, drawing=SHAPES) -> bytes:
    """RGBA rows of the icon at size x size pixels."""
    scale = BOARD / size
    shapes = [(kind, geometry, fill, _bounds(kind, geometry)) for kind, geometry, fill in reversed(drawing)]
    rows = bytearray()
    step = 1.0 / SAMPLES
    for py in range(size):
        rows.append(0)  # PNG filter: none
        for px in range(size):
            r = g = b = hits = 0.0
            for sy in range(SAMPLES):
                y = (py + (sy + 0.5) * step) * scale
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) * step) * scale
                    for kind, geometry, fill, (x0, y0, x1, y1) in shapes:
                        if x0 <= x <= x1 and y0 <= y <= y1 and _inside(kind, geometry, x, y):
                            cr, cg, cb = _colour_at(fill, y)
                            r, g, b, hits = r + cr, g + cg, b + cb, hits + 1
                            break
            total = SAMPLES * SAMPLES
            if hits:
                rows += bytes((round(r / hits), round(g / hits), round(b / hits), round(255 * hits / total)))
            else:
                rows += b"\0\0\0\0"
    return bytes(rows)


def png(size: int, drawing=SHAPES) -> bytes:
    def chunk(tag: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rasterise(size, drawing), 9))
            + chunk(b"IEND", b""))


def svg() -> str:
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
           f'<defs><linearGradient id="sky" x1="0" y1="8" x2="0" y2="248" gradientUnits="userSpaceOnUse">'
           f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>'
           f'</linearGradient></defs>']
    for kind, geometry, fill in SHAPES:
        paint = "url(#sky)" if not isinstance(fill, str) else fill
        if kind == "rrect":
            x0, y0, x1, y1, r = geometry
            out.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{paint}"/>')
        elif kind == "circle":
            out.append(f'<circle cx="{geometry[0]}" cy="{geometry[1]}" r="{geometry[2]}" fill="{paint}"/>')
        elif kind == "ellipse":
            cx, cy, rx, ry = geometry
            out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{paint}"/>')
        else:
            points = " ".join(f"{x:g},{y:g}" for x, y in geometry)
            out.append(f'<polygon points="{points}" fill="{paint}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def write_all(folder: str) -> list[str]:
    """Writes hicolor/<size>x<size>/apps/NAME.png and hicolor/scalable/apps/NAME.svg under folder."""
    written = []
    scalable = os.path.join(folder, "hicolor", "scalable", "apps", NAME + ".svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg())
    written.append(scalable)
    for size in SIZES:
        path = os.path.join(folder, "hicolor", f"{size}x{size}", "apps", NAME + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(size))
        written.append(path)
    return written


def write_web(folder: str) -> list[str]:
    """The web app's icons: icon-192.png, icon-512.png and icon-maskable-512.png under folder."""
    os.makedirs(folder, exist_ok=True)
    written = []
    for name, size, drawing in (("icon-192.png", 192, SHAPES), ("icon-512.png", 512, SHAPES),
                                ("icon-maskable-512.png", 512, MASKABLE)):
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(png(size, drawing))
        written.append(path)
    return written
