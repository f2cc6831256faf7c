#!/usr/bin/env python3
"""Draws the pictures of the school directory and the school detail into resources/.

  down, up                  the arrows of the directory's city bar and sort keys (order "2", "1")
  h_icon_jx                 the placeholder of a school's logo: a grey school building
  school_phone              the phone row of the school detail: a green handset
  school_location           the map row of the school detail: a green map pin

Every picture is written at twice its size in points ("name@2x.png"), as a phone loads them.
Pure Python: the drawing and the PNG writer come from pngdraw.py beside this script.
"""
import math

from pngdraw import GREEN, WHITE, draw, in_rounded_rect, near_path, write_pictures

GREY = (150, 150, 150)
PALE = (232, 232, 232)


def arrow(up, size=24):
    """A solid triangle pointing down (or up), grey like the sort keys' texts."""
    top, bottom = size * 0.3, size * 0.72
    half = size * 0.32

    def paint(x, y):
        t = (y - top) / (bottom - top)
        if not 0 <= t <= 1:
            return (0, 0, 0, 0)
        width = half * (t if up else 1 - t)
        return (*GREY, 1) if abs(x - size / 2) <= width else (0, 0, 0, 0)

    return draw(size, size, paint)


def school_building(size=160):
    """A school on a pale tile: a roof, a wall with a door and two windows, a flag."""
    s = size

    def paint(x, y):
        if not in_rounded_rect(x, y, 0, 0, s, s, s * 0.12):
            return (0, 0, 0, 0)
        pixel = (*PALE, 1)
        roof = [(s * 0.18, s * 0.46), (s * 0.5, s * 0.26), (s * 0.82, s * 0.46)]
        if near_path(x, y, roof, s * 0.06):
            return (*GREY, 1)
        if s * 0.24 <= x <= s * 0.76 and s * 0.46 <= y <= s * 0.78:
            door = s * 0.44 <= x <= s * 0.56 and y >= s * 0.6
            window = (s * 0.3 <= x <= s * 0.39 or s * 0.61 <= x <= s * 0.7) and s * 0.53 <= y <= s * 0.62
            return (*(PALE if door or window else GREY), 1)
        if abs(x - s * 0.5) <= s * 0.012 and s * 0.1 <= y <= s * 0.27:
            return (*GREY, 1)
        if s * 0.5 <= x <= s * 0.64 and s * 0.1 <= y <= s * 0.18:
            return (*GREEN, 1)
        return pixel

    return draw(s, s, paint)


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
    "down": lambda: arrow(False),
    "up": lambda: arrow(True),
    "h_icon_jx": school_building,
    "school_phone": handset,
    "school_location": map_pin,
}


if __name__ == "__main__":
    write_pictures(PICTURES)
