#!/usr/bin/env python3
"""Checks that ZFC's folders include one another only downwards, as ZFC/README.md says.

The floors (lowest first) and the includes that may still run upwards are read from the
README's section "Which way dependencies run". Every #include "..." of a source or
header in ZFC/<folder>/ is resolved to the folder it belongs to:

- a header beside the including file, or one named with its folder ("core/Draw.h"),
  belongs to that folder;
- an exported header (at the top of ZFC/) belongs to the folder of the source file of
  its own name (ZControl.h to core, as core/ZControl.cpp is there); one with no source of
  its name belongs to the highest folder among the headers it includes, or to none.

An include of a higher floor, or of another folder of the same floor, fails the check
unless the README lists it as an exception; an exception that no longer runs upwards
fails too, so the list stays true. Exit status 0 when all is well, 1 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SECTION = "## Which way dependencies run"
FLOOR = re.compile(r"^\d+\.\s+(.*)$")
EXCEPTION = re.compile(r"^- `([^`]+/[^`]+)` → (.+?):")
NAME = re.compile(r"`([^`]+)`")


def read_rules(readme):
    text = open(readme, encoding="utf-8").read()
    if SECTION not in text:
        sys.exit(f"{readme}: no section \"{SECTION}\"")
    section = text.split(SECTION, 1)[1].split("\n## ", 1)[0]
    floors, exceptions = {}, {}
    for line in section.splitlines():
        m = FLOOR.match(line.strip())
        if m:
            rank = len(set(floors.values()))
            for folder in NAME.findall(m.group(1)):
                floors[folder] = rank
            continue
        m = EXCEPTION.match(line.strip())
        if m:
            for header in NAME.findall(m.group(2)):
                exceptions.setdefault(m.group(1), set()).add(header)
    if not floors:
        sys.exit(f"{readme}: no numbered list of floors under \"{SECTION}\"")
    return floors, exceptions


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [m.group(1) for m in map(INCLUDE.match, f) if m]


class Tree:
    def __init__(self, root, floors):
        self.root, self.floors = root, floors
        self.sources = {}
        for folder in floors:
            path = os.path.join(root, folder)
            if not os.path.isdir(path):
                continue
            for name in os.listdir(path):
                if name.endswith(".cpp"):
                    self.sources.setdefault(name[:-4], folder)
        self.exported = {}

    def files(self):
        for folder in self.floors:
            path = os.path.join(self.root, folder)
            if not os.path.isdir(path):
                continue
            for name in sorted(os.listdir(path)):
                if name.endswith((".cpp", ".h")):
                    yield folder, f"{folder}/{name}"

    def higher(self, a, b):
        if a is None:
            return b
        if b is None:
            return a
        return b if self.floors[b] > self.floors[a] else a

    def exported_folder(self, header, seen=()):
        stem = header[:-2]
        if stem in self.sources:
            return self.sources[stem]
        if header in self.exported:
            return self.exported[header]
        found = None
        path = os.path.join(self.root, header)
        if os.path.isfile(path) and header not in seen:
            for inc in includes(path):
                found = self.higher(found, self.folder_of(inc, None, seen + (header,)))
        self.exported[header] = found
        return found

    def folder_of(self, inc, here, seen=()):
        """The folder an include names (None: outside ZFC's folders, or no folder)."""
        if here and os.path.isfile(os.path.join(self.root, here, inc)) and "/" not in inc:
            return here
        if "/" in inc:
            folder = inc.split("/", 1)[0]
            return folder if folder in self.floors else None
        if os.path.isfile(os.path.join(self.root, inc)):
            return self.exported_folder(inc, seen)
        return None


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    zfc = os.path.join(top, "ZFC")
    readme = os.path.join(zfc, "README.md")
    floors, exceptions = read_rules(readme)
    tree = Tree(zfc, floors)
    faults, used = [], set()
    for folder, rel in tree.files():
        for inc in includes(os.path.join(zfc, rel)):
            target = tree.folder_of(inc, folder)
            if target is None or target == folder or floors[target] < floors[folder]:
                continue
            if inc in exceptions.get(rel, ()):
                used.add((rel, inc))
                continue
            way = "the same floor as" if floors[target] == floors[folder] else "above"
            faults.append(f"ZFC/{rel}: #include \"{inc}\" reaches {target}, {way} {folder}")
    for rel, headers in sorted(exceptions.items()):
        for inc in sorted(headers - {h for r, h in used if r == rel}):
            faults.append(f"ZFC/README.md lists ZFC/{rel} → {inc}, which no longer runs upwards")
    if faults:
        print("ZFC's folders include upwards (see \"Which way dependencies run\" in ZFC/README.md):")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"ZFC floors: {len(floors)} folders, every include runs downwards "
          f"({len(used)} listed exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
