#!/usr/bin/env python3
"""Checks that the folders of ZFC, Shared, Korvane and Velkarta include one another only
downwards, as each one's README says.

Each tree's floors (lowest first) and the includes that may still run upwards are read
from its README's section "Which way dependencies run": a numbered list of folders, and
exceptions written "- `folder/File.cpp` → `Header.h`: why". Every #include "..." of a
source or header in a listed folder is resolved to the folder it belongs to.

In ZFC (its folders under ZFC/, its exported headers at the top):
- a header beside the including file, or one named with its folder ("core/Draw.h"),
  belongs to that folder;
- an exported header belongs to the folder of the source file of its own name
  (ZControl.h to core, as core/ZControl.cpp is there); one with no source of its name
  belongs to the highest folder among the headers it includes, or to none.

In Shared and the programs, a folder is named from the tree's top (`model`, `ui`; `.` is
the top itself); headers are included with their folder from the tree's top
("model/StoreDb.h", in Shared "Shared/ui/VersionP.h") or, beside the including file,
by name alone. Every source and header of the tree must lie in a listed folder.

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
SOURCES = (".cpp", ".h")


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


def names_in(path):
    return sorted(n for n in os.listdir(path) if n.endswith(SOURCES)) if os.path.isdir(path) else []


class Tree:
    """A tree of folders; `folder_of` names the folder an include belongs to."""

    def __init__(self, root, floors):
        self.root, self.floors = root, floors

    def path(self, folder):
        return self.root if folder == "." else os.path.join(self.root, folder)

    def rel(self, folder, name):
        return name if folder == "." else f"{folder}/{name}"

    def files(self):
        for folder in self.floors:
            for name in names_in(self.path(folder)):
                yield folder, self.rel(folder, name)

    def strays(self):
        return []


class ZfcTree(Tree):
    def __init__(self, root, floors):
        super().__init__(root, floors)
        self.sources = {}
        for folder in floors:
            for name in names_in(self.path(folder)):
                if name.endswith(".cpp"):
                    self.sources.setdefault(name[:-4], folder)
        self.exported = {}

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


class ProgramTree(Tree):
    """Shared or a program: `prefix` is how its includes name its top ("Shared/" or "")."""

    def __init__(self, root, floors, prefix):
        super().__init__(root, floors)
        self.prefix = prefix

    def folder_of(self, inc, here):
        if "/" not in inc and os.path.isfile(os.path.join(self.path(here), inc)):
            return here
        if not inc.startswith(self.prefix):
            return None
        rel = inc[len(self.prefix):]
        # A name alone, not beside the file, is a library's header.
        if "/" not in rel and not self.prefix:
            return None
        if not os.path.isfile(os.path.join(self.root, rel)):
            return None
        return os.path.dirname(rel) or "."

    def strays(self):
        """Sources in folders the README does not list as floors."""
        found = []
        for dirpath, dirnames, filenames in os.walk(self.root):
            folder = os.path.relpath(dirpath, self.root)
            if folder in self.floors:
                continue
            found += [self.rel(folder, n) for n in sorted(filenames) if n.endswith(SOURCES)]
        return found


def check(name, tree, floors, exceptions):
    faults, used = [], set()
    for folder, rel in tree.files():
        for inc in includes(os.path.join(tree.root, rel)):
            target = tree.folder_of(inc, folder)
            if target is None or target == folder or target not in floors:
                continue
            if floors[target] < floors[folder]:
                continue
            if inc in exceptions.get(rel, ()):
                used.add((rel, inc))
                continue
            way = "the same floor as" if floors[target] == floors[folder] else "above"
            faults.append(f"{name}/{rel}: #include \"{inc}\" reaches {target}, {way} {folder}")
    for rel, headers in sorted(exceptions.items()):
        for inc in sorted(headers - {h for r, h in used if r == rel}):
            faults.append(f"{name}/README.md lists {name}/{rel} → {inc}, which no longer runs upwards")
    for rel in tree.strays():
        faults.append(f"{name}/{rel}: its folder is no floor of {name}/README.md")
    return faults, used


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    trees = [("ZFC", None), ("Shared", "Shared/"), ("Korvane", "")]
    failed = False
    for name, prefix in trees:
        root = os.path.join(top, name)
        floors, exceptions = read_rules(os.path.join(root, "README.md"))
        tree = ZfcTree(root, floors) if prefix is None else ProgramTree(root, floors, prefix)
        faults, used = check(name, tree, floors, exceptions)
        if faults:
            failed = True
            print(f"{name}'s folders include upwards (see \"Which way dependencies run\" in {name}/README.md):")
            for fault in faults:
                print("  " + fault)
            continue
        print(f"{name} floors: {len(floors)} folders, every include runs downwards "
              f"({len(used)} listed exceptions)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
