#!/usr/bin/env python3
"""Makes the binary resources of a program from their text sources.

    program_resources.py --icons icons.txt [--splash NAME,WIDTH,HEIGHT,TITLE] --out DIR --rc FILE

writes DIR/icons/<id>.ico, the splash picture DIR/<name>.bmp when asked, and the resource
script FILE that names them all. The icon table has the columns of ZFC's (id, sizes,
picture, tone, options).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chart_glyphs  # noqa: E402,F401  (adds the chart program's pictures)
import store_glyphs  # noqa: E402,F401  (adds the store program's pictures)
import iconfile  # noqa: E402
import splash  # noqa: E402
from zfc_resources import TableError, rc_path, read_icons, render  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--icons", required=True)
    ap.add_argument("--splash")
    ap.add_argument("--out", required=True)
    ap.add_argument("--rc", required=True)
    args = ap.parse_args()

    icon_dir = os.path.join(args.out, "icons")
    os.makedirs(icon_dir, exist_ok=True)
    lines = ["// Made by tools/resgen/program_resources.py; do not edit."]
    for ident, sizes, pic, tone, options in read_icons(args.icons):
        path = os.path.join(icon_dir, f"{ident}.ico")
        iconfile.write_ico(path, [render(pic, s, tone, options) for s in sizes])
        lines.append(f"{ident} ICON {rc_path(path)}")
    if args.splash:
        name, width, height, title = args.splash.split(",", 3)
        path = os.path.join(args.out, name.lower() + ".bmp")
        splash.write_bmp(path, int(width), int(height), title)
        lines.append(f"{name} BITMAP {rc_path(path)}")

    # Written last and always: the build recompiles the resources when this file is newer.
    with open(args.rc, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    try:
        main()
    except TableError as e:
        sys.exit(f"program_resources: {e}")
