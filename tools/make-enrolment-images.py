#!/usr/bin/env python3
"""Draws the pictures of the school directory and the school detail into resources/.

  school_phone              the phone row of the school detail: a green handset
  school_location           the map row of the school detail: a green map pin

The sort arrows ("down", "up") and the logo placeholder ("h_icon_jx") are shared with the coach
chooser and drawn by make-rating-and-coach-images.py.

Every picture is written at twice its size in points ("name@2x.png"), as a phone loads them.
Pure Python: the drawing and the PNG writer come from pngdraw.py beside this script.
"""
import math

from pngdraw import GREEN, WHITE, draw, near_path, write_pictures


def handset(size=40):
    """A phone handset: a thick curved stroke with two ends."""
    c = size / 2
    arc = [(c + size * 0.3 * math.cos(a), c + size * 0.3 * math.sin(a))
           for a in [math.radians(d) for d in range(110, 341, 10)]]

    def paint(x, y):
        if near_path(x, y, arc, size * 0.16):
            return (*GREEN, 1)
        return (0, 0, 0, 0)

    return draw(size, size, paint)


def map_pin(size=40):
    """A map pin: a green drop with a white hole."""
    cx, cy, r = size / 2, size * 0.38, size * 0.26

    def paint(x, y):
        d = math.hypot(x - cx, y - cy)
        if d <= r * 0.42:
            return (*WHITE, 1)
        if d <= r:
            return (*GREEN, 1)
        # The point below the head: a triangle narrowing to the tip.
        tip = size * 0.92
        if cy <= y <= tip:
            half = r * (tip - y) / (tip - cy) * 0.85
            if abs(x - cx) <= half:
                return (*GREEN, 1)
        return (0, 0, 0, 0)

    return draw(size, size, paint)


PICTURES = {
    "school_phone": handset,
    "school_location": map_pin,
}


if __name__ == "__main__":
    write_pictures(PICTURES)
