"""A small vector canvas for icon pictures.

Pictures are drawn on a 24 by 24 unit design grid and rendered at any pixel size:
everything is drawn eight times larger and then averaged down, which gives smooth edges.
Strokes are centred on the geometry and have round caps and joins. The stroke width
depends on the pixel size, not on the grid, so small icons keep crisp, readable lines.
"""
import math

from PIL import Image, ImageDraw

SS = 8
GRID = 24.0
# Stroke width in target pixels by icon size; bold strokes are half as heavy again.
STROKE_PX = {16: 1.45, 24: 2.0, 32: 2.5, 48: 3.25, 64: 4.0}
CLEAR = (0, 0, 0, 0)


class Canvas:
    def __init__(self, size, bold=False):
        self.size = size
        self.k = size * SS / GRID
        self.img = Image.new("RGBA", (size * SS, size * SS), CLEAR)
        self.d = ImageDraw.Draw(self.img)
        px = STROKE_PX.get(size, size / 12.0)
        if bold:
            px *= 1.5
        self.w = px * GRID / size  # the default stroke, in grid units

    # -- coordinates -------------------------------------------------------------------
    def _p(self, x, y):
        return (x * self.k, y * self.k)

    def _box(self, x0, y0, x1, y1, grow=0.0):
        g = grow * self.k
        return [x0 * self.k - g, y0 * self.k - g, x1 * self.k + g, y1 * self.k + g]

    def _width(self, w):
        return max(1, int(round((self.w if w is None else w) * self.k)))

    # -- primitives --------------------------------------------------------------------
    def line(self, pts, colour, w=None, closed=False):
        """A stroked polyline with round caps and joins."""
        width = self._width(w)
        p = [self._p(*q) for q in pts]
        if closed:
            p = p + [p[0]]
        self.d.line(p, fill=colour, width=width, joint="curve")
        r = width / 2.0
        for q in (p[0], p[-1]):
            self.d.ellipse([q[0] - r, q[1] - r, q[0] + r, q[1] + r], fill=colour)

    def poly(self, pts, colour):
        """A filled polygon."""
        self.d.polygon([self._p(*q) for q in pts], fill=colour)

    def rect(self, x0, y0, x1, y1, stroke=None, fill=None, r=0.0, w=None):
        """A rectangle (optionally rounded) with a centred stroke and/or a fill."""
        if fill is not None:
            if r > 0:
                self.d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=r * self.k, fill=fill)
            else:
                self.d.rectangle(self._box(x0, y0, x1, y1), fill=fill)
        if stroke is not None:
            sw = (self.w if w is None else w)
            box = self._box(x0, y0, x1, y1, sw / 2.0)
            width = self._width(sw)
            rr = (r + sw / 2.0) * self.k
            self.d.rounded_rectangle(box, radius=rr, outline=stroke, width=width)

    def circle(self, cx, cy, rad, stroke=None, fill=None, w=None):
        if fill is not None:
            self.d.ellipse(self._box(cx - rad, cy - rad, cx + rad, cy + rad), fill=fill)
        if stroke is not None:
            sw = (self.w if w is None else w)
            box = self._box(cx - rad, cy - rad, cx + rad, cy + rad, sw / 2.0)
            self.d.ellipse(box, outline=stroke, width=self._width(sw))

    def arc(self, cx, cy, rad, start, end, colour, w=None):
        """An arc from `start` to `end` degrees, clockwise from three o'clock (screen
        coordinates), with round caps."""
        sw = (self.w if w is None else w)
        width = self._width(sw)
        box = self._box(cx - rad, cy - rad, cx + rad, cy + rad, sw / 2.0)
        self.d.arc(box, start, end, fill=colour, width=width)
        r = width / 2.0
        for a in (start, end):
            x, y = self._p(cx + rad * math.cos(math.radians(a)), cy + rad * math.sin(math.radians(a)))
            self.d.ellipse([x - r, y - r, x + r, y + r], fill=colour)

    def clear_circle(self, cx, cy, rad):
        """Cuts a round hole (used to set a badge off from the picture under it)."""
        self.d.ellipse(self._box(cx - rad, cy - rad, cx + rad, cy + rad), fill=CLEAR)

    def clear_rect(self, x0, y0, x1, y1, r=0.0):
        if r > 0:
            self.d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=r * self.k, fill=CLEAR)
        else:
            self.d.rectangle(self._box(x0, y0, x1, y1), fill=CLEAR)

    def arrow_head(self, x, y, angle, length, colour, w=None, filled=False):
        """An arrow head with its tip at (x, y) pointing at `angle` degrees."""
        a = math.radians(angle)
        pts = []
        for side in (-1, 1):
            b = a + math.pi + side * math.radians(45)
            pts.append((x + length * math.cos(b), y + length * math.sin(b)))
        if filled:
            self.poly([pts[0], (x, y), pts[1]], colour)
        else:
            self.line([pts[0], (x, y), pts[1]], colour, w)

    def render(self):
        return self.img.resize((self.size, self.size), Image.BOX)
