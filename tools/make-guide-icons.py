#!/usr/bin/env python3
"""Draws the enrolment guides' topic icons (tg_*.png) and the exam-tip rows' book sign
(ksmj_row.png) into resources/, at twice their size in points. The signs are built from the shape
helpers of make-hub-images.py, so that they look like the hub's own."""
import importlib.util
import math
from pathlib import Path

from pngdraw import GREEN, WHITE, draw, write_pictures

_spec = importlib.util.spec_from_file_location("hub_images", Path(__file__).resolve().parent / "make-hub-images.py")
hub = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(hub)

CLEAR = (0, 0, 0, 0)

# A white sign on a coloured disc, one colour per topic, so the list is easy to scan.
TOPICS = {
    # An identity card: who may apply.
    "tg_condition": ((61, 162, 30), hub.any_of(hub.frame_of(0.22, 0.3, 0.78, 0.7, 0.05, 0.05), hub.disc(0.37, 0.45, 0.06),
                                              hub.stroke([(0.3, 0.6), (0.44, 0.6)], 0.05),
                                              hub.stroke([(0.52, 0.44), (0.7, 0.44)], 0.05),
                                              hub.stroke([(0.52, 0.56), (0.66, 0.56)], 0.05))),
    "tg_school": ((52, 152, 219), hub.SIGNS["jxzs"]),
    # A yen sign: the fees.
    "tg_fee": ((243, 156, 18), hub.any_of(hub.stroke([(0.34, 0.24), (0.5, 0.46), (0.66, 0.24)], 0.07),
                                         hub.stroke([(0.5, 0.46), (0.5, 0.78)], 0.07),
                                         hub.stroke([(0.34, 0.52), (0.66, 0.52)], 0.06),
                                         hub.stroke([(0.34, 0.64), (0.66, 0.64)], 0.06))),
    # A cross: the medical check.
    "tg_health": ((231, 76, 60), hub.any_of(hub.box(0.42, 0.24, 0.58, 0.76, 0.03), hub.box(0.24, 0.42, 0.76, 0.58, 0.03))),
    # Three steps joined by a line: from enrolment to licence.
    "tg_process": ((26, 188, 156), hub.any_of(hub.stroke([(0.26, 0.66), (0.5, 0.5), (0.74, 0.34)], 0.05),
                                             hub.disc(0.26, 0.66, 0.09), hub.disc(0.5, 0.5, 0.09), hub.disc(0.74, 0.34, 0.09))),
    # An exclamation mark in a triangle: cheating and its penalties.
    "tg_warning": ((192, 57, 43), hub.any_of(hub.but_not(hub.polygon([(0.5, 0.2), (0.8, 0.74), (0.2, 0.74)]),
                                                         hub.polygon([(0.5, 0.32), (0.7, 0.68), (0.3, 0.68)])),
                                             hub.stroke([(0.5, 0.42), (0.5, 0.56)], 0.06), hub.disc(0.5, 0.62, 0.035))),
    # A car seen from the side: the licence classes.
    "tg_classes": ((142, 68, 173), hub.any_of(hub.box(0.2, 0.46, 0.8, 0.64, 0.06),
                                             hub.polygon([(0.32, 0.47), (0.4, 0.32), (0.62, 0.32), (0.7, 0.47)]),
                                             hub.disc(0.34, 0.66, 0.08), hub.disc(0.66, 0.66, 0.08))),
}

# An open book: a row of the exam tips and must-read notes.
BOOK = hub.any_of(hub.polygon([(0.12, 0.26), (0.48, 0.32), (0.48, 0.8), (0.12, 0.74)]),
                  hub.polygon([(0.52, 0.32), (0.88, 0.26), (0.88, 0.74), (0.52, 0.8)]))


def disc_icon(colour, sign, size=100):
    centre = size / 2

    def paint(x, y):
        if math.hypot(x - centre, y - centre) > centre - 1:
            return CLEAR
        return (*WHITE, 1) if sign(x / size, y / size) else (*colour, 1)

    return draw(size, size, paint)


PICTURES = {
    **{name: (lambda colour=colour, sign=sign: disc_icon(colour, sign)) for name, (colour, sign) in TOPICS.items()},
    "ksmj_row": lambda: hub.plain(BOOK, GREEN, 48),
}

if __name__ == "__main__":
    write_pictures(PICTURES)
