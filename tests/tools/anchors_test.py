#!/usr/bin/env python3
"""tools/bench/anchors.py as `make bench` runs it: a benchmark's output piped through it on
a UTF-8 host. The benchmarks print Shift-JIS lines (the programs' code page); each must come
out byte for byte, with the figures after it, and the anchor lines still work."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ANCHORS = os.path.join(HERE, "..", "..", "tools", "bench", "anchors.py")


def run(stdin: bytes) -> subprocess.CompletedProcess:
    # The locale the project sets up (tools/install-deps.sh): Python decodes its standard
    # input strictly as UTF-8 there, as on a developer's desktop.
    env = dict(os.environ, LC_ALL="ja_JP.UTF-8", LANG="ja_JP.UTF-8")
    env.pop("PYTHONIOENCODING", None)
    return subprocess.run([sys.executable, ANCHORS], input=stdin, capture_output=True, env=env, timeout=60)


class Anchors(unittest.TestCase):
    def test_shift_jis_lines_pass_through_and_the_figures_after_them_too(self):
        lines = [
            "== chart_print_bench.exe\n".encode("ascii"),
            "印刷プレビュー　日足 A4: 12.5 ms\n".encode("cp932"),
            "ソ表能: a trail byte that is a backslash\n".encode("cp932"),
            b"printing 10 daily A4 pages: 10 printed in 2.00 s, 5.0 pages/s\n",
        ]
        done = run(b"".join(lines))
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        out = done.stdout
        for line in lines:
            self.assertIn(line, out)
        self.assertLess(out.index(lines[1]), out.index(lines[3]))

    def test_an_anchor_line_is_run_and_its_figure_shown_beside_ours(self):
        with tempfile.TemporaryDirectory() as folder:
            database = os.path.join(folder, "a.db")
            script = os.path.join(folder, "a.sql")
            with open(script, "w") as f:
                f.write("CREATE TABLE t (x); INSERT INTO t VALUES (1);\n")
            feed = "日足\n".encode("cp932") + f"ANCHOR rows 1000 {database} {script}\nOURS rows 500 600\n".encode()
            done = run(feed)
            self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
            self.assertTrue(os.path.exists(script + ".done"))
            self.assertIn(b"anchor rows: sqlite3 .import median of 1:", done.stdout)
            self.assertIn(b"ours 500 rows/s", done.stdout)


if __name__ == "__main__":
    unittest.main()
