#!/usr/bin/env python3
"""The icons of our own: the field's objects that no icon theme draws.

Each icon is drawn once on the 16-pixel grid of the Breeze theme (cells 0 to 15, a 1-pixel
line through the middle of a cell, the theme's text colour for outlines and its accent
colours for what stands out) and written as SVG twice: at 16 pixels as drawn, and at 22
pixels (the theme's tool-bar grid, shown in a 24-pixel frame) with every cell moved to its
place on that grid, so the lines stay one pixel wide and sharp at both sizes.

    own_icons.py OUTDIR    writes OUTDIR/16/<name>.svg and OUTDIR/22/<name>.svg
"""

import math
import os
import sys

# The Breeze palette.
TEXT = "#232629"
GREY = "#7f8c8d"
LIGHT = "#eff0f1"
WHITE = "#fcfcfc"
BLUE = "#3daee9"
DARKBLUE = "#1d99f3"
RED = "#da4453"
GREEN = "#27ae60"
ORANGE = "#f67400"
YELLOW = "#fdbc4b"
SAND = "#f9d48b"
CLAY = "#c9a06b"


class Canvas:
    """Drawing in cells of the 16-pixel grid, written for a grid of `size` pixels."""

    def __init__(self, size):
        self.size = size
        self.parts = []
        self.defs = []
        self.clip = None

    # A cell's place on this grid (0 -> 0, 15 -> size - 1).
    def cell(self, c):
        return round(c * (self.size - 1) / 15.0)

    def centre(self, c):
        """The middle of cell c (fractions in between stay in between)."""
        lo = math.floor(c)
        f = c - lo
        return self.cell(lo) + 0.5 + f * (self.cell(lo + 1) - self.cell(lo) if f else 0)

    def scale(self, v):
        return v * (self.size - 1) / 15.0

    def _attrs(self, stroke, fill, width, opacity, join="miter"):
        a = 'fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%g"' % (stroke, width)
            a += ' stroke-linecap="square" stroke-linejoin="%s"' % join
        if opacity != 1:
            a += ' opacity="%g"' % opacity
        if self.clip:
            a += ' clip-path="url(#%s)"' % self.clip
        return a

    def box(self, x0, y0, x1, y1, fill=None, stroke=None, opacity=1):
        """Cells x0..x1, y0..y1 filled; a stroke runs through the outer cells."""
        if fill:
            X0, Y0 = self.cell(x0), self.cell(y0)
            X1, Y1 = self.cell(x1) + 1, self.cell(y1) + 1
            self.parts.append('<rect x="%g" y="%g" width="%g" height="%g" %s/>'
                              % (X0, Y0, X1 - X0, Y1 - Y0, self._attrs(None, fill, 1, opacity)))
        if stroke:
            X0, Y0 = self.centre(x0), self.centre(y0)
            X1, Y1 = self.centre(x1), self.centre(y1)
            self.parts.append('<rect x="%g" y="%g" width="%g" height="%g" %s/>'
                              % (X0, Y0, X1 - X0, Y1 - Y0, self._attrs(stroke, None, 1, opacity)))

    def line(self, x0, y0, x1, y1, stroke=TEXT, width=1, opacity=1):
        self.parts.append('<path d="M%g %gL%g %g" %s/>' % (
            self.centre(x0), self.centre(y0), self.centre(x1), self.centre(y1),
            self._attrs(stroke, None, width, opacity)))

    def poly(self, points, stroke=None, fill=None, closed=True, width=1, opacity=1, join="miter"):
        d = "M" + "L".join("%g %g" % (self.centre(x), self.centre(y)) for x, y in points)
        if closed:
            d += "Z"
        self.parts.append('<path d="%s" %s/>' % (d, self._attrs(stroke, fill, width, opacity, join)))

    def circle(self, cx, cy, r, stroke=None, fill=None, width=1, opacity=1):
        self.parts.append('<circle cx="%g" cy="%g" r="%g" %s/>' % (
            self.centre(cx), self.centre(cy), self.scale(r), self._attrs(stroke, fill, width, opacity)))

    def ellipse(self, cx, cy, rx, ry, stroke=None, fill=None, rotate=0, width=1, opacity=1):
        X, Y = self.centre(cx), self.centre(cy)
        t = ' transform="rotate(%g %g %g)"' % (rotate, X, Y) if rotate else ""
        self.parts.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s %s/>' % (
            X, Y, self.scale(rx), self.scale(ry), t, self._attrs(stroke, fill, width, opacity)))

    def clip_box(self, x0, y0, x1, y1):
        name = "c%d" % len(self.defs)
        X0, Y0 = self.cell(x0), self.cell(y0)
        self.defs.append('<clipPath id="%s"><rect x="%g" y="%g" width="%g" height="%g"/></clipPath>'
                         % (name, X0, Y0, self.cell(x1) + 1 - X0, self.cell(y1) + 1 - Y0))
        self.clip = name

    def svg(self):
        s = self.size
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
                % (s, s, s, s, defs, "\n".join(self.parts)))


ICONS = {}


def icon(name):
    def register(f):
        ICONS[name] = f
        return f
    return register


# --- tree and check boxes --------------------------------------------------------------

@icon("tree-line")
def _(c):
    for y in range(0, 16, 2):
        c.box(7, y, 7, y, fill=GREY)


@icon("tree-branch")
def _(c):
    for y in range(0, 16, 2):
        c.box(7, y, 7, y, fill=GREY)
    for x in range(9, 16, 2):
        c.box(x, 7, x, 7, fill=GREY)


@icon("tree-plus")
def _(c):
    c.box(3, 3, 11, 11, fill=WHITE, stroke=TEXT)
    c.line(5, 7, 9, 7)
    c.line(7, 5, 7, 9)


@icon("tree-minus")
def _(c):
    c.box(3, 3, 11, 11, fill=WHITE, stroke=TEXT)
    c.line(5, 7, 9, 7)


@icon("checkbox-unchecked")
def _(c):
    c.box(2, 2, 13, 13, fill=WHITE, stroke=TEXT)


@icon("checkbox-checked")
def _(c):
    c.box(2, 2, 13, 13, fill=BLUE, stroke=DARKBLUE)
    c.poly([(4.5, 7.5), (6.5, 9.5), (10.5, 5.5)], stroke=WHITE, closed=False, width=1.6)


# --- scales and axes -------------------------------------------------------------------

@icon("scale-bar-vertical")
def _(c):
    c.box(6, 1, 9, 14, fill=WHITE, stroke=TEXT)
    c.box(6, 1, 9, 4, fill=TEXT)
    c.box(6, 8, 9, 11, fill=TEXT)
    c.line(11, 1, 12, 1)
    c.line(11, 14, 12, 14)


@icon("axis-horizontal")
def _(c):
    c.line(1, 12, 14, 12)
    for x in (1, 5, 9, 13):
        c.line(x, 13, x, 14)
    c.poly([(1, 9), (4, 4), (8, 8), (11, 3), (14, 5)], stroke=BLUE, closed=False, join="round")


@icon("axis-right")
def _(c):
    c.line(13, 1, 13, 14)
    for y in (2, 6, 10, 14):
        c.line(14, y, 15, y)
    c.poly([(6, 1), (2, 4), (8, 7), (3, 11), (9, 14)], stroke=BLUE, closed=False, join="round")


@icon("depth-scale")
def _(c):
    c.box(5, 0, 10, 15, fill=WHITE, stroke=TEXT)
    for y in (3, 7, 11):
        c.line(6, y, 8, y)
    for y in (5, 9, 13):
        c.line(6, y, 7, y)
    c.poly([(12, 11), (14, 11), (13, 14)], fill=BLUE)


@icon("scale-vertical")
def _(c):
    c.line(7, 1, 7, 14)
    for y in (1, 7, 14):
        c.line(4, y, 10, y)
    for y in (4, 11):
        c.line(5, y, 9, y)


@icon("scale-horizontal")
def _(c):
    c.line(1, 7, 14, 7)
    for x in (1, 7, 14):
        c.line(x, 4, x, 10)
    for x in (4, 11):
        c.line(x, 5, x, 9)


# --- ground: layers, boreholes, wells, water --------------------------------------------

def _band(c, y0, y1, fill):
    c.box(1, y0, 14, y1, fill=fill)
    c.line(1, y0, 14, y0)


@icon("layer")
def _(c):
    c.box(1, 5, 14, 10, fill=SAND)
    c.line(1, 4, 14, 4)
    c.line(1, 11, 14, 11)
    for x, y in ((3, 7), (7, 8), (11, 7), (5, 9), (9, 6), (13, 9)):
        c.box(x, y, x, y, fill=ORANGE)


@icon("layer-active")
def _(c):
    c.box(1, 5, 14, 10, fill=BLUE)
    c.line(1, 4, 14, 4)
    c.line(1, 11, 14, 11)
    for x, y in ((3, 7), (7, 8), (11, 7), (5, 9), (9, 6), (13, 9)):
        c.box(x, y, x, y, fill=WHITE)


@icon("layers")
def _(c):
    c.box(1, 1, 14, 4, fill=SAND)
    c.box(1, 6, 14, 9, fill=CLAY)
    c.box(1, 11, 14, 14, fill=GREY)
    for y in (0, 5, 10, 15):
        c.line(1, y, 14, y)


@icon("sublayers")
def _(c):
    c.box(1, 1, 14, 14, fill=SAND, stroke=TEXT)
    for y in (5, 10):
        for x in range(2, 14, 2):
            c.box(x, y, x, y, fill=TEXT)
    c.box(2, 11, 13, 13, fill=CLAY)


@icon("sublayer-area")
def _(c):
    c.box(1, 3, 14, 12, fill=SAND, stroke=TEXT)
    c.clip_box(2, 4, 13, 11)
    for x in range(-8, 16, 4):
        c.line(x, 12, x + 9, 3, stroke=ORANGE)
    c.clip = None


@icon("borehole")
def _(c):
    c.line(5, 4, 7, 0)
    c.line(10, 4, 8, 0)
    c.line(7, 0, 8, 0)
    c.line(0, 5, 15, 5)
    c.box(6, 6, 9, 14, fill=SAND, stroke=TEXT)
    c.box(7, 10, 8, 13, fill=CLAY)


@icon("boreholes")
def _(c):
    c.line(0, 3, 15, 3)
    c.box(2, 4, 5, 14, fill=SAND, stroke=TEXT)
    c.box(3, 9, 4, 13, fill=CLAY)
    c.box(10, 4, 13, 12, fill=SAND, stroke=TEXT)
    c.box(11, 8, 12, 11, fill=CLAY)


def _log(c, x0=4, x1=11):
    c.box(x0, 1, x1, 4, fill=SAND)
    c.box(x0, 5, x1, 8, fill=CLAY)
    c.box(x0, 9, x1, 11, fill=GREY)
    c.box(x0, 12, x1, 14, fill=SAND)
    c.box(x0, 1, x1, 14, stroke=TEXT)
    for y in (4, 8, 11):
        c.line(x0, y, x1, y)


@icon("borehole-log")
def _(c):
    _log(c)
    for y in (1, 5, 9, 13):
        c.line(1, y, 2, y)


@icon("log-line")
def _(c):
    _log(c, 2, 8)
    c.line(0, 7, 15, 7, stroke=BLUE, width=1)
    c.poly([(12, 4), (14, 7), (12, 10)], stroke=BLUE, closed=False)


@icon("log-extras")
def _(c):
    _log(c, 2, 8)
    c.poly([(12, 3), (15, 9), (9, 9)], fill=ORANGE, stroke=TEXT)
    c.line(12, 11, 12, 13)


@icon("sample")
def _(c):
    c.box(3, 1, 12, 3, fill=TEXT)
    c.box(4, 4, 11, 14, fill=WHITE, stroke=TEXT)
    c.box(5, 8, 10, 13, fill=CLAY)


@icon("samples")
def _(c):
    for x0 in (1, 9):
        c.box(x0, 2, x0 + 5, 3, fill=TEXT)
        c.box(x0, 4, x0 + 5, 14, fill=WHITE, stroke=TEXT)
        c.box(x0 + 1, 8, x0 + 4, 13, fill=CLAY if x0 == 1 else SAND)


@icon("groundwater")
def _(c):
    c.poly([(3, 2), (12, 2), (7.5, 8)], fill=BLUE, stroke=DARKBLUE)
    c.line(2, 10, 13, 10, stroke=DARKBLUE)
    c.line(4, 12, 11, 12, stroke=DARKBLUE)
    c.line(6, 14, 9, 14, stroke=DARKBLUE)


@icon("groundwater-level")
def _(c):
    c.box(1, 9, 14, 14, fill=BLUE, opacity=0.35)
    c.line(1, 8, 14, 8, stroke=DARKBLUE)
    c.poly([(4, 2), (11, 2), (7.5, 7)], fill=BLUE, stroke=DARKBLUE)


@icon("ground-level")
def _(c):
    c.line(0, 6, 15, 6)
    for x in (3, 7, 11, 15):
        c.line(x, 7, x - 3, 10)
    c.poly([(5, 1), (10, 1), (7.5, 4)], fill=TEXT)


def _tube(c, x0, x1, top=1):
    c.box(x0, top, x1, 14, fill=WHITE, stroke=TEXT)
    for y in (9, 11, 13):
        c.line(x0 + 1, y, x1 - 1, y, stroke=BLUE)


@icon("piezometer")
def _(c):
    c.line(0, 4, 15, 4, stroke=GREY)
    _tube(c, 6, 9)
    c.poly([(11, 5), (15, 5), (13, 7)], fill=BLUE)


@icon("piezometers")
def _(c):
    c.line(0, 4, 15, 4, stroke=GREY)
    _tube(c, 2, 5)
    _tube(c, 10, 13, top=2)


@icon("well")
def _(c):
    c.line(0, 4, 3, 4)
    c.line(12, 4, 15, 4)
    c.box(4, 8, 11, 14, fill=BLUE)
    c.line(4, 1, 4, 14)
    c.line(11, 1, 11, 14)
    c.line(4, 14, 11, 14)
    c.line(7, 0, 7, 11, stroke=TEXT)
    c.line(8, 0, 8, 11, stroke=TEXT)


@icon("well-screen")
def _(c):
    c.line(4, 1, 4, 14)
    c.line(11, 1, 11, 14)
    c.line(4, 14, 11, 14)
    for y in (7, 9, 11):
        c.line(5, y, 10, y, stroke=BLUE)
    c.line(5, 4, 10, 4, stroke=GREY)


@icon("cross-section")
def _(c):
    c.poly([(0, 5), (4, 3), (9, 6), (15, 3), (15, 9), (9, 10), (0, 8)], fill=SAND)
    c.poly([(0, 8), (9, 10), (15, 9), (15, 15), (0, 15)], fill=CLAY)
    c.poly([(0, 5), (4, 3), (9, 6), (15, 3)], stroke=TEXT, closed=False, join="round")
    c.poly([(0, 8), (9, 10), (15, 9)], stroke=TEXT, closed=False, join="round", opacity=0.6)
    c.line(4, 4, 4, 13, stroke=TEXT)
    c.line(11, 5, 11, 13, stroke=TEXT)


@icon("isoline")
def _(c):
    c.ellipse(7.5, 7.5, 6.5, 5, stroke=DARKBLUE)
    c.ellipse(7, 7.5, 4, 3, stroke=BLUE)
    c.circle(7, 7.5, 1, fill=BLUE)


@icon("geothermal")
def _(c):
    c.box(6, 1, 9, 10, fill=WHITE, stroke=TEXT)
    c.box(7, 5, 8, 10, fill=RED)
    c.circle(7.5, 12.5, 2.5, fill=RED, stroke=TEXT)
    for y in (3, 6):
        c.line(11, y, 13, y, stroke=GREY)


@icon("hammer")
def _(c):
    c.box(2, 2, 13, 5, fill=TEXT)
    c.poly([(13, 2), (15, 3.5), (13, 5)], fill=TEXT)
    c.box(7, 6, 8, 14, fill=ORANGE)


@icon("flask")
def _(c):
    c.poly([(5.5, 9), (9.5, 9), (13, 14), (2, 14)], fill=BLUE)
    c.poly([(6, 1), (6, 5), (2, 14), (13, 14), (9, 5), (9, 1)], stroke=TEXT)
    c.line(5, 1, 10, 1)


@icon("sieve")
def _(c):
    c.box(1, 4, 14, 11, fill=LIGHT, stroke=TEXT)
    for x in range(3, 13, 2):
        c.line(x, 5, x, 10, stroke=GREY)
    c.line(2, 8, 13, 8, stroke=GREY)


@icon("sieves")
def _(c):
    for y0 in (1, 8):
        c.box(1, y0, 14, y0 + 5, fill=LIGHT, stroke=TEXT)
        for x in range(3, 13, 2 if y0 == 1 else 3):
            c.line(x, y0 + 1, x, y0 + 4, stroke=GREY)


# --- data sequences and charts ----------------------------------------------------------

@icon("data-sequence")
def _(c):
    c.line(1, 0, 1, 15)
    c.poly([(4, 1), (10, 3), (6, 6), (13, 9), (7, 12), (11, 14)], stroke=BLUE, closed=False, join="round")


@icon("data-sequences")
def _(c):
    c.line(1, 0, 1, 15)
    c.poly([(3, 1), (7, 4), (4, 8), (8, 11), (5, 14)], stroke=BLUE, closed=False, join="round")
    c.poly([(10, 1), (14, 4), (11, 7), (14, 11), (9, 14)], stroke=ORANGE, closed=False, join="round")


@icon("data-sequence-style")
def _(c):
    c.line(1, 0, 1, 15)
    pts = [(4, 2), (11, 5), (6, 9), (12, 13)]
    c.poly(pts, stroke=BLUE, closed=False, join="round")
    for x, y in pts:
        c.box(x - 1, y - 1, x + 1, y + 1, fill=ORANGE)


@icon("data-sequence-layout")
def _(c):
    c.box(0, 0, 15, 15, stroke=TEXT)
    c.line(4, 1, 4, 14, stroke=GREY)
    c.poly([(6, 2), (11, 4), (7, 8), (13, 11), (9, 13)], stroke=BLUE, closed=False, join="round")
    _band_small = [(1, 2, SAND), (1, 6, CLAY), (1, 10, GREY)]
    for x, y, f in _band_small:
        c.box(x, y, x + 1, y + 3, fill=f)


@icon("data-peaks")
def _(c):
    c.line(0, 13, 15, 13)
    c.poly([(0, 12), (3, 12), (4, 3), (5, 12), (8, 12), (9, 7), (10, 12), (12, 12), (13, 9), (14, 12), (15, 12)],
           stroke=BLUE, closed=False)


@icon("timeline")
def _(c):
    c.line(0, 13, 15, 13)
    for x in (1, 5, 9, 13):
        c.line(x, 14, x, 15)
    c.poly([(1, 9), (4, 6), (7, 8), (10, 2), (14, 5)], stroke=BLUE, closed=False, join="round")
    for x, y in ((4, 6), (10, 2)):
        c.circle(x, y, 1.2, fill=ORANGE)


@icon("chart-piper")
def _(c):
    c.poly([(0, 15), (3.5, 9), (7, 15)], stroke=TEXT)
    c.poly([(8, 15), (11.5, 9), (15, 15)], stroke=TEXT)
    c.poly([(7.5, 1), (11, 6.5), (7.5, 12), (4, 6.5)], stroke=TEXT, fill=LIGHT)
    for x, y in ((3.5, 13), (11, 13), (7.5, 5)):
        c.circle(x, y, 1, fill=BLUE)


@icon("chart-durov")
def _(c):
    c.box(6, 6, 15, 15, stroke=TEXT, fill=LIGHT)
    c.poly([(6, 4), (15, 4), (10.5, 0)], stroke=TEXT)
    c.poly([(4, 6), (4, 15), (0, 10.5)], stroke=TEXT)
    for x, y in ((10, 10), (12, 12), (10.5, 2.5), (2.5, 10.5)):
        c.circle(x, y, 1, fill=BLUE)


@icon("chart-ternary")
def _(c):
    c.poly([(0, 14), (7.5, 1), (15, 14)], stroke=TEXT, fill=LIGHT)
    for x, y in ((6, 9), (9, 11), (8, 6), (11, 12)):
        c.circle(x, y, 1, fill=BLUE)


@icon("chart-plasticity")
def _(c):
    c.poly([(1, 0), (1, 14), (15, 14)], stroke=TEXT, closed=False)
    c.line(3, 13, 14, 2, stroke=BLUE)
    c.line(8, 1, 8, 13, stroke=GREY)
    c.circle(11, 8, 1.3, fill=ORANGE)


@icon("chart-grain")
def _(c):
    c.poly([(1, 0), (1, 14), (15, 14)], stroke=TEXT, closed=False)
    for x in (5, 9, 13):
        c.line(x, 1, x, 13, stroke=GREY, opacity=0.5)
    c.poly([(2, 12), (5, 11), (7, 8), (8, 5), (10, 3), (15, 2)], stroke=BLUE, closed=False, join="round")


@icon("chart-schoeller")
def _(c):
    for x in (1, 5, 10, 14):
        c.line(x, 0, x, 15, stroke=GREY)
    c.poly([(1, 4), (5, 10), (10, 5), (14, 8)], stroke=BLUE, closed=False, join="round")
    c.poly([(1, 8), (5, 13), (10, 9), (14, 12)], stroke=ORANGE, closed=False, join="round")


@icon("chart-stiff")
def _(c):
    c.poly([(7.5, 1), (13, 4), (10, 7.5), (14, 11), (7.5, 14), (2, 11), (5, 7.5), (1, 4)], fill=BLUE,
           stroke=DARKBLUE, opacity=0.9)
    c.line(7, 0, 7, 15, stroke=TEXT)


@icon("chart-boxplot")
def _(c):
    c.line(4, 1, 4, 4)
    c.line(4, 11, 4, 14)
    c.box(2, 4, 6, 11, fill=BLUE, stroke=TEXT)
    c.line(2, 8, 6, 8, stroke=WHITE)
    c.line(11, 0, 11, 3)
    c.line(11, 9, 11, 12)
    c.box(9, 3, 13, 9, fill=ORANGE, stroke=TEXT)
    c.line(9, 6, 13, 6, stroke=WHITE)


# --- signs, symbols, legends -------------------------------------------------------------

def _hatch(c, x0, y0, x1, y1, colour=TEXT):
    c.clip_box(x0, y0, x1, y1)
    for x in range(x0 - (y1 - y0), x1 + 1, 3):
        c.line(x, y1, x + (y1 - y0), y0, stroke=colour)
    c.clip = None


@icon("sign")
def _(c):
    c.box(2, 2, 13, 13, fill=SAND)
    _hatch(c, 3, 3, 12, 12)
    c.box(2, 2, 13, 13, stroke=TEXT)


@icon("sign-outline")
def _(c):
    c.box(1, 1, 14, 14, stroke=TEXT)
    c.box(4, 4, 11, 11, fill=SAND)
    _hatch(c, 4, 4, 11, 11, GREY)
    c.box(3, 3, 12, 12, stroke=BLUE)


@icon("sign-level")
def _(c):
    c.box(3, 1, 12, 8, fill=SAND)
    _hatch(c, 4, 2, 11, 7)
    c.box(3, 1, 12, 8, stroke=TEXT)
    c.line(0, 11, 15, 11, stroke=BLUE)
    c.line(0, 13, 15, 13, stroke=BLUE, opacity=0.5)


@icon("sign-merged")
def _(c):
    c.box(1, 1, 9, 9, fill=SAND)
    _hatch(c, 2, 2, 8, 8)
    c.box(1, 1, 9, 9, stroke=TEXT)
    c.box(6, 6, 14, 14, fill=CLAY, stroke=TEXT)
    for x, y in ((8, 8), (11, 8), (8, 11), (11, 11), (13, 13)):
        c.box(x, y, x, y, fill=TEXT)


@icon("sign-library")
def _(c):
    for (x, y, f) in ((1, 1, SAND), (8, 1, CLAY), (1, 8, GREY), (8, 8, BLUE)):
        c.box(x, y, x + 6, y + 6, fill=f, stroke=TEXT)
    _hatch(c, 2, 2, 6, 6)


@icon("symbol")
def _(c):
    c.poly([(1.5, 13), (7.5, 2), (13.5, 13)], stroke=TEXT, fill=WHITE)
    c.circle(7.5, 9.5, 1.6, fill=ORANGE)


@icon("symbol-type")
def _(c):
    c.poly([(0.5, 9), (4, 2), (7.5, 9)], stroke=TEXT, fill=WHITE)
    c.line(10, 3, 15, 3)
    c.line(10, 6, 15, 6)
    c.line(10, 9, 13, 9)
    c.circle(4, 13, 1.5, fill=ORANGE)
    c.line(8, 13, 15, 13, stroke=GREY)


@icon("symbol-library")
def _(c):
    c.circle(3.5, 3.5, 2.5, stroke=TEXT)
    c.poly([(9, 6), (11.5, 1), (14, 6)], stroke=TEXT)
    c.box(1, 9, 6, 14, fill=ORANGE)
    c.line(9, 11.5, 14, 11.5, stroke=BLUE)
    c.line(11.5, 9, 11.5, 14, stroke=BLUE)


@icon("legend")
def _(c):
    for y, f in ((2, SAND), (7, CLAY), (12, BLUE)):
        c.box(1, y - 1, 4, y + 1, fill=f, stroke=TEXT)
        c.line(7, y, 14, y)


@icon("legend-item")
def _(c):
    c.box(1, 4, 6, 11, fill=SAND)
    _hatch(c, 2, 5, 5, 10)
    c.box(1, 4, 6, 11, stroke=TEXT)
    c.line(9, 6, 14, 6)
    c.line(9, 9, 13, 9, stroke=GREY)


# --- dictionaries, locations, maps ----------------------------------------------------------

def _book(c, x0, x1, colour):
    c.box(x0, 1, x1, 14, fill=WHITE, stroke=TEXT)
    c.box(x0 + 1, 2, x0 + 1, 13, fill=colour)
    c.line(x0 + 3, 4, x1 - 2, 4, stroke=GREY)
    c.line(x0 + 3, 6, x1 - 2, 6, stroke=GREY)


@icon("dictionary")
def _(c):
    _book(c, 3, 12, BLUE)
    c.poly([(7, 12), (8.5, 8), (10, 12)], stroke=TEXT, closed=False)
    c.line(7.5, 11, 9.5, 11)


@icon("dictionaries")
def _(c):
    _book(c, 1, 7, BLUE)
    _book(c, 8, 14, ORANGE)


def _pin(c, cx, cy, r, colour):
    c.poly([(cx - r * 0.8, cy + r * 0.6), (cx, cy + r * 2.2), (cx + r * 0.8, cy + r * 0.6)], fill=colour)
    c.circle(cx, cy, r, fill=colour)
    c.circle(cx, cy, r * 0.4, fill=WHITE)


@icon("location")
def _(c):
    c.ellipse(7.5, 13.5, 5, 1.3, fill=GREY, opacity=0.5)
    _pin(c, 7.5, 5, 4, RED)


@icon("locations")
def _(c):
    c.ellipse(7.5, 13.5, 7, 1.3, fill=GREY, opacity=0.5)
    _pin(c, 4, 6, 3, BLUE)
    _pin(c, 11, 4, 3, RED)


@icon("location-type")
def _(c):
    _pin(c, 4, 4, 3, RED)
    c.line(9, 2, 15, 2)
    c.line(9, 5, 13, 5, stroke=GREY)
    c.box(1, 11, 14, 14, fill=LIGHT, stroke=TEXT)
    c.line(3, 12.5, 9, 12.5, stroke=GREY)


@icon("location-types")
def _(c):
    for y, col in ((1, RED), (6, BLUE), (11, GREEN)):
        c.circle(2.5, y + 1.5, 1.8, fill=col)
        c.line(6, y + 1, 14, y + 1)
        c.line(6, y + 3, 11, y + 3, stroke=GREY)


@icon("site-plan")
def _(c):
    c.box(0, 0, 15, 15, fill=WHITE, stroke=TEXT)
    c.poly([(1, 10), (5, 8), (9, 11), (14, 7)], stroke=GREEN, closed=False, join="round")
    for x, y in ((4, 4), (10, 3), (7, 12)):
        c.circle(x, y, 1.5, fill=RED)
    c.poly([(12, 13), (13, 10), (14, 13)], fill=TEXT)


@icon("gis")
def _(c):
    c.poly([(0, 2), (5, 0), (10, 2), (15, 0), (15, 13), (10, 15), (5, 13), (0, 15)], fill=WHITE, stroke=TEXT)
    c.poly([(5, 0), (10, 2), (10, 15), (5, 13)], fill=GREEN, opacity=0.35)
    c.line(5, 0, 5, 13)
    c.line(10, 2, 10, 15)
    c.poly([(1, 10), (4, 7), (8, 9), (14, 5)], stroke=BLUE, closed=False, join="round")


@icon("north-arrow")
def _(c):
    c.poly([(7.5, 0), (7.5, 10), (2, 14)], fill=TEXT)
    c.poly([(7.5, 0), (13, 14), (7.5, 10)], fill=WHITE, stroke=TEXT)


# --- signs and odds -----------------------------------------------------------------------

@icon("traffic-light")
def _(c):
    c.box(4, 0, 11, 15, fill=TEXT)
    c.circle(7.5, 2.7, 1.7, fill=RED)
    c.circle(7.5, 7.5, 1.7, fill=YELLOW)
    c.circle(7.5, 12.3, 1.7, fill=GREEN)


@icon("atom")
def _(c):
    for a in (0, 60, 120):
        c.ellipse(7.5, 7.5, 7, 2.6, stroke=TEXT, rotate=a)
    c.circle(7.5, 7.5, 1.6, fill=BLUE)


@icon("quarlo")
def _(c):
    c.circle(7, 7, 5.5, stroke=DARKBLUE, width=2)
    c.line(9.5, 9.5, 13.5, 13.5, stroke=DARKBLUE, width=2)
    c.box(5, 7, 9, 9, fill=SAND)


def _anchor(row, col):
    def draw(c):
        c.box(0, 0, 15, 15, stroke=GREY)
        for r in range(3):
            for k in range(3):
                x, y = 2 + 5 * k, 2 + 5 * r
                if (r, k) == (row, col):
                    c.box(x - 1, y - 1, x + 2, y + 2, fill=BLUE)
                else:
                    c.box(x, y, x + 1, y + 1, fill=TEXT)
    return draw


for _name, _rc in {"anchor-top-left": (0, 0), "anchor-top": (0, 1), "anchor-top-right": (0, 2),
                   "anchor-left": (1, 0), "anchor-center": (1, 1), "anchor-right": (1, 2),
                   "anchor-bottom-left": (2, 0), "anchor-bottom": (2, 1), "anchor-bottom-right": (2, 2)}.items():
    ICONS[_name] = _anchor(*_rc)


@icon("plus-minus")
def _(c):
    c.line(3, 5, 11, 5)
    c.line(7, 1, 7, 9)
    c.line(3, 12, 11, 12)


@icon("equal")
def _(c):
    c.line(3, 5, 12, 5)
    c.line(3, 10, 12, 10)


@icon("not-equal")
def _(c):
    c.line(3, 5, 12, 5)
    c.line(3, 10, 12, 10)
    c.line(10, 2, 5, 13, stroke=RED)


def _difference(c, left_first):
    a, b = (5.5, 9.5) if left_first else (9.5, 5.5)
    c.circle(a, 7.5, 4.5, fill=BLUE, stroke=TEXT)
    c.circle(b, 7.5, 4.5, fill=WHITE, stroke=TEXT)


@icon("a-minus-b")
def _(c):
    _difference(c, True)


@icon("b-minus-a")
def _(c):
    _difference(c, False)


# --- edit buttons -------------------------------------------------------------------------

@icon("dots")
def _(c):
    for x in (3, 7, 11):
        c.box(x, 10, x + 1, 11, fill=TEXT)


@icon("calculator")
def _(c):
    c.box(3, 1, 12, 14, fill=WHITE, stroke=TEXT)
    c.box(5, 3, 10, 5, fill=BLUE)
    for y in (8, 11):
        for x in (5, 7, 9):
            c.box(x, y, x + 1, y + 1, fill=TEXT)


# --- flags ----------------------------------------------------------------------------------

def _stripes(c, colours, vertical=False, lo=3, hi=12):
    n = len(colours)
    span = (hi - lo + 1) if not vertical else 14
    start = lo if not vertical else 1
    for i, col in enumerate(colours):
        a = start + round(i * span / n)
        b = start + round((i + 1) * span / n) - 1
        if vertical:
            c.box(a, lo, b, hi, fill=col)
        else:
            c.box(1, a, 14, b, fill=col)


def _flag_frame(c, lo=3, hi=12):
    c.box(1, lo, 14, hi, stroke=TEXT, opacity=0.3)


def _flag(colours, vertical=False):
    def draw(c):
        _stripes(c, colours, vertical)
        _flag_frame(c)
    return draw


ICONS["flag-de"] = _flag(["#000000", "#dd0000", "#ffce00"])
ICONS["flag-fr"] = _flag(["#0055a4", "#ffffff", "#ef4135"], vertical=True)
ICONS["flag-it"] = _flag(["#009246", "#ffffff", "#ce2b37"], vertical=True)
ICONS["flag-ru"] = _flag(["#ffffff", "#0039a6", "#d52b1e"])
ICONS["flag-nl"] = _flag(["#ae1c28", "#ffffff", "#21468b"])
ICONS["flag-lt"] = _flag(["#fdb913", "#006a44", "#c1272d"])
ICONS["flag-pl"] = _flag(["#ffffff", "#dc143c"])


@icon("flag-es")
def _(c):
    c.box(1, 3, 14, 12, fill="#aa151b")
    c.box(1, 6, 14, 9, fill="#f1bf00")
    _flag_frame(c)


@icon("flag-se")
def _(c):
    c.box(1, 3, 14, 12, fill="#006aa7")
    c.box(5, 3, 6, 12, fill="#fecc00")
    c.box(1, 7, 14, 8, fill="#fecc00")
    _flag_frame(c)


@icon("flag-pt")
def _(c):
    c.box(1, 3, 6, 12, fill="#006600")
    c.box(7, 3, 14, 12, fill="#ff0000")
    c.circle(6.5, 7.5, 2.2, fill="#ffcc00")
    _flag_frame(c)


@icon("flag-tr")
def _(c):
    c.box(1, 3, 14, 12, fill="#e30a17")
    c.circle(6, 7.5, 3, fill="#ffffff")
    c.circle(6.9, 7.5, 2.4, fill="#e30a17")
    c.circle(10.3, 7.5, 1, fill="#ffffff")
    _flag_frame(c)


@icon("flag-en")
def _(c):
    c.box(1, 3, 14, 12, fill="#012169")
    c.clip_box(1, 3, 14, 12)
    c.line(0, 2, 15, 13, stroke="#ffffff", width=2.5)
    c.line(0, 13, 15, 2, stroke="#ffffff", width=2.5)
    c.line(0, 2, 15, 13, stroke="#c8102e", width=1)
    c.line(0, 13, 15, 2, stroke="#c8102e", width=1)
    c.clip = None
    c.box(6, 3, 9, 12, fill="#ffffff")
    c.box(1, 6, 14, 9, fill="#ffffff")
    c.box(7, 3, 8, 12, fill="#c8102e")
    c.box(1, 7, 14, 8, fill="#c8102e")
    _flag_frame(c)



# --- the chart-type pictures (55 pixels, the chart type chooser) ------------------------
# Drawn on the same 16-cell grid, written for a 55-pixel picture only: lines two pixels wide.

PICTURES = {}
PICTURE_SIZE = 55


def picture(name):
    def register(f):
        PICTURES[name] = f
        return f
    return register


def _axes(c):
    c.poly([(1, 0.5), (1, 14), (14.5, 14)], stroke=TEXT, closed=False, width=2)


def _dots(c, points, fill=BLUE, r=0.7):
    for x, y in points:
        c.circle(x, y, r, fill=fill)


@picture("timeline")
def _(c):
    _axes(c)
    for x in (4, 7, 10, 13):
        c.line(x, 13.5, x, 14.5, stroke=TEXT)
    c.poly([(1.5, 10), (4, 7), (6, 9), (8.5, 4), (11, 6), (14, 3)], stroke=BLUE, closed=False, width=2,
           join="round")
    c.poly([(1.5, 12), (4, 11), (6, 12), (8.5, 9), (11, 10.5), (14, 9)], stroke=ORANGE, closed=False,
           width=2, join="round")


@picture("xy")
def _(c):
    _axes(c)
    _dots(c, [(3, 11), (4.5, 9), (6, 10), (7, 7), (8.5, 8), (9.5, 5), (11, 6), (12.5, 3), (13, 4.5)])


@picture("triangle")
def _(c):
    c.poly([(0.5, 13.5), (7.5, 1), (14.5, 13.5)], stroke=TEXT, fill=LIGHT, width=2)
    _dots(c, [(6, 9), (8.5, 10.5), (7.5, 6), (10.5, 11.5), (5, 11.5)])


@picture("piper")
def _(c):
    c.poly([(0, 15), (3.5, 9), (7, 15)], stroke=TEXT, fill=LIGHT, width=2)
    c.poly([(8, 15), (11.5, 9), (15, 15)], stroke=TEXT, fill=LIGHT, width=2)
    c.poly([(7.5, 0.5), (11, 6.5), (7.5, 12.5), (4, 6.5)], stroke=TEXT, fill=LIGHT, width=2)
    _dots(c, [(3.5, 13), (11.5, 13), (7.5, 5), (8, 8)])


@picture("durov2020")
def _(c):
    c.box(5, 5, 14.5, 14.5, stroke=TEXT, fill=LIGHT)
    c.poly([(5, 3.5), (14.5, 3.5), (9.75, 0)], stroke=TEXT, width=2)
    c.poly([(3.5, 5), (3.5, 14.5), (0, 9.75)], stroke=TEXT, width=2)
    c.line(5, 9.75, 14.5, 9.75, stroke=GREY)
    c.line(9.75, 5, 9.75, 14.5, stroke=GREY)
    _dots(c, [(8, 8), (11.5, 12), (12, 7), (9.75, 2), (1.8, 9.75)], fill=GREEN)


@picture("durov1996")
def _(c):
    c.box(5, 5, 14.5, 14.5, stroke=TEXT, fill=LIGHT)
    c.poly([(5, 3.5), (14.5, 3.5), (9.75, 0)], stroke=TEXT, width=2)
    c.poly([(3.5, 5), (3.5, 14.5), (0, 9.75)], stroke=TEXT, width=2)
    _dots(c, [(8, 8), (11.5, 12), (12, 7), (9.75, 2), (1.8, 9.75)])


@picture("genese")
def _(c):
    c.poly([(0.5, 13.5), (7.5, 1), (14.5, 13.5)], stroke=TEXT, fill=LIGHT, width=2)
    c.poly([(4, 7.25), (11, 7.25), (7.5, 13.5)], stroke=GREY, closed=True)
    c.poly([(4, 7.25), (11, 7.25), (7.5, 13.5)], fill=SAND, opacity=0.6)
    _dots(c, [(7.5, 9.5), (6, 11), (9.5, 4.5)], fill=RED)


@picture("singlecharts")
def _(c):
    c.circle(4.5, 6, 4, fill=BLUE)
    c.poly([(4.5, 6), (4.5, 2), (8.5, 6)], fill=ORANGE)
    c.poly([(4.5, 6), (8.5, 6), (5.9, 9.8)], fill=GREEN)
    c.line(9.5, 14, 15, 14, stroke=TEXT, width=2)
    c.box(10, 7, 11, 13, fill=BLUE)
    c.box(12, 4, 13, 13, fill=ORANGE)
    c.box(14, 9, 15, 13, fill=GREEN)


@picture("grain")
def _(c):
    _axes(c)
    for x in (4.5, 8, 11.5):
        c.line(x, 1, x, 13, stroke=GREY, opacity=0.6)
    for y in (4, 8.5):
        c.line(1.5, y, 14.5, y, stroke=GREY, opacity=0.6)
    c.poly([(1.5, 13), (4, 12.5), (6, 11), (7.5, 8), (8.5, 5), (10, 3), (12, 2), (14.5, 1.5)], stroke=BLUE,
           closed=False, width=2, join="round")


@picture("schoeller")
def _(c):
    for x in (1, 5.5, 10, 14.5):
        c.line(x, 0.5, x, 14.5, stroke=GREY)
    c.poly([(1, 4), (5.5, 10), (10, 5), (14.5, 8)], stroke=BLUE, closed=False, width=2, join="round")
    c.poly([(1, 8), (5.5, 13), (10, 9), (14.5, 12)], stroke=ORANGE, closed=False, width=2, join="round")


@picture("circle")
def _(c):
    for r in (7, 4.5, 2):
        c.circle(7.5, 7.5, r, stroke=GREY if r < 7 else TEXT, width=2 if r == 7 else 1)
    c.line(7.5, 0.5, 7.5, 14.5, stroke=GREY)
    c.line(0.5, 7.5, 14.5, 7.5, stroke=GREY)
    _dots(c, [(10, 5), (4.5, 9.5), (9, 11), (5.5, 4)], fill=RED)


@picture("stiff")
def _(c):
    c.poly([(7.5, 1.5), (13.5, 3.5), (10, 7.5), (14.5, 11), (7.5, 13.5), (2, 11), (5, 7.5), (0.5, 3.5)],
           fill=BLUE, stroke=DARKBLUE, opacity=0.9)
    c.line(7.5, 0, 7.5, 15, stroke=TEXT, width=2)
    for y in (3.5, 7.5, 11):
        c.line(0.5, y, 14.5, y, stroke=GREY, opacity=0.6)


@picture("boxplot")
def _(c):
    _axes(c)
    for x, lo, q1, med, q3, hi in ((4.5, 12, 10, 8.5, 6.5, 3), (10.5, 11, 8.5, 6, 4.5, 1.5)):
        c.line(x, lo, x, hi, stroke=TEXT)
        c.line(x - 1, lo, x + 1, lo, stroke=TEXT)
        c.line(x - 1, hi, x + 1, hi, stroke=TEXT)
        c.box(x - 2, q3, x + 2, q1, fill=LIGHT, stroke=BLUE)
        c.line(x - 2, med, x + 2, med, stroke=ORANGE, width=2)


@picture("histogram")
def _(c):
    _axes(c)
    for x0, top in ((2, 11), (4.5, 7), (7, 3), (9.5, 5.5), (12, 9.5)):
        c.box(x0, top, x0 + 2, 13, fill=BLUE, stroke=DARKBLUE)


def write_pictures(outdir):
    """OUTDIR/55/<name>.svg for each picture; answers the names."""
    folder = os.path.join(outdir, str(PICTURE_SIZE))
    os.makedirs(folder, exist_ok=True)
    for name in sorted(PICTURES):
        canvas = Canvas(PICTURE_SIZE)
        PICTURES[name](canvas)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(canvas.svg())
    return sorted(PICTURES)

def write(outdir):
    names = sorted(ICONS)
    for size in (16, 22):
        folder = os.path.join(outdir, str(size))
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".svg") and old[:-4] not in ICONS:
                os.remove(os.path.join(folder, old))
        for name in names:
            canvas = Canvas(size)
            ICONS[name](canvas)
            with open(os.path.join(folder, name + ".svg"), "w") as f:
                f.write(canvas.svg())
    return names


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print("%d icons" % len(write(sys.argv[1])))
