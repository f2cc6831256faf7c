#!/usr/bin/env python3
"""Draws the pictures of the rating screens and the free booking's coach chooser into resources/.

  rating_36, rating_show_36   a star of the rating form and of the rows that show stars: pale grey
                              when not chosen, gold when chosen
  exam_submit, exam_submit_on the tick of a row that can be ticked: an empty grey ring, a green disc
                              with a white tick
  down, up                    the arrow of a sort key: the order it asks for
  h_icon_jx                   the placeholder of a coach's photo: a grey head and shoulders
  bar_back                    the white chevron of a back control on a green title bar

Every picture is written at twice its size in points ("name@2x.png"). Flat shapes only; the
drawing helpers (sampled edges, PNG writer) come from pngdraw.py beside this script. Run it again
after changing a shape or a colour.
"""
import math

from pngdraw import GREEN, WHITE, draw, near_path, over, polygon, star, write_pictures

GOLD = (250, 186, 42)
GOLD_RIM = (226, 150, 20)
PALE = (226, 226, 226)
PALE_RIM = (196, 196, 196)
RING_GREY = (178, 178, 178)
ARROW = (120, 120, 120)
PHOTO_GREY = (214, 218, 214)
CLEAR = (0, 0, 0, 0)


def rating_star(chosen, size=60):
    """A star filling the square, with a rim one shade darker than its face."""
    c = size / 2
    outer = star(c, c * 1.06, size * 0.48, size * 0.2)
    inner = star(c, c * 1.06, size * 0.48 - 3.2, size * 0.2 - 1.6)
    face, rim = (GOLD, GOLD_RIM) if chosen else (PALE, PALE_RIM)

    def paint(x, y):
        if not outer(x, y):
            return CLEAR
        return (*(face if inner(x, y) else rim), 1)

    return draw(size, size, paint)


def tick_mark(ticked, size=52):
    """A ring that a tick fills: grey and empty, or a green disc with a white tick."""
    c, radius, rim = size / 2, size / 2 - 2, 3.2
    tick = [(size * 0.28, size * 0.52), (size * 0.44, size * 0.67), (size * 0.73, size * 0.36)]

    def paint(x, y):
        d = math.hypot(x - c, y - c)
        if d > radius:
            return CLEAR
        if ticked:
            pixel = (*GREEN, 1)
            if near_path(x, y, tick, size * 0.1):
                pixel = over(pixel, WHITE, 1)
            return pixel
        return (*RING_GREY, 1) if d > radius - rim else (*WHITE, 1)

    return draw(size, size, paint)


def arrow(pointing_up, width=24, height=32):
    """A shaft with a triangular head, pointing up or down."""
    head = 0.42 * height
    if pointing_up:
        tip, base = 2.0, 2.0 + head
        shaft = [(width / 2, base - 1), (width / 2, height - 2)]
    else:
        tip, base = height - 2.0, height - 2.0 - head
        shaft = [(width / 2, 2), (width / 2, base + 1)]
    head_shape = polygon([(width / 2, tip), (2.0, base), (width - 2.0, base)])

    def paint(x, y):
        if head_shape(x, y) or near_path(x, y, shaft, width * 0.2):
            return (*ARROW, 1)
        return CLEAR

    return draw(width, height, paint)


def photo_placeholder(size=160):
    """A grey head and shoulders on a paler square: what a coach row shows until a photo comes."""
    c = size / 2

    def paint(x, y):
        head = math.hypot(x - c, y - size * 0.38) <= size * 0.17
        shoulders = y >= size * 0.6 and math.hypot((x - c) / 0.34, (y - size) / 0.42) <= size
        if head or shoulders:
            return (*PHOTO_GREY, 1)
        return (245, 246, 245, 1)

    return draw(size, size, paint)


def bar_chevron(width=24, height=40):
    points = [(width * 0.72, height * 0.18), (width * 0.3, height * 0.5), (width * 0.72, height * 0.82)]
    return draw(width, height, lambda x, y: (*WHITE, 1) if near_path(x, y, points, width * 0.16) else CLEAR)


PICTURES = {
    "rating_36": lambda: rating_star(False),
    "rating_show_36": lambda: rating_star(True),
    "exam_submit": lambda: tick_mark(False),
    "exam_submit_on": lambda: tick_mark(True),
    "down": lambda: arrow(False),
    "up": lambda: arrow(True),
    "h_icon_jx": photo_placeholder,
    "bar_back": bar_chevron,
}


if __name__ == "__main__":
    write_pictures(PICTURES)
