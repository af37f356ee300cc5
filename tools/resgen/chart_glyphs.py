"""The chart program's pictures: its program icon and the drawing tools of its menus.
Importing this module adds them to glyphs.PICTURES."""
from glyphs import PICTURES, picture_of
from parts import arrow


@picture_of("velkarta")
def velkarta(c, S):
    """The program: a candle chart with a rising line on a rounded tile."""
    tile = S.accent("sky")
    c.rect(1.5, 1.5, 22.5, 22.5, fill=tile, r=4)
    ink = S.paper or S.ink
    for x, lo, top, bottom, hi in ((6.5, 17.5, 15, 12, 10.5), (12, 15, 13, 9.5, 8), (17.5, 11, 9.5, 6, 4.5)):
        c.line([(x, lo), (x, hi)], ink, w=c.w * 0.7)
        c.rect(x - 1.8, bottom, x + 1.8, top, fill=ink)
    c.line([(4, 20), (20, 20)], ink, w=c.w * 0.8)


@picture_of("crosshair")
def crosshair(c, S):
    c.line([(12, 2.5), (12, 21.5)], S.ink)
    c.line([(2.5, 12), (21.5, 12)], S.ink)
    c.circle(12, 12, 4.5, stroke=S.ink)


@picture_of("value-time")
def value_time(c, S):
    """A diagonal span with its price and time legs."""
    c.line([(4, 19), (19, 5)], S.ink)
    c.line([(4, 19), (19, 19)], S.ink, w=c.w * 0.7)
    c.line([(19, 19), (19, 5)], S.ink, w=c.w * 0.7)
    c.circle(4, 19, 1.6, fill=S.ink)
    c.circle(19, 5, 1.6, fill=S.ink)


@picture_of("high-low")
def high_low(c, S):
    """A candle with marks at its high and its low."""
    c.line([(12, 4), (12, 20)], S.ink, w=c.w * 0.8)
    c.rect(9, 8, 15, 16, fill=S.ink)
    c.line([(15.5, 4), (21, 4)], S.ink)
    c.line([(3, 20), (8.5, 20)], S.ink)


@picture_of("day-count")
def day_count(c, S):
    """Two time lines with the span between them."""
    c.line([(4, 3), (4, 21)], S.ink)
    c.line([(20, 3), (20, 21)], S.ink)
    arrow(c, S.ink, 12, 12, 5.5, 12, head=3)
    arrow(c, S.ink, 12, 12, 18.5, 12, head=3)


@picture_of("price-range")
def price_range(c, S):
    """Two price lines with the span between them."""
    c.line([(3, 4), (21, 4)], S.ink)
    c.line([(3, 20), (21, 20)], S.ink)
    arrow(c, S.ink, 12, 12, 12, 5.5, head=3)
    arrow(c, S.ink, 12, 12, 12, 18.5, head=3)


@picture_of("straight-line")
def straight_line(c, S):
    c.line([(3.5, 20.5), (20.5, 3.5)], S.ink)
    c.circle(3.5, 20.5, 2, fill=S.ink)
    c.circle(20.5, 3.5, 2, fill=S.ink)


@picture_of("select-arrow")
def select_arrow(c, S):
    """The pointer that selects drawn objects."""
    c.poly([(6, 3), (6, 19), (10, 15), (13, 21.5), (15.5, 20.5), (12.5, 14), (18, 14)], S.ink)


__all__ = ["PICTURES"]
