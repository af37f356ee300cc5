"""The icon pictures, by name. Each draws one picture on a Canvas with a Style."""
import math

from parts import (arrow, badge_space, calendar, chevron, circ_arrow, clipboard, clock, cloud, cross,
                   doc, eye, floppy, folder, folder_open, gear, grid_table, heart, heart_points,
                   house, list_rows, magnifier, minus, paint_bucket, pencil, person, picture, plus,
                   printer, scissors, text, text_lines, text_width, tick, trash, window_frame)

PICTURES = {}


def picture_of(*names):
    def register(fn):
        for n in names:
            PICTURES[n] = fn
        return fn
    return register


def _badge(c, S, kind, cx=17.5, cy=17.5, r=5.2, colour=None):
    """A small sign in a cleared round spot at the bottom right of a picture."""
    badge_space(c, cx, cy, r + 0.6)
    col = colour or S.ink
    bw = c.w * 1.1
    if kind == "plus":
        plus(c, col, cx, cy, r * 0.62, w=bw)
    elif kind == "minus":
        minus(c, col, cx, cy, r * 0.62, w=bw)
    elif kind == "cross":
        cross(c, col, cx, cy, r * 0.5, w=bw)
    elif kind == "search":
        magnifier(c, S, cx - 1, cy - 1, r * 0.52, handle=r * 0.55, w=c.w * 0.95)
    elif kind == "gear":
        gear(c, S, cx, cy, r * 0.95, hole=r * 0.33, colour=col)
    elif kind == "pencil":
        pencil(c, S, cx + r * 0.75, cy - r * 0.75, cx - r * 0.85, cy + r * 0.85, width=r * 0.62)
    elif kind == "clock":
        clock(c, S, cx, cy, r * 0.85, w=c.w * 0.9)
    elif kind == "user":
        c.circle(cx, cy - r * 0.42, r * 0.36, fill=col)
        c.poly([(cx - r * 0.8, cy + r * 0.85), (cx - r * 0.62, cy + r * 0.1), (cx + r * 0.62, cy + r * 0.1),
                (cx + r * 0.8, cy + r * 0.85)], col)
    elif kind == "wrench":
        # a spanner: handle to the lower left, an open jaw at the upper right
        hx, hy = cx + r * 0.35, cy - r * 0.35
        c.line([(cx - r * 0.7, cy + r * 0.7), (hx, hy)], col, w=bw * 1.5)
        c.circle(hx, hy, r * 0.55, fill=col)
        c.clear_circle(hx + r * 0.3, hy - r * 0.3, r * 0.3)
    elif kind == "up":
        arrow(c, col, cx, cy + r * 0.7, cx, cy - r * 0.7, head=r * 0.55, w=bw)
    elif kind == "down":
        arrow(c, col, cx, cy - r * 0.7, cx, cy + r * 0.7, head=r * 0.55, w=bw)
    elif kind == "spark":
        for i in range(4):
            a = math.radians(i * 45)
            c.line([(cx - r * 0.7 * math.cos(a), cy - r * 0.7 * math.sin(a)),
                    (cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))], col, w=bw * 0.8)


# -- navigation ----------------------------------------------------------------------------
@picture_of("page-first", "chevron-first")
def page_first(c, S):
    c.line([(6, 5), (6, 19)], S.ink)
    chevron(c, S.ink, 10, 12, "left", 6.5)


@picture_of("page-prev", "chevron-left")
def page_prev(c, S):
    chevron(c, S.ink, 8.5, 12, "left", 6.5)


@picture_of("page-next", "chevron-right")
def page_next(c, S):
    chevron(c, S.ink, 15.5, 12, "right", 6.5)


@picture_of("page-last", "chevron-last")
def page_last(c, S):
    c.line([(18, 5), (18, 19)], S.ink)
    chevron(c, S.ink, 14, 12, "right", 6.5)


@picture_of("triangle-left")
def triangle_left(c, S):
    c.poly([(7, 12), (16, 5.5), (16, 18.5)], S.ink)


@picture_of("triangle-right")
def triangle_right(c, S):
    c.poly([(17, 12), (8, 5.5), (8, 18.5)], S.ink)


def _arrow(direction):
    def draw(c, S):
        ends = {"left": ((20, 12), (4.5, 12)), "right": ((4, 12), (19.5, 12)),
                "up": ((12, 20), (12, 4.5)), "down": ((12, 4), (12, 19.5))}[direction]
        arrow(c, S.ink, *ends[0], *ends[1], head=6.5)
    return draw


for _d in ("left", "right", "up", "down"):
    PICTURES["arrow-" + _d] = _arrow(_d)


@picture_of("circle-arrow-left")
def circle_arrow_left(c, S):
    c.circle(12, 12, 9.5, stroke=S.ink, fill=S.paper)
    arrow(c, S.ink, 17, 12, 7, 12, head=4.5)


@picture_of("circle-arrow-right")
def circle_arrow_right(c, S):
    c.circle(12, 12, 9.5, stroke=S.ink, fill=S.paper)
    arrow(c, S.ink, 7, 12, 17, 12, head=4.5)


@picture_of("circle-chevron-right")
def circle_chevron_right(c, S):
    c.circle(12, 12, 9.5, stroke=S.ink, fill=S.paper)
    chevron(c, S.ink, 15, 12, "right", 4)


@picture_of("go-top")
def go_top(c, S):
    c.line([(5, 3.5), (19, 3.5)], S.ink)
    arrow(c, S.ink, 12, 21, 12, 8, head=5.5)


# -- pages and files -----------------------------------------------------------------------
@picture_of("file")
def file_(c, S):
    doc(c, S)
    text_lines(c, S.ink, 8.5, 15.5, 11, 3, gap=3.2)


@picture_of("simple-file")
def simple_file(c, S):
    doc(c, S, x0=5, y0=2.5, x1=19, y1=21.5, fold=0)


@picture_of("text")
def text_file(c, S):
    doc(c, S, fold=0)
    text(c, S.ink, "T", 8.5, 6.5, 11, w=c.w * 1.15)


def _small_doc(c, S, lines=True):
    doc(c, S, x0=3.5, y0=2.5, x1=16.5, y1=21, fold=4)
    if lines:
        text_lines(c, S.ink, 6.5, 13.5, 10, 2, gap=3.2, short_last=False)


@picture_of("file-plus")
def file_plus(c, S):
    _small_doc(c, S)
    _badge(c, S, "plus", colour=S.accent("green"))


@picture_of("file-user")
def file_user(c, S):
    _small_doc(c, S)
    _badge(c, S, "user", colour=S.accent("sky"))


@picture_of("file-time")
def file_time(c, S):
    _small_doc(c, S)
    _badge(c, S, "clock")


@picture_of("file-trash")
def file_trash(c, S):
    _small_doc(c, S)
    _badge(c, S, "cross", colour=S.accent("red"))


@picture_of("new-file")
def new_file(c, S):
    _small_doc(c, S)
    _badge(c, S, "spark", colour=S.accent("gold-dark"))


@picture_of("file-copy")
def file_copy(c, S):
    doc(c, S, x0=8, y0=6.5, x1=21, y1=22, fold=3.5)
    doc(c, S, x0=3, y0=2, x1=15.5, y1=17, fold=3.5)


@picture_of("file-export")
def file_export(c, S):
    doc(c, S, x0=3, y0=2.5, x1=15, y1=21.5, fold=4)
    c.clear_rect(12.5, 9, 23, 17)
    arrow(c, S.accent("green"), 8.5, 13, 21.5, 13, head=4.5)


@picture_of("file-import")
def file_import(c, S):
    doc(c, S, x0=9, y0=2.5, x1=21, y1=21.5, fold=4)
    c.clear_rect(1, 9, 11.5, 17)
    arrow(c, S.accent("sky"), 2, 13, 15, 13, head=4.5)


@picture_of("file-stack")
def file_stack(c, S):
    c.line([(7.5, 2.5), (20.5, 2.5), (20.5, 17)], S.ink)
    c.line([(5.5, 4.5), (18.5, 4.5), (18.5, 19)], S.ink)
    doc(c, S, x0=3.5, y0=6.5, x1=16.5, y1=21.5, fold=0)
    text_lines(c, S.ink, 6.5, 13.5, 11, 3, gap=3)


@picture_of("pdf")
def pdf(c, S):
    doc(c, S, x0=4, y0=2, x1=20, y1=22, fold=5)
    band = S.accent("red")
    c.rect(2, 10.5, 18.5, 18.5, fill=band, r=1)
    tw = text_width("PDF", 5.2, gap=0.9)
    text(c, S.paper or (0, 0, 0, 0), "PDF", 10.25 - tw / 2, 11.9, 5.2, w=c.w * 0.62, gap=0.9)


def _sheet(c, S, x0, y0, x1, y1):
    green = S.accent("excel")
    c.rect(x0, y0, x1, y1, stroke=green, fill=S.paper, r=1)
    for i in (1, 2):
        y = y0 + (y1 - y0) * i / 3
        c.line([(x0, y), (x1, y)], green, w=c.w * 0.8)
    c.line([((x0 + x1) / 2, y0), ((x0 + x1) / 2, y1)], green, w=c.w * 0.8)


@picture_of("excel-import")
def excel_import(c, S):
    _sheet(c, S, 9, 3, 21.5, 21)
    c.clear_rect(0.5, 8.5, 11, 15.5)
    arrow(c, S.ink, 1.5, 12, 14.5, 12, head=4.5)


@picture_of("excel-export")
def excel_export(c, S):
    _sheet(c, S, 2.5, 3, 15, 21)
    c.clear_rect(12.5, 8.5, 23.5, 15.5)
    arrow(c, S.ink, 8.5, 12, 22, 12, head=4.5)


@picture_of("page-setup")
def page_setup(c, S):
    _small_doc(c, S)
    _badge(c, S, "gear")


@picture_of("preview")
def preview(c, S):
    _small_doc(c, S, lines=True)
    badge_space(c, 15.5, 15.5, 7.2)
    magnifier(c, S, 15, 15, 4.3, handle=4.0, lens=S.paper)


@picture_of("load")
def load(c, S):
    # a page taking in what the arrow brings
    doc(c, S, x0=5, y0=8, x1=19, y1=22, fold=0)
    c.clear_rect(9, 6, 15, 15)
    arrow(c, S.accent("sky"), 12, 1.5, 12, 15.5, head=4.8)
    text_lines(c, S.ink, 8, 16, 18.5, 1)


@picture_of("write")
def write(c, S):
    doc(c, S, x0=3, y0=2.5, x1=16.5, y1=21.5, fold=0)
    text_lines(c, S.ink, 6, 13, 7, 3, gap=3.2)
    c.clear_rect(10, 8, 23, 23)
    pencil(c, S, 21.5, 8.5, 11.5, 20.5, width=3.6)


@picture_of("file-settings")
def file_settings(c, S):
    _small_doc(c, S)
    _badge(c, S, "gear", r=5.8)


# -- folders, drives, computers -------------------------------------------------------------
@picture_of("folder")
def folder_(c, S):
    folder(c, S)


@picture_of("folder-outline")
def folder_outline(c, S):
    folder(c, S, fill=S.paper if S.paper else False)


@picture_of("folder-open")
def folder_open_(c, S):
    folder_open(c, S)


@picture_of("file-open")
def file_open(c, S):
    folder_open(c, S, y0=7)
    c.clear_rect(9, 1, 19, 11.5)
    arrow(c, S.accent("sky"), 14, 11, 14, 2, head=4)


@picture_of("folder-search")
def folder_search(c, S):
    folder(c, S, x0=2, y0=3.5, x1=19.5, y1=17)
    _badge(c, S, "search", cx=16.5, cy=16.5, r=6)


@picture_of("folder-up")
def folder_up(c, S):
    folder(c, S)
    arrow(c, S.ink, 12, 17.5, 12, 10.5, head=3.2)


@picture_of("folder-settings")
def folder_settings(c, S):
    folder(c, S, x0=2, y0=3.5, x1=19.5, y1=17)
    _badge(c, S, "gear", r=5.8)


@picture_of("drive")
def drive(c, S):
    c.rect(2.5, 7.5, 21.5, 16.5, stroke=S.ink, fill=S.accent("shade") if S.paper else None, r=2)
    c.line([(5.5, 12), (13, 12)], S.ink)
    c.circle(17.5, 12, max(1.0, c.w * 0.75), fill=S.accent("green") if S.paper else S.ink)


@picture_of("network-drive")
def network_drive(c, S):
    c.rect(3, 3, 21, 11, stroke=S.ink, fill=S.accent("shade") if S.paper else None, r=1.5)
    c.circle(17.5, 7, max(1.0, c.w * 0.7), fill=S.accent("green") if S.paper else S.ink)
    c.line([(6, 7), (12, 7)], S.ink)
    c.line([(12, 11), (12, 18.5)], S.ink)
    c.line([(3, 18.5), (21, 18.5)], S.ink)
    c.rect(9.5, 16, 14.5, 21, stroke=S.ink, fill=S.paper)


@picture_of("pc")
def pc(c, S):
    c.rect(2.5, 3.5, 21.5, 16, stroke=S.ink, fill=S.accent("screen") if S.paper else None, r=1)
    c.line([(12, 16), (12, 20)], S.ink)
    c.line([(7, 20.5), (17, 20.5)], S.ink)


@picture_of("server")
def server(c, S):
    for y0 in (2.5, 9, 15.5):
        c.rect(4, y0, 20, y0 + 5.5, stroke=S.ink, fill=S.accent("shade") if S.paper else None, r=1)
        c.circle(16.5, y0 + 2.75, max(0.9, c.w * 0.6), fill=S.accent("green") if S.paper else S.ink)
        c.line([(7, y0 + 2.75), (11.5, y0 + 2.75)], S.ink)


# -- saving and printing --------------------------------------------------------------------
@picture_of("save")
def save(c, S):
    floppy(c, S)


@picture_of("save-pencil")
def save_pencil(c, S):
    floppy(c, S, x0=2.5, y0=2.5, x1=17.5, y1=17.5)
    c.clear_rect(12, 9, 24, 24)
    pencil(c, S, 22, 9.5, 12.5, 21.5, width=3.6)


@picture_of("save-arrow")
def save_arrow(c, S):
    floppy(c, S, x0=2.5, y0=2.5, x1=17.5, y1=17.5)
    _badge(c, S, "down", r=5.5, colour=S.accent("green"))


@picture_of("print")
def print_(c, S):
    printer(c, S)


# -- search, home, tables -------------------------------------------------------------------
@picture_of("search")
def search(c, S):
    magnifier(c, S, 10, 10, 6.5, handle=7, lens=S.paper)


@picture_of("search-plus")
def search_plus(c, S):
    magnifier(c, S, 10, 10, 7, handle=6.5, lens=S.paper)
    plus(c, S.ink, 10, 10, 3.3)


@picture_of("list-search")
def list_search(c, S):
    list_rows(c, S.ink, 3.5, 5, 18, 3, 5)
    badge_space(c, 16, 16, 7)
    magnifier(c, S, 15.5, 15.5, 3.8, handle=4)


@picture_of("home")
def home(c, S):
    house(c, S, fill=S.fill)


@picture_of("post-mark")
def post_mark(c, S):
    c.line([(4, 4.5), (20, 4.5)], S.accent("red") if S.paper else S.ink, w=c.w * 1.2)
    c.line([(4, 10), (20, 10)], S.accent("red") if S.paper else S.ink, w=c.w * 1.2)
    c.line([(12, 10), (12, 21)], S.accent("red") if S.paper else S.ink, w=c.w * 1.2)


@picture_of("make-table")
def make_table(c, S):
    grid_table(c, S, 2.5, 3, 18, 18, rows=3, cols=3, header=False)
    c.clear_rect(12, 9, 24, 24)
    pencil(c, S, 22, 9.5, 12.5, 21.5, width=3.6)


@picture_of("master-table")
def master_table(c, S):
    grid_table(c, S, 2.5, 3.5, 21.5, 20.5, rows=4, cols=3)


@picture_of("master-table-maint")
def master_table_maint(c, S):
    grid_table(c, S, 2, 2.5, 18, 17, rows=3, cols=3)
    _badge(c, S, "wrench", r=5.8)


@picture_of("master-settings")
def master_settings(c, S):
    grid_table(c, S, 2, 2.5, 18, 17, rows=3, cols=3)
    _badge(c, S, "gear", r=5.8)


def _sort(label):
    def draw(c, S):
        arrow(c, S.ink, 6, 3, 6, 20.5, head=4)
        if label == "#":
            text(c, S.ink, "#", 11.5, 5, 13, w=c.w)
        elif label == "A":
            text(c, S.ink, "A", 11.5, 5, 13, w=c.w)
        elif label == "box":
            c.poly([(11, 9), (16, 6.5), (21, 9), (16, 11.5)], S.accent("gold") if S.paper else S.ink)
            c.line([(11, 9), (16, 6.5), (21, 9), (21, 16), (16, 18.5), (11, 16), (11, 9), (16, 11.5), (21, 9)], S.ink)
            c.line([(16, 11.5), (16, 18.5)], S.ink)
        elif label == "date":
            calendar(c, S, 10.5, 7, 21.5, 19, dots=False)
    return draw


PICTURES["sort-number"] = _sort("#")
PICTURES["sort-name"] = _sort("A")
PICTURES["sort-product"] = _sort("box")
PICTURES["sort-date"] = _sort("date")


@picture_of("row-insert")
def row_insert(c, S):
    grid_table(c, S, 2.5, 3, 19, 17, rows=3, cols=2, header=False)
    _badge(c, S, "plus", colour=S.accent("green"))


@picture_of("row-delete")
def row_delete(c, S):
    grid_table(c, S, 2.5, 3, 19, 17, rows=3, cols=2, header=False)
    _badge(c, S, "cross", colour=S.accent("red"))


# -- settings, people, buildings ------------------------------------------------------------
@picture_of("gear")
def gear_(c, S):
    gear(c, S, 12, 12, 10 if not S.bold else 10.5, hole=3.6 if not S.bold else 3.0)


@picture_of("other-settings")
def other_settings(c, S):
    for x, knob in ((6, 15), (12, 8), (18, 13)):
        c.line([(x, 3), (x, 21)], S.ink)
        c.circle(x, knob, 2.4, fill=S.paper or (0, 0, 0, 0))
        c.circle(x, knob, 2.4, stroke=S.ink)


@picture_of("user")
def user(c, S):
    person(c, S, 12, 2.5, 1.0, fill=S.accent("screen") if S.paper else None)


@picture_of("user-auth")
def user_auth(c, S):
    person(c, S, 10, 2.5, 0.9, fill=S.accent("screen") if S.paper else None)
    badge_space(c, 17.5, 16.5, 6.5)
    c.circle(15, 14, 2.8, stroke=S.ink)
    c.line([(17, 16), (21.5, 20.5)], S.ink)
    c.line([(20, 19), (18.5, 20.5)], S.ink)


@picture_of("company")
def company(c, S):
    c.rect(4, 3, 15, 21, stroke=S.ink, fill=S.paper)
    c.rect(15, 9, 20.5, 21, stroke=S.ink, fill=S.accent("shade") if S.paper else None)
    for y in (6.5, 10.5, 14.5):
        for x in (7, 12):
            c.rect(x - 1, y - 1, x + 1, y + 1, fill=S.ink)
    c.line([(2, 21), (22, 21)], S.ink)
    c.rect(8.5, 17.5, 10.5, 21, fill=S.ink)


@picture_of("factory")
def factory(c, S):
    pts = [(2.5, 21), (2.5, 11), (8, 7.5), (8, 11), (13.5, 7.5), (13.5, 11), (16, 11), (16, 3),
           (20.5, 3), (20.5, 21)]
    if S.paper:
        c.poly(pts, S.accent("shade"))
    c.line(pts, S.ink, closed=True)
    for x in (6, 10.5):
        c.rect(x - 1.2, 14.5, x + 1.2, 17, fill=S.ink)


# -- time ------------------------------------------------------------------------------------
@picture_of("calendar", "calendar-ctrl")
def calendar_(c, S):
    calendar(c, S)


@picture_of("clock")
def clock_(c, S):
    clock(c, S, 12, 12, 9.5)


@picture_of("timer")
def timer(c, S):
    clock(c, S, 12, 13.5, 8)
    c.line([(10, 2.5), (14, 2.5)], S.ink)
    c.line([(12, 2.5), (12, 5.5)], S.ink)
    c.line([(18.5, 5), (20, 6.5)], S.ink)


@picture_of("history")
def history(c, S):
    circ_arrow(c, S.ink, 12.5, 12, 8.5, 200, 520 - 360 + 360, clockwise=False, head=3.5)
    c.line([(12.5, 7), (12.5, 12), (16, 14)], S.ink)


# -- checks and signs -----------------------------------------------------------------------
@picture_of("checkbox")
def checkbox(c, S):
    c.rect(4, 4, 20, 20, stroke=S.ink, fill=S.paper, r=2)


@picture_of("checkbox-check")
def checkbox_check(c, S):
    c.rect(4, 4, 20, 20, stroke=S.ink, fill=S.paper, r=2)
    tick(c, S.ink, 7.5, 8, 16.5, 16.5)


@picture_of("tick")
def tick_(c, S):
    tick(c, S.ink, 4, 6, 20, 18)


@picture_of("red-check")
def red_check(c, S):
    tick(c, S.accent("red") if not S.mono else S.ink, 4, 6, 20, 18, w=c.w * 1.25)


@picture_of("ok-check")
def ok_check(c, S):
    c.circle(12, 12, 9.5, fill=S.accent("green"))
    tick(c, S.paper or (0, 0, 0, 0), 7.5, 8.5, 16.5, 15.5, w=c.w * 1.2)


@picture_of("bikkuri")
def bikkuri(c, S):
    pts = [(12, 2.5), (22, 20.5), (2, 20.5)]
    c.poly(pts, S.accent("gold"))
    c.line(pts, S.ink, closed=True)
    c.line([(12, 9), (12, 14)], S.ink, w=c.w * 1.2)
    c.circle(12, 17.3, max(1.0, c.w * 0.7), fill=S.ink)


@picture_of("bikkuri-red")
def bikkuri_red(c, S):
    c.circle(12, 12, 9.5, fill=S.accent("red"))
    white = S.paper or (0, 0, 0, 0)
    c.line([(12, 6.5), (12, 13)], white, w=c.w * 1.3)
    c.circle(12, 17, max(1.0, c.w * 0.8), fill=white)


@picture_of("big-check")
def big_check(c, S):
    frame = S.ink
    c.rect(3.5, 3.5, 20.5, 20.5, stroke=frame, fill=(0xFF, 0xFF, 0xFF, 255) if S.tone != "gray" else (0xF2, 0xF2, 0xF2, 255), r=3)


@picture_of("big-check-on")
def big_check_on(c, S):
    c.rect(3.5, 3.5, 20.5, 20.5, fill=S.ink, r=3)
    tick(c, (0xFF, 0xFF, 0xFF, 255), 7.5, 8, 16.5, 16, w=c.w * 1.3)


@picture_of("info")
def info(c, S):
    c.circle(12, 12, 9.5, stroke=S.ink)
    c.line([(12, 10.5), (12, 17)], S.ink)
    c.circle(12, 7.2, max(1.0, c.w * 0.7), fill=S.ink)


@picture_of("help")
def help_(c, S):
    c.circle(12, 12, 9.5, stroke=S.ink, fill=S.paper)
    c.arc(12, 9.5, 3.3, 180, 360 + 45, S.ink)
    c.line([(14.3, 11.8), (12, 13.5), (12, 14.5)], S.ink)
    c.circle(12, 17.5, max(1.0, c.w * 0.7), fill=S.ink)


@picture_of("batsu")
def batsu(c, S):
    cross(c, S.ink, 12, 12, 7, w=c.w * 1.15)


@picture_of("plus")
def plus_(c, S):
    plus(c, S.ink, 12, 12, 8, w=c.w * 1.15)


@picture_of("minus")
def minus_(c, S):
    minus(c, S.ink, 12, 12, 8, w=c.w * 1.15)


@picture_of("star")
def star(c, S):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 10 if i % 2 == 0 else 4.2
        pts.append((12 + r * math.cos(a), 12.8 + r * math.sin(a)))
    c.poly(pts, S.accent("gold"))
    c.line(pts, S.accent("gold-dark") if S.paper else S.ink, closed=True)


@picture_of("coin")
def coin(c, S):
    c.circle(12, 12, 9.5, stroke=S.accent("gold-dark") if S.paper else S.ink, fill=S.accent("gold"))
    c.circle(12, 12, 6.8, stroke=S.accent("gold-dark") if S.paper else S.ink, w=c.w * 0.6)
    text(c, S.ink if not S.paper else (0x7A, 0x55, 0x00, 255), "Y", 9.8, 8.5, 7, w=c.w * 0.8)


@picture_of("power")
def power(c, S):
    c.arc(12, 13, 8, -60 + 360 - 360, 240, S.ink)
    c.line([(12, 2.5), (12, 11.5)], S.ink)


# -- edit, undo, redo -----------------------------------------------------------------------
@picture_of("edit")
def edit(c, S):
    c.line([(12, 4), (4, 4), (4, 20), (20, 20), (20, 12)], S.ink)
    pencil(c, S, 21, 3, 10.5, 13.5, width=3.3, fill=S.ink if S.fill else None)


def _undo(c, S, mirror=False):
    def m(x):
        return 24 - x if mirror else x
    pts = []
    for t in range(0, 181, 10):
        a = math.radians(-90 + t)
        pts.append((m(13 + 6 * math.cos(a)), 14 + 6 * math.sin(a)))
    path = [(m(6.5), 8)] + pts + [(m(7), 20)]
    c.line(path, S.ink)
    c.arrow_head(m(4.5), 8, 180 if not mirror else 0, 4.5, S.ink)


@picture_of("undo")
def undo(c, S):
    _undo(c, S)


@picture_of("redo")
def redo(c, S):
    _undo(c, S, mirror=True)


@picture_of("refresh")
def refresh(c, S):
    # two arrows chasing each other round a circle
    circ_arrow(c, S.ink, 12, 12, 8, 200, 340, head=4.2)
    circ_arrow(c, S.ink, 12, 12, 8, 20, 160, head=4.2)


@picture_of("reload")
def reload(c, S):
    circ_arrow(c, S.ink, 12, 12, 8, -50, 250, head=4.5)


@picture_of("initial")
def initial(c, S):
    circ_arrow(c, S.ink, 12, 12, 8, 230, 540 - 30, clockwise=False, head=4.2)
    c.circle(12, 12, max(1.3, c.w), fill=S.ink)


# -- hearts, lists, menus -------------------------------------------------------------------
@picture_of("heart")
def heart_(c, S):
    heart(c, S, fill=S.accent("red") if S.paper else None)


@picture_of("heart-minus")
def heart_minus(c, S):
    if S.fill:
        c.poly(heart_points(12, 12.5, 0.58), S.ink)
        c.line([(8.5, 12.5), (15.5, 12.5)], (0, 0, 0, 0), w=c.w * 1.1)
        return
    heart(c, S, s=0.58)
    minus(c, S.ink, 12, 12.5, 3.5)


@picture_of("heart-plus")
def heart_plus(c, S):
    heart(c, S, s=0.58)
    plus(c, S.ink, 12, 12.8, 3.3)


@picture_of("list-frame")
def list_frame(c, S):
    if S.fill:
        c.rect(3, 3.5, 21, 20.5, fill=S.ink, r=2.5)
        list_rows(c, (0, 0, 0, 0), 7.5, 8, 17, 3, 4)
        return
    c.rect(3, 3.5, 21, 20.5, stroke=S.ink, r=2.5)
    list_rows(c, S.ink, 7.5, 8, 17, 3, 4)


@picture_of("menu")
def menu(c, S):
    for y in (6, 12, 18):
        c.line([(4, y), (20, y)], S.ink)


@picture_of("list")
def list_(c, S):
    list_rows(c, S.ink, 5, 6, 19.5, 3, 6)


@picture_of("list-edit")
def list_edit(c, S):
    list_rows(c, S.ink, 4, 5, 17, 3, 5.5)
    c.clear_rect(11, 10, 24, 24)
    pencil(c, S, 22, 10.5, 12.5, 21.5, width=3.4)


@picture_of("list-ctrl")
def list_ctrl(c, S):
    c.rect(3, 3.5, 21, 20.5, stroke=S.ink, fill=S.paper, r=1)
    c.rect(3, 3.5, 21, 8, fill=S.ink, r=1)
    for y in (12, 16.5):
        c.line([(3, y), (21, y)], S.ink, w=c.w * 0.7)
    c.line([(9, 8), (9, 20.5)], S.ink, w=c.w * 0.7)


@picture_of("speech")
def speech(c, S):
    pts = [(3, 4), (21, 4), (21, 16), (11, 16), (6, 20.5), (7, 16), (3, 16)]
    if S.paper:
        c.poly(pts, S.paper)
    c.line(pts, S.ink, closed=True)
    text_lines(c, S.ink, 7, 17, 8, 2, gap=3.8)


@picture_of("sticky-note")
def sticky_note(c, S):
    pts = [(3.5, 3.5), (20.5, 3.5), (20.5, 15), (15, 20.5), (3.5, 20.5)]
    c.poly(pts, S.accent("note"))
    c.line(pts, S.ink, closed=True)
    c.line([(20.5, 15), (15, 15), (15, 20.5)], S.ink)


@picture_of("trash")
def trash_(c, S):
    trash(c, S)


@picture_of("library")
def library(c, S):
    for x0, x1, top, col in ((3, 7, 4, "red"), (7.5, 11.5, 6, "sky"), (12, 16, 3, "green")):
        c.rect(x0, top, x1, 20, stroke=S.ink, fill=S.accent(col) if S.paper else None)
    pts = [(16.5, 6.5), (19.6, 5.6), (22.6, 19), (19.4, 19.8)]
    if S.paper:
        c.poly(pts, S.accent("gold"))
    c.line(pts, S.ink, closed=True)
    c.line([(2, 21), (22, 21)], S.ink)


# -- clouds and transfers -------------------------------------------------------------------
@picture_of("cloud-down")
def cloud_down(c, S):
    cloud(c, S, 12, 10, 1.0, fill=S.accent("screen") if S.paper else None)
    c.clear_rect(8.5, 12.5, 15.5, 24)
    arrow(c, S.ink, 12, 10, 12, 21.5, head=4)


@picture_of("cloud-up")
def cloud_up(c, S):
    cloud(c, S, 12, 10, 1.0, fill=S.accent("screen") if S.paper else None)
    c.clear_rect(8.5, 12.5, 15.5, 24)
    arrow(c, S.ink, 12, 22, 12, 10.5, head=4)


@picture_of("cloud-connect")
def cloud_connect(c, S):
    cloud(c, S, 12, 9.5, 1.0, fill=S.accent("screen") if S.paper else None)
    c.line([(12, 15), (12, 18.5)], S.ink)
    c.line([(4, 18.5), (20, 18.5)], S.ink)
    c.circle(12, 18.5, 2.2, stroke=S.ink, fill=S.paper or (0, 0, 0, 0))


@picture_of("upload")
def upload(c, S):
    c.line([(3, 14), (3, 20.5), (21, 20.5), (21, 14)], S.ink)
    arrow(c, S.ink, 12, 16, 12, 3, head=5.5)


# -- windows and controls -------------------------------------------------------------------
@picture_of("dialog")
def dialog(c, S):
    window_frame(c, S)
    c.rect(13, 15, 18.5, 17.5, stroke=S.ink, w=c.w * 0.8)


@picture_of("control")
def control(c, S):
    c.rect(2.5, 7, 21.5, 17, stroke=S.ink, fill=S.paper, r=1.5)
    c.line([(6.5, 9.5), (6.5, 14.5)], S.ink)
    c.line([(5.2, 9.5), (7.8, 9.5)], S.ink, w=c.w * 0.7)
    c.line([(5.2, 14.5), (7.8, 14.5)], S.ink, w=c.w * 0.7)
    c.poly([(14.5, 10.5), (19, 10.5), (16.75, 13.5)], S.ink)


def _side_view(right):
    def draw(c, S):
        c.rect(2.5, 4, 21.5, 20, stroke=S.ink, r=1.5)
        px = 14.5 if right else 9.5
        c.line([(px, 4), (px, 20)], S.ink)
        if right:
            c.poly([(6, 9), (10, 12), (6, 15)], S.ink)
        else:
            c.poly([(18, 9), (14, 12), (18, 15)], S.ink)
    return draw


PICTURES["side-view-right"] = _side_view(True)
PICTURES["side-view-left"] = _side_view(False)


@picture_of("chart")
def chart(c, S):
    for x, top in ((5.5, 15), (10.5, 12), (15.5, 14), (20.5, 10)):
        c.line([(x, top), (x, 21)], S.ink, w=c.w * 1.1)
    c.line([(3, 11), (9, 6), (13.5, 8.5), (21, 3)], S.ink)


@picture_of("hbar")
def hbar(c, S):
    c.rect(2.5, 9.5, 21.5, 14.5, fill=S.ink, r=1)


@picture_of("vbar")
def vbar(c, S):
    c.rect(9.5, 2.5, 14.5, 21.5, fill=S.ink, r=1)


# -- pictures and paint ---------------------------------------------------------------------
@picture_of("image")
def image(c, S):
    picture(c, S)


@picture_of("image-plus")
def image_plus(c, S):
    picture(c, S, 2, 3, 18.5, 17)
    _badge(c, S, "plus", colour=S.accent("green"))


@picture_of("paint-bucket")
def paint(c, S):
    paint_bucket(c, S)


@picture_of("cut")
def cut(c, S):
    scissors(c, S)


@picture_of("copy")
def copy(c, S):
    c.rect(8.5, 8, 20.5, 21.5, stroke=S.ink, fill=S.paper, r=1.5)
    c.line([(4, 16.5), (4, 3.5), (15.5, 3.5)], S.ink)


@picture_of("paste")
def paste(c, S):
    clipboard(c, S)


# -- text formatting ------------------------------------------------------------------------
@picture_of("function")
def function(c, S):
    text(c, S.ink, "f", 3.5, 4.5, 15, w=c.w * 1.05, gap=0.3)
    text(c, S.ink, "x", 12, 4.5, 15, w=c.w * 1.05)


@picture_of("font-a")
def font_a(c, S):
    text(c, S.ink, "A", 6, 3, 13.5, w=c.w * 1.1)
    c.rect(4, 18.5, 20, 21.5, fill=S.accent("red") if S.paper else S.ink)


@picture_of("font-b")
def font_b(c, S):
    text(c, S.ink, "B", 6.5, 3.5, 17, w=c.w * 1.6)


@picture_of("letter-p")
def letter_p(c, S):
    text(c, S.ink, "P", 7, 3.5, 17, w=c.w * 1.35)


def _key(label):
    def draw(c, S):
        c.rect(2, 4, 22, 20, stroke=S.ink, fill=S.paper, r=3)
        tw = text_width(label, 9, gap=0.9)
        text(c, S.ink, label, 12 - tw / 2, 7.5, 9, w=c.w * 0.95, gap=0.9)
    return draw


PICTURES["key-f3"] = _key("F3")
PICTURES["key-f4"] = _key("F4")


def _align(kind):
    def draw(c, S):
        widths = (16, 10, 16, 10)
        for i, wdt in enumerate(widths):
            y = 5 + i * 4.7
            if kind == "left":
                x0 = 4
            elif kind == "right":
                x0 = 20 - wdt
            else:
                x0 = 12 - wdt / 2
            c.line([(x0, y), (x0 + wdt, y)], S.ink)
    return draw


def _valign(kind):
    def draw(c, S):
        if kind == "top":
            c.line([(3, 3.5), (21, 3.5)], S.ink)
            arrow(c, S.ink, 12, 20, 12, 7.5, head=4.5)
        elif kind == "bottom":
            c.line([(3, 20.5), (21, 20.5)], S.ink)
            arrow(c, S.ink, 12, 4, 12, 16.5, head=4.5)
        else:
            c.line([(3, 12), (21, 12)], S.ink)
            arrow(c, S.ink, 12, 2.5, 12, 8.5, head=3.8)
            arrow(c, S.ink, 12, 21.5, 12, 15.5, head=3.8)
    return draw


for _k in ("left", "center", "right"):
    PICTURES["align-" + _k] = _align(_k)
for _k in ("top", "middle", "bottom"):
    PICTURES["valign-" + _k] = _valign(_k)


@picture_of("merge")
def merge(c, S):
    c.rect(2.5, 5, 21.5, 19, stroke=S.ink, fill=S.paper, r=1)
    arrow(c, S.ink, 4.5, 12, 10, 12, head=3.3)
    arrow(c, S.ink, 19.5, 12, 14, 12, head=3.3)
    c.line([(12, 5), (12, 8)], S.ink, w=c.w * 0.8)
    c.line([(12, 16), (12, 19)], S.ink, w=c.w * 0.8)


@picture_of("wrap")
def wrap(c, S):
    c.line([(3, 5), (21, 5)], S.ink)
    c.line([(3, 11), (17.5, 11)], S.ink)
    c.arc(17.5, 14.5, 3.5, 270, 450, S.ink)
    arrow(c, S.ink, 17.5, 18, 12.5, 18, head=3.2)
    c.line([(3, 18), (8.5, 18)], S.ink)


@picture_of("comma")
def comma(c, S):
    # a thousands separator: a large comma between digits
    c.circle(12, 13, 3.0, fill=S.ink)
    c.line([(13.8, 13.5), (11.5, 20.5)], S.ink, w=c.w * 1.4)
    if c.size >= 24:
        text(c, S.ink, "1", 2.5, 5, 9, w=c.w * 0.8)
        text(c, S.ink, "0", 16.5, 5, 9, w=c.w * 0.8)


@picture_of("decimal-more")
def decimal_more(c, S):
    text(c, S.ink, ".0", 2.5, 3, 9, w=c.w * 0.9)
    text(c, S.ink, "0", 14.5, 3, 9, w=c.w * 0.9)
    arrow(c, S.accent("green") if S.paper else S.ink, 21, 18, 4, 18, head=3.6)


@picture_of("decimal-less")
def decimal_less(c, S):
    text(c, S.ink, ".0", 2.5, 3, 9, w=c.w * 0.9)
    arrow(c, S.accent("red") if S.paper else S.ink, 3, 18, 20, 18, head=3.6)


# -- ruled lines (cell borders) -------------------------------------------------------------
def _border(solid, thick=()):
    """A 2 by 2 grid of cells; the named edges solid, thick ones heavier, others dotted."""
    def draw(c, S):
        x0, y0, x1, y1, m = 3.5, 3.5, 20.5, 20.5, 12
        faint = (S.ink[0], S.ink[1], S.ink[2], 90)
        edges = {"top": [(x0, y0), (x1, y0)], "bottom": [(x0, y1), (x1, y1)],
                 "left": [(x0, y0), (x0, y1)], "right": [(x1, y0), (x1, y1)],
                 "hmid": [(x0, m), (x1, m)], "vmid": [(m, y0), (m, y1)]}
        for name, pts in edges.items():
            if name not in solid and name not in thick:
                _dotted(c, pts, faint)
        for name in solid:
            c.line(edges[name], S.ink)
        for name in thick:
            c.line(edges[name], S.ink, w=c.w * 2.0)
    return draw


def _dotted(c, pts, colour):
    (xa, ya), (xb, yb) = pts
    n = 6
    for i in range(n + 1):
        t = i / n
        x, y = xa + (xb - xa) * t, ya + (yb - ya) * t
        r = max(0.55, c.w * 0.42)
        c.circle(x, y, r, fill=colour)


OUTER = ("top", "bottom", "left", "right")
PICTURES["border-all"] = _border(OUTER + ("hmid", "vmid"))
PICTURES["border-top"] = _border(("top",))
PICTURES["border-left"] = _border(("left",))
PICTURES["border-right"] = _border(("right",))
PICTURES["border-none"] = _border(())
PICTURES["border-grid"] = _border(("hmid", "vmid"))
PICTURES["border-outer"] = _border(OUTER)
PICTURES["border-thick-outer"] = _border((), OUTER)
PICTURES["border-thick-bottom"] = _border((), ("bottom",))
PICTURES["border-thick-top"] = _border((), ("top",))


@picture_of("overlap-back")
def overlap_back(c, S):
    c.rect(3, 3, 14, 14, fill=S.ink, r=1)
    c.rect(10, 10, 21, 21, stroke=S.ink, fill=S.paper, r=1)
    if not S.paper:
        c.clear_rect(10.2, 10.2, 20.8, 20.8)
        c.rect(10, 10, 21, 21, stroke=S.ink, r=1)


@picture_of("eye")
def eye_(c, S):
    eye(c, S, fill=S.paper)


@picture_of("move")
def move(c, S):
    for ang in (0, 90, 180, 270):
        a = math.radians(ang)
        arrow(c, S.ink, 12, 12, 12 + 9.5 * math.cos(a), 12 + 9.5 * math.sin(a), head=3.5)
