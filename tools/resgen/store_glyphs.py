"""The store program's pictures: its program icon and the busy icon of its notification
area entry. Importing this module adds them to glyphs.PICTURES."""
from glyphs import PICTURES, picture_of
from parts import circ_arrow


def _store(c, S, tile):
    """A price store: a stack of three discs on a rounded tile."""
    c.rect(1.5, 1.5, 22.5, 22.5, fill=tile, r=4)
    ink = S.paper or S.ink
    for top in (5.5, 10, 14.5):
        c.rect(6, top, 18, top + 3.2, fill=ink, r=1.6)
    c.line([(6, 20), (18, 20)], ink, w=c.w * 0.8)


@picture_of("korvane")
def korvane(c, S):
    _store(c, S, S.accent("green"))


@picture_of("korvane-busy")
def korvane_busy(c, S):
    """The store while it updates: the stack on an amber tile with a turning arrow."""
    _store(c, S, S.accent("gold-dark"))
    c.clear_circle(17.5, 17.5, 6.5)
    c.circle(17.5, 17.5, 5.5, fill=S.paper or S.ink)
    circ_arrow(c, S.accent("gold-dark"), 17.5, 17.5, 3.2, 200, 470, head=2.6)


__all__ = ["PICTURES"]
