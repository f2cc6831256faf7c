#!/usr/bin/env python3
"""Draws the pictures of the booking screens into resources/.

  nav_back_white      the back chevron on the green title bars of the booking screens
  booking_calendar    the calendar in front of the shown day (a tap on the day opens the picker)
  booking_coach       the steering wheel on the free booking's coach line

Every picture is written at twice its size in points ("name@2x.png"), as a phone loads them.
Pure Python, with the drawing and the PNG writer of pngdraw.py beside this script.
"""
import math

from pngdraw import GREEN, WHITE, draw, in_rounded_rect, near_path, over, write_pictures


def chevron(width=24, height=40):
    points = [(width * 0.72, height * 0.18), (width * 0.3, height * 0.5), (width * 0.72, height * 0.82)]
    return draw(width, height, lambda x, y: (*WHITE, 1) if near_path(x, y, points, width * 0.16) else (0, 0, 0, 0))


def calendar(size=40):
    """A green page with two rings on top, a white header line and a grid of day dots."""
    left, top, right, bottom = 4.0, 8.0, size - 4.0, size - 3.0

    def paint(x, y):
        pixel = (0, 0, 0, 0)
        for ring_x in (size * 0.32, size * 0.68):
            if abs(x - ring_x) < 2.2 and 3 <= y <= 13:
                return over(pixel, GREEN, 1)
        if not in_rounded_rect(x, y, left, top, right, bottom, 5):
            return pixel
        pixel = over(pixel, GREEN, 1)
        if in_rounded_rect(x, y, left + 3, top + 9, right - 3, bottom - 3, 2):
            pixel = over(pixel, WHITE, 1)
            for row in range(2):
                for col in range(3):
                    cx = left + 9 + col * (right - left - 18) / 2
                    cy = top + 16 + row * 8
                    if math.hypot(x - cx, y - cy) < 2.4:
                        pixel = over(pixel, GREEN, 1)
        return pixel

    return draw(size, size, paint)


def wheel(size=40):
    """A steering wheel: a green rim, a hub and three spokes."""
    centre = size / 2

    def paint(x, y):
        r = math.hypot(x - centre, y - centre)
        if abs(r - size * 0.4) < size * 0.07 or r < size * 0.1:
            return (*GREEN, 1)
        spokes = [(centre - size * 0.36, centre - size * 0.02), (centre + size * 0.36, centre - size * 0.02)]
        if near_path(x, y, spokes, size * 0.06) or near_path(x, y, [(centre, centre), (centre, centre + size * 0.36)], size * 0.06):
            return (*GREEN, 1)
        return (0, 0, 0, 0)

    return draw(size, size, paint)


PICTURES = {
    "nav_back_white": chevron,
    "booking_calendar": calendar,
    "booking_coach": wheel,
}


if __name__ == "__main__":
    write_pictures(PICTURES)
