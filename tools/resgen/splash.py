"""The start-up picture of a program: its name over a quiet candle chart on a deep blue
ground, as a 24-bit bitmap file that LoadBitmapA reads. The splash window draws its
progress bar (along y 230-240), its caption (lower right) and the version (top right) in
near-white over the picture, so the ground stays dark wherever those go."""
import random

from PIL import Image, ImageDraw, ImageFont

TOP = (0x0A, 0x2C, 0x52)
BOTTOM = (0x06, 0x1A, 0x33)
TITLE = (0xFF, 0xFF, 0xFF)
RULE = (0x3D, 0x8F, 0xD9)
RISE = (0x3D, 0x8F, 0xD9)
FALL = (0x1B, 0x4E, 0x80)
WICK = (0x5A, 0x86, 0xB4)
TRACK = (0x14, 0x3D, 0x68)

FONTS = ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def _font(size):
    for path in FONTS:
        try:
            return ImageFont.truetype(path, size)
        except OSError:
            continue
    return ImageFont.load_default()


def _ground(d, width, height):
    """A vertical blend from TOP to BOTTOM."""
    for y in range(height):
        t = y / max(height - 1, 1)
        d.line([(0, y), (width, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM)))


def _chart(d, width, height):
    """A fixed-seed walk of candles above the progress bar: the same picture every build."""
    rng = random.Random(1995)
    low, high = height * 0.45, height * 0.70
    price = height * 0.60
    x = 24
    while x < width - 24:
        move = rng.uniform(-9, 8)
        top, bottom = sorted((price, price + move))
        d.line([(x + 4, top - rng.uniform(2, 8)), (x + 4, bottom + rng.uniform(2, 8))], fill=WICK, width=1)
        d.rectangle([x, top, x + 8, max(bottom, top + 1)], fill=RISE if move < 0 else FALL, outline=WICK)
        price = min(max(price + move, low), high)
        x += 14


def write_bmp(path, width, height, title):
    img = Image.new("RGB", (width, height), BOTTOM)
    d = ImageDraw.Draw(img)
    _ground(d, width, height)
    _chart(d, width, height)
    d.text((40, 40), title, fill=TITLE, font=_font(44))
    d.line([(40, 100), (width - 40, 100)], fill=RULE, width=2)
    d.rectangle([20, 229, width - 20, 241], fill=TRACK)
    img.save(path, "BMP")
