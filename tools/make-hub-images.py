#!/usr/bin/env python3
"""Draws the pictures of the hub screen into resources/.

  hub_tile_wybm, _xyxx, _bmxz, _pl, _jxzs     the learning page's five tiles: a white sign on a
                                              green rounded square (enrol, student, notes, wheel,
                                              school)
  hub_entry_yy, _pj, _ksmj, _kqbd, _mn        the learning page's entries: a white sign on a green
                                              disc (calendar, star, bulb, list, exam sheet)
  hub_avatar                                  the personal centre's login picture: a person on grey
  hub_row_regist, _about, _phone, _feedback   the personal centre's row signs, in green
  hub_arrow                                   the rows' grey chevron

Every picture is written at twice its size in points ("name@2x.png"). Flat shapes only; the
drawing helpers (sampled edges, PNG writer) come from pngdraw.py beside this script. Run it again
after changing a shape or a colour.
"""
import math

from pngdraw import GREEN, WHITE, draw, in_rounded_rect, near_path, over, polygon, star, write_pictures

AVATAR_GREY = (200, 204, 200)
ARROW_GREY = (190, 190, 190)
CLEAR = (0, 0, 0, 0)


# --- Signs: predicates on a unit square (0..1 both ways), so that each sign fits any size. ---

def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def box(left, top, right, bottom, radius=0.0):
    return lambda x, y: in_rounded_rect(x, y, left, top, right, bottom, radius)


def frame_of(left, top, right, bottom, width, radius=0.0):
    outer = box(left, top, right, bottom, radius)
    inner = box(left + width, top + width, right - width, bottom - width, max(0.0, radius - width))
    return lambda x, y: outer(x, y) and not inner(x, y)


def stroke(points, width):
    return lambda x, y: near_path(x, y, points, width)


def person(cx, top, scale):
    """A head and shoulders."""
    head = disc(cx, top + 0.16 * scale, 0.15 * scale)
    shoulders = lambda x, y: (y >= top + 0.36 * scale and y <= top + 0.72 * scale
                              and math.hypot((x - cx) / 0.3, (y - top - 0.72 * scale) / 0.36) <= scale)
    return lambda x, y: head(x, y) or shoulders(x, y)


def any_of(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def but_not(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


SIGNS = {
    # A sheet with a pen across it: enrolment.
    "wybm": any_of(frame_of(0.26, 0.2, 0.66, 0.8, 0.06, 0.04), stroke([(0.34, 0.36), (0.56, 0.36)], 0.05),
                   stroke([(0.34, 0.5), (0.5, 0.5)], 0.05), stroke([(0.5, 0.72), (0.78, 0.36)], 0.09)),
    "xyxx": person(0.5, 0.2, 0.62),
    # An "i" in a ring: what to know before enrolling.
    "bmxz": any_of(ring(0.5, 0.5, 0.28, 0.06), disc(0.5, 0.37, 0.045), stroke([(0.5, 0.47), (0.5, 0.66)], 0.08)),
    # A steering wheel: practice with a companion.
    "pl": any_of(ring(0.5, 0.5, 0.27, 0.07), disc(0.5, 0.5, 0.07),
                 stroke([(0.5, 0.5), (0.24, 0.47)], 0.06), stroke([(0.5, 0.5), (0.76, 0.47)], 0.06),
                 stroke([(0.5, 0.5), (0.5, 0.77)], 0.06)),
    # A school building with a flag.
    "jxzs": any_of(polygon([(0.22, 0.48), (0.5, 0.3), (0.78, 0.48)]),
                   but_not(box(0.28, 0.48, 0.72, 0.78), box(0.44, 0.6, 0.56, 0.78)),
                   stroke([(0.5, 0.31), (0.5, 0.16)], 0.035), polygon([(0.5, 0.16), (0.64, 0.2), (0.5, 0.24)])),
    # A calendar page: booking.
    "yy": any_of(but_not(box(0.26, 0.3, 0.74, 0.74, 0.05), box(0.31, 0.42, 0.69, 0.69)),
                 stroke([(0.38, 0.24), (0.38, 0.34)], 0.06), stroke([(0.62, 0.24), (0.62, 0.34)], 0.06),
                 box(0.36, 0.48, 0.46, 0.56), box(0.54, 0.48, 0.64, 0.56), box(0.36, 0.6, 0.46, 0.66)),
    "pj": star(0.5, 0.53, 0.28, 0.12),
    # A light bulb: exam tips.
    "ksmj": any_of(disc(0.5, 0.44, 0.18), polygon([(0.4, 0.55), (0.6, 0.55), (0.57, 0.66), (0.43, 0.66)]),
                   box(0.43, 0.68, 0.57, 0.72), box(0.45, 0.74, 0.55, 0.77)),
    # A checklist: read before the exam.
    "kqbd": any_of(stroke([(0.28, 0.36), (0.33, 0.41), (0.4, 0.32)], 0.05), stroke([(0.48, 0.36), (0.72, 0.36)], 0.06),
                   stroke([(0.28, 0.52), (0.33, 0.57), (0.4, 0.48)], 0.05), stroke([(0.48, 0.52), (0.72, 0.52)], 0.06),
                   stroke([(0.28, 0.68), (0.33, 0.73), (0.4, 0.64)], 0.05), stroke([(0.48, 0.68), (0.72, 0.68)], 0.06)),
    # An exam sheet with a tick: mock exam.
    "mn": any_of(frame_of(0.28, 0.22, 0.72, 0.78, 0.06, 0.04),
                 stroke([(0.37, 0.5), (0.46, 0.6), (0.63, 0.38)], 0.08)),
    # Row signs: a person with a plus, an "i", a handset, a speech bubble.
    "regist": any_of(person(0.4, 0.14, 0.86), stroke([(0.8, 0.28), (0.8, 0.56)], 0.09),
                     stroke([(0.66, 0.42), (0.94, 0.42)], 0.09)),
    "about": any_of(ring(0.5, 0.5, 0.36, 0.08), disc(0.5, 0.32, 0.06), stroke([(0.5, 0.45), (0.5, 0.72)], 0.1)),
    "phone": any_of(stroke([(0.3, 0.2), (0.24, 0.32), (0.28, 0.5), (0.42, 0.68), (0.58, 0.78), (0.72, 0.76)], 0.12),
                    stroke([(0.26, 0.2), (0.38, 0.24)], 0.16), stroke([(0.76, 0.62), (0.8, 0.74)], 0.16)),
    "feedback": any_of(box(0.14, 0.2, 0.86, 0.66, 0.12), polygon([(0.3, 0.6), (0.48, 0.6), (0.28, 0.84)])),
}


def tile(sign, size=120):
    """A white sign on a green rounded square."""
    radius, inset = size * 0.2, 1.0

    def paint(x, y):
        if not in_rounded_rect(x, y, inset, inset, size - inset, size - inset, radius):
            return CLEAR
        return (*WHITE, 1) if sign(x / size, y / size) else (*GREEN, 1)

    return draw(size, size, paint)


def entry(sign, size=72):
    """A white sign on a green disc."""
    centre = size / 2

    def paint(x, y):
        if math.hypot(x - centre, y - centre) > centre - 1:
            return CLEAR
        return (*WHITE, 1) if sign(x / size, y / size) else (*GREEN, 1)

    return draw(size, size, paint)


def plain(sign, colour, size=52):
    """A sign alone, in one colour."""
    return draw(size, size, lambda x, y: (*colour, 1) if sign(x / size, y / size) else CLEAR)


def avatar(size=128):
    """A white person on a grey disc."""
    centre = size / 2
    figure = person(0.5, 0.22, 0.66)

    def paint(x, y):
        if math.hypot(x - centre, y - centre) > centre - 1:
            return CLEAR
        pixel = over(CLEAR, AVATAR_GREY, 1)
        return over(pixel, WHITE, 1) if figure(x / size, y / size) else pixel

    return draw(size, size, paint)


def arrow(width=16, height=28):
    points = [(width * 0.3, height * 0.2), (width * 0.7, height * 0.5), (width * 0.3, height * 0.8)]
    return draw(width, height, lambda x, y: (*ARROW_GREY, 1) if near_path(x, y, points, width * 0.16) else CLEAR)


PICTURES = {
    **{f"hub_tile_{name}": (lambda name=name: tile(SIGNS[name])) for name in ("wybm", "xyxx", "bmxz", "pl", "jxzs")},
    **{f"hub_entry_{name}": (lambda name=name: entry(SIGNS[name])) for name in ("yy", "pj", "ksmj", "kqbd", "mn")},
    **{f"hub_row_{name}": (lambda name=name: plain(SIGNS[name], GREEN)) for name in ("regist", "about", "phone", "feedback")},
    "hub_avatar": avatar,
    "hub_arrow": arrow,
}

if __name__ == "__main__":
    write_pictures(PICTURES)
