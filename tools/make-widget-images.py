#!/usr/bin/env python3
"""Draws the pictures of the shared widgets and the login screen into resources/.

  checked, unchecked          the check box pair of CheckButton (styles 0 and 1)
  select_down, select_up      the radio pair of CheckButton (style 2, what every screen uses)
  login_logo                  the emblem on the login screen: a steering wheel on a green disc
  login_bg                    the login screen's background: pale green fading to white
  nav_back                    the chevron of the login screen's back control
  jx_title_bg                 the title bar of the school sheet

Every picture is written at twice its size in points ("name@2x.png"), as a phone loads them.
Pure Python: the drawing (shapes sampled 4x4 per pixel, so edges are smooth) and the PNG writer
come from pngdraw.py beside this script. Run it again after changing a shape or a colour.
"""
import math

from pngdraw import GREEN, LIGHT_GREEN, WHITE, distance_to_segment, draw, in_rounded_rect, near_path, over, write_pictures

GREY = (184, 188, 184)


def check_box(checked, size=40):
    """A rounded square: green with a white tick when checked, white with a grey rim when not."""
    inset, radius, rim = 3.0, 7.0, 3.0
    far = size - inset
    tick = [(size * 0.27, size * 0.52), (size * 0.44, size * 0.68), (size * 0.74, size * 0.34)]

    def paint(x, y):
        pixel = (0, 0, 0, 0)
        if not in_rounded_rect(x, y, inset, inset, far, far, radius):
            return pixel
        if checked:
            pixel = over(pixel, GREEN, 1)
            if near_path(x, y, tick, size * 0.11):
                pixel = over(pixel, WHITE, 1)
            return pixel
        pixel = over(pixel, GREY, 1)
        if in_rounded_rect(x, y, inset + rim, inset + rim, far - rim, far - rim, radius - rim):
            pixel = over(pixel, WHITE, 1)
        return pixel

    return draw(size, size, paint)


def radio(selected, size=40):
    """A ring: green with a green dot when selected, grey and empty when not."""
    centre, outer, rim, dot = size / 2, size / 2 - 3, 3.0, size * 0.22

    def paint(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > outer:
            return (0, 0, 0, 0)
        if d > outer - rim:
            return (*(GREEN if selected else GREY), 1)
        if selected and d <= dot:
            return (*GREEN, 1)
        return (*WHITE, 1)

    return draw(size, size, paint)


def steering_wheel(size=128):
    """A white steering wheel (rim, hub, three spokes) on a green disc with a lighter top."""
    c = size / 2
    disc, rim_outer, rim_inner, hub = size / 2 - 2, size * 0.34, size * 0.27, size * 0.085
    spoke = size * 0.06
    spokes = [((c, c), (c - rim_inner, c - size * 0.02)), ((c, c), (c + rim_inner, c - size * 0.02)),
              ((c, c), (c, c + rim_inner))]

    def paint(x, y):
        d = math.hypot(x - c, y - c)
        if d > disc:
            return (0, 0, 0, 0)
        # A soft light from above gives the disc some depth.
        t = y / size
        base = tuple(round(LIGHT_GREEN[i] * (1 - t) + GREEN[i] * t) for i in range(3))
        pixel = (*base, 1)
        on_wheel = rim_inner <= d <= rim_outer or d <= hub
        on_wheel = on_wheel or (d <= rim_inner and min(distance_to_segment(x, y, a, b) for a, b in spokes) <= spoke / 2)
        if on_wheel:
            pixel = over(pixel, WHITE, 1)
        return pixel

    return draw(size, size, paint)


def vertical_gradient(width, height, top, bottom, bottom_line=None):
    """Top colour fading into the bottom one; an optional one-pixel line closes the bottom."""

    def paint(x, y):
        if bottom_line and y >= height - 1:
            return (*bottom_line, 1)
        t = y / height
        return (*(round(top[i] * (1 - t) + bottom[i] * t) for i in range(3)), 1)

    return draw(width, height, paint)


def chevron(width=24, height=40):
    points = [(width * 0.72, height * 0.18), (width * 0.3, height * 0.5), (width * 0.72, height * 0.82)]
    return draw(width, height, lambda x, y: (*GREEN, 1) if near_path(x, y, points, width * 0.16) else (0, 0, 0, 0))


PICTURES = {
    "checked": lambda: check_box(True),
    "unchecked": lambda: check_box(False),
    "select_down": lambda: radio(True),
    "select_up": lambda: radio(False),
    "login_logo": steering_wheel,
    # Stretched over the whole screen: a smooth gradient needs few pixels.
    "login_bg": lambda: vertical_gradient(8, 128, (226, 243, 220), WHITE),
    "nav_back": chevron,
    "jx_title_bg": lambda: vertical_gradient(8, 88, LIGHT_GREEN, GREEN, bottom_line=(47, 128, 22)),
}


if __name__ == "__main__":
    write_pictures(PICTURES)
