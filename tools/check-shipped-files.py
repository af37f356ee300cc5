#!/usr/bin/env python3
"""Checks that a build's bin folder holds what ships and nothing else.

build/bin is the folder a Windows installation copies: the programs, the libraries, SQLite,
the compiler's runtime and the pictures the programs load (tools/shipped-files.txt). A test
program, a stand-in or a development tool there would ship with it; a stand-in DLL would even
be loaded in place of the real one, since a program loads DLLs from its own folder first.

    tools/check-shipped-files.py BUILD/bin
"""
import os
import sys


def shipped_names(listing):
    with open(listing, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = sys.argv[1]
    listing = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shipped-files.txt")
    shipped = shipped_names(listing)
    present = set(os.listdir(folder))
    extra = sorted(present - shipped)
    missing = sorted(shipped - present)
    for name in extra:
        print(f"check-shipped-files: {folder}/{name} is not shipped: build it into "
              "build/standins or build/testbin, or list it in tools/shipped-files.txt",
              file=sys.stderr)
    for name in missing:
        print(f"check-shipped-files: {folder}/{name} is missing", file=sys.stderr)
    if extra or missing:
        return 1
    print(f"check-shipped-files: {folder} holds the {len(shipped)} shipped files and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
