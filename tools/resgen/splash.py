"""The start-up picture of a program: its name over a quiet candle chart, as a 24-bit
bitmap file that LoadBitmapA reads."""
import random

from PIL import Image, ImageDraw, ImageFont

BACK = (0xFF, 0xFF, 0xFF)
INK = (0x00, 0x68, 0xB7)
SOFT = (0xE8, 0xEE, 0xF4)
LINE = (0xC8, 0xD6, 0xE4)

FONTS = ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def _font(size):
    for path in FONTS:
        try:
            return ImageFont.truetype(path, size)
        except OSError:
            continue
    return ImageFont.load_default()


def _chart(d, width, height):
    """A fixed-seed walk of candles along the lower half: the same picture every build."""
    rng = random.Random(1995)
    price = height * 0.72
    x = 24
    while x < width - 24:
        move = rng.uniform(-9, 8)
        top, bottom = sorted((price, price + move))
        d.line([(x + 4, top - rng.uniform(2, 8)), (x + 4, bottom + rng.uniform(2, 8))], fill=LINE, width=1)
        d.rectangle([x, top, x + 8, max(bottom, top + 1)], fill=LINE if move > 0 else SOFT, outline=LINE)
        price = min(max(price + move, height * 0.5), height * 0.9)
        x += 14


def write_bmp(path, width, height, title):
    img = Image.new("RGB", (width, height), BACK)
    d = ImageDraw.Draw(img)
    _chart(d, width, height)
    font = _font(44)
    d.text((40, 70), title, fill=INK, font=font)
    d.line([(40, 128), (width - 40, 128)], fill=INK, width=2)
    img.save(path, "BMP")
