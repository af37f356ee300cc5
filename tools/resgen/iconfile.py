"""Icon (.ico) and cursor (.cur) files of 32-bit images with alpha, as windres takes them."""
import struct


def _dib(image):
    """One image as a 32-bit DIB: header (height doubled for the mask), colour rows and the
    1-bit AND mask, both bottom-up."""
    w, h = image.size
    rgba = image.convert("RGBA")
    px = rgba.load()
    colour = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            colour += bytes((b, g, r, a))
    stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if px[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def _write(path, kind, images, hotspots):
    dibs = [_dib(im) for im in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for im, dib, hot in zip(images, dibs, hotspots):
        w, h = im.size
        if kind == 1:
            planes, bits = 1, 32
        else:
            planes, bits = hot  # a cursor entry holds its hot spot here
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes, bits, len(dib), offset)
        offset += len(dib)
    for dib in dibs:
        out += dib
    with open(path, "wb") as f:
        f.write(out)


def write_ico(path, images):
    _write(path, 1, images, [None] * len(images))


def write_cur(path, images, hotspots):
    _write(path, 2, images, hotspots)
