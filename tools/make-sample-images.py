#!/usr/bin/env python3
"""Draws the picture of the sample drop-down into resources/.

  arrow_down1                 the drop-down's pull-down button: a dark chevron on a light key

Written at twice its size in points ("name@2x.png"), as a phone loads it. Pure Python, with the
drawing and PNG writer of pngdraw.py beside this script.
"""
from pngdraw import draw, in_rounded_rect, near_path, over, write_pictures

KEY = (236, 238, 236)
RIM = (170, 174, 170)
INK = (60, 64, 60)


def arrow_down(size=50):
    """A rounded key with a chevron pointing down."""
    chevron = [(size * 0.30, size * 0.40), (size * 0.50, size * 0.62), (size * 0.70, size * 0.40)]

    def paint(x, y):
        pixel = (0, 0, 0, 0)
        if not in_rounded_rect(x, y, 2, 2, size - 2, size - 2, 6):
            return pixel
        pixel = over(pixel, RIM, 1)
        if in_rounded_rect(x, y, 4, 4, size - 4, size - 4, 4):
            pixel = over(pixel, KEY, 1)
        if near_path(x, y, chevron, size * 0.09):
            pixel = over(pixel, INK, 1)
        return pixel

    return draw(size, size, paint)


if __name__ == "__main__":
    write_pictures({"arrow_down1": arrow_down})
