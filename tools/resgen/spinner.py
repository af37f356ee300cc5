"""The loading pop-ups' animated picture: twelve dots turning, one frame per step."""
import math

from PIL import Image, ImageDraw

SIZE = 32
DOTS = 12
FRAME_MS = 80


def frames():
    # Index 0 is the see-through background; 1..12 are greys from light to dark.
    palette = [255, 0, 255]
    for i in range(DOTS):
        v = int(0xE0 - (0xE0 - 0x30) * i / (DOTS - 1))
        palette += [v, v, v]
    palette += [0] * (768 - len(palette))
    out = []
    for step in range(DOTS):
        im = Image.new("P", (SIZE, SIZE), 0)
        im.putpalette(palette)
        d = ImageDraw.Draw(im)
        for k in range(DOTS):
            a = 2 * math.pi * k / DOTS - math.pi / 2
            cx, cy = SIZE / 2 + 11.5 * math.cos(a), SIZE / 2 + 11.5 * math.sin(a)
            age = (step - k) % DOTS  # 0: the leading dot, darkest
            r = 2.6 if age < 3 else 2.1
            d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=DOTS - age)
        out.append(im)
    return out


def write_gif(path):
    f = frames()
    f[0].save(path, save_all=True, append_images=f[1:], duration=FRAME_MS, loop=0,
              transparency=0, disposal=2, optimize=False)
