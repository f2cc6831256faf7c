#!/usr/bin/env python3
"""Draws the progress overlay's two notice icons into resources/OverlayIcons.bundle/.

success.png is a tick and error.png a cross: white strokes on a transparent square, as the
overlay shows them on its dark box. Pure Python (zlib and struct only), so it runs anywhere; run
it again after changing a size or a stroke.
"""
import math
import struct
import zlib
from pathlib import Path

SIZE = 37          # points: the overlay's icon square
STROKE = 3.2       # stroke width in points
BUNDLE = Path(__file__).resolve().parent.parent / "resources" / "OverlayIcons.bundle"

TICK = [((8.0, 19.5), (15.5, 27.0)), ((15.5, 27.0), (29.5, 10.5))]
CROSS = [((10.0, 10.0), (27.0, 27.0)), ((27.0, 10.0), (10.0, 27.0))]


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(x, y, segments):
    """How much of pixel (x, y) the strokes cover, from 4x4 samples: smooth edges."""
    hits = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            if min(distance_to_segment(px, py, a, b) for a, b in segments) <= STROKE / 2:
                hits += 1
    return hits / 16


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def icon(segments):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            row += [255, 255, 255, round(255 * coverage(x, y, segments))]
        rows.append(row)
    return png(SIZE, SIZE, rows)


if __name__ == "__main__":
    BUNDLE.mkdir(parents=True, exist_ok=True)
    (BUNDLE / "success.png").write_bytes(icon(TICK))
    (BUNDLE / "error.png").write_bytes(icon(CROSS))
    print(f"wrote {BUNDLE / 'success.png'} and {BUNDLE / 'error.png'}")
