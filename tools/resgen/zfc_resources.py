#!/usr/bin/env python3
"""Makes the binary resources of ZFC.dll from their text sources.

    zfc_resources.py --icons icons.txt --pictures pictures.txt --sounds sounds.txt
                     --out DIR --wait-gif FILE

writes DIR/icons/<id>.ico (or .cur), DIR/pictures/<id>.png, DIR/sounds/<name>.wav, the
resource script DIR/zfc_resources.rc that names them all, and the loading pop-ups'
animated picture.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import Canvas  # noqa: E402
from glyphs import PICTURES  # noqa: E402
import iconfile  # noqa: E402
import sounds  # noqa: E402
import spinner  # noqa: E402
from style import TONES, Style  # noqa: E402

OPTIONS = {"bold", "fill", "mono", "cursor"}


class TableError(Exception):
    pass


def read_table(path):
    """Rows of a whitespace-separated table; '#' starts a comment."""
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if line:
                yield number, line.split()


def read_icons(path):
    rows, ids = [], set()
    for number, cols in read_table(path):
        if len(cols) != 5:
            raise TableError(f"{path}:{number}: expected id, sizes, picture, tone, options")
        ident, sizes, pic, tone, opts = cols
        options = set() if opts == "-" else set(opts.split(","))
        if not ident.isdigit() or int(ident) in ids:
            raise TableError(f"{path}:{number}: bad or repeated id {ident}")
        if pic not in PICTURES:
            raise TableError(f"{path}:{number}: unknown picture {pic}")
        if tone not in TONES or not options <= OPTIONS:
            raise TableError(f"{path}:{number}: unknown tone or option")
        ids.add(int(ident))
        rows.append((int(ident), [int(s) for s in sizes.split(",")], pic, tone, options))
    return rows


def read_pictures(path):
    """The white PNG glyphs: id, size, picture, options."""
    rows, ids = [], set()
    for number, cols in read_table(path):
        if len(cols) != 4:
            raise TableError(f"{path}:{number}: expected id, size, picture, options")
        ident, size, pic, opts = cols
        options = set() if opts == "-" else set(opts.split(","))
        if not ident.isdigit() or int(ident) in ids or not size.isdigit():
            raise TableError(f"{path}:{number}: bad or repeated id {ident}, or bad size")
        if pic not in PICTURES:
            raise TableError(f"{path}:{number}: unknown picture {pic}")
        if not options <= {"bold", "fill"}:
            raise TableError(f"{path}:{number}: unknown option")
        ids.add(int(ident))
        rows.append((int(ident), int(size), pic, options))
    return rows


def render(pic, size, tone, options):
    c = Canvas(size, bold="bold" in options)
    PICTURES[pic](c, Style(tone, bold="bold" in options, fill="fill" in options, mono="mono" in options))
    return c.render()


def rc_path(path):
    return '"' + os.path.abspath(path).replace("\\", "/") + '"'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--icons", required=True)
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--sounds", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--wait-gif", required=True)
    args = ap.parse_args()

    icon_dir = os.path.join(args.out, "icons")
    picture_dir = os.path.join(args.out, "pictures")
    sound_dir = os.path.join(args.out, "sounds")
    os.makedirs(icon_dir, exist_ok=True)
    os.makedirs(picture_dir, exist_ok=True)
    os.makedirs(sound_dir, exist_ok=True)
    lines = ["// Made by tools/resgen/zfc_resources.py; do not edit."]

    for ident, sizes, pic, tone, options in read_icons(args.icons):
        images = [render(pic, s, tone, options) for s in sizes]
        if "cursor" in options:
            path = os.path.join(icon_dir, f"{ident}.cur")
            iconfile.write_cur(path, images, [(s // 2, s // 2) for s in sizes])
            lines.append(f"{ident} CURSOR {rc_path(path)}")
        else:
            path = os.path.join(icon_dir, f"{ident}.ico")
            iconfile.write_ico(path, images)
            lines.append(f"{ident} ICON {rc_path(path)}")

    for ident, size, pic, options in read_pictures(args.pictures):
        path = os.path.join(picture_dir, f"{ident}.png")
        render(pic, size, "white", options).save(path, "PNG")
        lines.append(f"{ident} PNG {rc_path(path)}")

    for number, cols in read_table(args.sounds):
        if len(cols) < 4 or cols[1] not in sounds.VOICES:
            raise TableError(f"{args.sounds}:{number}: expected name, voice, seconds, score")
        name, voice, seconds, score = cols[0], cols[1], cols[2], " ".join(cols[3:])
        path = os.path.join(sound_dir, name.lower() + ".wav")
        sounds.make(path, voice, float(seconds), score)
        lines.append(f"{name} WAV_DAT {rc_path(path)}")

    spinner.write_gif(args.wait_gif)

    # Written last and always: the build recompiles the resources when this file is newer.
    with open(os.path.join(args.out, "zfc_resources.rc"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    try:
        main()
    except TableError as e:
        sys.exit(f"zfc_resources: {e}")
