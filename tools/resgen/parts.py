"""Building blocks of the icon pictures: pages, folders, disks, arrows, letters...

Every function draws on a Canvas in 24-unit grid coordinates with the colours of a Style.
"""
import math

# Stroke letters on a cell 4 units wide and 6 high (origin top left).
FONT = {
    "F": [[(0, 6), (0, 0), (4, 0)], [(0, 3), (3.2, 3)]],
    "3": [[(0.2, 0), (4, 0), (1.8, 2.6), (2.8, 2.6), (4, 3.6), (4, 5), (3, 6), (1, 6), (0, 5.2)]],
    "4": [[(3, 6), (3, 0), (0, 4.2), (4.3, 4.2)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 3), (2.7, 3), (3.9, 3.9), (3.9, 5.1), (2.9, 6), (0, 6), (0, 0), (2.6, 0), (3.6, 0.8),
           (3.6, 2.2), (2.7, 3)]],
    "P": [[(0, 6), (0, 0), (2.8, 0), (4, 1), (4, 2.2), (2.8, 3.2), (0, 3.2)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "D": [[(0, 0), (0, 6), (2, 6), (4, 4.3), (4, 1.7), (2, 0), (0, 0)]],
    "f": [[(3.6, 0.4), (2.9, 0), (2.2, 0), (1.5, 0.7), (1.5, 6)], [(0.2, 2.4), (3.2, 2.4)]],
    "x": [[(0, 2.4), (3, 6)], [(3, 2.4), (0, 6)]],
    "+": [[(0, 3), (4, 3)], [(2, 1), (2, 5)]],
    "-": [[(0.6, 3), (3.4, 3)]],
    "#": [[(1.4, 0.3), (0.8, 5.7)], [(3.3, 0.3), (2.7, 5.7)], [(0, 1.9), (4, 1.9)], [(0, 4.1), (4, 4.1)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)], [(0.5, 3.6), (3.5, 3.6)], [(0.5, 4.9), (3.5, 4.9)]],
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
}


def text(c, colour, s, x, y, h, w=None, gap=1.2):
    """Stroke letters of cap height `h` with the top left at (x, y); '0', '.' and ','
    are drawn as shapes."""
    k = h / 6.0
    for ch in s:
        if ch == "0":
            pts = [(x + 2 * k + 2 * k * math.cos(t / 20 * 2 * math.pi),
                    y + 3 * k + 3 * k * math.sin(t / 20 * 2 * math.pi)) for t in range(20)]
            c.line(pts, colour, w, closed=True)
        elif ch == ".":
            c.circle(x + 0.8 * k, y + 5.4 * k, 0.75 * k, fill=colour)
            x -= 2.2 * k
        elif ch == ",":
            c.circle(x + 1.2 * k, y + 5.2 * k, 0.9 * k, fill=colour)
            c.line([(x + 1.8 * k, y + 5.3 * k), (x + 0.8 * k, y + 7.4 * k)], colour, w)
            x -= 1.6 * k
        else:
            for stroke in FONT[ch]:
                c.line([(x + px * k, y + py * k) for px, py in stroke], colour, w)
        x += (4 + gap) * k


def text_width(s, h, gap=1.2):
    k = h / 6.0
    width = 0.0
    for ch in s:
        width += {".": 1.8, ",": 2.4}.get(ch, 4 + gap) * k
    return width - gap * k


# -- shapes --------------------------------------------------------------------------------
def doc(c, S, x0=5, y0=2.5, x1=19, y1=21.5, fold=4.5, fill=None):
    """A page with a folded top right corner."""
    pts = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)] if fold else \
          [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    paper = S.paper if fill is None else fill
    if paper:
        c.poly(pts, paper)
    c.line(pts, S.ink, closed=True)
    if fold:
        c.line([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], S.ink)


def text_lines(c, colour, x0, x1, y0, n, gap=3.0, w=None, short_last=True):
    for i in range(n):
        end = x1 - (x1 - x0) * 0.35 if short_last and i == n - 1 and n > 1 else x1
        c.line([(x0, y0 + i * gap), (end, y0 + i * gap)], colour, w)


def folder(c, S, x0=2.5, y0=4.5, x1=21.5, y1=19.5, fill=None, tab=7):
    """A closed folder with a tab on its top left."""
    pts = [(x0, y0), (x0 + tab - 1.5, y0), (x0 + tab + 0.5, y0 + 2), (x1, y0 + 2), (x1, y1), (x0, y1)]
    f = S.accent("folder") if fill is None else fill
    if f:
        c.poly(pts, f)
    c.line(pts, S.ink, closed=True)
    c.line([(x0, y0 + 4.5), (x1, y0 + 4.5)], S.ink)


def folder_open(c, S, x0=2.5, y0=4.5, x1=21.5, y1=19.5):
    """An open folder: the back with its tab, the front flap tilted forward."""
    back = [(x0, y1), (x0, y0), (x0 + 5.5, y0), (x0 + 7.5, y0 + 2), (x1 - 2, y0 + 2), (x1 - 2, y0 + 5.5)]
    front = [(x0, y1), (x0 + 3.5, y0 + 5.5), (x1 + 0.5, y0 + 5.5), (x1 - 3, y1)]
    if S.paper:
        c.poly(back + [(x1 - 3, y1)], S.accent("folder-dark"))
        c.poly(front, S.accent("folder"))
    c.line(back, S.ink)
    c.line(front, S.ink, closed=True)


def floppy(c, S, x0=3.5, y0=3.5, x1=20.5, y1=20.5):
    """A floppy disk: body with a cut corner, metal shutter at the top, label below."""
    body = [(x0, y0), (x1 - 3.5, y0), (x1, y0 + 3.5), (x1, y1), (x0, y1)]
    if S.paper:
        c.poly(body, S.accent("sky"))
    c.line(body, S.ink, closed=True)
    sx0, sx1 = x0 + (x1 - x0) * 0.25, x1 - (x1 - x0) * 0.3
    c.rect(sx0, y0, sx1, y0 + (y1 - y0) * 0.3, stroke=S.ink, fill=S.accent("shade") if S.paper else None)
    lx0, lx1 = x0 + (x1 - x0) * 0.2, x1 - (x1 - x0) * 0.2
    c.rect(lx0, y1 - (y1 - y0) * 0.42, lx1, y1, stroke=S.ink, fill=S.paper)


def magnifier(c, S, cx=10, cy=10, r=6, handle=6.5, w=None, lens=None):
    if lens:
        c.circle(cx, cy, r, fill=lens)
    c.circle(cx, cy, r, stroke=S.ink, w=w)
    d = r / math.sqrt(2)
    c.line([(cx + d, cy + d), (cx + d + handle / math.sqrt(2), cy + d + handle / math.sqrt(2))], S.ink,
           w=(c.w if w is None else w) * 1.3)


def gear(c, S, cx=12, cy=12, r=9, teeth=8, hole=None, colour=None):
    """A filled gear with a round hole."""
    col = S.ink if colour is None else colour
    ro, ri = r, r * 0.74
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, rad in ((-0.3, ri), (-0.17, ro), (0.17, ro), (0.3, ri)):
            pts.append((cx + rad * math.cos(a + da * step * 1.6), cy + rad * math.sin(a + da * step * 1.6)))
    c.poly(pts, col)
    c.circle(cx, cy, ri * 0.98, fill=col)
    c.clear_circle(cx, cy, r * 0.33 if hole is None else hole)


def person(c, S, cx=12, top=3, s=1.0, w=None, fill=None):
    """Head and shoulders."""
    hr = 4.2 * s
    c.circle(cx, top + hr, hr, stroke=S.ink, fill=fill, w=w)
    sy = top + 2 * hr + 1.5 * s
    sw = 7.5 * s
    pts = [(cx - sw, sy + 8 * s)]
    for t in range(0, 181, 15):
        a = math.radians(180 + t)
        pts.append((cx + sw * math.cos(a), sy + 5 * s + 5 * s * math.sin(a)))
    pts.append((cx + sw, sy + 8 * s))
    if fill:
        c.poly(pts, fill)
    c.line(pts, S.ink, w, closed=True)


def clock(c, S, cx=12, cy=12, r=9, fill=None, w=None):
    c.circle(cx, cy, r, stroke=S.ink, fill=fill if fill is not None else S.paper, w=w)
    c.line([(cx, cy - r * 0.6), (cx, cy), (cx + r * 0.45, cy + r * 0.3)], S.ink, w)


def calendar(c, S, x0=3, y0=4, x1=21, y1=21, dots=True):
    c.rect(x0, y0, x1, y1, stroke=S.ink, fill=S.paper, r=1)
    head = y0 + (y1 - y0) * 0.28
    c.rect(x0, y0, x1, head, fill=S.accent("red") if S.paper else S.ink, r=1)
    c.rect(x0, y0, x1, y1, stroke=S.ink, r=1)
    for x in (x0 + (x1 - x0) * 0.28, x1 - (x1 - x0) * 0.28):
        c.line([(x, y0 - 2), (x, y0 + 1.5)], S.ink)
    if dots:
        cols = 3
        rows = 2
        for i in range(cols):
            for j in range(rows):
                x = x0 + (x1 - x0) * (i + 1) / (cols + 1)
                y = head + (y1 - head) * (j + 1) / (rows + 1)
                rr = max(0.9, c.w * 0.7)
                c.rect(x - rr, y - rr, x + rr, y + rr, fill=S.ink)


def printer(c, S, x0=2.5, y0=3, x1=21.5, y1=21):
    """Paper going in at the top, the body, a printed sheet coming out below."""
    h = y1 - y0
    c.rect(x0 + 4, y0, x1 - 4, y0 + h * 0.3, stroke=S.ink, fill=S.paper)
    c.rect(x0, y0 + h * 0.3, x1, y0 + h * 0.74, stroke=S.ink, fill=S.accent("shade") if S.paper else None, r=1.5)
    c.rect(x0 + 4, y0 + h * 0.56, x1 - 4, y1, stroke=S.ink, fill=S.paper if S.paper else None)
    if not S.paper:
        c.clear_rect(x0 + 4.1, y0 + h * 0.57, x1 - 4.1, y1 - 0.1)
        c.rect(x0 + 4, y0 + h * 0.56, x1 - 4, y1, stroke=S.ink)
    c.line([(x0 + 6.5, y0 + h * 0.75), (x1 - 6.5, y0 + h * 0.75)], S.ink)
    c.circle(x1 - 3, y0 + h * 0.43, max(0.9, c.w * 0.6), fill=S.accent("green") if S.paper else S.ink)


def house(c, S, x0=3, y0=3, x1=21, y1=21, w=None, fill=False):
    mx = (x0 + x1) / 2
    eave = y0 + (y1 - y0) * 0.45
    body = [(x0 + 2.5, eave - 1), (x0 + 2.5, y1), (x1 - 2.5, y1), (x1 - 2.5, eave - 1)]
    if fill:
        c.poly([(x0, eave), (mx, y0), (x1, eave), (x1 - 2.5, eave), (x1 - 2.5, y1), (x0 + 2.5, y1),
                (x0 + 2.5, eave)], S.ink)
        c.clear_rect(mx - 2, y1 - 6, mx + 2, y1)
        return
    if S.paper:
        c.poly(body + [(mx, y0 + 2)], S.paper)
    c.line([(x0, eave), (mx, y0), (x1, eave)], S.ink, w)
    c.line(body, S.ink, w)
    c.line([(mx - 2.2, y1), (mx - 2.2, y1 - 6), (mx + 2.2, y1 - 6), (mx + 2.2, y1)], S.ink, w)


def grid_table(c, S, x0=3, y0=4, x1=21, y1=20, rows=3, cols=3, header=True, w=None):
    c.rect(x0, y0, x1, y1, stroke=S.ink, fill=S.paper, w=w)
    rh = (y1 - y0) / rows
    if header:
        c.rect(x0, y0, x1, y0 + rh, fill=S.accent("sky") if S.paper else S.ink)
        c.rect(x0, y0, x1, y1, stroke=S.ink, w=w)
    for i in range(1, rows):
        c.line([(x0, y0 + i * rh), (x1, y0 + i * rh)], S.ink, w)
    for j in range(1, cols):
        x = x0 + (x1 - x0) * j / cols
        c.line([(x, y0), (x, y1)], S.ink, w)


def pencil(c, S, x0, y0, x1, y1, width=3.4, fill=None):
    """A pencil from its tail (x0, y0) to its tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy * width / 2, ux * width / 2
    tip_len = width * 1.1
    bx, by = x1 - ux * tip_len, y1 - uy * tip_len
    body = [(x0 + px, y0 + py), (bx + px, by + py), (x1, y1), (bx - px, by - py), (x0 - px, y0 - py)]
    f = fill if fill is not None else (S.accent("gold") if S.paper else None)
    if f:
        c.poly(body, f)
    c.line(body, S.ink, closed=True)
    c.line([(bx + px, by + py), (bx - px, by - py)], S.ink)


def badge_space(c, cx, cy, r):
    c.clear_circle(cx, cy, r)


def plus(c, colour, cx, cy, r, w=None):
    c.line([(cx - r, cy), (cx + r, cy)], colour, w)
    c.line([(cx, cy - r), (cx, cy + r)], colour, w)


def minus(c, colour, cx, cy, r, w=None):
    c.line([(cx - r, cy), (cx + r, cy)], colour, w)


def cross(c, colour, cx, cy, r, w=None):
    c.line([(cx - r, cy - r), (cx + r, cy + r)], colour, w)
    c.line([(cx - r, cy + r), (cx + r, cy - r)], colour, w)


def tick(c, colour, x0, y0, x1, y1, w=None):
    """A tick mark inside the box (x0, y0)-(x1, y1)."""
    wd, ht = x1 - x0, y1 - y0
    c.line([(x0, y0 + ht * 0.55), (x0 + wd * 0.38, y1), (x1, y0)], colour, w)


def chevron(c, colour, x, y, direction, h, w=None):
    """A chevron with its tip at (x, y), `h` units from tip to tail and 2h tall."""
    dx = {"left": 1, "right": -1, "up": 0, "down": 0}[direction]
    dy = {"up": 1, "down": -1, "left": 0, "right": 0}[direction]
    if dx:
        c.line([(x + dx * h, y - h * 1.25), (x, y), (x + dx * h, y + h * 1.25)], colour, w)
    else:
        c.line([(x - h * 1.25, y + dy * h), (x, y), (x + h * 1.25, y + dy * h)], colour, w)


def arrow(c, colour, x0, y0, x1, y1, head=4.5, w=None, filled=False):
    """A straight arrow from (x0, y0) to its head at (x1, y1)."""
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    c.line([(x0, y0), (x1, y1)], colour, w)
    c.arrow_head(x1, y1, ang, head, colour, w, filled=filled)


def circ_arrow(c, colour, cx, cy, r, start, end, clockwise=True, head=3.8, w=None):
    """An arc from `start` to `end` degrees with an arrow head at its moving end."""
    if clockwise:
        c.arc(cx, cy, r, start, end, colour, w)
        a = math.radians(end)
        hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
        c.arrow_head(hx, hy, end + 90 - 12, head, colour, w)
    else:
        c.arc(cx, cy, r, start, end, colour, w)
        a = math.radians(start)
        hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
        c.arrow_head(hx, hy, start - 90 + 12, head, colour, w)


def cloud(c, S, cx=12, cy=13, s=1.0, fill=None):
    """A cloud: three bumps over a flat base."""
    pts = []
    def bump(bx, by, r, a0, a1):
        for t in range(a0, a1 + 1, 10):
            a = math.radians(t)
            pts.append((cx + s * (bx + r * math.cos(a)), cy + s * (by + r * math.sin(a))))
    bump(-5.5, 1.5, 3.5, 90, 270)
    bump(-1.5, -1.5, 5.0, 200, 320)
    bump(4.5, 1.0, 4.0, 270, 450)
    if fill:
        c.poly(pts, fill)
    c.line(pts, S.ink, closed=True)


def heart_points(cx, cy, s):
    pts = []
    for i in range(60):
        t = i / 60 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s, cy - y * s))
    return pts


def heart(c, S, cx=12, cy=12.5, s=0.55, fill=None):
    pts = heart_points(cx, cy, s)
    if fill:
        c.poly(pts, fill)
    c.line(pts, S.ink, closed=True)


def list_rows(c, colour, x0, y0, x1, n, gap, bullets=True, w=None):
    for i in range(n):
        y = y0 + i * gap
        if bullets:
            rr = max(0.9, (c.w if w is None else w) * 0.75)
            c.circle(x0, y, rr, fill=colour)
            c.line([(x0 + 3.2, y), (x1, y)], colour, w)
        else:
            c.line([(x0, y), (x1, y)], colour, w)


def trash(c, S, x0=5, y0=3, x1=19, y1=21, fill=None):
    c.line([(x0 - 1, y0 + 3), (x1 + 1, y0 + 3)], S.ink)
    c.line([(x0 + 4.5, y0 + 3), (x0 + 4.5, y0), (x1 - 4.5, y0), (x1 - 4.5, y0 + 3)], S.ink)
    body = [(x0 + 0.5, y0 + 3), (x0 + 1.5, y1), (x1 - 1.5, y1), (x1 - 0.5, y0 + 3)]
    if fill or S.paper:
        c.poly(body, fill or S.paper)
    c.line(body, S.ink)
    for x in (x0 + 4.7, (x0 + x1) / 2, x1 - 4.7):
        c.line([(x, y0 + 6.5), (x, y1 - 3)], S.ink)


def window_frame(c, S, x0=2.5, y0=4, x1=21.5, y1=20, title=4.5):
    c.rect(x0, y0, x1, y1, stroke=S.ink, fill=S.paper, r=1)
    c.rect(x0, y0, x1, y0 + title, fill=S.ink, r=1)
    c.rect(x0, y0 + title - 1, x1, y0 + title, fill=S.ink)


def picture(c, S, x0=2.5, y0=4, x1=21.5, y1=20):
    """A framed picture: sun and two mountains."""
    c.rect(x0, y0, x1, y1, stroke=S.ink, fill=S.paper, r=1)
    wd, ht = x1 - x0, y1 - y0
    c.circle(x0 + wd * 0.3, y0 + ht * 0.3, ht * 0.12, fill=S.accent("gold"))
    c.poly([(x0 + 0.6, y1 - 0.6), (x0 + wd * 0.42, y0 + ht * 0.45), (x0 + wd * 0.68, y1 - 0.6)],
           S.accent("green"))
    c.poly([(x0 + wd * 0.45, y1 - 0.6), (x0 + wd * 0.72, y0 + ht * 0.55), (x1 - 0.6, y1 - 0.6)],
           S.accent("excel"))
    c.rect(x0, y0, x1, y1, stroke=S.ink, r=1)


def paint_bucket(c, S, cx=10, cy=12.5, s=1.0):
    """A pail tipped to the right, paint in its mouth running off the lip into a drop."""
    a = math.radians(50)

    def rot(x, y):
        return (cx + s * (x * math.cos(a) - y * math.sin(a)), cy + s * (x * math.sin(a) + y * math.cos(a)))
    paint = S.accent("sky") if S.paper else S.ink
    body = [rot(-6, -4), rot(-4.5, 6.5), rot(4.5, 6.5), rot(6, -4)]
    if S.paper:
        c.poly(body, S.paper)
    c.line(body, S.ink)
    mouth = [rot(6 * math.cos(t / 24 * 2 * math.pi), -4 + 2.2 * math.sin(t / 24 * 2 * math.pi)) for t in range(24)]
    c.poly(mouth, paint)
    c.line(mouth, S.ink, closed=True)
    lx, ly = rot(6, -4)
    c.line([(lx, ly), (lx + 0.6 * s, ly + 5 * s)], paint, w=c.w * 1.3)
    c.circle(lx + 0.6 * s, ly + 6.6 * s, 2.1 * s, fill=paint)


def scissors(c, S):
    c.circle(7, 17.5, 3.2, stroke=S.ink)
    c.circle(17, 17.5, 3.2, stroke=S.ink)
    c.line([(9.2, 15.2), (17.5, 3)], S.ink)
    c.line([(14.8, 15.2), (6.5, 3)], S.ink)


def clipboard(c, S, x0=4.5, y0=4, x1=19.5, y1=21.5):
    c.rect(x0, y0, x1, y1, stroke=S.ink, fill=S.accent("gold") if S.paper else None, r=1.2)
    if S.paper:
        c.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 2.5, fill=S.paper)
    c.rect((x0 + x1) / 2 - 3.5, y0 - 1.8, (x0 + x1) / 2 + 3.5, y0 + 2, stroke=S.ink, fill=S.accent("shade") if S.paper else None, r=1)


def eye(c, S, cx=12, cy=12, s=1.0, fill=None):
    pts = []
    for t in range(0, 181, 10):
        a = math.radians(t)
        pts.append((cx - 9.5 * s * math.cos(a), cy - 6 * s * math.sin(a)))
    for t in range(0, 181, 10):
        a = math.radians(t)
        pts.append((cx + 9.5 * s * math.cos(a), cy + 6 * s * math.sin(a)))
    if fill:
        c.poly(pts, fill)
    c.line(pts, S.ink, closed=True)
    c.circle(cx, cy, 3.2 * s, fill=S.ink)
