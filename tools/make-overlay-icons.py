#!/usr/bin/env python3
"""Draws the progress overlay's two notice icons into resources/OverlayIcons.bundle/.

success.png is a tick and error.png a cross: white strokes on a transparent square, as the
overlay shows them on its dark box. Pure Python (the PNG writer comes from pngdraw.py beside this
script), so it runs anywhere; run it again after changing a size or a stroke.
"""
from pngdraw import RESOURCES, distance_to_segment, png

SIZE = 37          # points: the overlay's icon square
STROKE = 3.2       # stroke width in points
BUNDLE = RESOURCES / "OverlayIcons.bundle"

TICK = [((8.0, 19.5), (15.5, 27.0)), ((15.5, 27.0), (29.5, 10.5))]
CROSS = [((10.0, 10.0), (27.0, 27.0)), ((27.0, 10.0), (10.0, 27.0))]


def coverage(x, y, segments):
    """How much of pixel (x, y) the strokes cover, from 4x4 samples: smooth edges."""
    hits = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            if min(distance_to_segment(px, py, a, b) for a, b in segments) <= STROKE / 2:
                hits += 1
    return hits / 16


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
