"""Drawing for the picture generators beside this module: shapes sampled into RGBA pixels with
smooth edges, and a PNG writer. Pure Python (zlib and struct only), so the generators run
anywhere.

Import it from a generator in this folder (`import pngdraw`): a script run as
`python3 tools/make-....py` finds its neighbours.
"""
import math
import struct
import zlib
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "resources"

# The app's colours, shared by the pictures of every screen.
GREEN = (61, 162, 30)
LIGHT_GREEN = (88, 186, 55)
WHITE = (255, 255, 255)

SAMPLES = 4  # per pixel and direction


def png(width, height, rows):
    """An 8-bit RGBA PNG of `rows`, each a flat list of R, G, B, A values from 0 to 255."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def over(base, colour, alpha):
    """`colour` painted with `alpha` over the RGBA `base`."""
    r, g, b, a = base
    out_a = alpha + a * (1 - alpha)
    if out_a == 0:
        return (0, 0, 0, 0)
    mix = lambda top, bottom: (top * alpha + bottom * a * (1 - alpha)) / out_a
    return (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out_a)


def draw(width, height, paint):
    """A PNG picture: `paint(x, y)` gives the RGBA (alpha 0..1) at a point in pixels, sampled
    SAMPLES x SAMPLES times per pixel, so that edges are smooth."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = paint(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            alpha = total[3] / SAMPLES ** 2
            colour = [round(c / total[3]) if total[3] else 0 for c in total[:3]]
            row += colour + [round(255 * alpha)]
        rows.append(row)
    return png(width, height, rows)


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return left <= x <= right and top <= y <= bottom and math.hypot(x - cx, y - cy) <= radius


def near_path(x, y, points, width):
    """Whether (x, y) lies on the stroke of `width` along the path through `points`."""
    return min(distance_to_segment(x, y, a, b) for a, b in zip(points, points[1:])) <= width / 2


def polygon(points):
    """Inside a closed polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def star(cx, cy, outer, inner):
    """Inside a five-pointed star standing on two points, its tips `outer` and its notches `inner`
    from the centre."""
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(points)


def write_pictures(pictures):
    """Writes each picture of {name: maker} to resources/name@2x.png: twice its size in points,
    as a phone loads them."""
    RESOURCES.mkdir(parents=True, exist_ok=True)
    for name, make in pictures.items():
        path = RESOURCES / f"{name}@2x.png"
        path.write_bytes(make())
        print(f"wrote {path}")
