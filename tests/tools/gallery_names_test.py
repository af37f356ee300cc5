#!/usr/bin/env python3
"""The gallery keeps one picture per name (build/gallery/<name>.png): a name that two places of
the tests save under, in one test program or in two, leaves only the picture saved last. Every
name written out where a test calls SaveGallery is used once; names put together at run time
are not seen here."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)

# SaveGallery("name", ...), the name written out as one string literal.
CALL = re.compile(r'\bSaveGallery\(\s*"([^"\\]*)"\s*,')


def literal_names(root):
    """(name, "file:line") for every call with a written-out name under `root`."""
    found = []
    for folder, _, files in os.walk(root):
        for file in sorted(files):
            if not file.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, file)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in CALL.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                found.append((m.group(1), "%s:%d" % (os.path.relpath(path, root), line)))
    return found


def clashes(found):
    where = {}
    for name, place in found:
        where.setdefault(name, []).append(place)
    return {name: places for name, places in where.items() if len(places) > 1}


class GalleryNames(unittest.TestCase):
    def test_the_scan_sees_a_name_saved_in_two_places(self):
        found = [("A_dark", "a_test.cpp:3"), ("B", "b_test.cpp:9"), ("A_dark", "c_test.cpp:7")]
        self.assertEqual(clashes(found), {"A_dark": ["a_test.cpp:3", "c_test.cpp:7"]})
        self.assertEqual(CALL.findall('SaveGallery("Velkarta_dark", main);\n  SaveGallery(name, dc, r);'),
                         ["Velkarta_dark"])

    def test_every_written_out_name_is_saved_in_one_place(self):
        found = literal_names(TESTS)
        self.assertGreater(len(found), 100, "the tests' calls are found")
        self.assertEqual(clashes(found), {}, "names saved in more than one place")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
