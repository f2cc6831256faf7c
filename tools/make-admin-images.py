#!/usr/bin/env python3
"""Draws the pictures of the coach's and the school manager's screens into resources/.

  slide_menu                    the menu button of the slide shell's screens: three bars
  slide_home                    the home button: a house
  pj_star                       one star of a rating row
  record_empty                  an empty day of bookings: a calendar page without entries
  pj_empty                      no ratings: a speech bubble without text

The tick of a booking row ("exam_submit", "exam_submit_on") is the one the student's ratings list
shows, drawn by make-rating-and-coach-images.py.

Every picture is written at twice its size in points ("name@2x.png"), as a phone loads them.
Pure Python: the drawing and the PNG writer come from pngdraw.py beside this script.
"""
import math

from pngdraw import GREEN, WHITE, draw, in_rounded_rect, near_path, over, write_pictures

GREY = (184, 188, 184)
PALE = (214, 218, 214)
GOLD = (246, 176, 36)


def menu_bars(size=44):
    """Three white bars with round ends."""
    bars = [size * 0.3, size * 0.5, size * 0.7]

    def paint(x, y):
        for level in bars:
            if near_path(x, y, [(size * 0.22, level), (size * 0.78, level)], size * 0.09):
                return WHITE + (1,)
        return (0, 0, 0, 0)

    return draw(size, size, paint)


def house(size=44):
    """A white house outline with a door."""
    roof = [(size * 0.16, size * 0.5), (size * 0.5, size * 0.18), (size * 0.84, size * 0.5)]
    walls = [(size * 0.26, size * 0.44), (size * 0.26, size * 0.8), (size * 0.74, size * 0.8), (size * 0.74, size * 0.44)]
    door = [(size * 0.43, size * 0.8), (size * 0.43, size * 0.6), (size * 0.57, size * 0.6), (size * 0.57, size * 0.8)]

    def paint(x, y):
        if near_path(x, y, roof, size * 0.08) or near_path(x, y, walls, size * 0.07) or near_path(x, y, door, size * 0.06):
            return WHITE + (1,)
        return (0, 0, 0, 0)

    return draw(size, size, paint)


def star(size=36):
    """A five-pointed golden star."""
    centre, outer, inner = size / 2, size * 0.47, size * 0.2
    corners = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        corners.append((centre + radius * math.cos(angle), centre + 0.04 * size + radius * math.sin(angle)))

    def inside(x, y):
        crossings = 0
        for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings += 1
        return crossings % 2 == 1

    return draw(size, size, lambda x, y: GOLD + (1,) if inside(x, y) else (0, 0, 0, 0))


def calendar(size=160):
    """A pale calendar page with its two rings and an empty grid."""
    left, top, right, bottom = size * 0.14, size * 0.2, size * 0.86, size * 0.86

    def paint(x, y):
        pixel = (0, 0, 0, 0)
        for ring in (size * 0.34, size * 0.66):
            if near_path(x, y, [(ring, size * 0.12), (ring, size * 0.28)], size * 0.05):
                return GREY + (1,)
        if not in_rounded_rect(x, y, left, top, right, bottom, size * 0.06):
            return pixel
        if y < size * 0.36:
            return over(pixel, GREEN, 0.55)
        pixel = over(pixel, PALE, 1)
        inside = in_rounded_rect(x, y, left + 4, size * 0.36, right - 4, bottom - 4, size * 0.04)
        if inside:
            pixel = over(pixel, WHITE, 1)
            for column in range(1, 4):
                if abs(x - (left + (right - left) * column / 4)) < 1.2:
                    pixel = over(pixel, PALE, 1)
            for row in range(1, 3):
                if abs(y - (size * 0.36 + (bottom - size * 0.36) * row / 3)) < 1.2:
                    pixel = over(pixel, PALE, 1)
        return pixel

    return draw(size, size, paint)


def bubble(size=160):
    """A pale speech bubble with three grey dots."""
    left, top, right, bottom = size * 0.12, size * 0.2, size * 0.88, size * 0.7
    tail = [(size * 0.3, size * 0.68), (size * 0.26, size * 0.86), (size * 0.46, size * 0.7)]

    def paint(x, y):
        body = in_rounded_rect(x, y, left, top, right, bottom, size * 0.12) or near_path(x, y, tail, size * 0.08)
        if not body:
            return (0, 0, 0, 0)
        for dot in (0.35, 0.5, 0.65):
            if math.hypot(x - size * dot, y - size * 0.45) < size * 0.045:
                return GREY + (1,)
        return PALE + (1,)

    return draw(size, size, paint)


write_pictures({
    "slide_menu": menu_bars,
    "slide_home": house,
    "pj_star": star,
    "record_empty": calendar,
    "pj_empty": bubble,
})
